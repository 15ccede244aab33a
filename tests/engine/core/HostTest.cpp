#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/PointerBlock.h"
#include "engine/save/SaveStore.h"
#include "engine/services/Display.h"

namespace {

std::vector<std::string> hookCalls;
// Apart from hookCalls: the hooks of the other test stay installed for the process and write there.
std::vector<std::string> lateCalls;
void FirstHook(const engine::Host::Settings& s) {
    hookCalls.push_back("first " + s.saveDirectory.string());
}
void SecondHook(const engine::Host::Settings&) {
    hookCalls.push_back("second");
}
void LateHook(const engine::Host::Settings& s) {
    lateCalls.push_back("late " + s.saveDirectory.string());
}

}  // namespace

TEST(Host, NewHostPutsTheModulesStateBack) {
    {
        engine::Host host({{}, "/tmp/pathrift-host-test", 0});
        EXPECT_EQ(engine::SaveStore::Directory(), "/tmp/pathrift-host-test");
        engine::Input::PressKey(engine::Key::Space);
        host.Step(0.1f);
        engine::Display::SetSize(640, 480);
        engine::PointerBlock::SetQuery([](glm::vec2) { return true; });
        ASSERT_TRUE(engine::Input::GetKey(engine::Key::Space));
    }
    engine::Host host;
    EXPECT_FALSE(engine::Input::GetKey(engine::Key::Space));
    EXPECT_EQ(engine::Display::Size(), glm::vec2(1080.f, 1920.f));
    EXPECT_FALSE(engine::PointerBlock::IsOverUI({0.f, 0.f}));
    EXPECT_NE(engine::SaveStore::Directory(), "/tmp/pathrift-host-test");
    EXPECT_EQ(engine::Time::FrameCount(), 0);
    // The engine's content types are registered before any host.
    EXPECT_NE(engine::TypeRegistry::Get().FindComponent("BoxCollider"), nullptr);
}

TEST(Host, ResetHooksRunOncePerHostInInstallationOrder) {
    hookCalls.clear();
    engine::Host::AddResetHook(FirstHook);
    engine::Host::AddResetHook(SecondHook);
    engine::Host::AddResetHook(FirstHook);
    EXPECT_TRUE(hookCalls.empty());
    { engine::Host host({{}, "saves-a", 0}); }
    { engine::Host host({{}, "saves-b", 0}); }
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"first saves-a", "second", "first saves-b", "second"}));
}

TEST(Host, ResetHookInstalledWhileAHostRunsAppliesToItAtOnce) {
    lateCalls.clear();
    engine::Host host({{}, "saves-late", 0});
    engine::Host::AddResetHook(LateHook);
    // Once for this host, whether the hook is new (it runs at once) or was installed by an
    // earlier run in this process (the host ran it when it started).
    EXPECT_EQ(lateCalls, (std::vector<std::string>{"late saves-late"}));
}

/*
 * Checks callbacks that are wired in scene content: an entry names a target path, an action and
 * perhaps an argument, and loading binds it to a registered action. The tests load fixture scenes,
 * fire the callbacks by mouse or directly, and look at the objects they change. They also cover
 * the errors for bad wiring and writing a callback back to JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WiredCallback.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

// A target whose effects can be counted: Add shows that the argument arrived, bumps that a call
// without one ran.
class UiTestCounter : public engine::Component {
public:
    int total = 0;
    int bumps = 0;
    void Add(int amount) { total += amount; }
    static void Describe(engine::Fields<UiTestCounter>&) {}
};

engine::Host::Settings FixtureSettings() {
    // A static initialiser runs once per process, so tests that each ask for settings do not
    // register twice. It has to run before a scene is loaded, as the content refers to these
    // names.
    static bool registered = [] {
        engine::TypeRegistry::Get().RegisterComponent<UiTestCounter>("UiTestCounter");
        engine::RegisterAction<UiTestCounter>("UiTestCounter.Add", &UiTestCounter::Add);
        engine::RegisterAction<UiTestCounter>("UiTestCounter.Bump", [](UiTestCounter& c) { ++c.bumps; });
        return true;
    }();
    (void)registered;
    engine::Host::Settings s;
    // Adjacent string literals are joined at compile time, so the macro must expand to a literal.
    s.contentRoot = PATHRIFT_TEST_FIXTURES "/ui";
    return s;
}

// The path starts below the first root, so "Meter" here is "Canvas/Meter" in the content. Returns
// null for an unknown path, but the scene must already be loaded.
engine::SceneObject* Find(const char* path) {
    auto* scene = engine::Host::Current().Scenes().GetSceneByName("UiWired");
    engine::Transform* t = scene->Roots().front()->transform().Find(path);
    return t ? &t->sceneObject() : nullptr;
}

}  // namespace

TEST(WiredCallback, ContentWiredCallsRunTheirActions) {
    engine::Host host(FixtureSettings());
    ASSERT_TRUE(host.Scenes().LoadScene("UiWired"));
    host.Step(1.f / 60.f);
    auto* meter = Find("Meter")->GetComponent<engine::Slider>();
    auto* counter = Find("Counter")->GetComponent<UiTestCounter>();
    engine::SceneObject* popup = Find("Popup");

    uitest::Press(host, {540, 960});
    EXPECT_FLOAT_EQ(meter->Value(), 0.75f);
    EXPECT_EQ(counter->total, 5);
    EXPECT_TRUE(popup->ActiveSelf()) << "the click has not happened yet";
    uitest::Release(host, {540, 960});
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_EQ(counter->bumps, 1);

    uitest::Press(host, {540, 460});
    uitest::Release(host, {540, 460});
    EXPECT_TRUE(popup->ActiveSelf()) << "the Ok button's wired onClick";
}

TEST(WiredCallback, ACallOnADestroyedTargetIsSkipped) {
    engine::Host host(FixtureSettings());
    ASSERT_TRUE(host.Scenes().LoadScene("UiWired"));
    auto* trigger = Find("Panel")->GetComponent<engine::EventTrigger>();
    engine::DestroyImmediate(Find("Counter"));
    // Invokes the entries directly, without a pointer. One of them still holds the call to the
    // destroyed counter, another hides the popup.
    for (auto& entry : trigger->Triggers()) entry.callback.Invoke();
    EXPECT_FALSE(Find("Popup")->ActiveSelf()) << "the other calls still run";
}

TEST(WiredCallback, BadWiringFailsTheLoadWithItsPlace) {
    engine::Host host(FixtureSettings());
    std::vector<engine::ContentError> errors;
    EXPECT_EQ(host.Scenes().BuildScene("UiWiredBad", errors), nullptr);
    // A pointer into the scene's JSON; the number added to it is the index of the call in the
    // callback's list.
    const std::string base = "/objects/0/children/0/components/0/triggers/0/callback/";
    struct Expected {
        std::string pointer;
        std::string message;
    };
    // One load has to report all of these. A missing argument is reported at the call itself, a
    // wrong or unwanted one at its argument.
    const Expected expected[] = {
        {base + "0/action", "unknown action 'SceneObject.Explode'"},
        {base + "1", "needs an argument"},
        {base + "2/argument", "expected a boolean"},
        {base + "3", "no object at path 'Canvas/Missing'"},
        {base + "4", "has no component of type"},
        {base + "5/argument", "takes no argument"},
        {"/objects/0/children/0/components/0/triggers/1/eventID", "unknown value 'Hover'"},
    };
    for (const auto& e : expected) {
        bool found = false;
        for (const auto& err : errors)
            if (err.pointer == e.pointer && err.message.find(e.message) != std::string::npos) found = true;
        EXPECT_TRUE(found) << e.pointer << ": " << e.message << "\n" << engine::FormatErrors(errors);
    }
    // The loop accepts errors in any order and would overlook extra ones; the count rules those
    // out.
    EXPECT_EQ(errors.size(), std::size(expected)) << engine::FormatErrors(errors);
}

TEST(WiredCallback, WritesBackWhatContentWired) {
    engine::Host host(FixtureSettings());
    ASSERT_TRUE(host.Scenes().LoadScene("UiWired"));
    auto* trigger = Find("Panel")->GetComponent<engine::EventTrigger>();
    engine::Json written = engine::Codec<engine::WiredCallback>::Write(trigger->Triggers()[0].callback);
    // Compared as parsed JSON, so layout does not matter but the order of the calls does. 0.75 is
    // exact in binary, so it survives a float unchanged.
    EXPECT_EQ(written, engine::Json::parse(R"([
        {"target": "Canvas/Meter", "action": "Slider.SetValue", "argument": 0.75},
        {"target": "Canvas/Counter", "action": "UiTestCounter.Add", "argument": 5}])"));
}

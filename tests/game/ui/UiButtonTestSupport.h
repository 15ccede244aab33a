#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/audio/AudioManager.h"
#include "engine/audio/SoundGroup.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/services/Haptics.h"
#include "engine/ui/EventTrigger.h"
#include "game/GameTestHost.h"
#include "game/kit/HapticManager.h"
#include "game/ui/UIButton.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace uibuttontest {

// The screen is the reference 1080 × 1920, so canvas units are pixels; the centre is (540, 960).
constexpr glm::vec2 kCenter{540, 960};

// Counts everything a button makes happen: its callbacks, its editor-wired pointer callbacks,
// the click sound group and the haptics. The game is paused throughout, so whatever moves runs
// on real time.
class ButtonTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        clip.name = "click";
        clip.length = 0.1f;
        group.name = "Click_0";
        group.clips = {&clip};
        engine::Host::Current().System<engine::AudioManager>().AddGroup(group);
        engine::CreateObject("Haptics")->AddComponent<Skirmora::HapticManager>();
        canvas = uitest::MakeCanvas();
        engine::Time::SetTimeScale(0.f);
    }

    struct Counts {
        int down = 0, click = 0, wiredDown = 0, wiredUp = 0;
    };

    // A button of `size` at the screen centre, an image on it unless asked otherwise; `before`
    // adds the components the button should find when it is created.
    template <class B>
    B* MakeButton(const std::string& name, engine::SceneObject* parent = nullptr, glm::vec2 size = {100, 100},
                  bool image = true, const std::function<void(engine::SceneObject&)>& before = {}) {
        auto* o = uitest::MakeBox(name, parent ? parent : canvas, {0, 0}, size, image);
        if (before) before(*o);
        auto* b = o->AddComponent<B>();
        b->OnDown.Add(engine::DelegateKey::Explicit(this, 0), [this] { ++counts.down; });
        b->OnClick.Add(engine::DelegateKey::Explicit(this, 1), [this] { ++counts.click; });
        engine::EventTrigger::Entry down, up;
        down.eventID = engine::EventTriggerType::PointerDown;
        down.callback.Add("count down", [this] { ++counts.wiredDown; });
        up.eventID = engine::EventTriggerType::PointerUp;
        up.callback.Add("count up", [this] { ++counts.wiredUp; });
        b->Triggers().push_back(down);
        b->Triggers().push_back(up);
        return b;
    }

    void Press(glm::vec2 p) { uitest::Press(host(), p); }
    void MoveTo(glm::vec2 p) { uitest::MoveTo(host(), p); }
    void Release(glm::vec2 p) { uitest::Release(host(), p); }
    // Past the 0.1 s of a press or release tween.
    void Settle() { host().StepFrames(10, 1.f / 60.f); }

    int Haptics() {
        return engine::Host::Current().System<engine::Haptics>().Count(engine::HapticPreset::MediumImpact);
    }
    int Sounds() { return engine::Host::Current().System<engine::AudioManager>().PlayCount("Click_0"); }
    static float ScaleOf(const engine::SceneObject& o) { return o.transform().LocalScale().x; }

    engine::AudioClip clip;
    engine::SoundGroup group;
    engine::SceneObject* canvas = nullptr;
    Counts counts;
};

}  // namespace uibuttontest

#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "game/ui/UIButton.h"

namespace Skirmora {

// A button of the tab bar: locked until the saved level reaches unlockedLevel; selecting it
// widens its slot, grows its icon, shows its label and brings up the arrows beside it. Tabs do
// not shrink when pressed.
class TabButton : public UIButton {
public:
    static constexpr int ARROW_DISPLAY_OVERSHOOT = 3;
    static constexpr float SELECT_DURATION = 0.2f;

    engine::Ref<engine::LayoutElement> layoutElement;
    engine::Ref<engine::TextGraphic> text;   // the label, shown only while selected
    engine::Ref<engine::RectTransform> img;  // the icon
    glm::vec2 minMaxImgSize{0.f};            // icon side: x deselected, y selected
    float maxFlexibleWidth = 0.f;
    int unlockedLevel = 15;
    engine::Ref<engine::SceneObject> lockedObject;
    engine::Ref<engine::SceneObject> unlockedObject;
    int index = 0;                              // 0 first, 2 last, anything else a middle tab
    engine::Ref<engine::RectTransform> arrow1;  // towards the lower index
    engine::Ref<engine::RectTransform> arrow2;  // towards the higher index

    bool IsLocked() const { return isLocked_; }
    int UnlockedLevel() const { return unlockedLevel; }
    float MaxFlexibleWidth() const { return maxFlexibleWidth; }

    void Select();
    void Deselect();
    void Lock();
    void Unlock();
    // Locked while the field record's level is below unlockedLevel.
    void UpdateLockedState();

    void OnPointerDown(engine::PointerEventData& eventData) override;

    static void Describe(engine::Fields<TabButton>& f) {
        UIButton::Describe(f);
        f.Add("layoutElement", &TabButton::layoutElement)
            .Add("text", &TabButton::text)
            .Add("img", &TabButton::img)
            .Add("minMaxImgSize", &TabButton::minMaxImgSize)
            .Add("maxFlexibleWidth", &TabButton::maxFlexibleWidth)
            .Add("unlockedLevel", &TabButton::unlockedLevel)
            .Add("lockedObject", &TabButton::lockedObject)
            .Add("unlockedObject", &TabButton::unlockedObject)
            .Add("index", &TabButton::index)
            .Add("arrow1", &TabButton::arrow1)
            .Add("arrow2", &TabButton::arrow2);
    }

protected:
    void Start() override;
    void PointerScale() override {}
    void AcceptButtonUp(engine::PointerEventData& eventData) override;

private:
    // Kills the running tweens where they stand and starts new ones to these sizes.
    void TweenSizes(float flexibleWidth, float imgSide);
    void ShowArrow(const engine::Ref<engine::RectTransform>& arrow, bool show);

    bool isLocked_ = false;
    engine::Tween widthTween;
    engine::Tween imgTween;
    float startArrowScale = 0.f;  // 2.5 from the first run on
};

}  // namespace Skirmora

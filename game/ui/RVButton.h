#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextGraphic.h"
#include "game/ui/UIButton.h"

namespace Skirmora::UI {

// The claim button of the level-end screens: a rewarded-video face while the player holds no
// ticket, else a ticket face with the ticket count.
class RVButton : public engine::Component {
public:
    engine::Ref<engine::SceneObject> rvPart;
    engine::Ref<engine::SceneObject> ticketPart;
    engine::Ref<engine::TextGraphic> ticketText;  // may be absent

    bool IsRV() const { return isRV_; }
    UIButton* UIButtonComp() const { return _uiButtonComp.Get(); }

    void Display() { UpdateRVType(); }
    // Picks the face from the field record's tickets.
    void UpdateRVType();
    // Writes the ticket count without changing the face.
    void UpdateTextOnly();

    static void Describe(engine::Fields<RVButton>& f) {
        f.Add("rvPart", &RVButton::rvPart)
            .Add("ticketPart", &RVButton::ticketPart)
            .Add("ticketText", &RVButton::ticketText)
            .Add("_uiButtonComp", &RVButton::_uiButtonComp);
    }

protected:
    // Without an editor-set button, the one on the same object.
    void Awake() override;

private:
    engine::Ref<UIButton> _uiButtonComp;
    bool isRV_ = true;
};

}  // namespace Skirmora::UI

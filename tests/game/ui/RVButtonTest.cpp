/*
 * Checks how the claim button picks its video or its ticket face from the saved ticket count.
 * UpdateRVType chooses the face and writes the count, while UpdateTextOnly rewrites the count
 * alone. The tests change the saved count, make one of these calls and read the face, the active
 * parts and the label.
 */
#include "game/ui/RVButton.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/GameTestHost.h"
#include "game/field/SaveManager.h"

namespace {

using Skirmora::UI::RVButton;

class RVButtonTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        auto* o = engine::CreateObject("Claim");
        button = o->AddComponent<RVButton>();
        button->rvPart = engine::CreateObject("Video", o);
        button->ticketPart = engine::CreateObject("Ticket", o);
        button->ticketText =
            engine::CreateObject("Count", button->ticketPart.Get())->AddComponent<engine::Text>();
        // No count can produce this marker, so a label that was left alone can be recognised.
        button->ticketText->SetText("?");
    }
    RVButton* button = nullptr;
};

}  // namespace

TEST_F(RVButtonTest, TicketsChooseTheFace) {
    struct Case {
        int tickets;
        bool video;
        const char* text;
    };
    // Zero and negative counts both mean that there is no ticket: the video face shows and the
    // label keeps its marker.
    const Case cases[] = {{0, true, "?"}, {-1, true, "?"}, {1, false, "x 1"}, {12, false, "x 12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tickets << " tickets");
        button->ticketText->SetText("?");
        Skirmora::SaveManager::currentSave.currentTickets = c.tickets;
        button->UpdateRVType();
        EXPECT_EQ(button->IsRV(), c.video);
        EXPECT_EQ(button->rvPart->ActiveSelf(), c.video);
        EXPECT_EQ(button->ticketPart->ActiveSelf(), !c.video);
        EXPECT_EQ(button->ticketText->GetText(), c.text);
    }
}

TEST_F(RVButtonTest, TextOnlyKeepsTheFaceAndAMissingTextIsSkipped) {
    Skirmora::SaveManager::currentSave.currentTickets = 1;
    button->Display();
    Skirmora::SaveManager::currentSave.currentTickets = 0;
    // With no ticket left, UpdateRVType would switch to the video face; this call must leave the
    // face as Display chose it.
    button->UpdateTextOnly();
    EXPECT_FALSE(button->IsRV());
    EXPECT_TRUE(button->ticketPart->ActiveSelf());
    EXPECT_EQ(button->ticketText->GetText(), "x 0");

    // Without a label both calls have to skip the text, yet the face must still follow the three
    // tickets.
    button->ticketText = nullptr;
    Skirmora::SaveManager::currentSave.currentTickets = 3;
    button->UpdateRVType();
    button->UpdateTextOnly();
    EXPECT_FALSE(button->IsRV());
}

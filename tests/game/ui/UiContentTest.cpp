/*
 * Instantiates a template of buttons, a tab, a page and a speaker, and compares the loaded fields
 * with expected values. Besides plain values it checks that references between objects resolve to
 * components inside this instance.
 */
#include <gtest/gtest.h>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/GameTestHost.h"
#include "game/kit/HapticManager.h"
#include "game/kit/SoundAgent.h"
#include "game/kit/SoundSystem.h"
#include "game/ui/ScrollUIButton.h"
#include "game/ui/TabButton.h"
#include "game/ui/TabScreen.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIButton_Sound.h"

namespace {
using UiContent = gametest::GameTest;

// The path is relative to the root, with a slash between parent and child. The result of the
// lookup is dereferenced directly, so the path must exist in the template.
template <class T>
T* Find(engine::SceneObject& root, const char* path) {
    return root.transform().Find(path)->sceneObject().GetComponent<T>();
}
}  // namespace

// Content sets the fields it names; the others keep their defaults.
TEST_F(UiContent, ButtonsSoundsAndHapticsLoadWithTheirDefaults) {
    const auto* tpl = host().Assets().Load<engine::ObjectTemplate>("templates/UiButtons");
    ASSERT_NE(tpl, nullptr);
    auto* root = engine::Instantiate(*tpl);
    ASSERT_NE(root, nullptr);
    // Checked right after instantiation, so a problem that was only logged as an error fails the
    // test even if the fields below look right.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);

    auto* play = Find<Skirmora::UIButton>(*root, "Play");
    EXPECT_EQ(play->sound, "Click_2");
    EXPECT_FLOAT_EQ(play->pressedScale, 0.9f);
    EXPECT_EQ(play->GetEnableColor(), engine::Color::White());
    EXPECT_EQ(play->GetDisableColor(), (engine::Color{0.5f, 0.5f, 0.5f, 0.5f}));
    // The size assertion is fatal because the next line indexes the first element; on an empty
    // list that access would be invalid.
    ASSERT_EQ(play->disabledOnlyGO.size(), 1u);
    EXPECT_EQ(play->disabledOnlyGO[0]->Name(), "Lock");
    ASSERT_EQ(play->additionalTextsToDisable.size(), 1u);
    EXPECT_EQ(play->additionalTextsToDisable[0].Get(), Find<engine::Text>(*root, "Play/Label"));
    ASSERT_EQ(play->Triggers().size(), 1u);
    EXPECT_TRUE(play->IsEnabled());
    EXPECT_FLOAT_EQ(Find<Skirmora::UIButton_Sound>(*root, "Play")->volume, 1.f);
    EXPECT_EQ(Find<Skirmora::UIButton_Sound>(*root, "Play")->Button(), play);

    // Contrasts with the Play button: another sound, a pressed scale of 0.95 instead of 0.9, and
    // white instead of half-transparent grey as the disabled colour.
    auto* defaults = Find<Skirmora::ScrollUIButton>(*root, "List");
    EXPECT_EQ(defaults->sound, "Click_0");
    EXPECT_FLOAT_EQ(defaults->pressedScale, 0.95f);
    EXPECT_EQ(defaults->GetDisableColor(), engine::Color::White());

    auto* tab = Find<Skirmora::TabButton>(*root, "Shop");
    EXPECT_EQ(tab->UnlockedLevel(), 15);
    EXPECT_EQ(tab->index, 2);
    EXPECT_EQ(tab->minMaxImgSize, glm::vec2(60, 90));
    EXPECT_EQ(tab->text.Get(), Find<engine::Text>(*root, "Shop/Label"));
    EXPECT_EQ(tab->lockedObject->Name(), "Lock");

    auto* page = Find<Skirmora::UI::Screen_Stage>(*root, "Page");
    // The page and the tab are separate objects, so comparing pointers proves that the page refers
    // to the very tab found above and not to a copy.
    EXPECT_EQ(page->ButtonTab(), tab);
    EXPECT_EQ(page->Container()->Name(), "List");

    EXPECT_FLOAT_EQ(root->GetComponent<Skirmora::HapticManager>()->continiousHapticDeltaTime, 0.5f);
    auto* speaker = &root->transform().Find("Speaker")->sceneObject();
    EXPECT_EQ(speaker->GetComponent<Skirmora::SoundAgent>()->GetAudioSource(),
              speaker->GetComponent<engine::AudioSource>());
    // This source is a static member, reached without an instance, and it must point at the audio
    // source on the speaker object.
    EXPECT_EQ(Skirmora::SoundSystem::OneShot2DSource.Get(), speaker->GetComponent<engine::AudioSource>());
}

/*
 * Checks how the audio manager picks a clip from a named sound group and keeps a record of the
 * plays. Groups are added by hand, or arrive with an instantiated template from the fixture
 * content. No output is attached, so the tests read the returned clip, the play record, the log
 * and the random sequence.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioManager.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Random.h"

TEST(AudioManager, PicksAClipOfTheGroupAndRecordsThePlay) {
    engine::Host host;
    engine::AudioClip a, b, c;
    a.name = "a", b.name = "b", c.name = "c";
    engine::SoundGroup group;
    group.name = "Click_0";
    group.clips = {&a, &b, &c};
    group.volume = 0.8f;
    auto& audio = host.System<engine::AudioManager>();
    audio.AddGroup(group);

    std::set<std::string> picked;
    // With even picks, the chance that 30 draws all give the same clip is about 1 in 3^29. Asking
    // for two different clips and not three keeps the test independent of the seed.
    for (int i = 0; i < 30; ++i) {
        const engine::AudioClip* clip = audio.PlaySound("Click_0");
        ASSERT_NE(clip, nullptr);
        picked.insert(clip->Name());
    }
    EXPECT_GE(picked.size(), 2u);
    for (const auto& name : picked) EXPECT_TRUE(name == "a" || name == "b" || name == "c");
    ASSERT_EQ(audio.Plays().size(), 30u);
    EXPECT_EQ(audio.Plays()[0].group, "Click_0");
    EXPECT_FLOAT_EQ(audio.Plays()[0].volume, 0.8f);
    EXPECT_EQ(audio.PlayCount("Click_0"), 30);
}

TEST(AudioManager, UnknownOrEmptyGroupPlaysNothing) {
    engine::Host host;
    engine::SoundGroup empty;
    empty.name = "Empty";
    auto& audio = host.System<engine::AudioManager>();
    audio.AddGroup(empty);
    // Clears earlier messages so that the two warnings counted below come from the two calls that
    // follow.
    engine::Log::Clear();
    EXPECT_EQ(audio.PlaySound("Nope"), nullptr);
    EXPECT_EQ(audio.PlaySound("Empty"), nullptr);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(audio.Plays().empty());
}

TEST(AudioManager, GroupOfOneLeavesTheRandomSequenceAlone) {
    engine::Host host;
    engine::AudioClip only;
    only.name = "only";
    engine::SoundGroup group;
    group.name = "One";
    group.clips = {&only};
    host.System<engine::AudioManager>().AddGroup(group);
    engine::Random::InitState(54);
    host.System<engine::AudioManager>().PlaySound("One");
    // Had PlaySound drawn a number, this would be the second of the sequence and would differ from
    // the first one after the same seed. Picking from a single clip must not shift the random
    // numbers that the rest of the game gets.
    std::uint32_t after = engine::Random::NextUInt();
    engine::Random::InitState(54);
    EXPECT_EQ(engine::Random::NextUInt(), after);
}

TEST(AudioManager, SceneLibraryBringsItsGroups) {
    engine::Host host(engine::Host::Settings{PATHRIFT_TEST_FIXTURES, {}, 0});
    const auto* tpl = host.Assets().Load<engine::ObjectTemplate>("audio/Speaker");
    ASSERT_NE(tpl, nullptr);
    // Instantiating the template is what registers its groups with the manager; loading it is not
    // relied on for that.
    engine::Instantiate(*tpl);
    const engine::AudioClip* clip = host.System<engine::AudioManager>().PlaySound("Click_0");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "click_a");
}

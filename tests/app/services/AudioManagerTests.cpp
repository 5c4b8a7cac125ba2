/*
 * The tests run the launched game and check its sound from three sides: the captured output of the
 * mixer, the gain the mixer applies beside the volume that AudioManager keeps, and the clip and
 * volume of the music player. Listen, Sleep and Step let the game move on, so successive calls
 * look at successive stretches of time and their order and lengths are part of each check.
 * Engine::Mixer::Instance() and AudioManager's static methods are shared by the whole process.
 */
#include "app/Bootstrap.h"
#include "app/Environment.h"
#include "app/services/AudioManager.h"
#include "data-assets/audio/AudioRef.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/scene/Time.h"
#include "tests/app/services/Services.h"

namespace Game
{
using namespace GameEngine;
using testing::HasSubstr;

TEST_F(Services, MusicFadesThroughSilenceAndCanBeMuted)
{
    // Readings below this count as silence. The full level must exceed ten times it, 0.02, so a
    // quarter of full is still above 0.005 and cannot be mistaken for silence.
    constexpr float Silence = 0.002f;
    ASSERT_TRUE(Engine::Mixer::Instance().OpenCapture());
    launcher.Launch();
    EXPECT_LT(Listen(0.9f), Silence);
    EXPECT_GT(Listen(0.3f), Silence) << "a second after the start";
    const float full = Listen(3);
    EXPECT_GT(full, 10 * Silence);

    const AudioManager::Clip battle("sounds/music/battle");
    AudioManager::PlayMusic(battle);
    // The first 0.62 seconds are passed over so that the next 0.08 cover only the low point
    // between fade-out and fade-in, 0.62 to 0.70 seconds after the request.
    Listen(0.62f);
    EXPECT_LT(Listen(0.08f), full / 4);
    EXPECT_GT(Listen(2), full / 4);

    // The piece that plays goes on when asked for again; and a pause does not hold a change half-way.
    AudioManager::PlayMusic(battle);
    // The same window as above, now expected loud: a repeated request must not start a fade.
    Listen(0.62f);
    EXPECT_GT(Listen(0.08f), full / 4);
    Engine::Time::SetScale(0);
    // A shared_ptr runs its deleter even for a null pointer, so the time scale returns to 1
    // however the test is left.
    const std::shared_ptr<void> resume(nullptr, [](void*) { Engine::Time::SetScale(1); });
    const AudioManager::Clip menu("sounds/music/menu");
    AudioManager::PlayMusic(menu);
    Listen(0.62f);
    EXPECT_LT(Listen(0.08f), full / 4);
    EXPECT_GT(Listen(2), full / 4);
    Engine::Time::SetScale(1);

    // Stopped music leaves the player empty, so the same piece can start again.
    AudioManager::StopMusic();
    Listen(1);
    EXPECT_LT(Listen(0.5f), Silence);
    AudioManager::PlayMusic(menu);
    EXPECT_GT(Listen(2), full / 4);

    // A jingle plays among the music, so muting the music silences it and muting the effects does not.
    const AudioRef::Sound jingle{AudioManager::Clip("sounds/rewards/victory"), 1};
    // The music has to be gone before the loop, or it would be heard in place of the jingle.
    AudioManager::StopMusic();
    Listen(1);
    for (const auto [mutedGroup, group, audible] :
         {std::tuple{Engine::MixerGroup::Music, AudioRef::PlayableAudioGroup::MusicEffect, false},
          {Engine::MixerGroup::Effects, AudioRef::PlayableAudioGroup::MusicEffect, true},
          {Engine::MixerGroup::Music, AudioRef::PlayableAudioGroup::Effects, true}})
    {
        AudioManager::SetMuted(mutedGroup, true);
        AudioRef::Output(group, jingle, std::nullopt);
        EXPECT_EQ(Listen(0.5f) > Silence, audible) << Utility::EnumName(group);
        // The jingle runs out while the group is still muted, so no rest of it is heard in the
        // next case.
        Listen(3);
        AudioManager::SetMuted(mutedGroup, false);
    }

    AudioManager::SetMuted(AudioManager::AudioGroup::Music, true);
    Listen(0.2f);
    EXPECT_LT(Listen(0.5f), Silence);

    // Counts windows of a tenth of a second up to the first silent one. At double pitch the count
    // should halve: if plain is 20, anything from 8 to 12 passes.
    const auto ringsOn = [&](float pitch) {
        AudioManager::PlayPitchEffect(AudioManager::Clip("sounds/rewards/victory"), pitch);
        int tenths = 0;
        while (Listen(0.1f) > Silence)
            ++tenths;
        return tenths;
    };
    const int plain = ringsOn(1);
    EXPECT_NEAR(ringsOn(2), plain / 2, 2);
}

TEST_F(Services, VolumesAreKeptAsSetButAppliedWithinRange)
{
    using enum Engine::MixerGroup;
    const Engine::Mixer& mixer = Engine::Mixer::Instance();
    // Only a 1 mutes.
    std::filesystem::create_directories(launcher.Environment.DataFolder);
    std::ofstream(DataFile("settings.json")) << R"({"Integers": {"AUDIO_EFFECTS_MUTED": 2}})";
    launcher.Launch();
    driver.Step();
    EXPECT_EQ(AudioManager::GetVolume(Master), 1);
    for (const auto group : {Music, Effects})
    {
        EXPECT_EQ(AudioManager::GetVolume(group), 0.5f);
        EXPECT_FALSE(AudioManager::GetMuted(group));
    }
    // The gain for a volume of 0.5 is measured, not written as a number, so the checks below do
    // not depend on how volume is turned into gain.
    const float half = mixer.Gain(Music);

    // The kept value stays 1.5 while the gain stops at 1; a volume of -1 gives a gain of 0.
    AudioManager::SetVolume(Music, 1.5f);
    AudioManager::SetVolume(Effects, -1);
    EXPECT_EQ(AudioManager::GetVolume(Music), 1.5f);
    EXPECT_EQ(mixer.Gain(Music), 1);
    EXPECT_EQ(mixer.Gain(Effects), 0);

    AudioManager::SetVolume(Effects, 0.5f);
    AudioManager::SetMuted(Music, true);
    EXPECT_EQ(mixer.GetFloat("MusicVolume"), 0);
    EXPECT_EQ(mixer.GetFloat("EffectsVolume"), half);
    EXPECT_EQ(mixer.GetFloat("MasterVolume"), 1);
    // A group that does not exist changes nothing and reads as silent.
    const auto none = static_cast<Engine::MixerGroup>(7);
    AudioManager::SetMuted(none, true);
    AudioManager::SetVolume(none, 0.9f);
    EXPECT_FALSE(AudioManager::GetMuted(none));
    EXPECT_EQ(AudioManager::GetVolume(none), 0);
    EXPECT_EQ(mixer.GetFloat("EffectsVolume"), half);
    Bootstrap::Instance->Save();
    for (const char* saved : {R"("AUDIO_MUSIC_MUTED": 1)", R"("AUDIO_MUSIC_VOLUME": 1.5)",
                              R"("AUDIO_EFFECTS_MUTED": 0)", R"("AUDIO_EFFECTS_VOLUME": 0.5)"})
        EXPECT_THAT(Contents("settings.json"), HasSubstr(saved));

    launcher.Relaunch();
    driver.Step();
    EXPECT_TRUE(AudioManager::GetMuted(Music));
    EXPECT_EQ(AudioManager::GetVolume(Music), 1.5f);
    // The mute outweighs the kept volume of 1.5, and both come back after the relaunch.
    EXPECT_EQ(mixer.Gain(Music), 0);
}

// A change of music waits for the fade-out; what follows it is the last piece asked for meanwhile, leaving out the one
// that is fading out.
TEST_F(Services, TheMusicThatFollowsAFadeOutIsTheLastOtherPieceAskedFor)
{
    launcher.Launch();
    const Engine::SoundPlayer& player = *driver.WaitFor("Audio/Music").Get<Engine::SoundPlayer>();
    const auto piece = [&] { return std::string(player.Clip.Path()); };
    // Waiting for full volume makes the first change start from a settled piece and not from
    // within a fade.
    driver.WaitUntil([&] { return piece() == "sounds/music/menu" && player.Volume() == 1; }, "the menu music");

    const AudioManager::Clip menu("sounds/music/menu"), battle("sounds/music/battle"),
        victory("sounds/rewards/victory");
    // The second case starts from victory, which the first left playing: victory is asked for last
    // but is the piece fading out, so menu follows.
    for (const auto& [asked, follows] :
         {std::pair{std::vector{battle, victory}, victory}, {std::vector{menu, victory}, menu}})
    {
        const std::string before = piece();
        for (const AudioManager::Clip& clip : asked)
            AudioManager::PlayMusic(clip);
        driver.Sleep(0.2f);
        EXPECT_EQ(piece(), before);
        driver.Sleep(2);
        EXPECT_EQ(piece(), follows.Path());
        EXPECT_EQ(player.Volume(), 1);
    }
}
}

/*
 * Records what sound assets send to the audio output and compares it as text. The fixture puts its
 * own callback in AudioRef::Output for as long as a test lives, so a Play or PlayPitch, made on
 * the asset or through a GameEngine::AudioId, ends as a line in Played, while a refusal ends in
 * Errors. The last test plays nothing: it decodes the clips of the loaded assets and measures
 * their peaks.
 */
#include "data-assets/audio/AudioRef.h"
#include "data-assets/checks/ContentChecks.h"
#include "data-assets/checks/ContentReport.h"
#include "engine/audio/AudioClip.h"
#include "tests/data-assets/ContentFixture.h"
#include "utility/text/Format.h"

namespace Game
{
namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

// What reaches the speakers, one line per sound: its group, its volume and, for a pitched one, the pitch.
class SoundAssets : public ContentFixture
{
protected:
    SoundAssets()
    {
        AudioRef::Output = [this](AudioRef::PlayableAudioGroup group, const AudioRef::Sound& sound,
                                  std::optional<float> pitch) {
            Played.push_back(std::string(Utility::EnumName(group)) + " " + Utility::Format("{0}", sound.Volume) +
                             (pitch ? " at " + Utility::Format("{0}", *pitch) : ""));
        };
        AudioRef::InstallModelHooks();
    }
    // Output is static and its callback holds this fixture's address, so it must be emptied before
    // Played is destroyed.
    ~SoundAssets() override { AudioRef::Output = nullptr; }

    std::vector<std::string> Played;
};

TEST_F(SoundAssets, EachGroupHasItsPlayerAndOnlyEffectsArePitched)
{
    auto& music = Make<SimpleAudioRef>("{Id: 41, AudioGroup: Music, Volume: 0.3, AudioClip: sounds/ui/pin}");
    auto& jingle = Make<SimpleAudioRef>("{Id: 42, AudioGroup: MusicEffect, Volume: 0.6, AudioClip: sounds/ui/pin}");
    auto& effect = Make<SimpleAudioRef>("{Id: 43, Volume: 0.8, AudioClip: sounds/ui/pin}");
    for (const AudioRef* sound : {&music, &jingle, &effect})
        sound->Play();
    effect.PlayPitch(1.5f);
    EXPECT_THAT(Played, ElementsAre("Music 0.3", "MusicEffect 0.6", "Effects 0.8", "Effects 0.8 at 1.5"));
    EXPECT_THAT(Errors, IsEmpty());

    // Only Played is emptied. Errors was empty just above, so the two messages expected below
    // belong to these two calls.
    Played.clear();
    music.PlayPitch(2);
    jingle.PlayPitch(2);
    EXPECT_THAT(Played, IsEmpty());
    EXPECT_THAT(Errors, ElementsAre("PlayPitch only supports PlayableAudioGroup.Effects",
                                    "PlayPitch only supports PlayableAudioGroup.Effects"));
}

TEST_F(SoundAssets, SilenceAndUnknownIdsPlayNothingAndSayNothing)
{
    // Without a clip the wrong group is not even reported, although the same call on music with a
    // clip is an error.
    Make<SimpleAudioRef>("{Id: 44, AudioGroup: Music}").PlayPitch(2);
    Make<DummyAudio>("{Id: 45}").Play();
    GameEngine::AudioId(45).PlayPitch(1);
    GameEngine::AudioId(0).Play();
    GameEngine::AudioId(99).Play();
    EXPECT_THAT(Played, IsEmpty());

    auto& stray = Make<SimpleAudioRef>("{Id: 47, AudioClip: sounds/ui/pin}");
    // The cast gives the asset a group that the text did not set. It has a clip, yet must stay
    // silent, and the check of Errors at the end covers it too.
    stray.AudioGroup = static_cast<AudioRef::PlayableAudioGroup>(7);
    stray.Play();
    EXPECT_THAT(Played, IsEmpty());

    // Neither group nor volume is given, so the expected lines also pin the defaults: Effects and
    // 1.
    Make<SimpleAudioRef>("{Id: 46, AudioClip: sounds/ui/pin}");
    GameEngine::AudioId(46).PlayPitch(0.5f);
    GameEngine::AudioId(46).Play();
    EXPECT_THAT(Played, ElementsAre("Effects 1 at 0.5", "Effects 1"));
    EXPECT_THAT(Errors, IsEmpty());
}

// A clip that its recipe already makes faint, turned down again by its asset, is lost under the music.
TEST_F(SoundAssets, EveryShippedSoundIsLoudEnoughToBeHeard)
{
    ValidateContent();
    int checked = 0;
    for (const Engine::Asset* asset : Engine::Assets::Loaded())
        if (const auto* sound = dynamic_cast<const SimpleAudioRef*>(asset); sound && sound->AudioClip)
        {
            ++checked;
            const auto samples = sound->AudioClip->Decode().Data;
            // The projection only guides the comparison; the result is the sample with its sign,
            // so -20000 wins over 300 and needs the second abs below.
            const auto loudest = std::ranges::max(samples, {}, [](std::int16_t sample) { return std::abs(sample); });
            // Music is measured at full volume, whatever its asset says.
            const float volume = sound->AudioGroup == AudioRef::PlayableAudioGroup::Music ? 1 : sound->Volume;
            // A peak of 3277 at volume 0.1 gives 327.7 / 32767, just over the limit of 0.01.
            EXPECT_GE(std::abs(loudest) * volume / INT16_MAX, 0.01f) << sound->Path() << " is too faint to be heard";
        }
    // Without this the test would also pass if the loop had met no sound at all.
    EXPECT_GT(checked, 20);
}
}
}

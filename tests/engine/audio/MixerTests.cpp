#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

namespace Engine
{
namespace
{
using enum MixerGroup;

class MixerTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(_mixer.OpenCapture()); }

    ~MixerTest() override
    {
        _mixer.Close();
        for (const MixerGroup group : {Master, Music, Effects})
            _mixer.SetGain(group, 1);
    }

    // The loudest sample of the next second.
    float Peak()
    {
        float peak = 0;
        for (const float sample : _mixer.Capture(1))
            peak = std::max(peak, std::abs(sample));
        return peak;
    }

    Mixer& _mixer = Mixer::Instance();
    const AudioClip& _clip = LoadResource<AudioClip>("sounds/board/link");
};

TEST_F(MixerTest, AVoiceIsScaledByItsOwnGroupAndTheMaster)
{
    _mixer.Play(_clip, {.Group = Effects, .Volume = 0.5f});
    const float full = Peak();
    ASSERT_GT(full, 0.01f);

    _mixer.SetGain(Music, 0);
    _mixer.SetGain(Effects, 0.5f);
    _mixer.SetGain(Master, 0.5f);
    _mixer.Play(_clip, {.Group = Music});
    _mixer.Play(_clip, {.Group = Effects, .Volume = 0.5f});
    EXPECT_NEAR(Peak() / full, 0.25f, 0.02f);
}

TEST_F(MixerTest, AFloodOfEffectsTakesTheOldestVoiceButNeverALoop)
{
    const Mixer::VoiceId loop = _mixer.Play(_clip, {.Loop = true});
    const Mixer::VoiceId oldest = _mixer.Play(_clip, {});
    std::vector<Mixer::VoiceId> flood(100);
    std::ranges::generate(flood, [&] { return _mixer.Play(_clip, {}); });
    const auto sounding = [&] { return std::ranges::count_if(flood, [&](auto id) { return _mixer.IsPlaying(id); }); };

    // Its voice is another sound's by now.
    const auto before = sounding();
    _mixer.Stop(oldest);
    EXPECT_EQ(sounding(), before);
    EXPECT_TRUE(_mixer.IsPlaying(flood.back()));

    _mixer.Capture(1);
    EXPECT_EQ(sounding(), 0);
    EXPECT_TRUE(_mixer.IsPlaying(loop));
}

TEST_F(MixerTest, AMissingClipOrDeviceIsOnlySilence)
{
    EXPECT_FALSE(_mixer.IsPlaying(_mixer.Play(AudioClip("no-such-sound.wav"), {})));

    const Mixer::VoiceId voice = _mixer.Play(_clip, {.Loop = true});
    _mixer.Close();
    _mixer.Adjust(voice, {});
    _mixer.Stop(voice);
    EXPECT_FALSE(_mixer.IsPlaying(_mixer.Play(_clip, {})));
}
}
}

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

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

// A bomb going off among a volley, an explosion and the music would otherwise be cut off flat by the sound card.
TEST_F(MixerTest, SoundsThatAddUpBeyondFullScaleAreHeldBelowIt)
{
    _mixer.Play(_clip, {});
    const float one = Peak();
    ASSERT_GT(one, 0.5f);
    for (int count = 0; count < 4; ++count)
        _mixer.Play(_clip, {});
    const float together = Peak();
    EXPECT_GT(together, one);
    EXPECT_LE(together, 1);
}

TEST_F(MixerTest, AGroupsGainGoesByName)
{
    const std::pair<const char*, MixerGroup> named[] = {
        {"MasterVolume", Master}, {"MusicVolume", Music}, {"EffectsVolume", Effects}};
    for (const auto& [name, group] : named)
    {
        EXPECT_TRUE(_mixer.SetFloat(name, 0.25f)) << name;
        EXPECT_EQ(_mixer.Gain(group), 0.25f) << name;
        _mixer.SetGain(group, 0.75f);
        EXPECT_EQ(_mixer.GetFloat(name), 0.75f) << name;
    }
    EXPECT_TRUE(_mixer.SetFloat("MusicVolume", 3));
    EXPECT_EQ(_mixer.Gain(Music), 1);

    for (const char* name : {"Music", "musicVolume", "Volume", "VoiceVolume", ""})
    {
        EXPECT_FALSE(_mixer.SetFloat(name, 0)) << name;
        EXPECT_EQ(_mixer.GetFloat(name), std::nullopt) << name;
    }
    EXPECT_EQ(_mixer.Gain(Master), 0.75f);
    EXPECT_EQ(_mixer.Gain(Effects), 0.75f);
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

// The game starts opening its device before the window and the scene, which set gains and may start sounds meanwhile.
TEST_F(MixerTest, WhatIsAskedWhileTheDeviceOpensIsKept)
{
    _mixer.Play(_clip, {.Group = Effects});
    const float full = Peak();
    ASSERT_GT(full, 0.01f);

    ASSERT_TRUE(_mixer.OpenCapture(false));
    _mixer.SetGain(Effects, 0.5f);
    EXPECT_EQ(_mixer.Gain(Effects), 0.5f);
    const Mixer::VoiceId voice = _mixer.Play(_clip, {.Group = Effects});
    EXPECT_TRUE(_mixer.IsPlaying(voice));
    EXPECT_NEAR(Peak() / full, 0.5f, 0.02f);

    // A start that fails before the first frame closes a device that may still be opening.
    _mixer.OpenCapture(false);
    _mixer.Close();
    EXPECT_FALSE(_mixer.IsOpen());
    EXPECT_EQ(_mixer.Play(_clip, {}), 0U);
}

// Fourteen seconds of a steady hum, long enough to be read a stretch at a time.
class LongClip
{
public:
    LongClip()
    {
        constexpr std::uint32_t rate = 44100;
        std::vector<std::int16_t> samples(14 * rate);
        for (std::size_t index = 0; index < samples.size(); ++index)
            samples[index] = (index / 50) % 2 ? 12000 : -12000;
        const auto bytes = std::uint32_t(samples.size() * 2);
        std::ofstream out(_file, std::ios::binary);
        const auto put = [&](std::uint32_t value, int size) { out.write(reinterpret_cast<const char*>(&value), size); };
        out << "RIFF";
        put(36 + bytes, 4);
        out << "WAVEfmt ";
        for (const auto [value, size] :
             {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {rate, 4}, {rate * 2, 4}, {2u, 2}, {16u, 2}})
            put(value, size);
        out << "data";
        put(bytes, 4);
        out.write(reinterpret_cast<const char*>(samples.data()), bytes);
    }
    ~LongClip() { std::filesystem::remove(_file); }

    const AudioClip& Clip() const { return _clip; }

private:
    std::filesystem::path _file =
        std::filesystem::temp_directory_path() / ("ionweave-long-clip-" + std::to_string(getpid()) + ".wav");
    AudioClip _clip{_file};
};

TEST_F(MixerTest, ALongClipIsFedAsItPlaysAndLoopsWithoutEnding)
{
    const LongClip hum;
    const Mixer::VoiceId looped = _mixer.Play(hum.Clip(), {.Group = Music, .Loop = true});
    const Mixer::VoiceId once = _mixer.Play(hum.Clip(), {.Group = Music});
    // Far beyond what is queued at the start; then past the end of the clip.
    _mixer.Capture(5);
    EXPECT_GT(Peak(), 0.5f);
    _mixer.Capture(9);
    EXPECT_TRUE(_mixer.IsPlaying(looped));
    EXPECT_FALSE(_mixer.IsPlaying(once));
    EXPECT_NEAR(Peak(), 12000.f / 32768, 0.05f) << "only the loop is left";

    _mixer.Stop(looped);
    EXPECT_FALSE(_mixer.IsPlaying(looped));
    // The limiter looks a millisecond ahead, so that much of the mix is still on its way out.
    _mixer.Capture(0.005f);
    EXPECT_EQ(Peak(), 0);
}

// Music streams all the time, so every program that the game starts, its own server or the desktop's opener and the
// browser after it, would otherwise hold the file of whatever played at that moment for as long as it runs.
TEST_F(MixerTest, TheFileThatALongClipStreamsFromIsNotHandedToTheProgramsThatTheGameStarts)
{
    const LongClip hum;
    const Mixer::VoiceId voice = _mixer.Play(hum.Clip(), {.Group = Music, .Loop = true});
    int streaming = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    {
        std::error_code gone;
        if (std::filesystem::read_symlink(entry.path(), gone) != hum.Clip().File())
            continue;
        ++streaming;
        EXPECT_TRUE(fcntl(std::stoi(entry.path().filename().string()), F_GETFD) & FD_CLOEXEC);
    }
    EXPECT_EQ(streaming, 1);
    _mixer.Stop(voice);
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

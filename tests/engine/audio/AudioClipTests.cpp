/*
 * Checks the WAV reader on files built byte by byte, then checks the sounds that the game ships.
 * Number, Chunk, Format and Wave nest into one another to make a whole file in memory, which the
 * fixture writes to a temporary path and reads back through one AudioClip. The last test needs no
 * fixture: it decodes each baked sound and measures its peaks, its mean and its ends.
 */
#include "engine/audio/AudioClip.h"
#include "engine/platform/Paths.h"
#include "utility/Errors.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <cmath>
#include <fstream>

namespace Engine
{
namespace
{
using testing::HasSubstr;
using testing::ThrowsMessage;

// Copies the lowest bytes in memory order, which is what WAV needs on a little-endian machine;
// size may be at most 4. Negative samples work too: -1000 wraps to 0xFFFFFC18, and its first two
// bytes, 18 FC, are the 16-bit -1000.
std::string Number(std::uint32_t value, int size)
{
    return std::string(reinterpret_cast<const char*>(&value), size);
}

// The length field leaves out the padding byte that an odd body gets. "odd" therefore states 3 but
// takes 8 + 3 + 1 = 12 bytes, and a reader that trusts 3 alone would start the next chunk one byte
// early.
std::string Chunk(const std::string& id, const std::string& body)
{
    return id + Number(std::uint32_t(body.size()), 4) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

std::string Format(int channels, int bits = 16, int encoding = 1)
{
    // For 16-bit stereo this gives 22050 * 2 * 16 / 8 = 88200 bytes a second and 4 bytes a frame,
    // in a body of 16 bytes.
    return Chunk("fmt ", Number(encoding, 2) + Number(channels, 2) + Number(22050, 4) +
                             Number(22050 * channels * bits / 8, 4) + Number(channels * bits / 8, 2) + Number(bits, 2));
}

std::string Wave(const std::string& chunks)
{
    // The size counts the four letters of WAVE and the chunks, but not the eight bytes before
    // them.
    return "RIFF" + Number(std::uint32_t(4 + chunks.size()), 4) + "WAVE" + chunks;
}

class AudioClipTest : public testing::Test
{
protected:
    ~AudioClipTest() override { std::filesystem::remove(_file); }

    const AudioClip& Written(const std::string& bytes)
    {
        std::ofstream(_file, std::ios::binary | std::ios::trunc) << bytes;
        return _clip;
    }

    const std::filesystem::path _file =
        std::filesystem::temp_directory_path() / ("ionweave-clip-" + std::to_string(getpid()) + ".wav");
    // Made before the file exists and kept while Written replaces the contents, so a clip must
    // read its file when asked and not when made. It is initialised from _file and has to be
    // declared after it.
    const AudioClip _clip{_file};
};

TEST_F(AudioClipTest, FindsTheSamplesPastChunksThatItDoesNotKnow)
{
    // Four samples are two stereo frames of 4 bytes, so the layout must report 8 bytes.
    const std::string samples = Number(1000, 2) + Number(-1000, 2) + Number(7, 2) + Number(-7, 2);
    const AudioClip& clip = Written(Wave(Chunk("LIST", "odd") + Format(2) + Chunk("fact", "four") +
                                         Chunk("data", samples) + Chunk("LIST", "after")));
    const AudioClip::Layout layout = clip.ReadLayout();
    EXPECT_EQ(layout.Channels, 2);
    EXPECT_EQ(layout.Rate, 22050);
    EXPECT_EQ(layout.Bytes, samples.size());
    std::ifstream stream(_file, std::ios::binary);
    // Start counts from the beginning of the file, so seeking there must land on the first sample
    // and not on the chunk's header.
    stream.seekg(std::streamoff(layout.Start));
    std::string read(samples.size(), '\0');
    stream.read(read.data(), std::streamsize(read.size()));
    EXPECT_EQ(read, samples);

    const AudioClip::Samples decoded = clip.Decode();
    EXPECT_EQ(decoded.Channels, 2);
    EXPECT_THAT(decoded.Data, testing::ElementsAre(1000, -1000, 7, -7));
}

TEST_F(AudioClipTest, ATruncatedFileGivesTheWholeFramesThatItHolds)
{
    std::string bytes = Wave(Format(2) + Chunk("data", std::string(16, '\1')));
    // Six of the sixteen sample bytes remain although the header still claims all of them. A
    // stereo frame takes 4, so one whole frame is left and the other 2 bytes are dropped.
    bytes.resize(bytes.size() - 10);
    EXPECT_EQ(Written(bytes).ReadLayout().Bytes, 4u);
}

TEST_F(AudioClipTest, AnythingButSixteenBitMonoOrStereoIsRefusedNamingTheFile)
{
    const std::string someSamples = Chunk("data", std::string(8, '\0'));
    // The messages differ by cause: "has no samples" means that no sample chunk was found after
    // the format, so samples placed before it do not count, while "holds no samples" means that
    // the chunk is shorter than one frame, here 2 bytes of 4. The format cut to 20 bytes keeps 12
    // of its 16 and so lacks the bit depth.
    const std::pair<std::string, std::string> cases[] = {
        {"", "it is not a WAV file"},
        {"RIFF\4\0\0\0WAVX", "it is not a WAV file"},
        {Wave(Format(1, 8) + someSamples), "it is not 16-bit mono or stereo"},
        {Wave(Format(3) + someSamples), "it is not 16-bit mono or stereo"},
        {Wave(Format(1, 16, 3) + someSamples), "it is not 16-bit mono or stereo"},
        {Wave(someSamples + Format(1)), "it has no samples"},
        {Wave(Format(2) + Chunk("data", "ab")), "it holds no samples"},
        {Wave(Format(1).substr(0, 20)), "it is not 16-bit mono or stereo"},
        // A chunk that claims the largest size runs past the end, and takes the samples after it with it.
        {Wave(Format(1) + "LIST" + Number(0xFFFFFFFFu, 4) + someSamples), "it has no samples"},
    };
    for (const auto& [bytes, reason] : cases)
        EXPECT_THAT([&] { Written(bytes).ReadLayout(); },
                    ThrowsMessage<Utility::FormatException>(HasSubstr(_file.string() + ": " + reason)))
            << reason;
    EXPECT_THAT([] { AudioClip("no-such-sound.wav").ReadLayout(); },
                ThrowsMessage<Utility::FormatException>(HasSubstr("no-such-sound.wav: it cannot be opened")));
}
// What a recipe can get wrong without sox complaining: a sum over full scale, which is cut off flat; a layer that sits
// to one side of zero, which thumps as it fades in and out; and a first or last sample away from zero, which clicks.
// Music loops, so there the end must meet the start instead.
TEST(ShippedSounds, NeitherClipNorSitOffZeroNorClickAtTheirEnds)
{
    // One percent of full scale, about 328, is the largest step that still counts as silent at an
    // end or a seam.
    constexpr double Rest = 0.01 * INT16_MAX;
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Paths::Baked() / "sounds"))
    {
        if (entry.path().extension() != ".wav")
            continue;
        ++checked;
        const std::string name = std::filesystem::relative(entry.path(), Paths::Baked()).string();
        const AudioClip::Samples clip = AudioClip(entry.path()).Decode();
        const auto& data = clip.Data;
        // Matches just 32767 and -32768, the two values where a sum that is too loud gets cut off.
        EXPECT_EQ(
            std::ranges::count_if(data, [](std::int16_t sample) { return sample == INT16_MAX || sample < -INT16_MAX; }),
            0)
            << name << ": samples at full scale";

        double sum = 0, squares = 0;
        for (const std::int16_t sample : data)
        {
            sum += sample;
            squares += double(sample) * sample;
        }
        const double mean = sum / double(data.size());
        // The mean is measured against the clip's own loudness, so a quiet sound is held to a
        // smaller offset: a root mean square of 1000 allows a mean of 200. Being "at most", it
        // also lets pure silence pass with 0 on both sides.
        EXPECT_LE(std::abs(mean), 0.2 * std::sqrt(squares / double(data.size())))
            << name << " sits off zero: its mean is " << mean / INT16_MAX << " of full scale";

        const bool loops = name.starts_with("sounds/music/");
        for (int channel = 0; channel < clip.Channels; ++channel)
        {
            // Channels alternate in the data, so the last frame starts one channel count before
            // the end: with 8 stereo samples, channel 1 ends at 8 - 2 + 1 = 7.
            const int first = data[channel], last = data[data.size() - clip.Channels + channel];
            if (loops)
                EXPECT_LE(std::abs(last - first), Rest) << name << ": the loop jumps at its seam";
            else
                EXPECT_TRUE(std::abs(first) <= Rest && std::abs(last) <= Rest)
                    << name << " starts at " << first << " and ends at " << last;
        }
    }
    // Keeps the test from passing on an almost empty folder, where the loop would find little or
    // nothing to object to.
    EXPECT_GT(checked, 20);
}
}
}

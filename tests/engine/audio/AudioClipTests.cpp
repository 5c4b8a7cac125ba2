#include "engine/audio/AudioClip.h"
#include "utility/Errors.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <fstream>

namespace Engine
{
namespace
{
using testing::HasSubstr;
using testing::ThrowsMessage;

std::string Number(std::uint32_t value, int size)
{
    return std::string(reinterpret_cast<const char*>(&value), size);
}

std::string Chunk(const std::string& id, const std::string& body)
{
    return id + Number(std::uint32_t(body.size()), 4) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

std::string Format(int channels, int bits = 16, int encoding = 1)
{
    return Chunk("fmt ", Number(encoding, 2) + Number(channels, 2) + Number(22050, 4) +
                             Number(22050 * channels * bits / 8, 4) + Number(channels * bits / 8, 2) + Number(bits, 2));
}

std::string Wave(const std::string& chunks)
{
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
    const AudioClip _clip{_file};
};

TEST_F(AudioClipTest, FindsTheSamplesPastChunksThatItDoesNotKnow)
{
    const std::string samples = Number(1000, 2) + Number(-1000, 2) + Number(7, 2) + Number(-7, 2);
    const AudioClip& clip = Written(Wave(Chunk("LIST", "odd") + Format(2) + Chunk("fact", "four") +
                                         Chunk("data", samples) + Chunk("LIST", "after")));
    const AudioClip::Layout layout = clip.ReadLayout();
    EXPECT_EQ(layout.Channels, 2);
    EXPECT_EQ(layout.Rate, 22050);
    EXPECT_EQ(layout.Bytes, samples.size());
    std::ifstream stream(_file, std::ios::binary);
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
    bytes.resize(bytes.size() - 10);
    EXPECT_EQ(Written(bytes).ReadLayout().Bytes, 4u);
}

TEST_F(AudioClipTest, AnythingButSixteenBitMonoOrStereoIsRefusedNamingTheFile)
{
    const std::string someSamples = Chunk("data", std::string(8, '\0'));
    const std::pair<std::string, std::string> cases[] = {
        {"", "it is not a WAV file"},
        {"RIFF\4\0\0\0WAVX", "it is not a WAV file"},
        {Wave(Format(1, 8) + someSamples), "it is not 16-bit mono or stereo"},
        {Wave(Format(3) + someSamples), "it is not 16-bit mono or stereo"},
        {Wave(Format(1, 16, 3) + someSamples), "it is not 16-bit mono or stereo"},
        {Wave(someSamples + Format(1)), "it has no samples"},
        {Wave(Format(2) + Chunk("data", "ab")), "it holds no samples"},
        {Wave(Format(1).substr(0, 20)), "it is not 16-bit mono or stereo"},
    };
    for (const auto& [bytes, reason] : cases)
        EXPECT_THAT([&] { Written(bytes).ReadLayout(); },
                    ThrowsMessage<Utility::FormatException>(HasSubstr(_file.string() + ": " + reason)))
            << reason;
    EXPECT_THAT([] { AudioClip("no-such-sound.wav").ReadLayout(); },
                ThrowsMessage<Utility::FormatException>(HasSubstr("no-such-sound.wav: it cannot be opened")));
}
}
}

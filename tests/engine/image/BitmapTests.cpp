/*
 * Halves bitmaps, saves the resulting sets of sizes to a scratch file and reads them back, which
 * pins down both the averaging and the baked format. Sizes() builds the shrinking chain that
 * SaveBaked() takes, and LoadBaked() must return it pixel for pixel. The damage test edits the
 * saved bytes through Bytes() and Write() and expects the path and a reason in each refusal.
 */
#include "engine/image/Bitmap.h"
#include "utility/Errors.h"

#include <gmock/gmock.h>

#include <fstream>
#include <unistd.h>

namespace Engine
{
namespace
{
using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

class BakedPictureTest : public testing::Test
{
protected:
    // Removing a file that is not there is no error, so a test may delete it itself.
    ~BakedPictureTest() override { std::filesystem::remove(_file); }

    std::string Bytes() const
    {
        std::ifstream stream(_file, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), {}};
    }

    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next LoadBaked().
    void Write(std::string_view bytes) const { std::ofstream(_file, std::ios::binary) << bytes; }

    // Tests run side by side, in several builds at once.
    const std::filesystem::path _file =
        std::filesystem::temp_directory_path() / ("ionweave-bitmap-test-" + std::to_string(getpid()) + ".pixels");
};

// The picture itself counts as the first size: 4 by 2 with a count of 2 gives 4 by 2 and 2 by 1.
std::vector<Bitmap> Sizes(Bitmap picture, int count)
{
    std::vector<Bitmap> sizes;
    sizes.push_back(std::move(picture));
    while (int(sizes.size()) < count)
        sizes.push_back(sizes.back().Halved());
    return sizes;
}

TEST_F(BakedPictureTest, KeepsEveryByteOfEverySizeAndLeavesOutClearRuns)
{
    // Clear runs at both ends, a lone clear pixel among coloured ones, and a colour with no alpha at all.
    Bitmap picture(7, 5);
    picture.Set(3, 1, {10, 20, 30, 40});
    picture.Set(5, 1, {1, 2, 3, 255});
    // Judged by alpha alone this pixel would count as clear, and its red of 9 would be lost on
    // reading.
    picture.Set(0, 3, {9, 0, 0, 0});
    picture.Set(6, 3, {255, 255, 255, 255});
    const std::vector<Bitmap> sizes = Sizes(std::move(picture), 3);
    Bitmap::SaveBaked(_file, sizes);

    const std::vector<Bitmap> read = Bitmap::LoadBaked(_file);
    ASSERT_EQ(read.size(), 3u);
    for (std::size_t level = 0; level < 3; ++level)
    {
        ASSERT_EQ(read[level].Width(), sizes[level].Width());
        ASSERT_EQ(read[level].Height(), sizes[level].Height());
        for (int y = 0; y < sizes[level].Height(); ++y)
            for (int x = 0; x < sizes[level].Width(); ++x)
                EXPECT_EQ(read[level].At(x, y), sizes[level].At(x, y)) << level << ": " << x << ", " << y;
    }
    // All three sizes together must take less than the 140 bytes of the largest one's plain
    // pixels.
    EXPECT_LT(Bytes().size(), std::size_t(7 * 5 * 4));
}

TEST_F(BakedPictureTest, AHalfIsTheRoundedMeanOfFourAndAnOddEdgeRepeats)
{
    Bitmap picture(3, 2);
    picture.Set(0, 0, {0, 10, 255, 1});
    picture.Set(1, 0, {0, 11, 255, 1});
    picture.Set(0, 1, {4, 10, 255, 0});
    picture.Set(1, 1, {0, 11, 255, 0});
    picture.Set(2, 0, {100, 0, 0, 0});
    picture.Set(2, 1, {50, 0, 0, 0});
    const Bitmap half = picture.Halved();
    ASSERT_EQ(half.Width(), 1);
    ASSERT_EQ(half.Height(), 1);
    // Red is 4 / 4 = 1, green 42 / 4 = 10.5 goes up to 11, and alpha 2 / 4 = 0.5 goes up to 1. The
    // third column is left out, or its reds of 100 and 50 would show.
    EXPECT_EQ(half.At(0, 0), (Bitmap::Pixel{1, 11, 255, 1}));
    EXPECT_EQ(Bitmap(1, 1, {8, 8, 8, 8}).Halved().At(0, 0), (Bitmap::Pixel{8, 8, 8, 8}));
}

TEST_F(BakedPictureTest, RefusesADamagedFileAndNamesIt)
{
    Bitmap::SaveBaked(_file, Sizes(Bitmap(4, 2, {1, 2, 3, 4}), 2));
    // The signature, the number of sizes, and the first size's width, height and runs (0 clear, 8 given); then
    // the second size's width at 60.
    const std::string whole = Bytes();
    const auto changed = [&](std::size_t at, char byte) {
        std::string bytes = whole;
        bytes[at] = byte;
        return bytes;
    };

    // Byte 15 is the top byte of the first width, so 0x7f makes it enormous. Byte 60 turns the
    // second width from 2 into 3, which is not half of 4. Byte 24 claims 9 given pixels where 4 by
    // 2 has 8.
    for (const auto& [bytes, reason] :
         std::vector<std::pair<std::string, std::string>>{{"", "ends too soon"},
                                                          {"a PNG file, perhaps", "not a baked picture"},
                                                          {whole.substr(0, whole.size() - 1), "ends too soon"},
                                                          {whole + "x", "past its end"},
                                                          {changed(8, '\0'), "number of sizes"},
                                                          {changed(15, '\x7f'), "size is out of range"},
                                                          {changed(60, '\x03'), "size is out of range"},
                                                          {changed(24, '\x09'), "runs do not fill it"}})
    {
        Write(bytes);
        EXPECT_THAT([&] { Bitmap::LoadBaked(_file); },
                    ThrowsMessage<Utility::FormatException>(AllOf(HasSubstr(_file.string()), HasSubstr(reason))))
            << reason;
    }
    std::filesystem::remove(_file);
    EXPECT_THROW(Bitmap::LoadBaked(_file), Utility::FormatException);
}
}
}

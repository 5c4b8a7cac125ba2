#include "engine/image/Bitmap.h"
#include "utility/Errors.h"

#include <gmock/gmock.h>

#include <fstream>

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
    ~BakedPictureTest() override { std::filesystem::remove(_file); }

    std::string Bytes() const
    {
        std::ifstream stream(_file, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), {}};
    }

    void Write(std::string_view bytes) const { std::ofstream(_file, std::ios::binary) << bytes; }

    const std::filesystem::path _file = std::filesystem::temp_directory_path() / "ionweave-bitmap-test.pixels";
};

TEST_F(BakedPictureTest, KeepsEveryByteAndLeavesOutClearRuns)
{
    // Clear runs at both ends, a lone clear pixel among coloured ones, and a colour with no alpha at all.
    Bitmap picture(7, 5);
    picture.Set(3, 1, {10, 20, 30, 40});
    picture.Set(5, 1, {1, 2, 3, 255});
    picture.Set(0, 3, {9, 0, 0, 0});
    picture.Set(6, 3, {255, 255, 255, 255});
    picture.SaveBaked(_file);

    const Bitmap read = Bitmap::LoadBaked(_file);
    ASSERT_EQ(read.Width(), 7);
    ASSERT_EQ(read.Height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(read.At(x, y), picture.At(x, y)) << x << ", " << y;
    EXPECT_LT(Bytes().size(), std::size_t(7 * 5 * 4));
}

TEST_F(BakedPictureTest, RefusesADamagedFileAndNamesIt)
{
    Bitmap(3, 2, {1, 2, 3, 4}).SaveBaked(_file);
    const std::string whole = Bytes();
    std::string huge = whole;
    huge[8] = '\xff';
    huge[11] = '\x7f';
    std::string overlong = whole;
    overlong[20] = '\x09'; // more pixels than the picture has

    for (const auto& [bytes, reason] :
         std::vector<std::pair<std::string, std::string>>{{"", "ends too soon"},
                                                          {"a PNG file, perhaps", "not a baked picture"},
                                                          {whole.substr(0, whole.size() - 1), "ends too soon"},
                                                          {whole + "x", "past its end"},
                                                          {huge, "size is out of range"},
                                                          {overlong, "runs do not fill it"}})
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

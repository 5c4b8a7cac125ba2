#include "engine/image/Bitmap.h"
#include "engine/image/SpriteIndex.h"
#include "tools/bake/Baker.h"
#include "tools/bake/Cache.h"
#include "utility/json/Json.h"

#include <gmock/gmock.h>

#include <cstring>
#include <sys/stat.h>

namespace Bake
{
namespace
{
using Engine::Bitmap;
using Engine::SpriteIndex;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class BakerTest : public testing::Test
{
protected:
    ~BakerTest() override { std::filesystem::remove_all(_folder); }

    void Write(const std::string& name, std::string_view text) { WriteFile(_content / name, text); }

    void WriteSprite(const std::string& name, const std::string& fill,
                     const std::string& attributes = R"(width="8" height="8")")
    {
        Write("art/" + name + ".svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1 1" )" + attributes +
                                          R"( preserveAspectRatio="none"><rect width="1" height="1" fill=")" + fill +
                                          R"("/></svg>)");
    }

    void WriteDefinitions(const std::string& hull, const std::string& shield)
    {
        Write("art/shared-defs.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><defs>
            <!-- <linearGradient id="hull"> -->
            <linearGradient id="base"><stop stop-color=")" +
                                         hull + R"("/></linearGradient>
            <linearGradient id="hull" href="#base"/>
            <linearGradient id="shield"><stop stop-color=")" +
                                         shield + R"("/></linearGradient></defs></svg>)");
    }

    // Returns how many files were not in the cache.
    int Bake()
    {
        Cache cache(_folder / "cache");
        BakeContent(_content, _baked, cache);
        return cache.MadeCount();
    }

    std::pair<SpriteIndex::Page, SpriteIndex::Entry> Find(const std::string& name) const
    {
        const auto index = Utility::FromJson<SpriteIndex>(ReadFile(_baked / SpriteIndex::FileName));
        for (const SpriteIndex::Page& page : index.Pages)
            for (const SpriteIndex::Entry& entry : page.Sprites)
                if (entry.Name == "art/" + name)
                    return {page, entry};
        throw std::runtime_error(name + " is not in the index");
    }

    Bitmap::Pixel PixelOf(const std::string& name, int x = 0, int y = 0) const
    {
        const auto [page, entry] = Find(name);
        return Bitmap::LoadBaked(_baked / page.File).front().At(entry.Area[0] + x, entry.Area[1] + y);
    }

    const Path _folder = TemporaryBeside(std::filesystem::temp_directory_path() / "ionweave-bake");
    const Path _content = _folder / "content";
    const Path _baked = _folder / "baked";
};

// What it holds goes into the game, so it is the user's alone even where the umask would open it to others.
TEST_F(BakerTest, MakesItsCacheForItsUserAloneWhateverTheUmask)
{
    const std::shared_ptr<void> restore(nullptr, [kept = umask(0)](void*) { umask(kept); });
    const Cache cache(_folder / "cache/deeper");
    for (const Path& made : {_folder, _folder / "cache", _folder / "cache/deeper"})
        EXPECT_EQ(static_cast<int>(std::filesystem::status(made).permissions()), 0700) << made;
}

TEST_F(BakerTest, PacksAFeatureTogetherAndLeavesLargeAndRepeatingSpritesAlone)
{
    WriteSprite("kit/panel", "red", R"(width="20" height="10" data-pivot="0 1" data-border="1 2 3 4")");
    WriteSprite("kit/icons/coin", "blue");
    WriteSprite("kit/stripe", "blue", R"(width="8" height="8" data-repeat="true")");
    WriteSprite("kit/sky", "blue", R"(width="3000" height="20" data-scale="0.5")");
    WriteSprite("kit/badge", "lime", R"(width="300" height="300" data-scale="1")");
    WriteSprite("kit/glass", R"(red" fill-opacity="0.5)");
    Bake();

    const auto [page, panel] = Find("kit/panel");
    EXPECT_THAT(panel.Size, ElementsAre(20, 10));
    EXPECT_THAT(panel.Pivot, ElementsAre(0, 1));
    EXPECT_THAT(panel.Border, ElementsAre(1, 2, 3, 4));
    EXPECT_TRUE(panel.Opaque);
    EXPECT_FALSE(Find("kit/glass").second.Opaque);
    EXPECT_EQ(Find("kit/icons/coin").first.File, page.File);
    EXPECT_TRUE(Find("kit/stripe").first.Repeats);
    EXPECT_EQ(Find("kit/sky").first.Width, 1500);
    // A larger one has a page of its own, which is still mipmapped and so has margins.
    const SpriteIndex::Page badge = Find("kit/badge").first;
    EXPECT_EQ(badge.File, "art/kit/badge.pixels");
    EXPECT_TRUE(badge.IsAtlas);
    EXPECT_EQ(badge.Width, 300 + 8);
    EXPECT_THAT(PixelOf("kit/badge", -4, 299 + 4), ElementsAre(0, 255, 0, 255));

    // The edge is repeated around a sprite, so that filtering finds neither a neighbour nor a gap.
    for (const int beyond : {-4, 0})
        EXPECT_THAT(PixelOf("kit/panel", beyond, beyond), ElementsAre(255, 0, 0, 255));
    EXPECT_THAT(PixelOf("kit/panel", 30 + 3, 15 + 3), ElementsAre(255, 0, 0, 255));
    EXPECT_THAT(PixelOf("kit/icons/coin", -4, 0), ElementsAre(0, 0, 255, 255));
}

TEST_F(BakerTest, StartsAnotherPageWhenOneIsFull)
{
    // Each takes a whole column of a page, and 51 columns fit.
    for (int number = 0; number < 53; ++number)
        WriteSprite("map/" + std::to_string(number),
                    number == 3    ? "lime"
                    : number == 52 ? "blue"
                                   : "red",
                    R"(width="32" height="2040" data-scale="1")");
    Bake();

    EXPECT_NE(Find("map/0").first.File, Find("map/52").first.File);
    EXPECT_THAT(PixelOf("map/3", 31, 2039), ElementsAre(0, 255, 0, 255));
    EXPECT_THAT(PixelOf("map/52"), ElementsAre(0, 0, 255, 255));
}

TEST_F(BakerTest, RemakesOnlyWhatAChangeReaches)
{
    WriteDefinitions("red", "blue");
    WriteSprite("ships/hull", "url(#hull)");
    WriteSprite("board/shield", "url(#shield)");
    EXPECT_EQ(Bake(), 6); // two sprites, whether each is opaque, and their pages
    EXPECT_EQ(Bake(), 0);

    WriteDefinitions("lime", "blue");
    EXPECT_EQ(Bake(), 3);
    EXPECT_THAT(PixelOf("ships/hull"), ElementsAre(0, 255, 0, 255));

    const Path page = _baked / Find("board/shield").first.File;
    std::filesystem::remove(_content / "art/board/shield.svg");
    EXPECT_EQ(Bake(), 0);
    EXPECT_FALSE(std::filesystem::exists(page));
}

// A change to the baker's own code, such as how it mixes a score or lays out a page, shows at the next build.
TEST_F(BakerTest, RemakesEverythingForAnotherBuildOfTheBaker)
{
    WriteSprite("ships/hull", "red");
    Write("sounds/ui/tap.sox", "synth 0.1 square 1 vol 0.25");
    const auto bakeWith = [&](const std::string& baker) {
        Cache cache(_folder / "cache", baker);
        BakeContent(_content, _baked, cache);
        return cache.MadeCount();
    };
    EXPECT_EQ(bakeWith("first build"), 4); // the sprite, whether it is opaque, its page and the sound
    // All but the picture that rsvg-convert drew, which depends only on what it was given.
    EXPECT_EQ(bakeWith("second build"), 3);
    EXPECT_EQ(bakeWith("first build"), 0);
}

// Every rebuild of the baker makes a full set of its own, so a day of changes to its code must not fill the disk.
TEST_F(BakerTest, KeepsTheOwnFilesOfTheLastFewBuildsOfTheBakerOnly)
{
    WriteSprite("ships/hull", "red");
    Write("sounds/ui/tap.sox", "synth 0.1 square 1 vol 0.25");
    const Path folder = _folder / "cache";
    const auto builds = [&] {
        return std::ranges::count_if(std::filesystem::directory_iterator(folder), [](const auto& entry) {
            return entry.is_directory() && entry.path().filename().string().starts_with("build-");
        });
    };
    for (int build = 0; build < 12; ++build)
    {
        Cache cache(folder, "build " + std::to_string(build));
        BakeContent(_content, _baked, cache);
    }
    EXPECT_EQ(builds(), Cache::KeptBuilds);

    // The one used last keeps all that it made, and the picture that rsvg-convert drew is kept for every build.
    Cache last(folder, "build 11");
    BakeContent(_content, _baked, last);
    EXPECT_EQ(last.MadeCount(), 0);
    Cache fresh(folder, "another build");
    BakeContent(_content, _baked, fresh);
    EXPECT_EQ(fresh.MadeCount(), 3);
}

// Such as the folder above the content or its art/ alone: baked as it stands, it would leave the game no pictures.
TEST_F(BakerTest, RefusesAFolderWithNeitherArtNorSoundsAndLeavesWhatWasBakedAlone)
{
    WriteSprite("ships/hull", "red");
    Bake();
    const Path page = _baked / Find("ships/hull").first.File;
    Cache cache(_folder / "cache");
    const Path wrong = _content / "art";
    EXPECT_THAT([&] { BakeContent(wrong, _baked, cache); },
                ThrowsMessage<std::runtime_error>(wrong.string() +
                                                  " has neither art/ nor sounds/, so it is not a content folder"));
    EXPECT_TRUE(std::filesystem::exists(page));
    EXPECT_THAT(PixelOf("ships/hull"), ElementsAre(255, 0, 0, 255));
}

TEST_F(BakerTest, NamesEveryBrokenSprite)
{
    WriteSprite("a/unknown", "url(#nowhere)");
    WriteSprite("a/sizeless", "red", "");
    WriteSprite("a/border", "red", R"(width="8" height="8" data-border="5 0 5 0")");
    WriteSprite("a/pivot", "red", R"(width="8" height="8" data-pivot="left")");
    Write("art/a/cut.svg", R"(<svg width="8" height="8"><rect fill=")");
    Write("art/a/unclosed.svg", R"(<svg width="8" height="8"><g></svg>)");
    EXPECT_THAT([&] { Bake(); },
                ThrowsMessage<std::exception>(
                    AllOf(HasSubstr("unknown.svg: nothing has the id 'nowhere'"), HasSubstr("sizeless.svg: width"),
                          HasSubstr("border.svg: data-border"), HasSubstr("pivot.svg: data-pivot"),
                          HasSubstr("cut.svg: the file ends"), HasSubstr("unclosed.svg: rsvg-convert failed"))));
}

TEST_F(BakerTest, SumsTheLayersOfASoundAndAppliesTheMixLine)
{
    Write("sounds/ui/tap.sox", "# A tap\nsynth 0.1 square 1 vol 0.25\n\nsynth 0.2 square 1 vol 0.25 # longer\n"
                               "mix: vol 0.5\n");
    Write("sounds/ui/note.sox", "synth 0.1 sine F#4");
    EXPECT_EQ(Bake(), 2);

    constexpr std::size_t header = 44;
    const std::string clip = ReadFile(_baked / "sounds/ui/tap.wav");
    ASSERT_EQ(clip.size(), header + 2 * 8820);
    std::vector<std::int16_t> samples(8820);
    std::memcpy(samples.data(), clip.data() + header, 2 * samples.size());
    EXPECT_NEAR(samples[100], 8192, 4);
    EXPECT_NEAR(samples[8000], 4096, 4);
}

TEST_F(BakerTest, CarriesTheEndOfAScoreOverToItsBeginning)
{
    // Four steps of a tenth of a second. The one note is held for two, and rings on for one more.
    Write("sounds/tune.score", "tempo 600\ninstrument hum: synth $length square 1 vol 0.5\n"
                               "part hum ring=0.1 pan=-1\n  . . A4 -\n");
    Bake();

    const std::string clip = ReadFile(_baked / "sounds/tune.wav");
    std::vector<std::int16_t> samples(2 * 17640);
    ASSERT_EQ(clip.size(), 44 + 2 * samples.size());
    std::memcpy(samples.data(), clip.data() + 44, 2 * samples.size());
    const auto leftAt = [&](double seconds) { return samples[2 * std::lround(seconds * 44100)]; };
    EXPECT_GT(leftAt(0.05), 10000);
    EXPECT_EQ(leftAt(0.15), 0);
    EXPECT_GT(leftAt(0.35), 10000);
    EXPECT_EQ(samples[101], 0) << "nothing on the right";
}

TEST_F(BakerTest, AScoreRepeatsShortPartsAndCarriesItsTailRoundTheLoop)
{
    Write("sounds/tune.score", "tempo 600\n"
                               "instrument left: synth $length square 1 vol 0.9\n"
                               "instrument right: synth $length square 1 vol 0.9\n"
                               "part left step=1 pan=-1\n  A4+C#5 .\n"
                               "part right step=1 ring=0.1 pan=1\n  . . Bb3 -\n");
    Bake();

    constexpr std::size_t header = 44, step = 4410;
    const std::string clip = ReadFile(_baked / "sounds/tune.wav");
    ASSERT_EQ(clip.size(), header + 4 * step * 4);
    // The middle of each step, in tenths of full scale. The chord would clip if the piece were not turned down.
    const auto levels = [&](int channel) {
        std::vector<long> tenths;
        for (std::size_t frame = step / 2; frame < 4 * step; frame += step)
        {
            std::int16_t sample;
            std::memcpy(&sample, clip.data() + header + 4 * frame + 2 * channel, 2);
            tenths.push_back(std::lround(10.0 * sample / INT16_MAX));
        }
        return tenths;
    };
    EXPECT_THAT(levels(0), ElementsAre(6, 0, 6, 0));
    EXPECT_THAT(levels(1), ElementsAre(3, 0, 3, 3));
}

TEST_F(BakerTest, NamesEveryBrokenScore)
{
    const std::string bell = "instrument bell: synth 0.1 sine $note\n";
    Write("sounds/unknown.score", bell + "part harp\n A4");
    Write("sounds/note.score", bell + "part bell\n H4");
    Write("sounds/still.score", bell + "part bell step=0\n A4");
    Write("sounds/hurried.score", "tempo fast\n" + bell + "part bell\n A4");
    Write("sounds/wide.score", bell + "part bell pan=left\n A4");
    Write("sounds/endless.score", bell + "part bell ring=1e999\n A4");
    EXPECT_THAT(
        [&] { Bake(); },
        ThrowsMessage<std::exception>(AllOf(
            HasSubstr("unknown.score: there is no instrument"), HasSubstr("note.score: 'H4' is not a note"),
            HasSubstr("still.score: a part's step"), HasSubstr("hurried.score: 'fast' is not a number"),
            HasSubstr("wide.score: 'left' is not a number"), HasSubstr("endless.score: '1e999' is not a number"))));
}

TEST_F(BakerTest, NamesEveryBrokenRecipe)
{
    Write("sounds/empty.sox", "# nothing");
    Write("sounds/late.sox", "synth 0.1 sine 440\nmix: norm\nsynth 0.1 sine 220");
    Write("sounds/misspelt.sox", "synth 0.1 sine 440\nmix: revreb");
    // Either could win the race to the one clip, so that two bakes of the same content would sound different.
    Write("sounds/twice.sox", "synth 0.1 sine 440");
    Write("sounds/twice.score", "instrument bell: synth 0.1 sine $note\npart bell\n A4");
    EXPECT_THAT([&] { Bake(); },
                ThrowsMessage<std::exception>(
                    AllOf(HasSubstr("empty.sox: the recipe has no layer"), HasSubstr("late.sox: the mix line"),
                          HasSubstr("misspelt.sox: sox failed"),
                          HasSubstr("twice.sox: sounds/twice.score is baked into the same clip, sounds/twice.wav"))));
}
}
}

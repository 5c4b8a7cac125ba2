/*
 * Exercises the basic asset types: the id table, lists of assets, keyed tables, number ranges,
 * palettes and gradient textures. Assets are mostly written as YAML and built by Make, which names
 * them sample, sample2, sample3 and so on within a test; those names return in keys and in
 * expected messages. Problems that do not stop the work are gathered in Errors, others are thrown.
 * Several tests are one sequence over shared state, so a step depends on the ids, versions or
 * values that earlier steps left.
 */
#include "data-assets/base/Collection.h"
#include "data-assets/base/ColorPallete.h"
#include "data-assets/base/GradientAtlas.h"
#include "data-assets/base/MatrixData.h"
#include "data-assets/base/MinMaxRange.h"
#include "data-assets/base/PerCollectionData.h"
#include "data-assets/board/MatchIdWrapper.h"
#include "data-assets/scripting/LabelWrapper.h"
#include "engine/assets/ContentFields.h"
#include "tests/data-assets/ContentFixture.h"
#include "utility/json/Json.h"

namespace Game
{
namespace
{
using namespace Utility::SceneKit;
using testing::ElementsAre;
using BaseAssets = ContentFixture;

TEST_F(BaseAssets, TheFirstAssetKeepsAnIdUntilOneThatWasOnceAcceptedLeavesIt)
{
    auto& first = Make<UIDObject>("Id: 5");
    auto& second = Make<UIDObject>("Id: 6");
    // Id 5 is taken by the first, so this one is reported as sample3 at once and the entry stays
    // as it is.
    auto& third = Make<UIDObject>("Id: 5");
    // The second gives up 6, which is then free, but does not get 5. It still carries 5 as its own
    // id, which matters when it moves on to 7 below.
    second.UpdateId(5);
    EXPECT_THAT(Errors, ElementsAre("Dublicate id 5 on sample3", "Dublicate id 5 on sample2"));
    EXPECT_EQ(UIDObjectBase::Find(5), &first);
    EXPECT_EQ(UIDObjectBase::Find(6), nullptr);

    // The third was never accepted, so it leaves the entry alone.
    third.UpdateId(8);
    EXPECT_EQ(UIDObjectBase::Find(5), &first);
    EXPECT_EQ(UIDObjectBase::Find(8), &third);

    // The second was accepted under 6, and answers for the id it leaves, whoever holds it.
    second.UpdateId(7);
    EXPECT_EQ(UIDObjectBase::Find(5), nullptr);
    EXPECT_EQ(UIDObjectBase::Find(7), &second);
    // The id is in use, but by an asset of another type, and the typed look-up answers null for
    // that.
    EXPECT_EQ(UIDObjectBase::Find<MatchIdWrapper>(7), nullptr);
}

// An asset that is activated and deactivated by hand, as the store does when it loads and empties.
struct ProbeId : UIDObjectBase
{
    // Sets the field directly, so the table knows nothing of the id until OnActivated is called.
    explicit ProbeId(int id) { Id = id; }
    using UIDObjectBase::OnActivated;
    using UIDObjectBase::OnDeactivated;
    void OnIdChanged() override { ++IdChanges; }
    int IdChanges = 0;
};

TEST_F(BaseAssets, AnIdIsFoundFromActivationUntilDeactivation)
{
    ProbeId first(2147483000);
    ProbeId second(2147483000);
    first.OnActivated();
    // Activating the same asset again is no duplicate, as the entry already points to it.
    first.OnActivated();
    EXPECT_TRUE(Errors.empty());
    EXPECT_EQ(UIDObjectBase::LastId(), 2147483000);

    first.UpdateId(3);
    EXPECT_EQ(UIDObjectBase::Find(2147483000), nullptr);
    EXPECT_EQ(UIDObjectBase::Find(3), &first);
    EXPECT_EQ(first.IdChanges, 1);
    // The mark stays at the highest id seen, although its only holder has moved to 3.
    EXPECT_EQ(UIDObjectBase::LastId(), 2147483000);

    // The second was never activated, yet changing its id still tries to register it. It has no
    // path, so the message ends after "on ".
    second.UpdateId(3);
    EXPECT_THAT(Errors, ElementsAre("Dublicate id 3 on "));
    // A refused asset must not take the entry of the accepted one with it when it goes.
    second.OnDeactivated();
    EXPECT_EQ(UIDObjectBase::Find(3), &first);
    first.OnDeactivated();
    EXPECT_EQ(UIDObjectBase::Find(3), nullptr);
    // The refusal left Id at 3, so the second can claim the entry now that the first has gone.
    second.OnActivated();
    EXPECT_EQ(UIDObjectBase::Find<ProbeId>(3), &second);
    // The table hands out the address it was given, and the probe lives on the stack, so it must
    // leave the table before the test returns.
    second.OnDeactivated();
}

// Copies the pointers of a range into a vector, asking the range for no more than iteration, so
// that ElementsAre can match a view as it stands at the moment of the call.
template <class Range>
auto Listed(const Range& range)
{
    std::vector<std::remove_cvref_t<decltype(*range.begin())>> list;
    for (auto* item : range)
        list.push_back(item);
    return list;
}

// Neither the id table's walk nor a collection's list of items is a copy: what is added afterwards shows through.
TEST_F(BaseAssets, ListsOfAssetsShowWhatIsAddedAfterTheyWereTaken)
{
    auto& first = Make<UIDObject>("Id: 5");
    // Taken while only the first asset exists; the second must still appear when the view is
    // walked later.
    const auto registered = UIDObjectBase::Get<UIDObject>();
    auto& second = Make<UIDObject>("Id: 6");
    EXPECT_THAT(Listed(registered), ElementsAre(&first, &second));
    const auto none = UIDObjectBase::Get<MatchIdWrapper>();
    EXPECT_TRUE(none.empty());

    DataAssetCollection collection;
    // The view is taken from an empty collection and reads its Items afresh on each use, so the
    // collection has to outlive it.
    const AssetListView items = collection.GetItems();
    EXPECT_TRUE(items.empty());
    collection.Items.push_back(&first);
    collection.Items.push_back(&second);
    EXPECT_THAT(Listed(items), ElementsAre(&first, &second));
    EXPECT_EQ(items[1], &second);
    // Access by index is checked: with two items the valid places are 0 and 1.
    EXPECT_THROW(items[2], std::out_of_range);
}

TEST_F(BaseAssets, AMissingIdFollowsFromThePathAlone)
{
    const int alone = Engine::Assets::Load<UIDObjectBase>("matches/inert").Id;
    // The store is emptied and another asset is loaded first, so an id drawn from a counter or
    // from the order of loading would come out different.
    Engine::Assets::Clear();
    EXPECT_NE(Engine::Assets::Load<UIDObjectBase>("matches/red").Id, alone);
    EXPECT_EQ(Engine::Assets::Load<UIDObjectBase>("matches/inert").Id, alone);
}

TEST_F(BaseAssets, ALabelsBitIsItsIdModulo100)
{
    // The remainder keeps the sign of the id, and the shift then uses only its low six bits. So
    // 105 gives 5, -95 stays -95 and lands on -95 + 128 = 33, 70 lands on 70 - 64 = 6, and 64
    // lands on 0.
    for (const auto [id, bit] : {std::pair{5, 5}, {105, 5}, {-95, 33}, {63, 63}, {70, 6}, {64, 0}})
    {
        const auto& label = Make<LabelWrapper>("Id: " + std::to_string(id));
        // Compared as unsigned, because bit 63 is the sign bit of a signed 64-bit number.
        EXPECT_EQ(std::uint64_t(label.LongLabel().Value), std::uint64_t{1} << bit) << id;
        // Labels have ids of their own and do not enter the table that UIDObjectBase::Find
        // searches.
        EXPECT_EQ(UIDObjectBase::Find(id), nullptr);
    }
    EXPECT_THAT(Errors, ElementsAre("Remainder 70 of id 70 out fo range [0..64)",
                                    "Remainder 64 of id 64 out fo range [0..64)"));

    EXPECT_EQ(Make<LabelWrapper>("{Id: 7, ShortName: Crate}").GetName(), "Crate");
    // Without a ShortName the asset's own name is used. This is the eighth asset made here: six in
    // the loop, then the crate.
    EXPECT_EQ(Make<LabelWrapper>("Id: 8").GetName(), "sample8");
}

// A table with text across, numbers down and a list of numbers for each row. It is described like
// any content type, so that Make can build it from text by its name.
struct Matrix : MatrixData<std::string, int, ListWrapper<int>, int>
{
    DESCRIBED(Matrix);
};

DESCRIBE(Matrix)
{
    BASE(MatrixDataBase);
    // The lists are described here because their types depend on the template's arguments.
    // _cellSize, which the text below also sets, is not among them and has to come through BASE.
    FIELDS(_keysX, _keysY, _values);
}

TEST_F(BaseAssets, TablesFindOnlyKeysThatHaveValues)
{
    PerCollectionData<int> table;
    table.Keys = {&Make<UIDObject>("{}"), &Make<UIDObject>("{}")};
    // One value for two keys: the second key must be answered with false, not with a read past the
    // end of Values.
    table.Values = {40};
    int value = 0;
    EXPECT_TRUE(table.TryGet(table.Keys[0].Get(), value));
    EXPECT_EQ(value, 40);
    EXPECT_FALSE(table.TryGet(table.Keys[1].Get(), value));

    // The typed table names the key's type first.
    PerCollectionData<UIDObject, int> typed;
    auto& key = Make<UIDObject>("{}");
    typed.Keys = {&key};
    typed.Values = {7};
    EXPECT_TRUE(typed.TryGet(&key, value));
    EXPECT_EQ(value, 7);

    // The type registry is shared by the whole process, so the type is added only if an earlier
    // run of the test has not done so.
    if (!Engine::Types().Find("Matrix"))
        Engine::Types().Add<Matrix>();
    // Loading activates it, which indexes its keys.
    auto& matrix = Make<Matrix>(R"(
_cellSize: [80, 30]
_keysX: [a, b, a, c]
_keysY: [1, 2]
_values: [[10, 11, 12, 13], [20, 21, 22, 23]])");
    EXPECT_EQ(Errors.size(), 1u) << "the key listed twice is told";
    // Each inner list is one Y key and each place in it one X key: "b" is place 1, 2 is the second
    // list, so the value is 21.
    EXPECT_TRUE(matrix.TryGet("b", 2, value));
    EXPECT_EQ(value, 21);
    // Indexing ended at the second "a", in place 2, so "c" behind it is unknown although its
    // column has values.
    EXPECT_FALSE(matrix.TryGet("c", 2, value));
    EXPECT_FALSE(matrix.TryGet("b", 3, value));
    // A failed look-up resets the output: the 21 found before is gone.
    EXPECT_EQ(value, 0);
}

// Its X keys are references to assets, which a look-up matches by the asset's address.
struct AssetMatrix : MatrixData<Engine::AssetRef<UIDObject>, int, ListWrapper<int>, int>
{
    DESCRIBED(AssetMatrix);
};

DESCRIBE(AssetMatrix)
{
    BASE(MatrixDataBase);
    FIELDS(_keysX, _keysY, _values);
}

// A column left without its asset cannot be indexed: what comes before it is found, nothing after it.
TEST_F(BaseAssets, AMatrixStopsIndexingAtAKeyLeftUnset)
{
    if (!Engine::Types().Find("AssetMatrix"))
        Engine::Types().Add<AssetMatrix>();
    auto& first = Make<UIDObject>("{}");
    auto& last = Make<UIDObject>("{}");
    // The keys name the two assets just made, with an empty reference between them, so the value
    // 12 belongs to a column that is never indexed.
    auto& matrix = Make<AssetMatrix>(R"(
_keysX: [sample, ~, sample2]
_keysY: [1]
_values: [[10, 11, 12]])");
    EXPECT_EQ(Errors.size(), 1u);
    // Asking again gives the same refusal, and the first column stays usable afterwards.
    EXPECT_FALSE(matrix.InitLookups());
    int value = 0;
    EXPECT_TRUE(matrix.TryGet(&first, 1, value));
    EXPECT_EQ(value, 10);
    // The empty reference does not become a key for null.
    EXPECT_FALSE(matrix.TryGet(nullptr, 1, value));
    EXPECT_FALSE(matrix.TryGet(&last, 1, value));
}

// A matrix row behaves as a list, refuses places outside it, and is a plain list in content.
TEST_F(BaseAssets, ARowOfAMatrixIsAListOfItsOwn)
{
    ListWrapper<int> row{3, 5};
    row.Insert(0, 1);
    // Inserting at the place after the last is allowed and appends: {1, 3, 5} becomes {1, 3, 5,
    // 7}.
    row.Insert(3, 7);
    row.Add(5);
    EXPECT_EQ(row.Count(), 5);
    EXPECT_EQ(row.IndexOf(5), 2);
    // Takes out only the first 5, so {1, 3, 5, 7, 5} becomes {1, 3, 7, 5}. RemoveAt then drops the
    // 1, and the assignment turns the leading 3 into 4.
    EXPECT_TRUE(row.Remove(5));
    EXPECT_FALSE(row.Contains(9));
    EXPECT_FALSE(row.Remove(9));
    row.RemoveAt(0);
    row[0] = 4;
    EXPECT_THAT(row, ElementsAre(4, 7, 5));
    EXPECT_THROW(row[3], Utility::ArgumentOutOfRangeException);
    EXPECT_THROW(row.Insert(5, 0), Utility::ArgumentOutOfRangeException);
    EXPECT_THROW(row.RemoveAt(-1), Utility::ArgumentOutOfRangeException);
    std::array<int, 4> copy{};
    // Three items from place 1 just fill the four places and leave place 0 alone; from place 2
    // they would need a fifth.
    row.CopyTo(copy, 1);
    EXPECT_THAT(copy, ElementsAre(0, 4, 7, 5));
    EXPECT_THROW(row.CopyTo(copy, 2), Utility::ArgumentException);
    ListWrapper<int> empty;
    // An empty row may start right behind the last place, as it writes nothing, but no further.
    empty.CopyTo(copy, 4);
    EXPECT_THROW(empty.CopyTo(copy, 5), Utility::ArgumentException);

    const auto rows = Utility::FromJson<std::vector<ListWrapper<int>>>("[[1, 2], [3]]");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_THAT(rows[0], ElementsAre(1, 2));
    EXPECT_EQ(Utility::ToJson(rows), "[[1,2],[3]]");
}

// A key listed twice fails every look-up, not only the first; a table is indexed again only for a new version.
TEST_F(BaseAssets, ATableIsIndexedForItsVersion)
{
    struct Table : PerCollectionData<int>
    {
        using PerCollectionDataBase::OnActivated;
    } table;
    auto& a = Make<UIDObject>("{}");
    auto& b = Make<UIDObject>("{}");
    table.Keys = {&a, &a};
    table.Values = {1, 2};
    int value = 0;
    EXPECT_THROW(table.TryGet(&a, value), std::exception);
    EXPECT_THROW(table.TryGet(&a, value), std::exception);

    // The failed attempts left no index behind, so the corrected keys are indexed at this look-up
    // without a new version.
    table.Keys = {&a, &b};
    EXPECT_TRUE(table.TryGet(&b, value));
    EXPECT_EQ(value, 2);
    table.Keys = {&b, &a};
    EXPECT_TRUE(table.TryGet(&b, value));
    // The keys were swapped but the version was not, so the index still has b in place 1, whose
    // value is 2.
    EXPECT_EQ(value, 2);
    table.Version = 1;
    EXPECT_TRUE(table.TryGet(&b, value));
    // The new version forces a fresh index: b is now in place 0, whose value is 1.
    EXPECT_EQ(value, 1);

    DataAssetCollection collection;
    table.Collection = &collection;
    // The table is at version 1 and its collection is not, which is reported but not thrown.
    table.OnActivated();
    EXPECT_THAT(Errors, ElementsAre("Version mismatch"));
    collection.Version = 1;
    table.OnActivated();
    EXPECT_EQ(Errors.size(), 1u);
}

TEST_F(BaseAssets, RangesOverlapWhenAnEndOfTheOtherFallsWithin)
{
    MinMaxRange range{0, 10};
    // The other's Min counts even when it lies on an end, as with {10, 20}.
    for (const MinMaxRange other : {MinMaxRange{-5, 5}, {5, 20}, {10, 20}, {0, 3}})
        EXPECT_TRUE(range.Overlaps(other)) << other.ToString();
    // The other's Max counts only strictly inside, so {-5, 0} and {-5, 10} miss. {-5, 20} encloses
    // the range and has neither end within it, so overlapping is not the same in both directions.
    for (const MinMaxRange other : {MinMaxRange{-5, 20}, {-5, 10}, {-5, 0}, {11, 20}})
        EXPECT_FALSE(range.Overlaps(other)) << other.ToString();

    // Resizing keeps the centre: 5 with half of 20 on either side gives -5 to 15. Moving the
    // centre in turn keeps the size, so 0 gives -10 to 10.
    range.SetSize(20);
    EXPECT_EQ(range.ToString(), "Min:-5 Max:15");
    range.SetCenter(0);
    EXPECT_EQ(range.ToString(), "Min:-10 Max:10");
    range.SetCenter(2.5f);
    EXPECT_EQ(range.ToString(), "Min:-7.5 Max:12.5");
}

TEST_F(BaseAssets, RangesTellTheirEndsApart)
{
    const MinMaxRange range{0, 10};
    EXPECT_TRUE(range.InsideInclusive(10));
    EXPECT_FALSE(range.InsideExclusive(10));
    EXPECT_FALSE(range.InsideExclusive(0));
    EXPECT_TRUE(range.InsideExclusive(9.5f));
    EXPECT_TRUE(range.ContainsInclusive({0, 10}));
    EXPECT_FALSE(range.ContainsExclusive({0, 10}));
    EXPECT_TRUE(range.ContainsExclusive({1, 9}));
    EXPECT_FALSE(range.ContainsInclusive({1, 11}));
    EXPECT_FALSE(range.ContainsInclusive({-1, 9}));
    // For a float, lowest() is the most negative value, while min() would be a tiny positive one.
    EXPECT_EQ(MinMaxRange::ALL.Min, std::numeric_limits<float>::lowest());
}

TEST_F(BaseAssets, APaletteGivesItsColoursByName)
{
    const auto& palette = Make<ColorPallete>("_pallete: {gold: {Hex: '#FFC000'}}");
    ColorPallete::ColorInfo info;
    ASSERT_TRUE(palette.TryGetColor("gold", info));
    EXPECT_EQ(info.ToString(), "#FFC000");
    // The bytes come from the text: FF is 255, C0 is 192, and the alpha that the text lacks
    // becomes 255.
    EXPECT_EQ(info.Color32, Utility::SColor(255, 192, 0, 255));
    // Names are matched by case, and a failed look-up clears what the output held from the one
    // before.
    EXPECT_FALSE(palette.TryGetColor("Gold", info));
    EXPECT_EQ(info.Hex, "");
    EXPECT_THAT(FailureOf([&] { Make<ColorPallete>("_pallete: {sky: {Hex: 'sky'}}"); }),
                testing::HasSubstr("sample2.yaml:1: _pallete.sky: 'sky' in a palette is not a colour"));

    // Bytes that are given stay, whatever the text says, and need no text at all.
    const auto& bytes = Make<ColorPallete>(
        "_pallete: {rust: {Color32: {r: 180, g: 60, b: 20, a: 255}, Hex: 'B43C14'}, mist: {Color32: {a: 128}}}");
    ASSERT_TRUE(bytes.TryGetColor("rust", info));
    EXPECT_EQ(info.Color32, Utility::SColor(180, 60, 20, 255));
    EXPECT_EQ(info.ToString(), "B43C14");
    ASSERT_TRUE(bytes.TryGetColor("mist", info));
    // Giving the alpha alone already counts as giving the bytes; the other three are 0.
    EXPECT_EQ(info.Color32, Utility::SColor(0, 0, 0, 128));
    EXPECT_EQ(info.Hex, "");
}

TEST_F(BaseAssets, EachGradientFillsTwoRows)
{
    // Texture is width by height, so this one has 8 texels. The gradient fills rows 0 and 1 alike,
    // with its start in the first column and its end in the last, and the two rows left over stay
    // clear.
    auto& atlas = Make<GradientAtlas>("{Texture: [2, 4], Gradients: [[[0, '#000000'], [1, '#FFFFFF']]]}");
    atlas.Apply();
    using Utility::SColor;
    EXPECT_THAT(atlas.Texture.Pixels, ElementsAre(SColor::Black(), SColor::White(), SColor::Black(), SColor::White(),
                                                  SColor::Clear(), SColor::Clear(), SColor::Clear(), SColor::Clear()));
    // The height between a gradient's two rows, as a share of the texture: (2 * 0 + 1) / 4. For
    // gradient 1 of the taller one below it is (2 * 1 + 1) / 8 = 0.375.
    EXPECT_EQ(atlas.GetY(0), 0.25f);

    auto& three = Make<GradientAtlas>(R"({Texture: [2, 8], Gradients: [[[0, '#000000'], [1, '#000000']],
        [[0, '#FFFFFF'], [1, '#000000']], [[0, '#000000'], [1, '#000000']]]})");
    const SColor kept(200, 10, 10, 255);
    // Filled with a colour that no gradient here yields, so that untouched texels can be told from
    // written ones.
    three.Texture.Pixels.assign(16, kept);
    three.Apply();
    // Skips the four texels of the first gradient. The next eight are the second and third; the
    // last four are rows 6 and 7, which have no gradient and keep their colour.
    EXPECT_THAT(std::vector(three.Texture.Pixels.begin() + 4, three.Texture.Pixels.end()),
                ElementsAre(SColor::White(), SColor::Black(), SColor::White(), SColor::Black(), SColor::Black(),
                            SColor::Black(), SColor::Black(), SColor::Black(), kept, kept, kept, kept));
    EXPECT_EQ(three.GetY(1), 0.375f);
}

// A texture one texel wide, or with fewer than two rows per gradient, is refused and kept as it was.
TEST_F(BaseAssets, AGradientTextureThatCannotHoldItsGradientsIsRefusedUntouched)
{
    using Utility::SColor;
    // Two gradients need four rows: the first texture has them but is too narrow, the second is
    // one row short and the third has none.
    for (const char* texture : {"[1, 4]", "[4, 3]", "[4, 0]"})
    {
        auto& atlas =
            Make<GradientAtlas>(std::string("{Texture: ") + texture +
                                ", Gradients: [[[0, '#000000'], [1, '#FFFFFF']], [[0, '#FFFFFF'], [1, '#000000']]]}");
        // A real copy, since Apply works on the asset's own pixels and a comparison with a
        // reference would prove nothing.
        const std::vector<SColor> before(atlas.Texture.Pixels);
        EXPECT_THAT([&] { atlas.Apply(); }, testing::ThrowsMessage<Utility::ArgumentException>(
                                                testing::EndsWith(": the texture is too small for its gradients")))
            << texture;
        EXPECT_EQ(atlas.Texture.Pixels, before) << texture;
    }
}
}
}

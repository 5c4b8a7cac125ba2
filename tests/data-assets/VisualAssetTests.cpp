/*
 * Checks how visual assets written in YAML turn into the sprites, tints and name keys that the
 * game shows. Each test makes its assets from short texts through the fixture's Make, then asks
 * them for a sprite or a colour and compares paths or components. Assets find one another by names
 * such as sample, so what is referred to is made before what refers to it. The last test also
 * fills the process-wide Database and reads the fixture's Errors, so there the order of lookups
 * matters too.
 */
#include "data-assets/board/ResourceIdWrapper.h"
#include "data-assets/visuals/AreadVisualData.h"
#include "data-assets/visuals/BackgroundVisualIdWrapper.h"
#include "data-assets/visuals/EnemyVisualIds.h"
#include "data-assets/visuals/IRewardVisualWrapper.h"
#include "data-assets/visuals/MetaVisualIds.h"
#include "data-assets/visuals/ShapeVisualIdWrapper.h"
#include "data-assets/visuals/ShipVisualIds.h"
#include "data-assets/visuals/ShopItemVisualIdWrapper.h"
#include "data-assets/visuals/TaskVisualIdWrapper.h"
#include "model/meta/database/Database.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/rewards/RewardConfig.h"
#include "model/meta/shop/ShopItemPrototype.h"
#include "tests/data-assets/ContentFixture.h"

namespace Game
{
namespace
{
using testing::ElementsAre;
using testing::IsEmpty;
using VisualAssets = ContentFixture;

TEST_F(VisualAssets, APieceIsTintedByItsOwnColourAndItsResources)
{
    // The colour has to exist first, since the resource and the looks below name it as sample. The
    // leading pair 80 is 128, so the first component becomes 128 / 255, about 0.502, and the other
    // three stay 1.
    Make<ColorWrapper>("Color: '#80FFFFFF'");
    Make<ResourceIdWrapper>("{Id: 7, Color: sample}");
    Make<ResourceIdWrapper>("{Id: 8}");
    const Engine::Color half{128 / 255.0f, 1, 1, 1};

    struct Case
    {
        const char* Look;
        int Resource;
        Engine::Color Expected;
    };
    // Own tint and resource tint multiply, so with both the first component is about 0.502 * 0.502
    // = 0.252. The resource counts only when the flag is set, as the first two rows show. Resource
    // 8 has no colour and no asset is made here for 9; both leave the piece's own tint as it is.
    for (const auto& [look, resource, expected] : {
             Case{"{}", 7, Engine::Color::White()},
             Case{"{ColorTint: sample}", 7, half},
             Case{"{ColorTint: sample, ColorFromResourceTint: true}", 7, half * half},
             Case{"{ColorFromResourceTint: true}", 7, half},
             Case{"{ColorTint: sample, ColorFromResourceTint: true}", 8, half},
             Case{"{ColorTint: sample, ColorFromResourceTint: true}", 9, half},
         })
        EXPECT_EQ(Make<ShapeVisualIdWrapper>(look).GetColor(GameEngine::ResourceId(resource)), expected)
            << look << " over resource " << resource;
}

TEST_F(VisualAssets, AWallStandsUpOnlyWhereItHasASpriteForIt)
{
    const auto& wall = Make<ShapeVisualIdWrapper>(
        "{Sprite: art/board/wall-breakable-horizontal, VerticalSprite: art/board/wall-breakable-vertical}");
    // The crate names no vertical sprite, so the vertical barrier falls back to its ordinary one
    // instead of giving an empty path.
    const auto& crate = Make<ShapeVisualIdWrapper>("{Sprite: art/board/crate-3}");
    EXPECT_EQ(wall.GetSprite(GameEngine::CellType::BarrierVertical).Path(), "art/board/wall-breakable-vertical");
    EXPECT_EQ(wall.GetSprite(GameEngine::CellType::BarrierHorisontal).Path(), "art/board/wall-breakable-horizontal");
    EXPECT_EQ(crate.GetSprite(GameEngine::CellType::BarrierVertical).Path(), "art/board/crate-3");
}

TEST_F(VisualAssets, AreaIconsAreFoundUnderTheirFormerName)
{
    const auto& areas = Make<AreadVisualData>("{}");
    // The older key BombVisualData fills the same field as AreaVisualData. When a text holds both,
    // AreaVisualData decides, whatever the older key names.
    EXPECT_EQ(Make<ShapeVisualIdWrapper>("{BombVisualData: sample}").AreaVisualData.Get(), &areas);
    EXPECT_EQ(Make<ShapeVisualIdWrapper>("{AreaVisualData: sample, BombVisualData: sample2}").AreaVisualData.Get(),
              &areas);
}

// The first entry for an area decides, and one without a picture gives the fallback; an area has no tint of its own.
TEST_F(VisualAssets, AnAreaTakesTheFirstEntryForItsKind)
{
    const auto& areas = Make<AreadVisualData>(R"({Fallback: art/board/crate-1, Sprites: [
        {AreaType: Plus, Sprite: art/board/crate-2}, {AreaType: Plus, Sprite: art/board/crate-3},
        {AreaType: Cross}, {AreaType: Cross, Sprite: art/board/crate-3}]})");
    EXPECT_EQ(areas.GetSprite(GameEngine::AreaType::Plus).Path(), "art/board/crate-2");
    EXPECT_EQ(areas.GetSprite(GameEngine::AreaType::Cross).Path(), "art/board/crate-1");
    // No entry is listed for Vertical at all, which ends at the fallback just like the Cross entry
    // without a picture.
    EXPECT_EQ(areas.GetSprite(GameEngine::AreaType::Vertical).Path(), "art/board/crate-1");
    EXPECT_EQ(areas.GetColor(GameEngine::ResourceId(3)), Engine::Color::White());
}

// An area icon is tinted by its own colour and flag, not by those of the piece that carries it.
TEST_F(VisualAssets, AnAreaIsTintedByItsOwnColourAndItsResources)
{
    Make<ColorWrapper>("Color: '#80FFFFFF'");
    Make<ResourceIdWrapper>("{Id: 7, Color: sample}");
    const Engine::Color half{128 / 255.0f, 1, 1, 1};
    const GameEngine::ResourceId resource(7);
    EXPECT_EQ(Make<AreadVisualData>("{ColorTint: sample}").GetColor(resource), half);
    // Both factors apply, as they do for a piece: the colour is multiplied by itself because the
    // area and resource 7 name the same one.
    EXPECT_EQ(Make<AreadVisualData>("{ColorTint: sample, ColorFromResourceTint: true}").GetColor(resource),
              half * half);
    EXPECT_EQ(Make<AreadVisualData>("{ColorFromResourceTint: true}").GetColor(resource), half);
}

TEST_F(VisualAssets, ABoxIsShownByItsOwnSpriteAndOtherRewardsByTheirRewardSprite)
{
    // Begins with a comma and ends with the closing brace because it is appended to a mapping that
    // is already open after its type.
    const std::string both = ", Sprite: art/board/crate-2, RewardSprite: art/board/crate-3}";
    // Only the first entry spells out std::pair; the element type is deduced from it and the other
    // braces convert to it. The two entries that carry both sprites show that RewardSprite wins
    // over Sprite there.
    for (const auto& [fields, expected] :
         {std::pair{std::string("{type: LootBoxVisualIdWrapper, Sprite: art/board/crate-2}"), "art/board/crate-2"},
          {"{type: CurrencyVisualIdWrapper" + both, "art/board/crate-3"},
          {"{type: PlayerShipVisualIdWrapper" + both, "art/board/crate-3"},
          {"{type: WeaponVisualIdWrapper, RewardSprite: art/board/crate-3}", "art/board/crate-3"}})
    {
        // The type key picks the concrete class, so the asset can be made through its base.
        // Casting to a reference throws std::bad_cast if that class does not implement the reward
        // interface, so the test fails rather than going on with a null pointer.
        const auto& reward = dynamic_cast<IRewardVisualWrapper&>(Make<Engine::Asset>(fields));
        EXPECT_EQ(reward.GetRewardSprite().Path(), expected) << fields;
    }

    GameEngine::ShopItemPrototype item;
    item.SetEntityNameKey("ShopItemCoins");
    // The name key is taken from the item passed in and the sprite from the asset, so one look can
    // serve several items.
    const auto data = Make<ShopItemVisualIdWrapper>("_sprite: art/board/crate-2").GetData(item);
    EXPECT_EQ(std::tuple(data.EntityNameKey, data.Sprite.Path()), std::tuple("ShopItemCoins", "art/board/crate-2"));
}

TEST_F(VisualAssets, ANewLookIsWhiteAtFullSizeAndItsBackdropFillsTheScreen)
{
    const auto& rock = Make<AsteroidVisualIdWrapper>("{}");
    const auto& drop = Make<DropVisualIdWrapper>("{}");
    EXPECT_EQ(std::tuple(rock.Color, rock.Scale, drop.Tint, drop.Scale),
              std::tuple(Engine::Color::White(), 1.0f, Engine::Color::White(), 1.0f));
    EXPECT_EQ(Make<EnemyShipVisualIdWrapper>("{}").Color, Engine::Color::White());
    EXPECT_EQ(Make<TaskVisualIdWrapper>("{}").Color, Engine::Color::White());
    // A rectangle from 0, 0 with width and height 1 is the whole screen in relative units; a
    // zeroed default would leave the backdrop with no extent.
    const Engine::Rect area = Make<BackgroundVisualIdWrapper>("{}").BackgroundScaleOffset;
    EXPECT_EQ(std::tuple(area.X, area.Y, area.Width, area.Height), std::tuple(0.0f, 0.0f, 1.0f, 1.0f));
}

TEST_F(VisualAssets, AGeneratedItemLooksLikeTheCurrencyThatItGives)
{
    const auto& looks = Make<CurrencyVisualIdWrapper>("{Id: 40, RewardSprite: art/board/crate-2}");
    // Id 41 belongs to a piece and not to a currency, so a currency that points to it has no look
    // that fits, although the id exists.
    Make<ShapeVisualIdWrapper>("{Id: 41}");
    const auto currency = [](std::string guid, int visualId) {
        auto prototype = std::make_shared<GameEngine::CurrencyPrototype>();
        prototype->Guid = std::move(guid);
        prototype->SetEntityNameKey("parts");
        prototype->VisualId = GameEngine::VisualId(visualId);
        return prototype;
    };
    // Each item gets the Guid "item", so a reward that names "item" leads to a shop item instead
    // of a currency. Without a guid no reward config is set.
    const auto sold = [](std::optional<std::string> guid) {
        auto item = std::make_shared<GameEngine::ShopItemPrototype>();
        item->Guid = "item";
        if (guid)
            item->RewardConfig = std::make_shared<GameEngine::RewardConfig>(GameEngine::RewardConfig{.Guid = *guid});
        return item;
    };
    GameEngine::Database::Objects objects;
    // The list type is written out because currencies and shop items are different pointer types,
    // which only their common base can hold. "unseen" points to visual id 77, which no asset made
    // here has.
    for (const auto& object : std::initializer_list<std::shared_ptr<GameEngine::IDatabaseObject>>{
             currency("parts", 40), currency("unseen", 77), currency("odd", 41), sold("parts")})
        objects.Add(object->Guid, object);
    GameEngine::Database::Init(std::move(objects));

    const auto& generated = Make<GeneratedShopItemVisualIdWrapper>("{}");
    // The path goes from the item's reward guid to the currency in the Database, from its visual
    // id 40 to the look, and from there to RewardSprite. The item itself needs no entry in the
    // Database.
    const auto data = generated.GetData(*sold("parts"));
    EXPECT_EQ(data.EntityNameKey, "parts");
    EXPECT_EQ(data.Sprite.Path(), looks.RewardSprite.Path());
    EXPECT_THAT(Errors, IsEmpty());

    using Guid = std::optional<std::string>;
    // Each of these breaks the path at a different step, and each has to give empty data and one
    // error. The errors are compared in order, so this list and the expected messages must be
    // changed together.
    for (const Guid& guid : {Guid(), Guid("gone"), Guid("item"), Guid("unseen"), Guid("odd")})
    {
        const auto nothing = generated.GetData(*sold(guid));
        EXPECT_TRUE(nothing.EntityNameKey.empty() && !nothing.Sprite);
    }
    EXPECT_THAT(Errors,
                ElementsAre("Object not found ", "Object not found gone", "DBObject ShopItemPrototype not supported",
                            "Viual id 77 not found", "Viual id 41 not found"));
    // The Database outlives the test, so it is emptied to keep these objects from later tests.
    GameEngine::Database::Init(GameEngine::Database::Objects());
}
}
}

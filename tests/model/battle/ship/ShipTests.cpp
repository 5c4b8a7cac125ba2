/*
 * Tests the player's ship: how collected resources turn into shots, healing and ability charge,
 * how damage passes through shield and hull, and how level data scales the numbers. Most tests
 * adjust the shared setup, call Engage to build a battle from it, then feed in resources or damage
 * and compare the ordered notes that the listeners left. A test that varies the setup starts a new
 * battle for each variant. The level data test needs no battle and calls the scaling methods
 * directly.
 */
#include "model/battle/core/DeterministicRandom.h"
#include "model/battle/enemies/EnemyShip.h"
#include "model/battle/shapes/ResourceCollection.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/ShapeSpawnAbility.h"
#include "model/battle/ship/Shield.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/PlayerShipFit.h"
#include "tests/model/battle/BoardTest.h"

#include <set>

namespace GameEngine
{
namespace
{
using Bot::SampleBattle;
using Utility::Format;

// All listeners write into one list, so the order between guns, shield and hull can be checked.
// Weapons[0] is the tower and appears in the notes as gun 1; Weapons[1] is the side gun and
// appears as gun 2.
class Ships : public BoardTest
{
protected:
    // Starts a battle against harmless ships, and notes what the player's does.
    void Engage(int enemies, const Rows& rows = {"rrr"})
    {
        // Cleared so that a repeated call leaves just the requested ships, each with a strength of
        // 100.
        setup.Level->LevelGroups.clear();
        setup.AddShips(enemies, 100, 0);
        Start(rows);
        battle->Wait(0.5f);

        // Subscribing after the start and the wait keeps the starting events out of the notes.
        core().EventBus->Subscribe<FireWeaponEvent>([this](IEventSender*, const auto& shot) {
            events.push_back(Format("gun {0} fires {1}", shot.Weapon->WeaponSlotId, shot.Damage->InitialDamage));
        });
        ship().Shield->Event.Subscribe(this, [this](Shield&, const Shield::EventArgs& args) {
            events.push_back(Format("shield {0} {1}", args.EventType, args.StrenghtChange));
        });
        ship().Event.Subscribe(this, [this](PlayerShip&, const auto& args) {
            if (const auto* hull = dynamic_cast<const PlayerShip::DamageArgs*>(&args))
                events.push_back(Format("hull {0} {1}", hull->EventType, hull->StrengthChange) +
                                 (hull->DamageInfo ? Format(" of {0}", hull->DamageInfo->InitialDamage) : ""));
        });
    }

    void Give(const std::map<char, float>& amounts, float damageMult = 1)
    {
        ResourceCollection resources;
        // The multiplier scales the shots that these resources load, but not the healing.
        resources.DamageMult = damageMult;
        for (const auto [colour, amount] : amounts)
            resources.Add({SampleBattle::Resource(colour), amount});
        ship().ReceiveResources(resources);
    }

    DamageHandleResult Hit(float amount)
    {
        Damage damage;
        damage.Init(amount, 0, 0, nullptr);
        return ship().ReceiveDamage(damage);
    }

    void GiveAbility(WeaponPrototype& weapon)
    {
        // The ability goes into level 0 of the shared prototype, so this has to be called before
        // the battle that should have it is started.
        const auto ability = std::make_shared<ShapeSpawnAbilityConfig>();
        ability->ResourceToTrigger = 10;
        ability->SpawnShape = setup.Pieces['H'];
        weapon.LevelData.LevelInfos[0].Ability = ability;
    }

    // Empties the list as it returns it, so the next check sees just what came after this one.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
};

TEST_F(Ships, ItsPartsAndItsEnemiesAnnounceTheirStartOnceTheyAreInPlace)
{
    setup.Level->LevelGroups.clear();
    setup.AddShips(1, 100, 0);
    setup.Lay({"rrr"});
    // Built by hand instead of through Engage, because the listeners must be on the bus before
    // Start creates the ship and its parts.
    battle.emplace(setup, 1);
    const auto watch = [this](const char* name) {
        // The returned lambda is generic, so one helper serves four entity types.
        return [this, name](IEventSender*, const auto& created) {
            // Only starts: the ends come when the fixture is taken down, after these notes are gone.
            created.Entity->BaseEntityEvent.Subscribe(this, [this, name](BaseEntity&, const auto& args) {
                if (args.EventType == BaseEntity::BaseEventType::Started)
                    events.push_back(name);
            });
        };
    };
    core().EventBus->Subscribe<BaseEntity::CreatedEvent<PlayerShip>>(watch("ship"));
    core().EventBus->Subscribe<BaseEntity::CreatedEvent<Shield>>(watch("shield"));
    core().EventBus->Subscribe<BaseEntity::CreatedEvent<Weapon>>(watch("gun"));
    core().EventBus->Subscribe<BaseEntity::CreatedEvent<EnemyShip>>(watch("enemy"));

    battle->Start();
    battle->Wait(0.5f);
    EXPECT_THAT(Take(), ElementsAre("shield", "gun", "gun", "ship", "enemy"));
}

TEST_F(Ships, TheBestChargedWeaponFiresFirstAndTheTowerTakesHalfOfWhatIsFree)
{
    setup.Tower->AssetName = "tower";
    Engage(1);
    EXPECT_EQ(ship().Weapons[0]->ToString(), Format("Weapon tower (R={0})", SampleBattle::Resource('y')));
    EXPECT_EQ(setup.SideGun->LevelData.BaseDamage->ToString(), "Damage (2)");
    // Gun 2 holds 4 red, so 4 * 2 base * 1.5 = 12. Gun 1 holds 1 yellow, so 1 * 1 * 1.5 = 1.5.
    // Green and blue belong to the hull and the shield, so the tower gets no share of them.
    Give({{'r', 4}, {'y', 1}, {'g', 9}, {'b', 9}}, 1.5f);
    EXPECT_THAT(Take(), ElementsAre("gun 2 fires 12", "gun 1 fires 1.5"));
    // The tower adds half of the 4 free purple to its 2 yellow and reaches 4, level with the side
    // gun. The charge sets the order and not the damage, and in this tie the earlier gun goes
    // first.
    Give({{'r', 4}, {'y', 2}, {'p', 4}});
    EXPECT_THAT(Take(), ElementsAre("gun 1 fires 4", "gun 2 fires 8"));
}

TEST_F(Ships, EveryWeaponAndHealSeesTheWholeYield)
{
    // The hull's own resource may load a gun as well.
    setup.Tower->ResourceId = SampleBattle::Resource('g');
    Engage(1);
    // The shield takes 20 and the hull 10, which leaves room for the full heal of 4 * 2 = 8.
    Hit(30);
    Take();
    Give({{'g', 4}});
    EXPECT_THAT(Take(), ElementsAre("gun 1 fires 4", "hull Heal 8"));

    setup.Tower->ResourceId = SampleBattle::Resource('r');
    Engage(1);
    Give({{'r', 4}});
    // Both guns load all 4 red, and this check leaves their order open.
    EXPECT_THAT(Take(), testing::UnorderedElementsAre("gun 1 fires 4", "gun 2 fires 8"));
}

TEST_F(Ships, AHullAndAShieldThatShareTheirResourceEachHealFromTheWholeAmount)
{
    setup.Ship->ShieldConfig->HealResourceId = SampleBattle::Resource('g');
    Engage(1);
    Hit(30);
    Take();
    Give({{'g', 4}});
    // The 4 green are not divided: the hull gains 4 * 2 = 8 and the shield 4 * 2.5 = 10.
    EXPECT_THAT(Take(), ElementsAre("hull Heal 8", "shield Heal 10"));
}

TEST_F(Ships, AWeaponWithoutAResourceOfItsOwnNeverFires)
{
    setup.Tower->ResourceId = ResourceId();
    Engage(1);
    ResourceCollection free;
    free.Add({SampleBattle::Resource('p'), 4});
    EXPECT_EQ(ship().Weapons[0]->CalcResourcesAmount(free), 2) << "though it would take its share";
    Give({{'p', 4}, {'r', 4}});
    EXPECT_THAT(Take(), ElementsAre("gun 2 fires 8"));
    ship().Weapons[1]->ReceiveResources(nullptr);
    EXPECT_THAT(Take(), ElementsAre()) << "nor does one that is given nothing";
}

TEST_F(Ships, AWeaponTellsOfItsChargeThenShootsThenTurns)
{
    Engage(1);
    ship().Weapons[1]->Event.Subscribe(this, [this](Weapon&, const Weapon::Args& args) {
        // Anything that is neither an accepted resource nor a shot counts as a turn. The "fires"
        // note comes from the bus, so its place shows that the bus hears of the shot before the
        // weapon's own listeners do.
        if (const auto* accepted = dynamic_cast<const Weapon::AcceptResourceArgs*>(&args))
            events.push_back(Format("gun 2 takes {0}", accepted->ResourceValue.Amount));
        else
            events.push_back(dynamic_cast<const Weapon::FireArgs*>(&args) ? "gun 2 shot" : "gun 2 turns");
    });
    Give({{'r', 4}});
    EXPECT_THAT(Take(), ElementsAre("gun 2 takes 4", "gun 2 fires 8", "gun 2 shot", "gun 2 turns"));

    // A weapon without a resource of its own takes nothing, not even what is free.
    setup.Tower->ResourceId = ResourceId();
    Engage(1);
    Give({{'p', 4}});
    EXPECT_THAT(Take(), ElementsAre());
}

TEST_F(Ships, AFitMayListMoreMountsThanTheShipHasOnlyIfTheyAreEmpty)
{
    // The ship has two mounts, so the added entry has index 2, the number that the error message
    // below names.
    setup.Fit->Weapons.emplace_back();
    Start({"rrr"});
    EXPECT_EQ(ship().Weapons.size(), 2u);

    setup.Fit->Weapons.back().WeaponItem = std::make_shared<WeaponItem>(setup.SideGun);
    EXPECT_THAT([&] { Start({"rrr"}); },
                testing::ThrowsMessage<Utility::ArgumentOutOfRangeException>(testing::HasSubstr("weapon mount 2")));
}

TEST_F(Ships, LongPathsHitHarder)
{
    const auto tuning = std::make_shared<DBConfig>();
    // A path of 4 red pieces reaches this entry and gives 4 * 2 * 1.5 = 12. With the multiplier
    // disabled the shot stays at 8.
    tuning->MatchingDamageMult = {{4, 1.5f}};
    Database::SetDBConfig(tuning);
    for (const bool disabled : {false, true})
    {
        setup.Runtime.DisableMatchingMult = disabled;
        Engage(1, {"rrrr"});
        Play({{0, 0}, {3, 0}});
        EXPECT_THAT(Take(), ElementsAre(disabled ? "gun 2 fires 8" : "gun 2 fires 12"));
    }
}

TEST_F(Ships, TheShieldAbsorbsFirstAndAnEmptyHullLoses)
{
    setup.SideGun->AssetName = "side";
    Engage(0);
    EXPECT_EQ(ship().Shield->Parent, &ship());
    EXPECT_EQ(Hit(0).HandledDamage, 0);
    EXPECT_EQ(Hit(15).NewStrength, 5);
    // The shield gives its last 5 and the hull takes the other 20. The result reports the hull's
    // part, while the note still shows the initial 25.
    EXPECT_EQ(Hit(25).HandledDamage, 20);
    EXPECT_THAT(Take(), ElementsAre("shield Damage 15", "shield Damage 5", "shield Disable 0", "hull Damage 20 of 25"));
    EXPECT_EQ(ship().ToString(), "PlayerShip (HP=80)");

    // The hull gains 4 * 2 = 8 and the shield 2 * 2.5 = 5. The next 50 green could heal 100, but
    // only 12 are missing; the last 50 meet a full hull and leave no note.
    Give({{'g', 4}, {'b', 2}}, 3);
    Give({{'g', 50}});
    Give({{'g', 50}});
    EXPECT_THAT(Take(), ElementsAre("hull Heal 8", "shield Heal 5", "hull Heal 12"));

    // Each takes only its own resource, and only what it is missing.
    Hit(30);
    const auto heal = [](HealInfo info) { return Format("{0}/{1}", info.Heal, info.Used); };
    const ResourceValue green{SampleBattle::Resource('g'), 4}, blue{SampleBattle::Resource('b'), 4};
    EXPECT_EQ(heal(ship().GetHealInfo(green)), "8/4");
    EXPECT_EQ(heal(ship().GetHealInfo(blue)), "0/0");
    EXPECT_EQ(heal(ship().Shield->GetHealInfo(blue)), "10/4");
    EXPECT_EQ(heal(ship().Shield->GetHealInfo(green)), "0/0");
    // The empty shield misses 20, which costs 20 / 2.5 = 8 blue out of the 100 offered.
    EXPECT_EQ(heal(ship().Shield->GetHealInfo({SampleBattle::Resource('b'), 100})), "20/8");
    // Refills both parts, so the hit of 200 below meets 20 + 100 and a part of it stays unhandled.
    Give({{'g', 50}, {'b', 50}});
    Take();

    int warps = 0;
    // The pooled ship outlives this test, so the counter must not stay subscribed.
    const auto counting = ship().Event.Subscribe([&](PlayerShip&, const PlayerShip::PlayerShipEventArgs& args) {
        warps += dynamic_cast<const PlayerShip::WarpOutArgs*>(&args) != nullptr;
    });
    ship().WarpOut();
    ship().Event.Unsubscribe(counting);
    EXPECT_EQ(warps, 1);

    EXPECT_FALSE(Hit(200).IsHandled);
    Take();
    // The defeat waits for the end of the step; an empty hull still hears of a hit that it cannot take.
    EXPECT_EQ(Hit(5).HandledDamage, 0);
    EXPECT_THAT(Take(), ElementsAre("hull Damage 0 of 5"));
    battle->Tick();
    EXPECT_TRUE(core().GameEnded);
    // The tick has settled the defeat, so the same empty hull now reports the whole hit as
    // handled.
    EXPECT_EQ(Hit(7).HandledDamage, 7);
    EXPECT_THAT([&] { Hit(-1.5f); }, testing::ThrowsMessage<GameEngineException>("Negative damage -1.5 from entity "));
    Damage fromGun;
    // Init itself rejects the negative amount and names the weapon as the source. The message
    // above stops after "entity " because that hit has no source.
    EXPECT_THAT([&] { fromGun.Init(-2, 0, 0, ship().Weapons[1]); },
                testing::ThrowsMessage<GameEngineException>(
                    Format("Negative damage -2 from entity Weapon side (R={0})", SampleBattle::Resource('r'))));
}

TEST_F(Ships, EveryHitPutsOffTheRecharge)
{
    setup.Common->TickStep = 0.5f;
    Engage(0);
    // A full shield may recharge from the start, and says nothing as it does.
    EXPECT_EQ(ship().Shield->ToString(), "Shield (HP=20 D=Recharging (5))");
    battle->Wait(1);
    EXPECT_THAT(Take(), ElementsAre());
    Hit(20);
    battle->Wait(1.5f);
    // The shield is already empty, yet this hit restarts its delay of 2. After 1.5 more, 0.5
    // remain; counted from the first hit, 3 would have passed and the recharge would be running.
    Hit(1);
    Take();
    battle->Wait(1.5f);
    // A hit of nothing is no hit.
    Hit(0);
    EXPECT_EQ(ship().Shield->ToString(), "Shield (HP=0 D=0.5)");
    // Moving the last hit back by 0.3333 leaves about 0.1667 of the wait, shown as 0.17. The old
    // time is restored below so that the next steps count from the real hit.
    const float lastHit = std::exchange(ship().Shield->LastDamageTime, ship().Shield->LastDamageTime - 0.3333f);
    EXPECT_EQ(ship().Shield->ToString(), "Shield (HP=0 D=0.17)") << "the wait is shown to two decimals at most";
    ship().Shield->LastDamageTime = lastHit;

    // This step completes the delay and already adds 5 * 0.5 = 2.5.
    battle->Wait(0.5f);
    EXPECT_EQ(ship().Shield->ToString(), "Shield (HP=2.5 D=Recharging (5))");
    battle->Wait(0.5f);
    EXPECT_THAT(Take(), ElementsAre("shield Enable 0", "shield Heal 2.5"));
    // A speed of 5 would add 50 in this time, so the strength stops at its maximum of 20.
    battle->Wait(10);
    EXPECT_EQ(ship().Shield->ToString(), "Shield (HP=20 D=Recharging (5))");
}

TEST_F(Ships, TheFocusStaysUntilItsEnemyDies)
{
    Engage(3);
    // A copy of the list, so the indices keep naming the same ships after one of them dies.
    const auto enemies = core().MetaEnitities;
    enemies[0]->LineDistance = 9;
    enemies[1]->LineDistance = 5;
    ship().SetFocusEntity(enemies[2]);
    // Choosing the same enemy again keeps it in focus instead of releasing it.
    ship().SetFocusEntity(enemies[2]);

    // Gun 2 has the larger charge, so it fires first, for 50 * 2 = 100, and kills the focused
    // ship. Gun 1 then fires 10 at the nearest one left, enemies[1] at distance 5, which becomes
    // the new focus.
    Give({{'r', 50}, {'y', 10}});
    EXPECT_TRUE(enemies[2]->IsGameplayDestroyed);
    EXPECT_EQ(enemies[1]->CurrentStrength, 90);

    // enemies[0] is now nearer, but a living focus is kept, and a dead ship cannot take it over.
    enemies[0]->LineDistance = 1;
    ship().SetFocusEntity(enemies[2]);
    EXPECT_EQ(ship().FindNearestTarget(), enemies[1]);

    // Of two as near, the first in the list; and once the battle is decided, none.
    enemies[0]->LineDistance = 5;
    ship().FocusedEntity = nullptr;
    EXPECT_EQ(ship().FindNearestTarget(), enemies[0]);
    core().SetGameResult(GameResultType::Defeat);
    battle->Tick();
    EXPECT_EQ(ship().FocusedEntity.Get(), nullptr);
    EXPECT_EQ(ship().FindNearestTarget(), nullptr);

    // Nor can the ship be hurt: it calls the whole hit taken, and the hit and the ship stay as they were.
    const float hull = ship().CurrentStrength, shield = ship().Shield->CurrentStrength;
    Damage late;
    late.Init(7, 0, 0, nullptr);
    const DamageHandleResult ignored = ship().ReceiveDamage(late);
    EXPECT_EQ(ignored.NewStrength, hull);
    EXPECT_EQ(ignored.HandledDamage, 7);
    EXPECT_TRUE(ignored.IsHandled);
    EXPECT_EQ(late.UnhandledDamage, 7);
    EXPECT_EQ(ship().CurrentStrength, hull);
    EXPECT_EQ(ship().Shield->CurrentStrength, shield);
}

TEST_F(Ships, AnAbilityChargesEvenWithoutATargetAndLosesItsExcess)
{
    GiveAbility(*setup.SideGun);
    Engage(0, {"X*X", "grb", "rrr"});
    dynamic_cast<ShapeSpawnAbility&>(*ship().Weapons[1]->Ability).Event.Subscribe([this](const auto& args) {
        const auto& change = dynamic_cast<const ShapeSpawnAbility::ProgressChangedArgs&>(args);
        events.push_back(Format("{0} to {1}", change.PrevProgress, change.NewProgress));
    });

    Give({{'r', 6}});
    Weapon& gun = *ship().Weapons[1];
    // Without an enemy the gun does not shoot, so its shot and turn events are raised by hand to
    // show that the ability ignores them.
    gun.Event(gun, Weapon::FireArgs(nullptr));
    gun.Event(gun, Weapon::TargetRotateArgs(nullptr));
    EXPECT_EQ(dynamic_cast<ShapeSpawnAbility&>(*gun.Ability).ToString(), "ShapeSpawnAbility (6/10)")
        << "only what the gun accepts charges it";
    // The sum of 6 + 25 passes 10, so the progress is capped at 1, then falls to 0, and the 21
    // left over are lost. Both notes give 0.6 as the previous progress, the value before this
    // yield.
    Give({{'r', 25}});
    EXPECT_THAT(Take(), ElementsAre("0 to 0.6", "0.6 to 1", "0.6 to 0"));
    EXPECT_EQ(Picture(), (Rows{"X*X", "gHb", "rrr"})) << "the highest row with room, on a piece of its own colour";
    EXPECT_EQ(At({1, 1}).StartArgs.Weapon, ship().Weapons[1]);
}

TEST_F(Ships, AnAbilityFillsAHoleInTheHighestRowBeforeItReplacesAPieceOfItsKind)
{
    GiveAbility(*setup.SideGun);
    Engage(0, {"rXr", "rrr"});
    // Leaves a hole between two red pieces that would otherwise be the ones to replace.
    board().Field.GetMainCell({1, 1})->TakeShape()->DestroyToPool();
    Give({{'r', 10}});
    EXPECT_EQ(Picture(), (Rows{"rHr", "rrr"}));
}

TEST_F(Ships, AnAbilityTakesAConvertedPieceForOneOfItsKind)
{
    GiveAbility(*setup.SideGun);
    // The middle row has no red of its own, so the converted piece is its only match. Trying each
    // column keeps a lucky draw from passing the test.
    for (int converted = 0; converted < 3; ++converted)
    {
        Engage(0, {"X*X", "gyb", "rrr"});
        At({converted, 1})
            .AddModifier(ConvertModifier::Get(SampleBattle::Kind('r'), SampleBattle::Resource('r'), VisualId('r'),
                                              Utility::Handle<Shape>()),
                         false);
        Give({{'r', 10}});
        Rows expected{"X*X", "gyb", "rrr"};
        expected[1][converted] = 'H';
        EXPECT_EQ(Picture(), expected);
    }
}

TEST_F(Ships, AnAbilityDrawsItsCellFromAllThatItsFirstFittingRuleKeeps)
{
    GiveAbility(*setup.SideGun);
    std::set<std::size_t> columns;
    for (int seed = 1; seed <= 12; ++seed)
    {
        Engage(0, {"rrr", "gyb", "bgy"});
        // Loaded after the start, so that whatever the start draws has no effect on the ability's
        // choice.
        core().Random->Load(seed);
        Give({{'r', 10}});
        columns.insert(Picture()[0].find('H'));
    }
    // A rule that took the first match would give column 0 alone.
    EXPECT_THAT(columns, ElementsAre(0u, 1u, 2u));
}

TEST_F(Ships, AnAbilityPlacesItsPieceAfterTheFallsAndBeforeItsWeaponFires)
{
    GiveAbility(*setup.SideGun);
    // Lowered to 3 so that the three red pieces of the path are enough to trigger it.
    std::dynamic_pointer_cast<ShapeSpawnAbilityConfig>(setup.SideGun->LevelData.LevelInfos[0].Ability)
        ->ResourceToTrigger = 3;
    Engage(1, {"gby", "rrr"});
    core().EventBus->Subscribe<DestroyedEvent>([this](IEventSender*, const DestroyedEventArgs& args) {
        events.push_back(Format("piece {0}", args.DestroyType));
    });
    core().EventBus->Subscribe<MatchingChainEvent>([this](IEventSender*, const MatchingChainEventArgs& args) {
        if (args.State == MatchingChainState::ProcessResourcesStart)
            events.push_back("resources");
    });

    Play({{0, 0}, {2, 0}});
    // The Replace note shows that the top row was already refilled when the new piece came, and
    // the shot of 3 * 2 = 6 follows it.
    EXPECT_THAT(Take(), ElementsAre("piece Matching", "piece Matching", "piece Matching", "resources", "piece Replace",
                                    "gun 2 fires 6"));
    EXPECT_EQ(Picture()[1], "gby");
    EXPECT_EQ(std::ranges::count(Picture()[0], 'H'), 1) << "on a refill";
}

TEST_F(Ships, AnAbilitySkipsRowsWithoutRoomAndSpendsItsChargeAllTheSame)
{
    GiveAbility(*setup.SideGun);
    Engage(0, {"XXXX", "rrrr"});
    // The fixed row above lets nothing fall, so the three cleared cells stay empty. The path
    // charges 3, and the 10 given next pass the threshold once.
    Play({{0, 0}, {2, 0}});
    Give({{'r', 10}});
    const Rows settled = Picture();
    EXPECT_EQ(settled[0], "XXXX");
    EXPECT_EQ(std::ranges::count(settled[1], 'H'), 1) << "an empty cell below the fixed row takes it";
    EXPECT_EQ(std::ranges::count(settled[1], '.'), 2);
    EXPECT_EQ(settled[1][3], 'r') << "before a piece of its own kind";

    Engage(0, {"X*X"});
    Give({{'r', 10}});
    EXPECT_EQ(Picture(), Rows{"X*X"}) << "nothing here may be replaced";
    EXPECT_EQ(dynamic_cast<ShapeSpawnAbility&>(*ship().Weapons[1]->Ability).ResourceCount, 0);
}

TEST(LevelData, IsTheBaseTimesTheLevelsMultiplierAndAnUpgradeIsPricedByTheNextLevel)
{
    using Utility::ArgumentOutOfRangeException;
    PlayerShipLevelData hull{.BaseStrength = 40, .BaseHealMult = 2};
    hull.LevelInfos = {{.UpgradeCost = {1, 10}, .StrengthMult = 1, .HealMult = 1},
                       {.UpgradeCost = {2, 20}, .StrengthMult = 1.5f, .HealMult = 0.5f}};
    // Level 1 gives 40 * 1.5 = 60 strength and a heal multiplier of 2 * 0.5 = 1.
    EXPECT_EQ(hull.GetStrength(1), 60);
    EXPECT_EQ(hull.GetHealMult(1), 1);
    // The cost is read from the entry one above the given level, so -1 reads entry 0, while level
    // 1 is the last and throws.
    EXPECT_EQ(hull.GetUpgradeCost(0), (UpgradeCost{2, 20})) << "from level 0 to level 1";
    EXPECT_EQ(hull.GetUpgradeCost(-1), (UpgradeCost{1, 10})) << "the cost of building it";
    EXPECT_THROW(hull.GetUpgradeCost(1), ArgumentOutOfRangeException) << "there is nothing above the last level";
    EXPECT_THROW(hull.GetStrength(2), ArgumentOutOfRangeException);
    EXPECT_THROW(hull.GetStrength(-1), ArgumentOutOfRangeException);

    WeaponLevelData gun{.BaseDamage = std::make_shared<DamageConfig>(DamageConfig{3, 0.5f, 0.25f})};
    gun.LevelInfos = {{.UpgradeCost = {4, 0}, .DamageMult = 1}, {.UpgradeCost = {0, 50}, .DamageMult = 2}};
    const PooledDamage shot(gun.GetPooledDamage(1, nullptr, 1.5f));
    EXPECT_EQ(shot->InitialDamage, 9) << "base 3, times 2 at level 1, times 1.5 of resource";
    EXPECT_EQ(shot->ShakingRange, 0.5f);
    EXPECT_EQ(shot->ReactionDelay, 0.25f);
    EXPECT_EQ(gun.GetUpgradeCost(-1), (UpgradeCost{4, 0}));
    EXPECT_THROW(gun.GetUpgradeCost(1), ArgumentOutOfRangeException);

    ShieldLevelData shield{.BaseStrength = 10, .BaseRechargeSpeed = 4, .BaseRechargeDelay = 2, .BaseHealMult = 3};
    // Level 0 gives 10 * 2 = 20 strength, a speed of 4 * 0.5 = 2 and a delay of 2 * 1.5 = 3.
    shield.LevelInfos = {{.StrengthMult = 2, .RechargeSpeedMult = 0.5f, .RechargeDelayMult = 1.5f, .HealMult = 1}};
    EXPECT_EQ(shield.GetStrength(0), 20);
    EXPECT_EQ(shield.GetRechargeSpeed(0), 2);
    EXPECT_EQ(shield.GetRechargeDelay(0), 3);
    EXPECT_EQ(shield.GetHealMult(0), 3);
    EXPECT_THROW(shield.GetStrength(1), ArgumentOutOfRangeException);

    // A ship's shield is as far along as the ship.
    const auto hullPrototype = std::make_shared<PlayerShipPrototype>();
    hullPrototype->ShieldConfig = std::make_shared<ShieldConfig>();
    hullPrototype->ShieldConfig->LevelData = shield;
    // A second entry is needed because the ship's item below is at level 1, where the shield's
    // strength becomes 10 * 3 = 30.
    hullPrototype->ShieldConfig->LevelData.LevelInfos.push_back({.StrengthMult = 3});
    const auto item = std::make_shared<ShipItem>(hullPrototype);
    item->Level = 1;
    EXPECT_EQ(ShieldStats(item).Strength(), 30);
    EXPECT_FALSE(ShieldStats(item).IsEmpty());
    // Without an item the stats are empty and have no prototype, instead of throwing.
    EXPECT_TRUE(ShieldStats(nullptr).IsEmpty());
    EXPECT_EQ(ShieldStats(nullptr).Prototype, nullptr);

    // Each level has its own look; a prototype shows that of level 0.
    hullPrototype->ShieldConfig->LevelData.LevelInfos[1].VisualId = VisualId(8);
    EXPECT_EQ(ShieldStats(item).VisualId(), VisualId(8));
    hullPrototype->LevelData = hull;
    hullPrototype->LevelData.LevelInfos[0].VisualId = VisualId(5);
    hullPrototype->LevelData.LevelInfos[1].VisualId = VisualId(6);
    EXPECT_EQ(hullPrototype->LevelData.GetVisualId(1), VisualId(6));
    EXPECT_EQ(hullPrototype->GetDefaultVisualId(), VisualId(5));
    EXPECT_EQ(hullPrototype->MaxLevel(), 1);
    EXPECT_EQ(hullPrototype->BuildCost(), (UpgradeCost{1, 10}));
    WeaponPrototype gunPrototype;
    gunPrototype.LevelData = gun;
    gunPrototype.LevelData.LevelInfos[0].VisualId = VisualId(7);
    EXPECT_EQ(gunPrototype.GetDefaultVisualId(), VisualId(7));
}

TEST_F(Ships, AbilitiesAreSwitchedOffByGroup)
{
    using enum DisabledAbilities;
    GiveAbility(*setup.Tower);
    GiveAbility(*setup.SideGun);
    for (const DisabledAbilities disabled : {None, TowerGun, SideGuns, All})
    {
        // Set before Start, because a disabled ability is not merely idle: its weapon holds none.
        // TowerGun empties Weapons[0], SideGuns empties Weapons[1], and All empties both.
        setup.Runtime.DisabledAbilities = disabled;
        Start({"rrr"});
        EXPECT_EQ(bool(ship().Weapons[0]->Ability), disabled == None || disabled == SideGuns);
        EXPECT_EQ(bool(ship().Weapons[1]->Ability), disabled == None || disabled == TowerGun);
    }
}
}
}

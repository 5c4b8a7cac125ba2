/*
 * Runs tasks inside scripted battles to pin their life cycle and their counting, then judges
 * filters on their own against events made by hand. A task listens on the battle's event bus,
 * counts the events of its kind and completes at its goal: it stops, runs its complete action and
 * announces the end. Diaries and logged messages record the order of these steps and what becomes
 * of an event already under way. Tasks come from a pool, so the state and handlers of an earlier
 * use matter.
 */
#include "model/battle/board/Board.h"
#include "model/battle/enemies/Asteroid.h"
#include "model/battle/enemies/Drop.h"
#include "model/battle/enemies/Level.h"
#include "model/battle/scripting/TaskFilterConfig.h"
#include "model/battle/shapes/ShapeGeneratorRule.h"
#include "model/battle/shapes/ShapeGeneratorRuleConfig.h"
#include "model/battle/ship/PlayerShip.h"
#include "model/battle/ship/Weapon.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "tests/model/battle/ScriptedBattle.h"

#include <gmock/gmock.h>

namespace GameEngine
{
namespace
{
using testing::ElementsAre;
using FilterPtr = std::shared_ptr<TaskFilterConfig>;

// Value is deduced from the field and the argument together, so their types must be exactly the
// same. A braced list takes no part in the deduction, which lets Always pass one and have it read
// as the field's type.
template <class TConfig, class Value>
std::shared_ptr<TConfig> Filter(Value TConfig::* field, Value value)
{
    const auto filter = std::make_shared<TConfig>();
    (*filter).*field = value;
    return filter;
}

// A flag that was never set reads as false, so the test for not being equal to answer passes for
// true and fails for false. This holds only while nothing raises a flag called unset.
FilterPtr Always(bool answer)
{
    return Filter(&FlagFilterConfig::Comprasions, {{"unset", {FlagComprasionType::BoolNotEquals, answer}}});
}

FilterPtr ByLabel(std::int64_t mask, LabelComprasion comprasion = LabelComprasion::Any)
{
    const auto filter = Filter(&LabelFilterConfig::Mask, LongLabel(mask));
    filter->Comprasion = comprasion;
    return filter;
}

FilterPtr DestroyedBy(DestroyType types, LabelComprasion comprasion = LabelComprasion::Any)
{
    const auto filter = Filter(&DestroyTypeFilterConfig::DestroyTypeMask, types);
    filter->Comprasion = comprasion;
    return filter;
}

// Makes a filter read the second entity of each event.
FilterPtr OfTheOther(FilterPtr filter)
{
    // The given config itself is changed, not a copy. All three selections are set because one
    // filter is shown destructions, shots and drops in turn.
    filter->DestroyedEntityFV.Selection = DestroyedEntityFV::DestroyedEntitySelection::Source;
    filter->FireFV.Selection = FireWeaponFV::FireFVSelection::Target;
    filter->DropFV.Selection = DropFV::DropSelection::Source;
    return filter;
}

// '+' passes, '-' fails, and '.' is whatever the filter is told to say of what it cannot read.
char Verdict(TaskFilterConfig& config, const FilterableValues& values)
{
    // The filter is first told to refuse what it can't read, so a pass here is a real one. After a
    // failure, a second filter that lets such values through tells a refusal from a value it can't
    // read. A new filter is made after each change of the config.
    config.PassOnUsupportedValues = false;
    if (config.CreateFilter()->IsPass(values))
        return '+';
    config.PassOnUsupportedValues = true;
    return config.CreateFilter()->IsPass(values) ? '.' : '-';
}
}

TEST(Tasks, ReportProgressUntilCompleteAndThenStopListening)
{
    ScriptedBattle battle;
    battle.AddTask<DestoryTaskConfig>(5).CompleteAction = {ScriptedBattle::Increment("done")};
    battle.Start();
    GameTask& task = *battle->Tasks[0];
    std::string events;
    battle->EventBus->Subscribe<GameTask::TaskEvent>([&](IEventSender*, const GameTask::TaskEventArgs& args) {
        events += args.EventType == GameTask::EventType::Completed ? '!' : '.';
    });

    // Each match destroys three shapes. The first gives three progress events, the second one more
    // and then the completion at 5; the sixth shape raises no event, as the task no longer
    // listens.
    battle.Match();
    battle.Match();

    EXPECT_EQ(events, "....!");
    EXPECT_EQ(battle.FlagValue("done"), 1);
    EXPECT_EQ(FailureOf([&] { task.Stop(); }), "[Stop] Fail! Entity DestroyTask [5/5] (Completed) | Not yet started");

    task.Restart();
    EXPECT_EQ(task.ToString(), "DestroyTask [0/5]");

    // A task taken again from the pool is announced as new, not as the completed one it was.
    task.Complete();
    task.DestroyToPool();
    std::vector<std::pair<bool, bool>> announced;
    battle->EventBus->Subscribe<BaseEntity::CreatedEvent<GameTask>>(
        [&](IEventSender*, const auto& args) { announced.emplace_back(args.Entity->Started, args.Entity->Completed); });
    // The pool hands back the object just returned to it, hence the comparison of addresses. When
    // the created event is raised, the object must already have lost its completed state.
    GameTask* again =
        battle.Level->TaskConfigs[0]->CreateTask({battle.operator->(), battle.operator->(), battle->MainManager}, true);
    EXPECT_EQ(again, &task);
    EXPECT_THAT(announced, ElementsAre(std::pair(false, false)));
    EXPECT_TRUE(again->Hidden);
}

TEST(Tasks, AreStoppedWithTheirFlagsSetBeforeTheirCompletionIsAnnounced)
{
    std::string diary;
    ScriptedBattle battle;
    battle.AddTask<MatchingCountTaskConfig>(1).CompleteAction = {ScriptedBattle::Increment("done")};
    battle.Level->ShapeGeneratorRuleConfigs = {std::make_shared<ShapeGeneratorRuleConfig>()};
    battle.Start();
    GameTask& task = *battle->Tasks[0];
    const auto note = [&](BaseEntity& entity, const BaseEntity::BaseEntityEventArgs& args) {
        diary += Utility::Format("{0}:{1}{2} ", &entity == &task ? "task" : "rule", static_cast<int>(args.EventType),
                                 &entity == &task && task.Completed ? "!" : "");
    };
    // Pooled objects keep their handlers, so these go before the objects are used again.
    const Utility::EventToken taskToken = task.BaseEntityEvent.Subscribe(note);
    battle->EventBus->Subscribe<GameTask::TaskEvent>([&](IEventSender*, const GameTask::TaskEventArgs& args) {
        diary += Utility::Format("{0} started={1} done={2} ", args.EventType, task.Started, battle.FlagValue("done"));
    });

    battle.Match();
    task.Restart();
    // The exclamation mark shows that Completed is already true when the stop is reported. The
    // announcement follows with the task stopped and the done flag raised, so a listener can rely
    // on both.
    EXPECT_EQ(diary, "task:175! Completed started=False done=1 task:50 ");

    // A rule stopped twice says so twice, though it has nothing left to stop.
    diary.clear();
    ShapeGeneratorRule& rule = *battle->Level->ShapeGeneratorRules[0];
    const Utility::EventToken ruleToken = rule.BaseEntityEvent.Subscribe(note);
    rule.Stop();
    rule.Stop();
    EXPECT_EQ(diary, "rule:175 rule:175 ");
    // The end of the battle stops the level's rules, whatever they did before.
    diary.clear();
    battle->SetGameResult(GameResultType::Defeat);
    battle.Tick();
    EXPECT_EQ(diary, "rule:175 ");
    task.BaseEntityEvent.Unsubscribe(taskToken);
    rule.BaseEntityEvent.Unsubscribe(ruleToken);
}

TEST(Tasks, RefuseOutOfOrderCallsAndStopWhenTheBattleEnds)
{
    ScriptedBattle battle;
    battle.AddTask<DestoryTaskConfig>(5);
    battle.Start();
    GameTask& task = *battle->Tasks[0];
    // The cases run in this order on one task, and each relies on the state that the one before
    // left behind. Completing also stops, so a second Complete is refused as not started, while
    // Start is accepted again.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { task.Start(); }, "[Start] Fail! Entity DestroyTask [0/5] | Already started"},
        {[&] { task.Complete(); }, "no failure"},
        {[&] { task.Complete(); }, "[Complete] Fail! Entity DestroyTask [0/5] (Completed) | Not yet started"},
        {[&] { task.Start(); }, "no failure"},
        {[&] { task.Complete(); }, "no failure"},
    };
    for (const auto& [action, failure] : cases)
        EXPECT_EQ(FailureOf(action), failure);

    // Started anew but not complete, the task is stopped as the battle that holds it ends.
    task.Restart();
    std::string diary;
    const Utility::EventToken token =
        task.BaseEntityEvent.Subscribe([&](BaseEntity&, const BaseEntity::BaseEntityEventArgs& args) {
            diary += std::to_string(static_cast<int>(args.EventType)) + " ";
        });
    // With no task configured, the next battle has no use for the pooled object. Starting it ends
    // the running battle first, and only the entry for that stop is compared.
    battle.Level->TaskConfigs.clear();
    battle.Start();
    EXPECT_EQ(diary.substr(0, 4), "175 ");
    task.BaseEntityEvent.Unsubscribe(token);
}

TEST(Tasks, OneCompletedDuringAnEventSaysSoWhenTheEventReachesIt)
{
    ScriptedBattle battle;
    battle.AddTask<DestoryTaskConfig>(1);
    battle.AddTask<DestoryTaskConfig>(5);
    battle.Start();
    GameTask& second = *battle->Tasks[1];
    battle->EventBus->Subscribe<GameTask::TaskEvent>([&](IEventSender* sender, const GameTask::TaskEventArgs& args) {
        // Completing the second task raises its own Completed event through this same handler;
        // without the check of the sender it would be completed again and fail.
        if (sender != &second && args.EventType == GameTask::EventType::Completed)
            second.Complete();
    });
    battle.Logged.clear();

    // The first shape completes both tasks while its event is still being delivered. The event
    // then reaches the second task, which logs it without counting it. The other two shapes no
    // longer reach that task, hence one message and a count of 0.
    battle.Match();
    // Only the one publication that was under way reaches it.
    EXPECT_THAT(battle.Logged, ElementsAre(testing::AllOf(
                                   testing::StartsWith("Task DestroyTask [0/5] (Completed) event handler raised "
                                                       "after completion. Sender: Shape"),
                                   testing::EndsWith(", Args DestroyedEventArgs"))));
    EXPECT_EQ(second.GetTaskDescription(), "DestroyTask [0/5]");
}

TEST(Tasks, EachKindCountsItsOwnThing)
{
    ScriptedBattle battle;
    const auto enemy = ScriptedBattle::Ship();
    // Two shots use this up, which leaves the third match nothing to fire at. Damage counts only
    // as far as the enemy had strength left, so the total is 40.50 however hard the last shot was.
    enemy->InitialStrength = 40.5f;
    battle.AddWave(enemy);
    battle.AddTask<FireWeaponTaskConfig>(9);
    battle.AddTask<DealDamageTaskConfig>(40);
    battle.AddTask<CollectDropTaskConfig>(2.5f);
    battle.AddTask<MatchingCountTaskConfig>(9).RequiredFilters = {Always(false)};
    // A goal of 0 isn't met at the start: it takes one shot to complete the task, which then
    // stands at 1 with 0 remaining.
    battle.AddTask<FireWeaponTaskConfig>(0);
    battle.AddTask<DestoryTaskConfig>(20);
    battle.AddTask<DestoryTaskConfig>(2);
    battle.AddTask<MatchingCountTaskConfig>(2);
    // The shots, the damage and the drops count only what their filters let through; a count of matches has nothing
    // to judge.
    battle.AddTask<FireWeaponTaskConfig>(9).RequiredFilters = {Always(false)};
    battle.AddTask<DealDamageTaskConfig>(40).RequiredFilters = {Always(false)};
    battle.AddTask<CollectDropTaskConfig>(2.5f).RequiredFilters = {Always(false)};
    battle.Start();
    battle.Tick();

    for (int match = 0; match < 3; ++match)
        battle.Match();
    Drop* drop = std::make_shared<DropConfig>()->CreateDrop(3, nullptr);
    battle->EventBus->Publish<MetaEnitity::DropEvent>(nullptr, {drop});
    drop->DestroyToPool();

    std::vector<std::string> states;
    for (const GameTask* task : battle->Tasks)
        states.push_back(task->GetTaskDescription() + " " + std::to_string(task->Remaining()));
    // The ten destructions are nine shapes from three matches and the ship. An overshoot of 0.5 is
    // reported as -1 for damage but as 0 for drops, and an untouched goal of 2.5 drops as 2. The
    // first count of matches reaches 3 in spite of its failing filter, while the last three tasks
    // stay at 0.
    EXPECT_THAT(states,
                ElementsAre("FireWeaponTask [2/9] 7", "DealDamageTask [40.50/40] -1", "CollectDropTask [3/2.5] 0",
                            "MatchingCountTask [3/9] 6", "FireWeaponTask [1/0] 0", "DestroyTask [10/20] 10",
                            "DestroyTask [2/2] 0", "MatchingCountTask [2/2] 0", "FireWeaponTask [0/9] 9",
                            "DealDamageTask [0.00/40] 40", "CollectDropTask [0/2.5] 2"));
}

TEST(Tasks, CombineRequiredOptionalAndFailFilters)
{
    const FilterPtr yes = Always(true), no = Always(false);
    struct Case
    {
        std::vector<FilterPtr> Required, Optional, Fail;
        int Minimum;
        bool Counts;
    };
    // Each required filter must pass, and one passing fail filter rejects the event. Of the
    // optional filters at least Minimum must pass: one of two is enough in the fourth case, but
    // not in the fifth, which asks for 2. The number is capped at how many there are, so 5 is met
    // by two passing filters, and -1 is met by none.
    const Case cases[] = {
        {{yes, no}, {yes}, {}, 1, false}, {{yes}, {}, {no, yes}, 0, false}, {{yes}, {no}, {no}, 0, true},
        {{}, {no, yes}, {}, 1, true},     {{}, {no, yes}, {}, 2, false},    {{}, {yes, yes}, {}, 5, true},
        {{}, {no, no}, {}, -1, true},
    };
    std::map<IEventSender*, int> heard;
    ScriptedBattle battle;
    for (const Case& test : cases)
    {
        TaskConfig& task = battle.AddTask<DestoryTaskConfig>(1);
        task.RequiredFilters = test.Required;
        task.OptionalFilters = test.Optional;
        task.FailFilters = test.Fail;
        task.MinimumOptionalFiltersToPass = test.Minimum;
    }
    battle.Start();
    battle->EventBus->Subscribe<GameTask::TaskEvent>([&](IEventSender* task, const auto&) { ++heard[task]; });
    battle.Match();

    // A rejected event does not even count as progress.
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        EXPECT_EQ(battle->Tasks[index]->Completed, cases[index].Counts) << index;
        EXPECT_EQ(heard[battle->Tasks[index]], cases[index].Counts ? 1 : 0) << index;
    }
}

TEST(Tasks, OneThatIsStoppedDuringAnEventIgnoresIt)
{
    ScriptedBattle battle;
    battle.AddTask<MatchingCountTaskConfig>(1);
    battle.AddTask<MatchingCountTaskConfig>(1);
    // The first task finds the rule at its limit, and the rule stops the second.
    battle.Level->ShapeGeneratorRuleConfigs = {std::make_shared<ShapeGeneratorRuleConfig>(ShapeGeneratorRuleConfig{
        .Comprasion = BoolComprasion::AnyTrue, .TaskConfigs = std::exchange(battle.Level->TaskConfigs, {})})};
    battle.Start();

    EXPECT_NO_THROW(battle.Match());
    battle.Tick();
    EXPECT_FALSE(battle->GameEnded);
    // Unlike a task completed during an event, one that was only stopped lets the late event go by
    // without a message.
    EXPECT_THAT(battle.Logged, ElementsAre());
}

TEST(TaskFilters, EachReadsWhatItKnowsOfTheSelectedEntity)
{
    constexpr VisualId shipLook{31}, rockLook{32}, coinLook{33};
    ScriptedBattle battle;
    const auto ship = ScriptedBattle::Ship();
    ship->Mask = LongLabel(0b1);
    ship->VisualId = shipLook;
    const auto rock = ScriptedBattle::Rock();
    rock->Mask = LongLabel(0b10);
    rock->VisualIdVariations = {VisualId{39}};
    const auto coin = std::make_shared<DropConfig>();
    coin->VisualId = coinLook;
    battle.Gun->Mask = LongLabel(0b1000);
    battle.AddWave(ship);
    battle.AddWave(rock);
    battle.Start();
    battle.Tick();
    // An asteroid is judged by the look that it took.
    battle.Enemy<Asteroid>(1).VisualId = rockLook;

    Weapon* gun = battle->PlayerShip->Weapons[0];
    DestroyedEntityFV shipShot, rockCrashed, pieceMatched;
    shipShot.CopyFrom({&battle.Enemy(0), gun, DestroyType::Weapons});
    rockCrashed.CopyFrom({&battle.Enemy(1), battle->PlayerShip, DestroyType::Collision});
    pieceMatched.CopyFrom({battle->Board->Field.GetMainCell({0, 0})->Shape, nullptr, DestroyType::Matching});
    FireWeaponFV shotAtShip;
    shotAtShip.CopyFrom({gun, &battle.Enemy(0)});
    Drop* drop = coin->CreateDrop(1, &battle.Enemy(0));
    DropFV coinOfShip, coinOfNobody;
    coinOfShip.Drop = drop;
    Drop* lostDrop = coin->CreateDrop(1, nullptr);
    coinOfNobody.Drop = lostDrop;
    const FilterableValues* events[] = {&shipShot,   &rockCrashed, &pieceMatched,
                                        &shotAtShip, &coinOfShip,  &coinOfNobody};

    // One verdict for each of those events.
    const std::pair<FilterPtr, std::string> cases[] = {
        {ByLabel(0b101), "+-+-.."},
        {ByLabel(0b1010), "-+-+.."},
        {OfTheOther(ByLabel(0b1)), "-..+.."},
        // The entity's mask is the label and the filter's the mask: a subset filter takes what lies within its own.
        {ByLabel(0b11, LabelComprasion::Subset), "++--.."},
        {Filter(&VisualIdFilterConfig::VisualId, rockLook), "-+----"},
        {Filter(&VisualIdFilterConfig::VisualId, ScriptedBattle::RedLook), "--+---"},
        {Filter(&VisualIdFilterConfig::VisualId, coinLook), "----++"},
        {OfTheOther(Filter(&VisualIdFilterConfig::VisualId, shipLook)), "-..++-"},
        {OfTheOther(Filter(&VisualIdFilterConfig::VisualId, VisualId{})), "+..--+"},
        {Filter(&ResourceIdFilterConfig::ResourceId, ScriptedBattle::Red), "..++.."},
        {OfTheOther(Filter(&IsTowerFilterConfig::IsTower, false)), "+....."},
        {Filter(&IsTowerFilterConfig::IsTower, true), "...-.."},
        {Filter(&MatchIdFilterConfig::MatchId, ScriptedBattle::RedKind), "..+..."},
        {DestroyedBy(DestroyType::Matching | DestroyType::Collision), "-++..."},
        {DestroyedBy(DestroyType::Matching | DestroyType::Collision | DestroyType::Weapons, LabelComprasion::None),
         "---..."},
        // The destruction's type is the label and the filter's mask the mask, not the other way round.
        {DestroyedBy(DestroyType::Matching | DestroyType::Collision, LabelComprasion::Subset), "-++..."},
        {DestroyedBy(DestroyType::Matching | DestroyType::Collision, LabelComprasion::All), "---..."},
        {DestroyedBy(DestroyType::Weapons, LabelComprasion::All), "+--..."},
        // Outside a task nothing names the battle whose flags it would read.
        {Always(true), "......"},
    };
    // The characters follow the order of events. For the label 0b101 the ship's 0b1 shares a bit
    // and the rock's 0b10 doesn't, the matched piece does, the gun's 0b1000 doesn't, and drops
    // have no label to read. A drop from nobody still has a readable source look, equal to a
    // default VisualId. LabelComprasion::All with two types fails for all three destructions, as
    // each has just one type.
    for (const auto& [filter, expected] : cases)
    {
        std::string verdicts;
        for (const FilterableValues* event : events)
            verdicts += Verdict(*filter, *event);
        EXPECT_EQ(verdicts, expected);
    }
    // The events hold plain pointers to these drops, so they go back to the pool only after the
    // last verdict.
    drop->DestroyToPool();
    lostDrop->DestroyToPool();
}
}

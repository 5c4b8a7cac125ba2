/*
 * Checks how entities live in managers, how they pass through the pool, how modifiers are added,
 * removed and undone, and how the event bus delivers. Small helper entities write into a shared
 * diary string, so one comparison shows both what happened and in which order. Destroying a
 * manager destroys its members as well, which is how most tests clean up. Refusals are compared by
 * their full text. Since a destroyed object is handed out again by the next Create of its type,
 * handlers that refer to local variables are removed before a test ends.
 */
#include "model/battle/board/MatchPath.h"
#include "model/battle/core/EntityManager.h"
#include "model/battle/shapes/Modifiers.h"
#include "tests/model/battle/ScriptedBattle.h"
#include "tests/utility/LineCollector.h"

#include <gmock/gmock.h>

namespace GameEngine
{
namespace
{
using testing::ElementsAre;

// Writes its letter into a diary when it is ticked and when it is destroyed.
class Probe : public TickEntity
{
public:
    // Init may hand out a probe that has lived before, so the letter and the diary are set anew
    // each time. The diary is kept by address and must outlive the probe, since the destruction
    // writes into it too.
    static Probe* Create(EntityManager* manager, char letter, std::string& diary)
    {
        Probe* probe = Init<Probe>({.EntityManager = manager});
        probe->_letter = letter;
        probe->_diary = &diary;
        return probe;
    }

private:
    void OnTick(float) override { *_diary += _letter; }
    // A destruction is written as "~a" and a tick as "a", so both can share one diary.
    void OnDestroyed() override { *_diary += std::string("~") + _letter; }

    char _letter = 0;
    std::string* _diary = nullptr;
};

// A member that is not ticked. It writes its letter into a diary when it is destroyed.
class Still : public Entity
{
public:
    static Still* Create(EntityManager* manager, char letter, std::string& diary)
    {
        Still* still = Init<Still>({.EntityManager = manager});
        still->_letter = letter;
        still->_diary = &diary;
        return still;
    }

private:
    void OnDestroyed() override { *_diary += std::string("~") + _letter; }

    char _letter = 0;
    std::string* _diary = nullptr;
};

// The type itself is what handlers subscribe to. The int tells one publication from another in the
// tests.
struct Ping : BusEvent<int>
{
};

// Takes any modifier, and writes down each that it gains ('+') or loses ('-').
class Markable : public Entity
{
public:
    static Markable* Create(GameEngine::Core* core)
    {
        Markable* markable = Init<Markable>({.Core = core, .EntityManager = core->MainManager});
        // The object may come from the pool with the diary of its former life, which would
        // otherwise run on into the new one.
        markable->Diary.clear();
        return markable;
    }

    std::string Diary;

private:
    // An entity takes no modifier unless it says so here: the plain Probe below is refused one.
    bool CanAddModifier(const Modifier&) const override { return true; }
    // The mark is added to a string, so it joins the text, and the space after it separates the
    // entries.
    void OnAddModifier(const ModifierPtr& modifier) override { Diary += '+' + modifier->ToString() + ' '; }
    void OnRemoveModifier(const ModifierPtr& modifier) override { Diary += '-' + modifier->ToString() + ' '; }
};
}

TEST(EntityManager, ANewcomerTicksInThePlaceThatWasVacatedLast)
{
    std::string diary;
    EntityManager* manager = EntityManager::Create();
    Probe* a = Probe::Create(manager, 'a', diary);
    Probe::Create(manager, 'b', diary);
    Probe* c = Probe::Create(manager, 'c', diary);
    // With a, b and c in places 0, 1 and 2, this frees 0 and then 2. The newcomer x takes 2, y
    // takes 0, and z finds no gap and goes to the end.
    a->DestroyToPool();
    c->DestroyToPool();
    for (const char letter : {'x', 'y', 'z'})
        Probe::Create(manager, letter, diary);

    manager->Tick(1);
    manager->DestroyToPool();

    // The ticks run by place, which gives y, b, x, z and not the order of creation. The manager
    // destroys its members in the same order.
    EXPECT_EQ(diary, "~a~c"
                     "ybxz"
                     "~y~b~x~z");
}

TEST(EntityManager, TicksAMemberBeforeItsListenersAndDestroysThePlainMembersFirst)
{
    std::string diary;
    EntityManager* manager = EntityManager::Create();
    Probe* ticked = Probe::Create(manager, 'a', diary);
    Still::Create(manager, 'b', diary);
    // The mark shows two things: that listeners come after the member's own tick, and that they
    // are given the same time step.
    const auto token = ticked->Ticked.Subscribe([&](float dt) { diary += dt == 0.5f ? "!" : "?"; });

    manager->Tick(0.5f);
    ticked->Ticked.Unsubscribe(token);
    manager->DestroyToPool();

    // The still member was made second but is destroyed first, because the plain members go before
    // the ticked ones.
    EXPECT_EQ(diary, "a!~b~a");
    EXPECT_TRUE(manager->Entities.empty());
    EXPECT_TRUE(manager->TickEntities.empty());
}

TEST(EntityManager, RefusesWrongChangesOfMembership)
{
    std::string diary;
    EntityManager* home = EntityManager::Create();
    EntityManager* other = EntityManager::Create();
    Probe* probe = Probe::Create(home, 'a', diary);

    // The probe joined its manager when it was made, so adding it again is a duplicate.
    EXPECT_EQ(FailureOf([&] { home->AddEntity(probe); }), "Failed add enity Probe to manager EntityManager");
    EXPECT_EQ(FailureOf([&] { other->RemoveEntity(probe); }), "Failed remove enity Probe from manager EntityManager");
    // These calls go to the entity directly, past the manager, and show that the entity guards its
    // own side of the membership as well.
    EXPECT_EQ(FailureOf([&] { probe->OnAddedToManager(nullptr); }),
              "[OnAddedToManager] Fail! Entity Probe | New manager is NULL");
    EXPECT_EQ(FailureOf([&] { probe->OnAddedToManager(other); }),
              "[OnAddedToManager] Fail! Entity Probe | Current manager EntityManager is not NULL. New manager "
              "EntityManager");
    // The manager takes the entity in before the entity hears of it, so a refusal leaves it in both sets.
    EXPECT_EQ(FailureOf([&] { other->AddEntity(probe); }),
              "[OnAddedToManager] Fail! Entity Probe | Current manager EntityManager is not NULL. New manager "
              "EntityManager");
    // The probe is taken straight out of the set, because it still has home as its manager and
    // refuses to be removed by another, as the next check shows. The result of Remove also proves
    // that it had been taken in.
    EXPECT_TRUE(other->TickEntities.Remove(probe));
    EXPECT_EQ(
        FailureOf([&] { probe->OnRemovedFromManager(other); }),
        "[OnRemovedFromManager] Fail! Entity Probe | Current manager EntityManager not match with removed manager "
        "EntityManager");
    EXPECT_EQ(FailureOf([&] { probe->CreateFromPool([] {}); }),
              "[CreateFromPool] Fail! Entity Probe | Already created");

    // The transfer changes the set of members that the tick is walking through. The tick throws,
    // but the transfer itself has been carried out, so the probe now belongs to the other manager.
    const auto token = probe->Ticked.Subscribe([&](float) { probe->Transfer(other); });
    EXPECT_THROW(home->Tick(1), Utility::InvalidOperationException);
    probe->Ticked.Unsubscribe(token);
    EXPECT_EQ(probe->Manager, other);

    // A removal does not destroy the probe. It lives on without a manager, the state in which both
    // a transfer and a further removal are refused.
    other->RemoveEntity(probe);
    EXPECT_EQ(FailureOf([&] { probe->Transfer(home); }),
              "[Transfer] Fail! Entity Probe | Current manager is NULL. Transfer manager EntityManager");
    EXPECT_EQ(FailureOf([&] { probe->OnRemovedFromManager(home); }),
              "[OnRemovedFromManager] Fail! Entity Probe | Current manager is NULL. Remove manager EntityManager");
    // Back in a manager, the probe is destroyed along with it below.
    other->AddEntity(probe);

    home->DestroyToPool();
    other->DestroyToPool();
}

TEST(Entity, IsStillInItsManagerWhileDestroyedIsRaisedAndItsHandlesEmptyAfterwards)
{
    std::string diary;
    EntityManager* manager = EntityManager::Create();
    Probe* probe = Probe::Create(manager, 'a', diary);
    const Utility::Handle<Probe> handle = probe;
    // The handler runs during the destruction and notes whether the handle still finds the probe
    // and the probe still has its manager.
    const auto token = probe->BaseEntityEvent.Subscribe([&](BaseEntity&, const BaseEntity::BaseEntityEventArgs&) {
        diary += handle && probe->Manager == manager ? " member" : " gone";
    });

    probe->DestroyToPool();
    probe->BaseEntityEvent.Unsubscribe(token);

    // The probe's own OnDestroyed has written before the event is raised, so a handler sees an
    // entity that has already done its own clean-up.
    EXPECT_EQ(diary, "~a member");
    EXPECT_EQ(Probe::Create(manager, 'b', diary), probe);
    // The same object is alive again at the same address, but the handle was made for its former
    // life and stays empty. Comparing addresses would not tell the two lives apart.
    EXPECT_FALSE(handle);
    manager->DestroyToPool();
}

// The pool keeps what the view put on an entity: its link and its handlers stay until the view takes them away.
TEST(Entity, KeepsItsViewLinkAndHandlersIntoItsNextLife)
{
    std::string diary;
    EntityManager* manager = EntityManager::Create();
    Probe* probe = Probe::Create(manager, 'a', diary);
    probe->Wrapper = std::string("view");
    std::vector<int> heard;
    // Subscribed once, in the first life, and not again after the probe is taken from the pool.
    const auto token = probe->BaseEntityEvent.Subscribe([&](BaseEntity&, const BaseEntity::BaseEntityEventArgs& args) {
        heard.push_back(static_cast<int>(args.EventType));
    });
    probe->DestroyToPool();

    ASSERT_EQ(Probe::Create(manager, 'b', diary), probe);
    EXPECT_EQ(std::any_cast<std::string>(probe->Wrapper), "view");
    probe->DestroyToPool();
    probe->BaseEntityEvent.Unsubscribe(token);
    // 200 is the value of Destroyed. It is heard once for each life, and creating the probe anew
    // raises nothing here.
    EXPECT_THAT(heard, ElementsAre(200, 200));
    manager->DestroyToPool();
}

TEST(Entity, UndoesItsModifiersNewestFirstAndLogsOnlyAMissingOneOfAList)
{
    // The probe writes into it when the battle ends, so it must outlive the battle.
    std::string diary;
    ScriptedBattle battle;
    battle.Start();
    Markable* markable = Markable::Create(battle.operator->());
    const auto match = MatchModifier::Get();
    const auto near = NearMatchModifier::Get();

    Probe* plain = Probe::Create(battle->MainManager, 'p', diary);
    EXPECT_FALSE(plain->AddModifier(match, true));
    EXPECT_TRUE(plain->Modifiers.empty());
    // An entity that was never given a modifier has no list, and then a removal fails without a
    // log line. Only a modifier missing from an existing list is logged, as further down.
    EXPECT_FALSE(markable->RemoveModifier(match));
    EXPECT_THAT(battle.Logged, ElementsAre());

    // The second argument asks for an undo record; the third, when false, keeps the very object
    // given instead of a copy.
    markable->AddModifier(near, true, false);
    markable->AddModifier(match, true, false);
    markable->AddModifier(near->Clone(), false, false);
    // The filter goes by kind and not by object, so it takes both the original and its clone.
    EXPECT_EQ(markable->RemoveModifiers(NearMatchModifier::Is), 2);
    EXPECT_FALSE(markable->RemoveModifier(near));
    EXPECT_THAT(battle.Logged, ElementsAre("Markable: Modifier NearMatchModifier not found"));

    // Every change was made at path index 0. The copy came without a record, but its removal was recorded.
    markable->Diary.clear();
    // Undo takes back the changes made at the given path index or later. All of these were made at
    // 0, so 1 leaves them alone.
    markable->Undo(1);
    EXPECT_EQ(markable->Diary, "");
    markable->Undo(0);
    // Four changes were recorded: near added, match added, and two removals. Undone newest first,
    // both removed ones return, then match goes, then near.
    EXPECT_EQ(markable->Diary, "+NearMatchModifier +NearMatchModifier -MatchModifier -NearMatchModifier ");
    // The clone is what remains: its removal was undone, but its arrival left no record that could
    // be undone.
    EXPECT_THAT(markable->Modifiers, ElementsAre(testing::Ne(near)));
    EXPECT_FALSE(markable->HasUndo());

    markable->Diary.clear();
    // With one modifier in the list 0 is the only valid index. One below and one above are turned
    // down without an exception.
    for (const int index : {-1, 1})
        EXPECT_FALSE(markable->RemoveModifier(index)) << index;
    EXPECT_TRUE(markable->RemoveModifier(0));
    EXPECT_EQ(markable->Diary, "-NearMatchModifier ");

    using enum BaseEntity::BaseEventType;
    // The first entry names the pair type and the braces after it are read as the same. The
    // numbers are fixed because handlers may receive them as plain values.
    for (const auto& [type, value] : {std::pair{Started, 50},
                                      {Loaded, 75},
                                      {ModifierAdded, 100},
                                      {ModifierRemoved, 101},
                                      {Stopped, 175},
                                      {Destroyed, 200}})
        EXPECT_EQ(static_cast<int>(type), value) << Utility::EnumName(type);
    EXPECT_EQ((Entity::PathOp{3, match, true}.ToString()), "3 Added MatchModifier");
    EXPECT_EQ((Entity::PathOp{4, near, false}.ToString()), "4 Removed NearMatchModifier");

    // Unless told otherwise, an entity keeps a copy of what it is given.
    EXPECT_TRUE(markable->AddModifier(match, false));
    EXPECT_NE(markable->Modifiers.back(), match);

    // Its list went back with it, so in its next life it has none until it is given a modifier again.
    markable->DestroyToPool();
    // The line about the missing modifier is still in the log and would spoil the check for
    // silence below.
    battle.Logged.clear();
    ASSERT_EQ(Markable::Create(battle.operator->()), markable);
    EXPECT_TRUE(markable->Modifiers.empty());
    EXPECT_FALSE(markable->RemoveModifier(match));
    EXPECT_THAT(battle.Logged, ElementsAre());

    // Two neighbours that both match are both removed: the walk does not step over the one that moved up.
    markable->AddModifier(match, false, false);
    markable->AddModifier(near, false, false);
    markable->AddModifier(near->Clone(), false, false);
    EXPECT_EQ(markable->RemoveModifiers(NearMatchModifier::Is), 2);
    EXPECT_THAT(markable->Modifiers, ElementsAre(match));
}

TEST(EventBus, ChangesDuringAPublicationCountFromTheNext)
{
    EventBus* bus = EventBus::Create();
    std::vector<std::string> heard;
    // Declared before the first handler, which refers to it, and filled in only when the second
    // subscription is made. It has to be set before the first publication.
    Utility::EventToken leaver = 0;
    // The handler runs ahead of the leaver and changes the list while it is being called. Being a
    // single subscription it does so once; otherwise each publication would add another joiner.
    bus->SingleSub<Ping>([&](IEventSender*, int) {
        bus->UnSubscribe<Ping>(leaver);
        bus->Subscribe<Ping>([&](IEventSender*, int ping) { heard.push_back("joiner " + std::to_string(ping)); });
    });
    leaver = bus->Subscribe<Ping>([&](IEventSender*, int ping) { heard.push_back("leaver " + std::to_string(ping)); });

    bus->Publish<Ping>(nullptr, 1);
    bus->Publish<Ping>(nullptr, 2);

    // The leaver still hears 1 although it was removed before its turn, and the joiner has to wait
    // for 2.
    EXPECT_THAT(heard, ElementsAre("leaver 1", "joiner 2"));
    bus->DestroyToPool();
}

TEST(EventBus, OfTwoEqualSubscriptionsTheEarlierOneIsRemoved)
{
    struct Listener
    {
        std::string Heard;
        void Hear(IEventSender*, int) { Heard += "twice"; }
    } listener;
    EventBus* bus = EventBus::Create();
    bus->Subscribe<Ping>(&listener, &Listener::Hear);
    bus->Subscribe<Ping>([&](IEventSender*, int) { listener.Heard += "between "; });
    bus->Subscribe<Ping>(&listener, &Listener::Hear);

    // Equality means the same object and the same method. From method, lambda, method the first
    // goes, which leaves "between twice"; dropping the last would give "twicebetween ".
    bus->UnSubscribe<Ping>(&listener, &Listener::Hear);
    bus->Publish<Ping>(nullptr, 1);

    EXPECT_EQ(listener.Heard, "between twice");
    bus->DestroyToPool();
}

TEST(EventBus, SubscribesThroughOneMethodThatIgnoresAnUnknownAction)
{
    struct Listener
    {
        int Heard = 0;
        void Hear(IEventSender*, int) { ++Heard; }
    } listener;
    EventBus* bus = EventBus::Create();
    // 2 is neither Subscribe nor UnSubscribe. It is tried once without a subscription and once
    // with one, to show that it neither adds nor removes.
    bus->Sub<Ping>(Utility::SubAction(2), &listener, &Listener::Hear);
    bus->Publish<Ping>(nullptr, 1);
    EXPECT_EQ(listener.Heard, 0);
    bus->Sub<Ping>(Utility::SubAction::Subscribe, &listener, &Listener::Hear);
    bus->Sub<Ping>(Utility::SubAction(2), &listener, &Listener::Hear);
    bus->Publish<Ping>(nullptr, 1);
    EXPECT_EQ(listener.Heard, 1);
    bus->Sub<Ping>(Utility::SubAction::UnSubscribe, &listener, &Listener::Hear);
    bus->Publish<Ping>(nullptr, 1);
    EXPECT_EQ(listener.Heard, 1);

    // Without an action a single subscription only ends itself.
    bus->SingleSub<Ping>(nullptr);
    EXPECT_NO_THROW(bus->Publish<Ping>(nullptr, 1));
    bus->DestroyToPool();
}

TEST(EventBus, ASingleSubscriptionRunsOnceEvenWhenTheEventIsPublishedAgainMeanwhile)
{
    EventBus* bus = EventBus::Create();
    std::vector<int> heard;
    // This handler comes first and publishes 2 before the single subscription has had its turn
    // with 1. The test on ping keeps it from publishing without end.
    bus->Subscribe<Ping>([&](IEventSender*, int ping) {
        if (ping == 1)
            bus->Publish<Ping>(nullptr, 2);
    });
    bus->SingleSub<Ping>([&](IEventSender*, int ping) { heard.push_back(ping); });

    bus->Publish<Ping>(nullptr, 1);
    // The inner publication used the subscription up. When the outer one goes on with 1, the
    // handler is still in line but must not run again.
    EXPECT_THAT(heard, ElementsAre(2));

    // It has let go before its own handler runs, so what that handler publishes passes it by.
    heard.clear();
    bus->SingleSub<Ping>([&](IEventSender*, int ping) {
        heard.push_back(ping);
        if (ping == 3)
            bus->Publish<Ping>(nullptr, 4);
    });
    bus->Publish<Ping>(nullptr, 3);
    EXPECT_THAT(heard, ElementsAre(3));
    bus->DestroyToPool();
}

// A handler's failure is the publisher's: the handlers after it are not called, and the event stays usable.
TEST(EventBus, AHandlerThatThrowsStopsThePublicationThere)
{
    struct Listener
    {
        void Hear(IEventSender*, int) {}
    } stranger;
    EventBus* bus = EventBus::Create();
    // Removing a handler that was never subscribed is no error.
    EXPECT_NO_THROW(bus->UnSubscribe<Ping>(&stranger, &Listener::Hear));
    std::vector<int> heard;
    bus->Subscribe<Ping>([&](IEventSender*, int ping) {
        if (ping == 1)
            throw GameEngineException("broken handler");
    });
    bus->Subscribe<Ping>([&](IEventSender*, int ping) { heard.push_back(ping); });

    // The exception reaches the publisher, and the second handler has not heard 1 by then.
    EXPECT_THROW(bus->Publish<Ping>(nullptr, 1), GameEngineException);
    bus->Publish<Ping>(nullptr, 2);

    EXPECT_THAT(heard, ElementsAre(2));
    bus->DestroyToPool();
}

TEST(EventBus, CanWarnOfAPublicationThatNobodyHears)
{
    std::vector<std::string> logged;
    // The list of loggers is shared by the whole program, and this one writes into a local vector,
    // so it must be taken off again before the test ends.
    Utility::Log::LOGGERS.push_back(std::make_shared<Utility::LineCollector>(logged));
    EventBus* bus = EventBus::Create();
    // The switch belongs to the class and not to this bus, so it is turned off again below; left
    // on, it would add warnings to the logs of other tests.
    EventBus::LogNoListeners = true;
    bus->Publish<GameResultEvent>(nullptr, {GameResultType::Win});
    bus->Subscribe<GameResultEvent>([](IEventSender*, const GameResultEventArgs&) {});
    // With a listener there is no warning, so GameResultEvent appears once in the log although it
    // was published twice.
    bus->Publish<GameResultEvent>(nullptr, {GameResultType::Win});
    bus->Publish<MatchPath::MatchEvent>(nullptr, {MatchPath::MatchEventType::AfterStart, {}});
    // Straight on the bus's instance of the event, too.
    bus->GetBusEvent<MatchingChainEvent>().Publish(nullptr, {});
    EventBus::LogNoListeners = false;
    bus->DestroyToPool();
    Utility::Log::LOGGERS.pop_back();

    // The text names the event and its arguments. MatchEvent shows the contents of its arguments,
    // while the other two show only the name of their type.
    EXPECT_THAT(logged, ElementsAre("Event GameResultEvent fired with message GameResultEventArgs, but no listeners",
                                    "Event MatchEvent fired with message T=AfterStart, but no listeners",
                                    "Event MatchingChainEvent fired with message MatchingChainEventArgs, but no "
                                    "listeners"));
}
}

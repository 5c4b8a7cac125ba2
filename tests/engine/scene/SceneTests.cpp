/*
 * Drives the scene engine with short YAML texts and checks the order of events, the lifetimes and
 * the error messages that result. Load stores a text as the document top beside the shared
 * template pair, and Run steps frames of 0.1 seconds, in which postponed work such as first
 * frames, destruction and reloads gets done. Components, assets and the error logger report into
 * one shared list, calls, which many tests compare. Types, loggers, documents and the scene are
 * global, so the fixture sets them up before a test and unloads or restores afterwards.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Wait.h"
#include "engine/scene/Component.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "utility/json/SerializationException.h"
#include "utility/Log.h"

#include <gmock/gmock.h>

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace
{
// Entries stand in the order of the events, so ElementsAre checks both what happened and when.
std::vector<std::string> calls;

// Refers to its own type, so documents can link notes in circles or nest them without end.
struct Note : Asset
{
    DESCRIBED(Note);
    int Number = 0;
    AssetRef<Note> Next;

    void Activate() override { calls.push_back(Name()); }
};

struct Tune : Asset
{
    DESCRIBED(Tune);
};

// Makes a component's life visible in calls. Hides and Busy choose what Wake does besides
// reporting: switch the owner off, or start work that the tests later cut short. Order serves
// twice, as the wake order and as the counter that Count raises.
struct Probe : Component
{
    DESCRIBED(Probe);
    Ref<Probe> Other;
    int Order = 0;
    bool Hides = false;
    bool Busy = false;
    WiredEvent<int> Poked;

    void Say(const std::string& what) { calls.push_back(Owner().Name + " " + what); }
    void Hear(int number) { Say(std::to_string(number)); }
    int WakeOrder() const override { return Order; }
    void FirstFrame() override { Say("first"); }
    void Teardown() override { Say("teardown"); }
    void Wake() override
    {
        Say("wake");
        if (Hides)
            Owner().SetActive(false);
        if (Busy)
        {
            // None of the three results is stored, so it falls to the engine to end them when the
            // component or the scene goes.
            Linger();
            Count();
            Sequence(*this).Append(Tweens::Scale(Owner(), 2, 1)).SetLoops(Tween::Forever);
        }
    }

    // The move lasts 100 seconds, while the longest test runs 400 frames, 40 seconds. An entry
    // with lingered therefore means that the tween was ended early and its awaiter went on.
    Task<> Linger()
    {
        co_await Tweens::MoveBy(Owner(), {1, 0, 0}, 100);
        Say("lingered");
    }

    Routine Count()
    {
        for (;; ++Order)
            co_await NextFrame();
    }
};

// Leaves an object of its own behind when it goes.
struct Spawner : Component
{
    void Teardown() override { SceneObject::Create("Spawned").Add<Probe>(); }
};

DESCRIBE(Note)
{
    BASE(Asset);
    FIELDS(Number, Next);
}

DESCRIBE(Tune)
{
    BASE(Asset);
}

DESCRIBE(Probe)
{
    BASE(Component);
    // Content writes these names: fields as keys under Probe, and Hear as the action in Poked:
    // Twin.Hear.
    FIELDS(Other, Order, Hides, Busy, Poked);
    ACTIONS(Hear);
}

struct ErrorLog : Utility::ILogger
{
    void T(std::string_view, const void*) override {}
    void W(std::string_view, const void*) override {}
    void E(std::string_view message, const void*) override { calls.push_back("error: " + std::string(message)); }
};

class SceneTest : public testing::Test
{
protected:
    SceneTest()
    {
        // The registered types outlive a test, while the fixture is built anew for each. Probe can
        // stand for all three, as they are added together.
        if (!Types().Find("Probe"))
            Types().Add<Note, Tune, Probe>();
        _loggers = std::exchange(Utility::Log::LOGGERS, {std::make_shared<ErrorLog>()});
        calls.clear();
    }

    // The log goes back to the loggers it had, once the scene's last errors are in.
    ~SceneTest() override
    {
        Scene::Unload(true);
        Assets::Clear();
        Utility::Log::LOGGERS = std::move(_loggers);
    }

    // Stored as top, the text gives a root object of that name and errors that speak of top.yaml.
    // In pair, the outer Probe refers to Twin and has its event wired there, while Twin's own
    // Probe leaves Other unset.
    static SceneObject& Load(std::string_view yaml)
    {
        Assets::Clear();
        Assets::SetDocument("pair", "{Probe: {Other: Twin, Poked: Twin.Hear}, children: {Twin: {Probe: }}}");
        Assets::SetDocument("top", yaml);
        return Scene::Load("top");
    }

    static void Run(int frames)
    {
        while (frames-- > 0)
            Frame::Run(0.1f);
    }

private:
    std::vector<std::shared_ptr<Utility::ILogger>> _loggers;
};

TEST_F(SceneTest, WakesByOrderThenHierarchyAndPutsFirstFramesOff)
{
    // Early has Order -1 and wakes before the other two, which have 0 and go parent before child.
    // Panel switches itself off in Wake: Inner still wakes, but both first frames are held back.
    SceneObject& top =
        Load("children: {Panel: {Probe: {Hides: true}, children: {Inner: {Probe: }}}, Early: {Probe: {Order: -1}}}");
    Run(2);
    EXPECT_THAT(calls, ElementsAre("Early wake", "Panel wake", "Inner wake", "Early first"));

    calls.clear();
    const Ref<SceneObject> panel = top.Find("Panel");
    panel->SetActive(true);
    // Destroy leaves the removal to the next frame, so the reference still holds here and the
    // first frames that were due come before the teardowns.
    panel->Destroy();
    EXPECT_TRUE(panel);
    Run(1);
    EXPECT_THAT(calls, ElementsAre("Panel first", "Inner first", "Panel teardown", "Inner teardown"));
    EXPECT_THROW(panel->SetActive(false), Utility::NullReferenceException);
}

TEST_F(SceneTest, WhatJoinsAnObjectOnItsWayOutGoesWithIt)
{
    SceneObject& top = Load("children: {Panel: {Probe: }, Item: {Probe: }}");
    SceneObject& panel = *top.Find("Panel");
    const Ref<SceneObject> item = top.Find("Item");
    panel.Destroy();
    // Four ways to join a parent already marked for removal. The loaded and the added Probe give
    // two Panel teardowns; the item and its copy, which keeps the name, give two Item teardowns.
    const Ref<SceneObject> late = SceneObject::Create("Late", &panel);
    const Ref<SceneObject> copy = Instantiate(*item, &panel);
    item->SetParent(&panel);
    panel.Add<Probe>();
    Run(1);
    EXPECT_EQ(top.ChildCount(), 0);
    EXPECT_FALSE(late || copy || item);
    EXPECT_EQ(std::ranges::count(calls, "Panel teardown"), 2);
    EXPECT_EQ(std::ranges::count(calls, "Item teardown"), 2);
}

TEST_F(SceneTest, ReferencesStayWithinTheirTemplateAndFollowIntoCopies)
{
    // Both instances of pair have a Twin, and each finds its own. The override is written in top,
    // so its A means top/A.
    SceneObject& top = Load("children: {A: {from: pair}, B: {from: pair, override: {Twin: {Probe: {Other: A}}}}}");
    Probe& b = *top.Find("B")->Get<Probe>();
    EXPECT_EQ(b.Other->Owner().Path(), "top/B/Twin");

    Probe& copy = Instantiate(b, &top);
    copy.Other->Owner().Name = "Copied";
    EXPECT_NE(copy.Other, b.Other);
    EXPECT_EQ(copy.Other->Other->Owner().Path(), "top/A");
    // Clear leaves the target wired in content: the call still arrives, and at the copied twin
    // rather than at B's.
    copy.Poked.Clear();
    copy.Poked(7);
    EXPECT_EQ(calls.back(), "Copied 7");
}

TEST_F(SceneTest, ReparentingKeepsWorldPlacementAndZeroScaleIsHarmless)
{
    SceneObject& top = Load(
        "children: {Turned: {position: [1, 2], rotation: 90, scale: 2}, Flat: {scale: 0}, Item: {position: [5, 2]}}");
    SceneObject& item = *top.Find("Item");
    item.SetParent(top.Find("Turned"));
    // The item lies (4, 0) from Turned. Turning that back by 90 degrees gives (0, -4), and
    // dividing by the scale of 2 gives (0, -2). Its angle becomes -90, read as 270.
    EXPECT_LT(glm::distance(item.LocalPosition(), Vector3(0, -2, 0)), 1e-5f);
    EXPECT_LT(glm::distance(item.Position(), Vector3(5, 2, 0)), 1e-5f);
    EXPECT_NEAR(item.LocalEulerAngles().z, 270, 1e-3);

    item.SetParent(top.Find("Flat"));
    // A scale of 0 has no inverse, so the old placement cannot be kept: the item collapses onto
    // Flat at the origin.
    EXPECT_EQ(item.Position(), Vector3(0));
    EXPECT_THROW(top.SetParent(&item), Utility::InvalidOperationException);
}

TEST_F(SceneTest, AssetsLinkInCirclesAndActivateTheRootLast)
{
    Assets::SetDocument(
        "notes",
        "type: Note\nassets:\n  a: {Number: 1, Next: notes/b}\n  b: {extends: notes/a, Next: {Next: notes/a}}\n  c:");
    // Here a leads to b, b to an inline note, and that back to a. The inline note is named after
    // its owner and field, b.Next, and b takes Number 1 from a, which it extends.
    const Note& a = Assets::Load<Note>("notes/a");
    EXPECT_EQ(a.Next->Number, 1);
    EXPECT_EQ(a.Next->Next->Next, &a);
    EXPECT_THAT(calls, ElementsAre("b.Next", "b", "a"));
    EXPECT_THAT([] { *Assets::Load<Note>("notes/c").Next; },
                ThrowsMessage<Utility::NullReferenceException>(HasSubstr("notes.yaml:5: notes/c: Next")));
}

TEST_F(SceneTest, AWronglyWrittenAssetNamesFileAndLine)
{
    Assets::SetDocument("tune", "type: Tune");
    Assets::SetDocument("notes", R"(type: Note
assets:
  typo: {type: Nte}
  component: {type: Probe}
  lost: {extends: notes/gone}
  circle: {extends: notes/round}
  round: {extends: notes/circle}
  tuned: {Next: tune}
  inline: {Next: [1]}
  nested: {Next: {extends: notes/nested}})");
    // While circle and round extend each other directly, nested extends itself inside its own
    // Next, so each copy would hold another until the limit of 100 stops it.
    const std::pair<std::string, std::string> cases[] = {
        {"notes/typo", "notes.yaml:3: unknown asset type Nte"},
        {"notes/component", "notes.yaml:4: Probe is no asset: no BASE in its DESCRIBE leads to Asset"},
        {"notes/lost", "notes.yaml:5: there is no asset notes/gone"},
        {"notes/circle", "the asset extends itself"},
        {"notes/tuned", "notes.yaml:8: Next: expected Note, but tune is Tune"},
        {"notes/inline", "notes.yaml:9: Next: expected an asset or its path"},
        {"notes/nested", "notes.yaml:10: Next: more than 100 assets lie within each other here: one contains itself"},
    };
    // A second try meets the same fault, not a half-read asset that the first left behind.
    for (int attempt = 0; attempt < 2; ++attempt)
        for (const auto& [path, message] : cases)
            EXPECT_THAT([&] { Assets::Load<Note>(path); },
                        ThrowsMessage<Utility::SerializationException>(HasSubstr(message)));
}

TEST_F(SceneTest, WrongContentNamesFileAndLine)
{
    const std::pair<std::string, std::string> cases[] = {
        {"active: true\nPrube: {}", "top.yaml:2: top: unknown component or key Prube"},
        {"Note: {}", "top.yaml:1: top: Note is no component: no BASE in its DESCRIBE leads to Component"},
        {"Probe:\n  Ordre: 1", "top.yaml:2: Probe has no field Ordre"},
        {"Probe:\n  Order: many", "top.yaml:2: Order: expected a whole number"},
        {"Probe:\n  Other: Nobody", "top.yaml:2: Other: there is no object Nobody"},
        {"Probe: {Poked: Shout}", "has no action Shout"},
        {"from: top", "contains itself"},
        {"from: ../../etc/passwd", "there is no template"},
        {"a: [1,\nb: }", "top.yaml:2"},
        {"a: 1\na: 2", "top.yaml:2: the key a stands twice"},
        {"? [a]\n: 1", "top.yaml:1: a key must be a plain text"},
        {"a: *nowhere", "top.yaml:1: unknown alias"},
        {"a: 1\n---\nb: 2", "top.yaml:2: a file holds one document"},
        {"a: " + std::string(120, '[') + std::string(120, ']'), "top.yaml:1: nested too deeply"},
        {"Probe: {Other: [Twin]}", "Other: expected the name of an object"},
        {"Probe: {Other: Kid}\nchildren: {Kid: {}}", "top.yaml:1: Other: top/Kid has no Probe"},
        {"children: [Kid]", "top.yaml:1: top: expected names with their contents, found a list"},
    };
    for (const auto& [yaml, message] : cases)
        EXPECT_THAT([&] { Load(yaml); }, ThrowsMessage<Utility::SerializationException>(HasSubstr(message)));
    EXPECT_EQ(Scene::Root().ChildCount(), 0);
}

TEST_F(SceneTest, ContentThatWouldGrowWithoutEndIsRefusedAtOnce)
{
    // Each line ten aliases of the one before.
    std::string aliases = "a0: &a0 [x, x, x, x, x, x, x, x, x, x]";
    for (int i = 1; i < 9; ++i)
    {
        const std::string before = "*a" + std::to_string(i - 1);
        aliases += "\na" + std::to_string(i) + ": &a" + std::to_string(i) + " [" + before;
        for (int copy = 1; copy < 10; ++copy)
            aliases += ", " + before;
        aliases += "]";
    }
    // Templates that each start from the next twice over.
    std::string templates = "children: {Top: {from: top/t0}}\nassets:";
    // Thirty doublings from t0 would ask for about a billion copies of t30.
    for (int i = 0; i < 30; ++i)
        templates += "\n  t" + std::to_string(i) + ": {children: {A: {from: top/t" + std::to_string(i + 1) +
                     "}, B: {from: top/t" + std::to_string(i + 1) + "}}}";
    templates += "\n  t30: {}";
    // A path through a long line of namesakes, which the search once tried in every way that they allow.
    std::string namesakes = "{}";
    // Forty rounds add some eighty nested maps. Many more would be refused for their depth, before
    // the search for Z begins.
    for (int i = 0; i < 40; ++i)
        namesakes = "{children: {A: " + namesakes + "}}";
    namesakes = "children: {A: " + namesakes + "}\noverride: {A/A/A/A/A/A/A/A/A/A/A/A/Z: {}}";

    const std::pair<std::string, std::string> cases[] = {
        {aliases, "top.yaml:6: the file holds more than 200000 values"},
        {"a: &a " + std::string(90, '[') + std::string(90, ']') + "\nb: [[[[[[[[[[[*a]]]]]]]]]]]",
         "top.yaml:2: nested too deeply"},
        {templates, "more than 100000 objects and templates make up this one"},
        {namesakes, "top.yaml:2: top: there is no object A/A/A/A/A/A/A/A/A/A/A/A/Z to override"},
    };
    for (const auto& [yaml, message] : cases)
        EXPECT_THAT([&] { Load(yaml); }, ThrowsMessage<Utility::SerializationException>(HasSubstr(message)));
}

TEST_F(SceneTest, AnUnsetReferenceNamesTheFileAndFieldThatLeftItOutAlsoInCopies)
{
    SceneObject& top = Load("Probe: {Order: 1}\nchildren: {A: {from: pair, override: {Twin: {Probe: {Order: 2}}}}}");
    Probe& own = *top.Get<Probe>();
    // The copy hangs directly under top, yet its message names top/A/Twin, the place in the
    // content that left the field out.
    Probe& copy = Instantiate(*top.Find("A/Twin")->Get<Probe>(), &top);
    Probe& destroyed = *top.Find("A")->Get<Probe>();
    top.Find("A/Twin")->Destroy();
    // The frame carries out the Destroy; before it, the reference would still lead to Twin.
    Run(1);
    Probe unread;

    const std::pair<Probe*, std::string> cases[] = {
        {&own, "top.yaml:1: top.Probe: Other is not set"},
        // The template leaves it out, and its user's override does too: the override is read last.
        {&copy, "top.yaml:2: top/A/Twin.Probe: Other is not set"},
        {&destroyed, "A destroyed scene object is not set"},
        {&unread, "A scene reference is not set"},
    };
    for (const auto& [probe, message] : cases)
        EXPECT_THAT([&] { *probe->Other; }, ThrowsMessage<Utility::NullReferenceException>(message));
}

// The token is taken by value, so the coroutine keeps its own copy across the wait. When
// cancelled, the wait throws, and Result passes the exception on.
Task<int> Later(float seconds, CancellationToken token)
{
    co_await Delay(seconds, token);
    co_return 5;
}

TEST_F(SceneTest, DelaysFollowGameTimeAndCancellation)
{
    CancellationSource source;
    const Task<int> finishes = Later(0.001f, {});
    // The linked source is a temporary, gone after this statement, and cancelling its parent must
    // still reach the token.
    const Task<int> cancelled = Later(9, CancellationSource{source.Token()}.Token());
    const Task<> real = RealDelay(0.2f);
    // With game time stopped, two frames still bring 0.2 seconds of real time: enough for
    // RealDelay, but nothing for even the shortest Delay.
    Time::SetScale(0);
    Run(2);
    EXPECT_TRUE(real.IsDone());
    EXPECT_FALSE(finishes.IsDone());

    Time::SetScale(1);
    source.Cancel();
    Run(1);
    EXPECT_EQ(finishes.Result(), 5);
    EXPECT_THROW(cancelled.Result(), OperationCanceledException);
}

TEST_F(SceneTest, ADroppedTaskRunsOnAndItsFailureIsLogged)
{
    // The returned task is dropped at the end of the statement, so nobody can ask for its result
    // and the log is where the exception shows. The lambda captures nothing, so the coroutine does
    // not depend on the closure, which is gone by then too.
    []() -> Task<> {
        co_await WhenAll(NextFrame(), Delay(0.2f));
        throw Utility::Exception("nobody listens");
    }();
    Run(3);
    EXPECT_THAT(calls, ElementsAre("error: nobody listens"));
}

TEST_F(SceneTest, DestroyingAComponentEndsItsRoutineAndReleasesItsTweensAwaiter)
{
    Probe& probe = *Load("Probe: {Busy: true}").Get<Probe>();
    // Two routines now raise the same Order: two frames add 4, and one more frame after the stop
    // adds 1, which makes 5.
    Routine second = probe.Count();
    Run(2);
    second.Stop();
    Run(1);
    EXPECT_EQ(probe.Order, 5);

    probe.Owner().Destroy();
    Run(2);
    // Destroying the owner ends the move, and Linger, which awaits it, resumes and reports last.
    EXPECT_EQ(calls.back(), "top lingered");
    EXPECT_EQ(Scheduler::Count() + Tween::Count(), 0u);
}

TEST_F(SceneTest, ReloadingEndsWhatIsInFlight)
{
    Load("Probe: {Busy: true}");
    SceneObject::Create("Survivor").SurvivesReload = true;
    for (int round = 0; round < 200; ++round)
    {
        Time::SetScale(0.5f);
        Scene::Reload();
        Run(2);
    }
    // After 200 reloads the counts are those of a single busy Probe; its two tweens are the move
    // and the endless sequence. Unlike Destroy, a reload drops the waiting Linger without resuming
    // it.
    EXPECT_EQ(Scheduler::Count(), 2u);
    EXPECT_EQ(Tween::Count(), 2u);
    EXPECT_EQ(Scene::Root().ChildCount(), 2);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_THAT(calls, testing::Not(testing::Contains("top lingered")));
}

TEST_F(SceneTest, UnloadingTakesWhatTeardownsMakeMeanwhile)
{
    // The object made during the teardown is taken by the same Unload. No frame runs in between,
    // so it has no first frame.
    SceneObject::Create("Leaving").Add<Spawner>();
    Scene::Unload(true);
    EXPECT_EQ(Scene::Root().ChildCount(), 0);
    EXPECT_THAT(calls, ElementsAre("Spawned wake", "Spawned teardown"));
}

// A run that ends before the reload it asked for has been made takes the request with it: the next run's scene is not
// reloaded under whatever it has begun.
TEST_F(SceneTest, AReloadAskedForByARunThatEndsIsNotMadeInTheNext)
{
    Load("children: {Panel: {Probe: }}");
    Scene::Reload();
    Scene::Unload(true);
    Load("children: {Next: {Probe: }}");
    calls.clear();
    Run(2);
    EXPECT_THAT(calls, testing::Not(testing::Contains("Next teardown")));
}

TEST_F(SceneTest, AReloadedSceneHasItsFirstFrameBeforeItIsDrawn)
{
    Load("children: {Panel: {Probe: }}");
    Run(1);
    const auto drawn = Frame::On(Phase::Draw).Subscribe([] { calls.push_back("drawn"); });
    calls.clear();
    Scene::Reload();
    Run(1);
    // Taken off before the check, so that later tests do not find drawn in their calls.
    Frame::On(Phase::Draw).Unsubscribe(drawn);
    EXPECT_THAT(calls, ElementsAre("Panel teardown", "Panel wake", "Panel first", "drawn"));
}
}

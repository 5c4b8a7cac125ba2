/*
 * These tests cover the toolkit's small helpers and its stored settings. The helper tests check
 * one-shot event callbacks, colour and vector conversion, and the stopping of routines. The
 * settings tests pass values through one call that reads or writes according to its action, with
 * the variable given by reference serving as both source and target. They share a store that lasts
 * as long as the process, so a test must not count on a key being absent unless it removes it or
 * never writes it.
 */
#include "engine/assets/Asset.h"
#include "engine/async/Wait.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "scene-toolkit/Extensions.h"
#include "scene-toolkit/StoredSettings.h"
#include "utility/json/Fields.h"

#include <gmock/gmock.h>

namespace Utility::SceneKit
{
namespace
{
using testing::ElementsAre;

// A small asset with two described fields, so that a stored text can give one, both, or a bad
// value for the second.
struct Tuning : Engine::Asset
{
    DESCRIBED(Tuning);
    int Speed = 1;
    std::string Label = "slow";
};

DESCRIBE(Tuning)
{
    BASE(Engine::Asset);
    FIELDS(Speed, Label);
}

TEST(Extensions, OnceRunsAnActionOnTheNextRaiseAlone)
{
    Event<int> raised;
    std::vector<int> once, always;
    raised.Subscribe([&](int value) { always.push_back(value); });
    AddSingleExecutionCallback(raised, [&](int value) { once.push_back(value); });
    raised.Invoke(1);
    raised.Invoke(2);
    EXPECT_THAT(once, ElementsAre(1));
    EXPECT_THAT(always, ElementsAre(1, 2));

    // Raised again by an earlier listener, the event runs the action on the inner raise and not on the outer.
    Event<int> echoed;
    // The order of subscription matters: this listener comes first, so Invoke(1) raises 2 before
    // the action has seen 1. The action runs with 2 and is spent, so neither the rest of the outer
    // raise nor the later 3 reaches it. The check for 1 keeps the listener from raising without
    // end.
    echoed.Subscribe([&](int value) {
        if (value == 1)
            echoed.Invoke(2);
    });
    once.clear();
    AddSingleExecutionCallback(echoed, [&](int value) { once.push_back(value); });
    echoed.Invoke(1);
    echoed.Invoke(3);
    EXPECT_THAT(once, ElementsAre(2));

    // The digits run red, green, blue, alpha, two for each even when the value is 0.
    EXPECT_EQ(ToHex({255, 128, 0, 255}), "FF8000FF");
    EXPECT_EQ(ToHex({0, 0, 0, 0}), "00000000");
    // The angle is in degrees and turns from x towards y. The comparison allows a small error
    // because the cosine of 90 degrees doesn't come out as exactly 0 in floating point.
    const Engine::Vector2 turned = Rotate({1, 0}, 90);
    EXPECT_NEAR(turned.x, 0, 1e-6f);
    EXPECT_NEAR(turned.y, 1, 1e-6f);
}

struct Walker : Engine::Object
{
    // Never ends by itself, so only stopping it can make IsRunning false. Steps counts how often
    // it was resumed, including the first run up to the wait.
    Engine::Routine Walk()
    {
        for (;;)
        {
            ++Steps;
            co_await Engine::NextFrame();
        }
    }

    int Steps = 0;
};

TEST(Extensions, StoppingARoutineEndsItAndForgetsItAndStoppingNoneDoesNothing)
{
    const auto walker = std::make_shared<Walker>();
    Engine::Routine routine = walker->Walk();
    // Copies refer to the same running routine, so this one can tell whether it really ended or
    // whether the other handle was merely cleared.
    const Engine::Routine same = routine;
    ASSERT_TRUE(same.IsRunning());
    StopRoutineChecked(routine);
    EXPECT_FALSE(same.IsRunning());
    EXPECT_FALSE(routine.IsRunning());
    StopRoutineChecked(routine);
    Engine::Frame::Run(0.1f);
    // The single step was taken when Walk was called. A routine still alive would make it 2 in
    // this frame.
    EXPECT_EQ(walker->Steps, 1);
    Engine::Scene::Unload(true);
}

TEST(StoredSettings, AValueStaysAsItIsWhenNothingReadableIsStored)
{
    using namespace StoredSettingsExtensions;
    // The store lives as long as the process, and a run of this test before leaves damaged text behind.
    Engine::SettingsStore::Instance().Remove("Numbers");
    std::vector<int> value{1}, stored{2, 3};
    StoredSettingObject("Numbers", StoredSettingAction::Get, value);
    EXPECT_THAT(value, ElementsAre(1));

    StoredSettingObject("Numbers", StoredSettingAction::Set, stored);
    std::string text;
    // Reading the same key as plain text shows the form in which objects are stored, which is
    // JSON.
    StoredSetting("Numbers", StoredSettingAction::Get, text);
    EXPECT_EQ(text, "[2,3]");
    StoredSettingObject("Numbers", StoredSettingAction::Get, value);
    EXPECT_EQ(value, stored);

    // An empty text is nothing stored.
    std::string nothing;
    StoredSetting("Numbers", StoredSettingAction::Set, nothing);
    StoredSettingObject("Numbers", StoredSettingAction::Get, value);
    EXPECT_EQ(value, stored);

    std::string damaged = "[4,";
    StoredSetting("Numbers", StoredSettingAction::Set, damaged);
    // Unlike a missing or empty text, a damaged one throws, and the caller's value must survive
    // that too.
    EXPECT_THROW(StoredSettingObject("Numbers", StoredSettingAction::Get, value), std::exception);
    EXPECT_EQ(value, stored);
}

TEST(StoredSettings, AFractionComesBackAsItWasStored)
{
    using namespace StoredSettingsExtensions;
    float volume = 0.35f;
    // Nothing needs removing first: an earlier run in the same process leaves the same 0.35
    // behind.
    StoredSetting("Volume", StoredSettingAction::Get, volume);
    EXPECT_EQ(volume, 0.35f);
    StoredSetting("Volume", StoredSettingAction::Set, volume);
    // Starts at a different value, so that 0.35 can only have come from the store.
    float read = 1;
    StoredSetting("Volume", StoredSettingAction::Get, read);
    EXPECT_EQ(read, 0.35f);
}

TEST(StoredSettings, AFlagIsStoredAsANumberAndReadAsAnyOtherThanZero)
{
    using namespace StoredSettingsExtensions;
    // Both starting values are tried, because a missing key must leave the flag alone and not
    // reset it to false.
    bool on = false, off = true;
    StoredSetting("Missing", StoredSettingAction::Get, on);
    StoredSetting("Missing", StoredSettingAction::Get, off);
    EXPECT_FALSE(on);
    EXPECT_TRUE(off);

    int two = 2;
    StoredSetting("Flag", StoredSettingAction::Set, two);
    StoredSetting("Flag", StoredSettingAction::Get, on);
    EXPECT_TRUE(on);

    // The assignment yields off itself, so this passes a bool variable that is now false, and the
    // number stored is 0.
    StoredSetting("Flag", StoredSettingAction::Set, off = false);
    StoredSetting("Flag", StoredSettingAction::Get, two);
    EXPECT_EQ(two, 0);
    // Neither a read nor a write.
    StoredSetting("Flag", static_cast<StoredSettingAction>(2), on);
    EXPECT_TRUE(on);
    StoredSetting("Flag", StoredSettingAction::Get, two);
    EXPECT_EQ(two, 0);
}

// An asset that is loaded keeps its identity, so whoever holds it sees what was stored.
TEST(StoredSettings, AnAssetIsReadIntoItselfAndMadeOnlyWhenThereIsNone)
{
    using namespace StoredSettingsExtensions;
    std::string partial = R"({"Speed":9})";
    StoredSetting("Tuning", StoredSettingAction::Set, partial);
    auto live = std::make_shared<Tuning>();
    // Kept to compare addresses: the read must fill the existing object, not put a new one into
    // the pointer.
    const Tuning* const loaded = live.get();
    StoredSettingAsset("Tuning", StoredSettingAction::Get, live);
    EXPECT_EQ(live.get(), loaded);
    EXPECT_EQ(live->Speed, 9);
    // The stored text has no Label, so the field keeps the value it had.
    EXPECT_EQ(live->Label, "slow");

    // A text that fails after its first field leaves the loaded asset as it was.
    std::string damaged = R"({"Speed":5,"Label":7})";
    StoredSetting("Tuning", StoredSettingAction::Set, damaged);
    EXPECT_THROW(StoredSettingAsset("Tuning", StoredSettingAction::Get, live), std::exception);
    EXPECT_EQ(live->Speed, 9);

    live->Label = "fast";
    StoredSettingAsset("Tuning", StoredSettingAction::Set, live);
    // With no object to read into, the call has to make one and put it into the pointer.
    std::shared_ptr<Tuning> none;
    StoredSettingAsset("Tuning", StoredSettingAction::Get, none);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->Label, "fast");
}
}
}

#pragma once

#include "app/Bootstrap.h"
#include "app/session/Net.h"
#include "battle-scene/pause/PauseManager.h"
#include "engine/assets/Assets.h"
#include "tests/app/RunningGame.h"
#include "tests/server/Sandbox.h"
#include "tools/drive/game/Pupil.h"
#include "tutorial/steps/TutorialProgress.h"
#include "tutorial/TutorialManager.h"

namespace Game
{
// A new player whom the tutorial greets on the map with its first chain: a comic, a dialogue, a comic and a hint.
class TutorialManagerTest : public RunningGame
{
protected:
    void SetUp() override
    {
        launcher.WithTutorial = true;
        SignIn();
    }

    static TutorialManager& Tutorial() { return *TutorialManager::Instance; }

    static std::string Running()
    {
        if (!Tutorial().IsRunning())
            return {};
        return Tutorial().ActiveHint().isActive ? Tutorial().ActiveHint().name : Tutorial().ActiveStep().name;
    }

    static const StepCompleteData& StateOf(const std::string& step)
    {
        return Tutorial().Progress()->ProgressList().At(step);
    }

    // A new one after every start.
    static auto& Profiles() { return *Net::Instance().UserProfileApi; }

    static bool IsPaused() { return PauseManager::Instanse->Paused(); }

    void WaitFor(const std::string& step)
    {
        driver.WaitUntil([&] { return Running() == step; }, "the conversation " + step);
    }

    // From the map into the battle of level 1, once it is under way.
    void IntoTheFirstBattle()
    {
        driver.Tap("Level 1");
        driver.Tap("Hangar/Launch");
        WaitForTheBattle();
    }

    void WaitForTheBattle()
    {
        driver.WaitUntil([] { return Bootstrap::Instance->Core() && !Bootstrap::Instance->IsBusy; }, "the battle");
    }

    void WaitForTheResult()
    {
        driver.WaitUntil([] { return !Bootstrap::Instance->Core() && !Bootstrap::Instance->IsBusy; }, "the result");
    }

    // The chain up to its last entry, a hint that pauses the game.
    void ReadUpToTheHint()
    {
        for (const char* step : {"ambush", "crew", "departure"})
            pupil.Read(step);
        WaitFor("first-level");
    }

    Drive::Pupil pupil{driver};
};

// A tutorial of the test's own in place of the shipped one.
class OwnTutorial : public TutorialManagerTest
{
protected:
    void Use(const std::string& tutorial)
    {
        Engine::Assets::SetDocument(Steps, tutorial);
        TutorialManagerTest::SetUp();
    }

    // A switched-on tutorial of these lists ("stepList:" and "hintList:"), whose chains go on with the shipped action.
    void UseLists(std::string_view lists)
    {
        Use("type: TutorialStepData\nisActive: true\n_previousStepEndAction: tutorial/actions/previous-step-over\n" +
            std::string(lists));
    }

    void TearDown() override { Engine::Assets::SetDocument(Steps, Shipped); }

    const std::string Steps = "tutorial/steps";
    const std::string Shipped = Server::ReadFile(Engine::Assets::Folder() / (Steps + ".yaml"));
};

// A tutorial of these lists, which the fixture names: using Fixture = TutorialOfLists<FixtureLists>.
template <const std::string_view& Lists>
class TutorialOfLists : public OwnTutorial
{
protected:
    void SetUp() override { UseLists(Lists); }
};
}

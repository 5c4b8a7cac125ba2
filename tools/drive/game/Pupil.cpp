/*
 * Goes through the tutorial's conversations by touch, and knows where it is by the name of the
 * active hint or step. Read pauses after each tap and checks the texts every time, Skim taps on
 * without pauses and checks once at the end, and FollowHand copies the drag that the hand shows.
 * They ask for the running entry again and again, since it changes only as frames run.
 */
#include "tools/drive/game/Pupil.h"

#include "engine/scene/Scene.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Sight.h"
#include "tools/drive/TextFaults.h"
#include "tutorial/TutorialManager.h"

namespace Drive
{
using Game::TutorialManager;

namespace
{
constexpr float ReadingTime = 0.7f;
constexpr int MostTaps = 12;
constexpr Engine::Vector2 Margin{10, 640};

// Empty when no conversation is running.
std::string RunningEntry()
{
    if (!TutorialManager::Instance || !TutorialManager::Instance->IsRunning())
        return {};
    const TutorialManager& tutorial = *TutorialManager::Instance;
    // An active hint goes before the step, so a script names the hint while one is shown.
    return tutorial.ActiveHint().isActive ? tutorial.ActiveHint().name : tutorial.ActiveStep().name;
}

Engine::SceneObject& PanelPart(const std::string& name)
{
    return Utility::Require(Engine::Scene::Root().Find("Conversation/" + name), name);
}

// Each line of a conversation is looked at as a shot is.
void CheckTexts(const std::string& name)
{
    if (const std::string report = DescribeFaultyTexts(); !report.empty())
        throw std::runtime_error("faulty texts in the conversation " + name + ":" + report);
}
}

void Pupil::AddCommands(Driver& driver)
{
    driver.AddCommand("read", [&driver](const Line& line) { Pupil(driver).Read(line.Text(0)); });
    driver.AddCommand("skim", [&driver](const Line& line) { Pupil(driver).Skim(line.Text(0)); });
    driver.AddCommand("follow-hand", [&driver](const Line&) { Pupil(driver).FollowHand(); });
    driver.AddCommand("expect-step", [](const Line& line) {
        const Game::SStepData& step = TutorialManager::Instance->ActiveStep();
        // This looks at the step even while a hint is active, unlike RunningEntry. A script writes
        // "none" to expect no active step.
        if (const std::string active = step.isActive ? step.name : "none"; active != line.Text(0))
            throw std::runtime_error("the tutorial's active step is " + active);
    });
}

void Pupil::Read(const std::string& name)
{
    _driver.WaitUntil([&] { return RunningEntry() == name; }, "the conversation " + name);
    _driver.Sleep(ReadingTime);
    _driver.Shot(name);
    CheckTexts(name);

    // Ends when another entry takes over, or when no tap is asked for and the player has to act.
    // Twelve taps are allowed; a conversation that still wants a thirteenth throws.
    for (int taps = 0; RunningEntry() == name && PanelPart("TapToGoOn").IsActive(); ++taps)
    {
        if (taps == MostTaps)
            throw std::runtime_error("the conversation does not end");
        if (FindVisible("Conversation/Ok").empty())
            _driver.TapAt(Margin);
        else
            _driver.Tap("Conversation/Ok");
        _driver.Sleep(ReadingTime);
        CheckTexts(name);
    }
}

void Pupil::Skim(const std::string& name)
{
    constexpr int MostFrames = 3600;
    _driver.WaitUntil([&] { return RunningEntry() == name; }, "the conversation " + name);
    // The counter idle holds the passes in a row without a request for a tap. The 30th ends the
    // loop, and a request before that sets it back to 0.
    for (int frames = 0, idle = 0; RunningEntry() == name; ++frames)
    {
        if (frames == MostFrames)
            throw std::runtime_error("the conversation does not end");
        if (!PanelPart("TapToGoOn").IsActive())
        {
            // The player has the turn once the hand shows what to do, or once no tap is asked for a while.
            if (PanelPart("Hand").LocalScale().x > 0 || ++idle == 30)
                break;
            _driver.Sleep(Driver::FrameTime);
            continue;
        }
        idle = 0;
        if (const auto ok = FindVisible("Conversation/Ok"); !ok.empty())
            _driver.TapAt(ScreenPointOf(*ok.front()));
        else
            _driver.TapAt(Margin);
    }
    CheckTexts(name);
}

void Pupil::FollowHand()
{
    const Engine::SceneObject& hand = PanelPart("Hand");
    const auto size = [&] { return hand.LocalScale().x; };
    // Waiting for the hand to lift first means that the press seen next is a new one, so the drag
    // starts where the hand's path does and not halfway along it.
    _driver.WaitUntil([&] { return size() == 0; }, "the hand to lift");
    _driver.WaitUntil([&] { return size() > 0; }, "the hand to press");
    const std::string name = RunningEntry();
    _driver.Shot(name + "-hand");

    _driver.Press(ScreenPointOf(hand));
    // The hand's scale tells its phase: the drag goes on while it holds or shrinks, and ends at
    // zero or when it grows. With sizes 1.0, 0.8, 0.8, 0.9 the finger makes three moves and stops
    // on seeing 0.9.
    for (float before = size(); size() > 0 && size() <= before;)
    {
        before = size();
        _driver.MoveTo(ScreenPointOf(hand), 1);
    }
    _driver.Release();
    // The name was kept from before the drag, so a change of entry shows that the lesson took it.
    _driver.WaitUntil([&] { return RunningEntry() != name; }, "the hand's move to end " + name, 1);
}
}

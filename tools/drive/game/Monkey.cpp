#include "tools/drive/game/Monkey.h"

#include "app/Bootstrap.h"
#include "engine/async/Scheduler.h"
#include "engine/input/Collider.h"
#include "engine/input/Input.h"
#include "engine/input/Pointers.h"
#include "engine/math/Math.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Control.h"
#include "model/battle/core/Core.h"
#include "screens/map/MapPanel.h"
#include "tools/bot/PathFinder.h"
#include "tools/drive/Driver.h"
#include "tools/drive/game/BattlePlayer.h"
#include "tools/drive/game/GameLauncher.h"
#include "tools/drive/Sight.h"
#include "ui/navigation/NavigationManager.h"
#include "utility/text/Format.h"

#include <iostream>

namespace Drive
{
using namespace Engine;
using Kind = InputEvent::Kind;

namespace
{
constexpr int TriesToFindTheMap = 1000;
constexpr int MaxFramesForRequests = 600;
constexpr int MostMovesWithTheHand = 600;
constexpr int MostMinimizedFrames = 600;
// From a glance at another window to a holiday.
constexpr std::array ClockJumps{5, 90, 3'600, 86'400, 30 * 86'400};

void Tell(const std::string& what)
{
    std::string history;
    for (const auto& panel : Game::Bootstrap::Instance->NavigationManager().History())
        history += "/" + (panel ? panel->Value->Owner().Name : "");
    std::cout << "monkey at " << history << ": " << what << std::endl;
}

std::string Place(Vector2 point)
{
    const SceneObject* hit = Pointers::HitTest(point);
    return Utility::Format("{0:0},{1:0} {2}", point.x, Screen::Height - point.y, hit ? hit->Path() : "");
}

bool TakesTaps(const SceneObject& object)
{
    const Control* control = object.Get<Control>();
    if (control ? !control->AcceptsInput() : !object.Get<Collider>())
        return false;
    const Vector2 point = ScreenPointOf(object);
    const bool isOnScreen = point.x >= 0 && point.x < Screen::Width && point.y >= 0 && point.y < Screen::Height;
    const SceneObject* hit = isOnScreen ? Pointers::HitTest(point) : nullptr;
    return hit && hit->IsWithin(object);
}

std::optional<Vector2> FindExit()
{
    for (const char* name : {"MapTab", "Back", "Close"})
        for (const SceneObject* object : FindVisible(name))
            if (TakesTaps(*object))
                return ScreenPointOf(*object);
    return std::nullopt;
}

// And it takes taps: a cover, a spinner or a dialog that stayed up would leave the player no further.
bool IsOnTheMap()
{
    const Game::NavigationManager& navigator = Game::Bootstrap::Instance->NavigationManager();
    const auto map = navigator.ActivePanel() ? navigator.ActivePanel()->GetPanel<Game::MapPanel>() : nullptr;
    if (navigator.IsBusy() || !map)
        return false;
    return std::ranges::any_of(
        AllVisible(), [&](const SceneObject* object) { return object->IsWithin(map->Owner()) && TakesTaps(*object); });
}
}

void Monkey::AddCommands(Driver& driver, GameLauncher& launcher)
{
    driver.AddCommand("monkey", [&](const Line& line) {
        Monkey monkey(driver, launcher, Utility::Seeds::Next());
        monkey.Play(line.Whole(0));
        monkey.FindTheMap();
    });
}

void Monkey::Play(int inputs)
{
    for (int input = 0; input < inputs; ++input)
    {
        Act();
        // Mostly the next input falls into the animation that this one began, which is where faults hide.
        Wait(_random.NextFloat() * (_random.Next(4) == 0 ? 1 : 0.15f));
    }
}

void Monkey::FindTheMap()
{
    for (int tries = 0; !IsOnTheMap(); ++tries)
    {
        if (tries == TriesToFindTheMap)
        {
            std::cout << DescribeTree(Scene::Root());
            throw std::runtime_error("no way leads back to the map");
        }
        const bool followed = _random.Next(3) == 0 && TryFollowHand();
        if (!followed && (_random.Next(5) == 0 || !TryMove()))
        {
            // Chance alone wanders for ages among screens with many buttons.
            const auto exit = _random.Next(2) == 0 ? FindExit() : std::nullopt;
            const Vector2 point = exit ? *exit : AnyTarget();
            Tell("seeks the map at " + Place(point));
            _driver.TapAt(point);
        }
        Wait(0.6f);
    }
}

void Monkey::Act()
{
    const int roll = _random.Next(100);
    if (roll < 40 && TryMove())
        return;
    if (roll < 80)
    {
        const Vector2 point = roll % 5 == 0 ? AnyPoint() : AnyTarget();
        const bool twice = _random.Next(5) == 0;
        Tell((twice ? "double-tap " : "tap ") + Place(point));
        _driver.TapAt(point);
        if (twice)
            _driver.TapAt(point);
    }
    else if (roll < 94)
        Drag(roll % 2 == 0 ? AnyPoint() : AnyTarget());
    else if (roll < 97)
        LoseFocus();
    else
    {
        // Not in the middle of a request, whose fresh token would be stale on arrival. A request that follows an
        // answer leaves in the frame that takes the answer up, so an idle end of a frame means that none is on its way.
        Wait(0.25f);
        for (int frames = 0; frames < MaxFramesForRequests && Scheduler::HasBackgroundWork(); ++frames)
            _driver.Step();
        const int seconds = ClockJumps[_random.Next(ClockJumps.size())];
        Tell("pass " + std::to_string(seconds));
        _launcher.Pass(Utility::TimeSpan::FromSeconds(seconds));
    }
}

void Monkey::Wait(float seconds)
{
    _driver.Sleep(seconds);
    if (!FindVisible("Message/text:Critical Error").empty())
        throw std::runtime_error("the fatal dialog says: " + TextWithin(_driver.WaitFor("Message/Description")));
}

Vector2 Monkey::AnyPoint()
{
    return Vector2{_random.NextFloat() * Screen::Width, _random.NextFloat() * Screen::Height};
}

Vector2 Monkey::AnyTarget()
{
    std::vector<SceneObject*> targets = AllVisible();
    std::erase_if(targets, [](const SceneObject* object) { return !TakesTaps(*object); });
    return targets.empty() ? AnyPoint() : ScreenPointOf(*targets[_random.Next(static_cast<int>(targets.size()))]);
}

void Monkey::Drag(Vector2 from)
{
    Tell("drag from " + Place(from));
    _driver.Press(from);
    for (int legs = _random.Next(1, 4); legs > 0; --legs)
    {
        const Vector2 to = _random.Next(2) == 0 ? AnyPoint() : AnyTarget();
        _driver.MoveTo(to, _random.Next(1, 10));
    }
    if (_random.Next(8) == 0)
        LoseFocus();
    _driver.Release();
}

void Monkey::LoseFocus()
{
    // Now and then the window is minimized too: its clocks go on while the game stands still, and the frame in which
    // it comes back moves nothing either.
    const int minimized = _random.Next(3) == 0 ? RoundToInt(_random.NextFloat() * MostMinimizedFrames) + 1 : 0;
    Tell(minimized ? "minimize for " + std::to_string(minimized) + " frames" : "lose-focus");
    Input::Push({Kind::FocusLost});
    _driver.Step();
    for (int frame = 0; frame < minimized; ++frame)
        _driver.Step(false);
    Input::Push({Kind::FocusGained});
    _driver.Step(minimized == 0);
}

bool Monkey::TryFollowHand()
{
    const auto hands = FindVisible("Conversation/Hand");
    if (hands.empty() || hands.front()->LocalScale().x <= 0)
        return false;
    const SceneObject& hand = *hands.front();
    const auto size = [&] { return hand.LocalScale().x; };
    Tell("follows the hand from " + Place(ScreenPointOf(hand)));
    _driver.Press(ScreenPointOf(hand));
    int moves = 0;
    // It presses, moves if the lesson is a path, and lifts; then it grows to press again.
    for (float before = size(); size() > 0 && size() <= before && moves < MostMovesWithTheHand; ++moves)
    {
        before = size();
        _driver.MoveTo(ScreenPointOf(hand), 1);
    }
    _driver.Release();
    return true;
}

bool Monkey::TryMove()
{
    GameEngine::Core* battle = BattlePlayer::FindBattle();
    if (!battle || battle->GameEnded || battle->ControlsLocked)
        return false;
    // The battle may end under the finger, so the places are looked up first.
    std::vector<Vector2> points;
    std::ranges::transform(Bot::FindGoodPath(*battle), std::back_inserter(points), BattlePlayer::ScreenPointOf);
    if (points.empty())
        return false;

    Tell("path from " + Place(points.front()));
    _driver.Press(points.front());
    for (const Vector2 point : points)
        _driver.MoveTo(point, 2);
    _driver.Release();
    return true;
}
}

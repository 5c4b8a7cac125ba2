/*
 * Feeds the same random strokes to a battle with views, as input events, and to a bare core, as
 * direct calls on its board, and compares the two after each step. Begin finds a layout on which
 * both start alike, Finish takes both down and lifts what is still pressed. In between, a step
 * pushes an event and books what the cells should make of it through Enter, Down and Leave, then
 * Frame advances both sides and Settle moves past moments where a hold might fall on either side
 * of a frame. The maps of holds, fingers, buttons and presses are the test's own picture of the
 * pointers and must be updated with each pushed event.
 */
#include "battle-scene/board/BoardData.h"
#include "battle-scene/board/BoardWrapper.h"
#include "battle-scene/board/CellData.h"
#include "battle-scene/board/CellWrapper.h"
#include "battle-scene/pause/PauseManager.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "model/battle/board/Board.h"
#include "model/battle/shapes/Modifiers.h"
#include "tests/battle-scene/BattleOnScreen.h"

#include <map>
#include <random>
#include <set>

namespace Game
{
using namespace Engine;
using Drive::BattlePlayer;
using Kind = InputEvent::Kind;
using Utility::int2;

namespace
{
// Random strokes of fingers and mouse buttons over random boards, and beside them, with pauses and focus losses
// between. A second battle without views is told what the cells should have told the board for the same strokes; the
// two boards must agree on the path after every frame, and the path's markers, sounds and bomb marks must follow it.
// This is where the pointers meet: a mouse that passes over cells draws for the finger that owns the path, and anyone
// leaving a cell ends the hold that was running on it.
class InputTwinTest : public BattleOnScreen
{
protected:
    // The hold running on one cell. Coming onto the cell starts it again from zero, and Pointer is
    // the one that will be named when the time is up.
    struct Hold
    {
        bool On = false;
        float Time = 0;
        int Pointer = 0;
    };

    static constexpr int Off = -1; // a place beside the board

    // Draws boards until the two battles agree, then clears the books for a new run of strokes.
    void Begin(std::mt19937& random)
    {
        // A board with no match is shuffled as it starts, so both must have come out alike.
        for (;;)
        {
            const int width = std::uniform_int_distribution(3, 7)(random);
            const int height = std::uniform_int_distribution(3, 9)(random);
            // Repeated letters are weights: of fourteen, r, g and b have three each, y two, and
            // the last three one each.
            const std::string letters = "rrrgggbbbyy*#H";
            std::vector<std::string> rows(height, std::string(width, 'r'));
            for (std::string& row : rows)
                for (char& letter : row)
                    letter = letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(random)];
            Sample.Lay(rows);
            Layout.clear();
            for (const std::string& row : rows)
                Layout += row + "/";
            Start();
            // The mouse is taken off the board in the real battle, so that MouseAt = Off is true
            // from the first stroke on.
            Input::Push({Kind::MouseMove, PointOf(Off)});
            Driver.Step();
            Twin = GameEngine::Core::Create(Sample.Common, Sample.Runtime);
            Twin->Start(Sample.Fit, Sample.Level, Sample.Episode, Sample.Player);
            if (Alike())
                break;
            // Both battles are given up before the next try; the exchange clears the pointer to
            // the core that goes back to the pool.
            std::exchange(Twin, nullptr)->DestroyToPool();
            End();
        }
        Size = Board().Field.MainSize;
        // The twin has no views that could time a hold, so the limit is read from the data of a
        // real cell.
        HoldTime =
            BaseEntityExtensions::GetWrapper<CellWrapper>(Board().Field.GetMainCell({0, 0}))->Data->PointerHoldTime;
        Holds.clear();
        Fingers.clear();
        Buttons.clear();
        MouseAt = Off;
        Presses.clear();
        Requests.clear();
    }

    // Two cells agree when their shapes share a config. Comparing pointers works because both
    // battles are built from the same sample; an empty cell counts as null and matches only
    // another empty one.
    bool Alike() const
    {
        const GameEngine::Field& field = Board().Field;
        for (const GameEngine::Cell* cell : field.MainCellsBottom())
        {
            const GameEngine::Shape* mine = cell->Shape;
            const GameEngine::Shape* its = Twin->Board->Field.GetMainCell(cell->MainPos())->Shape;
            if ((mine ? mine->Config : nullptr) != (its ? its->Config : nullptr))
                return false;
        }
        return true;
    }

    // Pauses are withdrawn once per entry in the list, so a requester that asked twice is also
    // released twice.
    void Finish()
    {
        std::exchange(Twin, nullptr)->DestroyToPool();
        for (const int who : Requests)
            PauseManager::Instanse->PauseOffRequest(&Requesters[who]);
        End();
        // Lifted after the battle has ended, so that no board takes the releases for a stroke and
        // the next seed starts with nothing pressed.
        for (const auto& finger : Fingers)
            Input::Push({Kind::TouchUp, Vector2(1, 1), finger.first});
        for (const int button : Buttons)
            Input::Push({Kind::MouseUp, Vector2(1, 1), button});
        Driver.Step();
        Driver.Step();
    }

    // Places are numbered along the rows from the bottom: on a board five wide, place 7 is (2,1).
    // Off maps to a point below the left column.
    Vector2 PointOf(int place) const
    {
        if (place == Off)
            return BattlePlayer::ScreenPointOf({0, -1});
        return BattlePlayer::ScreenPointOf({place % Size.x, place / Size.x});
    }
    // Must not be called with Off. Down and Enter return before it, so Holds has no such entry for
    // Frame to pass on.
    GameEngine::Cell* TwinCell(int place) const
    {
        return Twin->Board->Field.GetMainCell({place % Size.x, place / Size.x});
    }
    // Fingers keep their own numbers, while button n is pointer -n - 1: the main button is -1 and
    // the next one -2.
    bool Pressed(int pointer) const { return pointer < 0 ? Buttons.contains(-pointer - 1) : Fingers.contains(pointer); }

    // The cell's side of a pointer coming onto it.
    void Down(int place, int pointer)
    {
        if (place == Off)
            return;
        // There is no check of Pressed here; the caller has already booked the press.
        Twin->Board->PointerEnter(pointer, TwinCell(place));
        Holds[place] = {true, 0, pointer};
    }
    void Enter(int place, int pointer)
    {
        if (place == Off)
            return;
        // The mouse speaks for the pointer that owns a path; before there is one, for itself.
        const GameEngine::MatchPath& path = *Twin->Board->MatchPath;
        // If finger 1 owns a path and the mouse passes over a cell, the id becomes 1 and the cell
        // is entered for the finger. Without a path it stays -1, and the entry counts only while
        // the main button is down.
        const int id = pointer < 0 && path.Started() ? path.PointerId() : pointer;
        if (!Pressed(id))
            return;
        Twin->Board->PointerEnter(id, TwinCell(place));
        Holds[place] = {true, 0, id};
    }
    // Stops the hold whichever pointer started it; the pointer that leaves is not even asked for.
    void Leave(int place)
    {
        if (place != Off)
            Holds[place].On = false;
    }

    // One frame on both sides.
    void Frame()
    {
        Driver.Step();
        // While a pause is requested the time added is zero, so holds stand still and go on from
        // the same value afterwards.
        const float dt = Drive::Driver::FrameTime * (Requests.empty() ? 1.f : 0.f);
        // The hold is switched off before the board is told, so it fires once for each time the
        // cell is entered.
        for (auto& [place, hold] : Holds)
            if (hold.On && (hold.Time += dt) >= HoldTime)
            {
                hold.On = false;
                Twin->Board->PointerHold(hold.Pointer, TwinCell(place));
            }
    }
    // Frames until no hold is within reach of its time, so that a frame sooner or later cannot matter.
    void Settle()
    {
        // Within three frames of the limit the two sides might fire in different frames. Holds
        // under a pause are left out, because their time does not advance and the loop in Settle
        // would not end.
        const auto near = [&] {
            for (const auto& [place, hold] : Holds)
                if (hold.On && Requests.empty() && std::abs(hold.Time - HoldTime) < 3 * Drive::Driver::FrameTime)
                    return true;
            return false;
        };
        while (near())
            Frame();
    }

    GameEngine::Core* Twin = nullptr;
    std::string Layout;
    int2 Size;
    float HoldTime = 0;
    std::map<int, Hold> Holds;
    std::map<int, int> Fingers; // finger to place
    std::set<int> Buttons;
    std::map<int, int> Presses; // pointer to the place it went down on
    int MouseAt = Off;
    // The requesters with a pause outstanding, by index, in the order in which they asked.
    std::vector<int> Requests;
    // Two separate objects, since a pause request is made in the name of an object's address.
    struct : IPausable
    {
    } Requesters[2];
};

// Runs up to 400 seeds of at most 40 strokes. A seed stops at its first counted move or at a
// difference between the boards, and the first failing seed ends the test.
TEST_F(InputTwinTest, CellsTellTheBoardWhatEveryPointerDid)
{
    const int cases = 400, steps = 40;
    int applied = 0, checkedSteps = 0;
    for (int seed = 0; seed < cases; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The seed alone decides the board and the strokes, so a failure can be repeated from the
        // seed in the trace.
        std::mt19937 random(seed);
        Begin(random);
        BoardData& data = *BaseEntityExtensions::GetWrapper<BoardWrapper>(&Board())->Data;
        // Backing up has a curve of its own here, so that the two cannot be confused.
        const Curve backCurve = std::exchange(data.MatchPitchBackCurve, {{{1, 0.5f}, {10, 0.95f}}});
        const int places = Size.x * Size.y;
        // One place in ten is beside the board; the rest are spread evenly over the cells.
        const auto place = [&] {
            return std::uniform_int_distribution(0, 9)(random) == 0
                       ? Off
                       : std::uniform_int_distribution(0, places - 1)(random);
        };
        std::vector<std::string> log;
        for (int step = 0; step < steps; ++step)
        {
            // The path and the move count before the stroke are what the sounds are later replayed
            // from.
            const std::vector<int2> before = Board().MatchPath->Path();
            const int moves = Core->MoveCount;
            Sounds.clear();
            // Out of a hundred strokes about 40 go to fingers, 30 to mouse moves, 12 to buttons, 2
            // to lost focus, 8 to waiting and 8 to pauses.
            const int what = std::uniform_int_distribution(0, 99)(random);
            std::string did;
            if (what < 40)
            {
                // A finger: down when it is up, else moved (or now and then lifted).
                const int finger = std::uniform_int_distribution(0, 1)(random);
                const int to = place();
                if (!Fingers.contains(finger))
                {
                    Input::Push({Kind::TouchDown, PointOf(to), finger});
                    // Booked before Enter, which ignores a pointer that is not pressed.
                    Fingers[finger] = Presses[finger] = to;
                    Enter(to, finger);
                    Down(to, finger);
                    did = "finger " + std::to_string(finger) + " down at " + std::to_string(to);
                }
                else if (std::uniform_int_distribution(0, 3)(random) == 0)
                {
                    // Remembered before the erase, because the finger ends holds both where it
                    // went down and where it is now.
                    const int at = Fingers[finger];
                    Input::Push({Kind::TouchUp, Vector2(1, 1), finger});
                    Fingers.erase(finger);
                    Leave(Presses[finger]);
                    Leave(at);
                    Twin->Board->PointerRelease(finger, false);
                    did = "finger " + std::to_string(finger) + " up";
                }
                else
                {
                    Input::Push({Kind::TouchMove, PointOf(to), finger});
                    // A move within the same cell neither leaves nor enters it, so a running hold
                    // keeps its time.
                    if (to != Fingers[finger])
                    {
                        Leave(Fingers[finger]);
                        Fingers[finger] = to;
                        Enter(to, finger);
                    }
                    did = "finger " + std::to_string(finger) + " to " + std::to_string(to);
                }
            }
            else if (what < 70)
            {
                const int to = place();
                Input::Push({Kind::MouseMove, PointOf(to)});
                if (to != MouseAt)
                {
                    Leave(MouseAt);
                    MouseAt = to;
                    Enter(to, -1);
                }
                did = "mouse to " + std::to_string(to);
            }
            else if (what < 82)
            {
                // Four presses in five use the main button; the other one only checks that it does
                // not disturb a path.
                const int button = std::uniform_int_distribution(0, 9)(random) < 8 ? 0 : 1;
                if (!Buttons.contains(button))
                {
                    Input::Push({Kind::MouseDown, PointOf(MouseAt), button});
                    Buttons.insert(button);
                    // Only the main button presses what it is over.
                    if (button == 0)
                    {
                        Down(MouseAt, -1);
                        Presses[-1] = MouseAt;
                    }
                    did = "button " + std::to_string(button) + " down";
                }
                else
                {
                    Input::Push({Kind::MouseUp, PointOf(MouseAt), button});
                    Buttons.erase(button);
                    // The release ends the hold on the cell where the press began. A hold on a
                    // cell that the mouse has moved to since then runs on.
                    if (button == 0)
                        Leave(Presses[-1]);
                    Twin->Board->PointerRelease(-button - 1, false);
                    did = "button " + std::to_string(button) + " up";
                }
            }
            else if (what < 84)
            {
                Input::Push({Kind::FocusLost});
                if (Buttons.contains(0))
                    Leave(Presses[-1]);
                // All fingers and buttons count as lifted at once, and a single release with the
                // flag set tells the twin. MouseAt stays, as the mouse itself has not moved.
                for (const auto& [finger, at] : Fingers)
                {
                    Leave(Presses[finger]);
                    Leave(at);
                }
                Fingers.clear();
                Buttons.clear();
                Twin->Board->PointerRelease(0, true);
                did = "focus lost";
            }
            else if (what < 92)
            {
                const int frames = std::uniform_int_distribution(1, 40)(random);
                // One frame fewer than drawn, since the common Frame() after the stroke adds the
                // last: a wait of 10 runs 9 here.
                for (int frame = 1; frame < frames; ++frame)
                    Frame();
                did = "wait " + std::to_string(frames);
            }
            else
            {
                const int who = std::uniform_int_distribution(0, 1)(random);
                const bool on = std::uniform_int_distribution(0, 1)(random) == 0;
                PauseManager& pause = *PauseManager::Instanse;
                if (on)
                {
                    pause.PauseOnRequest(&Requesters[who]);
                    // A requester may ask again while its first request stands. The list then
                    // holds it twice, and the pause has to last until both are withdrawn.
                    Requests.push_back(who);
                }
                else
                {
                    pause.PauseOffRequest(&Requesters[who]);
                    // Withdrawing a request that was not made changes nothing in the list, and
                    // must not change the pause either.
                    if (const auto found = std::ranges::find(Requests, who); found != Requests.end())
                        Requests.erase(found);
                }
                did = std::string(on ? "pause " : "unpause ") + std::to_string(who);
            }
            Frame();
            Settle();
            log.push_back(did);
            ++checkedSteps;

            const auto trail = [&] {
                std::string text;
                for (const std::string& line : log)
                    text += line + "; ";
                return text;
            };
            // The pause.
            EXPECT_EQ(PauseManager::Instanse->Paused(), !Requests.empty()) << trail();
            EXPECT_EQ(Time::Scale(), Requests.empty() ? 1.f : 0.f) << trail();

            // The board.
            const std::vector<int2>& path = Board().MatchPath->Path();
            const std::vector<int2>& expected = Twin->Board->MatchPath->Path();
            if (path != expected || Core->MoveCount != Twin->MoveCount)
            {
                const auto text = [](const std::vector<int2>& cells) {
                    std::string out;
                    for (const int2 cell : cells)
                        out += cell.ToString();
                    return out;
                };
                ADD_FAILURE() << "paths differ after " << trail() << " real " << text(path) << " twin "
                              << text(expected) << " before " << text(before) << " layout " << Layout << " moves "
                              << Core->MoveCount << "/" << Twin->MoveCount << " owner "
                              << Board().MatchPath->PointerId() << "/" << Twin->Board->MatchPath->PointerId();
                // From here on the boards would only drift further apart. The break leaves the
                // loop of steps alone, so the curve is still put back and Finish still runs.
                break;
            }
            // The owner is compared only while there is a path for it to own.
            if (!path.empty())
                EXPECT_EQ(Board().MatchPath->PointerId(), Twin->Board->MatchPath->PointerId()) << trail();

            // The markers follow the path, each linked to the one before.
            const std::vector<SceneObject*> markers = ObjectsNamed("MatchPoint");
            std::vector<std::string> names, wanted;
            for (const SceneObject* marker : markers)
                names.push_back(marker->Name);
            for (const int2 pos : path)
                wanted.push_back("MatchPoint " + pos.ToString());
            EXPECT_EQ(names, wanted) << trail();
            // The first marker has nothing before it, so its link stays hidden. The names are
            // compared again so that a wrong list does not lead to misleading failures.
            for (std::size_t index = 0; index < markers.size() && names == wanted; ++index)
                EXPECT_EQ(markers[index]->Find("Link")->IsActive(), index > 0) << trail();

            // A bomb on the path marks the cells that it would clear.
            for (const GameEngine::Cell* cell : Board().Field.MainCellsBottom())
                EXPECT_EQ(BaseEntityExtensions::GetWrapper<CellWrapper>(cell)
                              ->Owner()
                              .Find("BlastMark")
                              ->Get<SpriteRenderer>()
                              ->IsEnabled(),
                          GameEngine::ModifierExtensions::Contains<GameEngine::ExplodeModifier>(cell->Modifiers))
                    << trail() << " at " << cell->MainPos().ToString();

            // The sounds replay the path's changes.
            int length = static_cast<int>(before.size()), applies = 0;
            for (const Sound& sound : Sounds)
                switch (sound.Id)
                {
                case Forward:
                    ++length;
                    EXPECT_FLOAT_EQ(sound.Pitch, data.MatchPitchForwardCurve.Evaluate(static_cast<float>(length)))
                        << trail();
                    break;
                case Back:
                    --length;
                    EXPECT_FLOAT_EQ(sound.Pitch, data.MatchPitchBackCurve.Evaluate(static_cast<float>(length)))
                        << trail();
                    break;
                case Cancel:
                    // A cancel needs a path that it can drop.
                    EXPECT_GT(length, 0) << trail();
                    length = 0;
                    break;
                case Apply:
                    ++applies;
                    length = 0;
                    break;
                default: break;
                }
            EXPECT_EQ(length, static_cast<int>(path.size())) << trail();
            // A path that is applied must sound once and count as one move.
            EXPECT_EQ(applies, Core->MoveCount - moves) << trail();
            if (Core->MoveCount != moves)
            {
                ++applied;
                break;
            }
        }
        // Put back before the next seed, whose exchange would otherwise keep the test's curve as
        // the original.
        data.MatchPitchBackCurve = backCurve;
        Finish();
        if (HasFailure())
            break;
    }
    // The thresholds keep the test meaningful: more than 40 of the 400 seeds must reach a counted
    // move, and more than 8000 steps must be checked, over 20 a seed on average.
    EXPECT_GT(applied, cases / 10) << "few strokes were long enough to count";
    EXPECT_GT(checkedSteps, cases * 20);
}
}
}

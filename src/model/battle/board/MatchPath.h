#pragma once

#include "model/battle/core/EventBus.h"
#include "model/battle/core/Ids.h"
#include "utility/int2.h"

namespace GameEngine
{
class Board;
class Cell;

// The cells that the player's finger has crossed, in order, and the match ids that decide what may come next.
// Every change is logged under the index of its step, so backing up restores exactly the state before that step.
class MatchPath : public IEventSender
{
public:
    enum class MatchEventType
    {
        AfterStart,
        BeforeAdd,
        AfterAdd,
        BeforeBack,
        AfterBack,
        BeforeClear,
        AfterClear,
        AfterApply
    };

    struct MatchEventArgs
    {
        MatchEventType EventType = MatchEventType::AfterStart;
        // The cell that joins or, when backing up, becomes the end. (0, 0) for clearing and applying.
        Utility::int2 Pos;

        std::string ToString() const;
    };

    struct MatchEvent : BusEvent<MatchEventArgs>
    {
    };

    enum class OpType
    {
        SetCurrentMatchId,
        PushStoredMatchId,
        PopStoredMatchId
    };

    struct Op
    {
        int Index = 0;
        MatchPath::OpType OpType = MatchPath::OpType::SetCurrentMatchId;
        // The id that was replaced, pushed or popped.
        GameEngine::MatchId MatchId;

        std::string ToString() const;
    };

    explicit MatchPath(GameEngine::Board& board) : _board(&board) {}
    MatchPath Clone() const { return *this; }

    GameEngine::Board& Board() const { return *_board; }
    bool Started() const { return _started; }
    int PointerId() const { return _pointerId; }
    // Main positions, the start first.
    const std::vector<Utility::int2>& Path() const { return _path; }
    Cell* GetCell(int index) const;
    // The number of cells after the start.
    int Index() const { return _index; }
    // Grows with every change of the cells.
    int Version() const { return _version; }
    // The id that the next piece is judged against.
    MatchId CurrentMatchId() const { return _currentMatchId; }
    const std::vector<MatchId>& StoredMatchIds() const { return _storedMatchIds; }
    MatchId LastStoredMatchId() const { return _storedMatchIds.empty() ? MatchId() : _storedMatchIds.back(); }

    // A simulated path marks pieces like any other, but publishes nothing on the bus.
    bool IsSimulation() const { return _isSimulation; }
    void SetSimulation(bool isSimulation);

    void Start(int pointerId, Utility::int2 pos);
    void Add(Utility::int2 pos);
    void Back(bool notify = true);
    // Gives the path up; its marks are undone.
    void Clear(bool notify = true);
    // Ends the path after its chain; its marks stay.
    void Applyed();

    void PushMatchId(MatchId id);
    void PopMatchId();
    void SetCurrentMatchId(MatchId id);
    void PushStoredMatchId(MatchId id);
    void PopStoredMatchId();

private:
    MatchId MatchIdAt(Utility::int2 pos) const;
    bool IsStored(MatchId id) const;
    void Undo(int index);
    void Notify(MatchEventType eventType, Utility::int2 pos = {});

    GameEngine::Board* _board;
    int _pointerId = 0;
    bool _started = false;
    std::vector<MatchId> _storedMatchIds;
    MatchId _currentMatchId;
    int _version = 0;
    bool _isSimulation = false;
    int _index = 0;
    std::vector<Utility::int2> _path;
    std::vector<Op> _undo;
};
ENUM_NAMES(MatchPath::MatchEventType, AfterStart, BeforeAdd, AfterAdd, BeforeBack, AfterBack, BeforeClear, AfterClear,
           AfterApply)
ENUM_NAMES(MatchPath::OpType, SetCurrentMatchId, PushStoredMatchId, PopStoredMatchId)
}

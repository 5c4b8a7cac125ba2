/*
 * Keeps the path under the finger and the match ids that go with it. Start, Add and Back change
 * the cells and tell the board, then the bus unless the path is simulated. Each change of an id
 * goes into _undo with the current _index, and Back plays the entries of the last step in reverse.
 * Clear steps back to the start cell before it resets the rest, while Applyed resets without the
 * events of backing up.
 */
#include "model/battle/board/MatchPath.h"

#include "model/battle/board/Board.h"
#include "model/battle/core/Core.h"

namespace GameEngine
{
using Utility::int2;

std::string MatchPath::MatchEventArgs::ToString() const
{
    return Utility::Format("T={0}", EventType);
}

std::string MatchPath::Op::ToString() const
{
    return Utility::Format("{0} {1} {2}", Index, OpType, MatchId);
}

Cell* MatchPath::GetCell(int index) const
{
    if (index < 0 || index >= std::ssize(_path))
        throw Utility::ArgumentOutOfRangeException(Utility::Format("The path has no cell {0}", index));
    return _board->Field.GetMainCell(_path[index]);
}

void MatchPath::SetSimulation(bool isSimulation)
{
    // A switch halfway would let the bus hear only part of a path's events.
    if (!_path.empty())
        throw GameEngineException("Changing simulationMode while path.count > 0 does not allowed");
    _isSimulation = isSimulation;
}

void MatchPath::Start(int pointerId, int2 pos)
{
    if (_started)
        throw GameEngineException("Can't start: match already started");

    // Looked up before any member changes, so a position off the grid throws and leaves the path
    // not started.
    const MatchId id = MatchIdAt(pos);
    _index = 0;
    _started = true;
    _pointerId = pointerId;
    ++_version;
    PushMatchId(id);
    _path.push_back(pos);
    Notify(MatchEventType::AfterStart, pos);
}

void MatchPath::Add(int2 pos)
{
    if (!_started)
        throw GameEngineException("Can't add: match not yet started");

    ++_version;
    // The index rises first, so that whatever the preview does for this cell is undone with it.
    ++_index;
    Notify(MatchEventType::BeforeAdd, pos);
    PushMatchId(MatchIdAt(pos));
    _path.push_back(pos);
    Notify(MatchEventType::AfterAdd, pos);
}

void MatchPath::Back(bool notify)
{
    if (!_started)
        throw GameEngineException("Can't back: match not yet started");
    if (_path.size() < 2)
        throw GameEngineException("Can't back: match is too short");

    ++_version;
    // Taken as a copy before anyone is notified, because a listener may clear the path.
    const int2 newEnd = _path[_path.size() - 2];
    if (notify)
        Notify(MatchEventType::BeforeBack, newEnd);
    // After a start on A and a step to B, both stored, step 1 has logged the push of B and the
    // replaced id A. Undoing it makes A current again and takes B off the stored ids.
    Undo(_index);
    // A listener may have cleared the path meanwhile.
    if (_path.empty())
        return;
    _path.pop_back();
    if (notify)
        Notify(MatchEventType::AfterBack, newEnd);
    --_index;
}

void MatchPath::Clear(bool notify)
{
    // One step at a time, so that with notify set the listeners hear of each cell that leaves.
    while (_path.size() > 1)
        Back(notify);
    if (notify)
        Notify(MatchEventType::BeforeClear);

    _index = 0;
    _pointerId = 0;
    _started = false;
    ++_version;
    _storedMatchIds.clear();
    _path.clear();
    _undo.clear();
    if (notify)
        Notify(MatchEventType::AfterClear);
}

void MatchPath::Applyed()
{
    // Without notifications the board hears no step back, so it is not told to take back its
    // marks. The path is already empty when AfterApply goes out.
    Clear(false);
    Notify(MatchEventType::AfterApply);
}

void MatchPath::PushMatchId(MatchId id)
{
    PushStoredMatchId(id);
    SetCurrentMatchId(id);
}

void MatchPath::PopMatchId()
{
    // This must come first: it tests the current id, which the next step replaces.
    PopStoredMatchId();
    if (_path.size() >= 2)
        SetCurrentMatchId(MatchIdAt(_path[_path.size() - 2]));
}

void MatchPath::SetCurrentMatchId(MatchId id)
{
    // Logs the old id, not the new one, since undoing has to put the old one back.
    _undo.push_back({_index, OpType::SetCurrentMatchId, _currentMatchId});
    _currentMatchId = id;
}

void MatchPath::PushStoredMatchId(MatchId id)
{
    // An id whose rule does not store it leaves the last stored id in force, so a colour outlasts
    // a wildcard.
    if (!IsStored(id))
        return;
    _undo.push_back({_index, OpType::PushStoredMatchId, id});
    _storedMatchIds.push_back(id);
}

void MatchPath::PopStoredMatchId()
{
    if (!IsStored(_currentMatchId) || _storedMatchIds.empty())
        return;
    _undo.push_back({_index, OpType::PopStoredMatchId, _storedMatchIds.back()});
    _storedMatchIds.pop_back();
}

MatchId MatchPath::MatchIdAt(int2 pos) const
{
    return Utility::Require(_board->Field.GetMainCell(pos)->Shape, "The piece on the path").MatchId();
}

bool MatchPath::IsStored(MatchId id) const
{
    const MatchRule* rule = _board->CommodConfig->TryGetMatchRule(id);
    return rule && rule->StoreId;
}

void MatchPath::Undo(int index)
{
    for (; !_undo.empty() && _undo.back().Index >= index; _undo.pop_back())
    {
        const Op& change = _undo.back();
        switch (change.OpType)
        {
        case OpType::SetCurrentMatchId: _currentMatchId = change.MatchId; break;
        case OpType::PushStoredMatchId: _storedMatchIds.pop_back(); break;
        case OpType::PopStoredMatchId: _storedMatchIds.push_back(change.MatchId); break;
        }
    }
}

void MatchPath::Notify(MatchEventType eventType, int2 pos)
{
    const MatchEventArgs args{eventType, pos};
    _board->OnMatchPathEvent(args);
    if (!_isSimulation)
        _board->Core->EventBus->Publish<MatchEvent>(this, args);
}
}

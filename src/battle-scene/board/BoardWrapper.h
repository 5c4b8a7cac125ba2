#pragma once

#include "battle-scene/board/BoardLayout.h"
#include "battle-scene/entity/BaseEntityWrapper.h"
#include "model/battle/board/MatchPath.h"

namespace Engine
{
class SpriteRenderer;
}

namespace GameEngine
{
class Shape;
}

namespace Game
{
class BoardData;
class MatchPoint;

// The board on screen. It makes the views of its cells and pieces, marks and sounds the path that is being drawn, and
// tells the model when the player lets go.
class BoardWrapper : public BaseEntityWrapperOf<GameEngine::Board, BoardData>
{
public:
    DESCRIBED(BoardWrapper);

    // A path that is being drawn when the game loses the focus is let go of, as if the finger had lifted. Set this
    // where the focus comes and goes for reasons of its own (a debugger, a recording tool), so that no move is made.
    static inline bool IgnoreLostFoucs = false;

    // Holds the cells and pieces that began in that column of the full grid.
    Engine::SceneObject& GetColumn(int fullPos) const;
    // Also for the rows above the board, from which new pieces fall.
    PosData PlaceOf(Utility::int2 mainPos) const;
    void OnPointerReleased(int pointerId, Engine::Vector2 position);
    void InitColumns();

    // One bus subscription each, made or undone; EventsAction calls them in this order.
    void CellCreatedSubAction(Utility::SubAction subAction);
    void ShapeCreatedSubAction(Utility::SubAction subAction);
    void MatchingEventSubAction(Utility::SubAction subAction);

private:
    using MatchPath = GameEngine::MatchPath;

    void EventsAction(Utility::SubAction subAction) override;
    void OnStarted() override;
    void OnDestroyed() override;

    void OnCellCreated(GameEngine::IEventSender* sender, const CreatedArgs<GameEngine::Cell>& args);
    void OnShapeCreated(GameEngine::IEventSender* sender, const CreatedArgs<GameEngine::Shape>& args);
    void OnMatchEvent(GameEngine::IEventSender* sender, const MatchPath::MatchEventArgs& args);
    void OnFocusChanged(bool hasFocus);

    void DestroyColumns();
    void MarkPathEnd(const MatchPath& path);
    void UnmarkFrom(std::size_t index);

    Engine::Ref<Engine::SceneObject> _background;
    // Optional. It is nine-sliced, so it is sized rather than scaled, to _frameMargin outside the cells.
    Engine::Ref<Engine::SpriteRenderer> _frame;
    float _frameMargin = 0;

    std::vector<Engine::Ref<Engine::SceneObject>> _columns;
    std::vector<Engine::Ref<MatchPoint>> _matchPoints;
    bool _columnsInited = false;
};
}

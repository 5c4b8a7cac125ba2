#pragma once

#include "battle-scene/board/BoardLayout.h"
#include "battle-scene/entity/BaseEntityWrapper.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "model/battle/board/MatchPath.h"
#include "model/battle/core/BattleEvents.h"
#include "model/battle/shapes/Shape.h"

#include <deque>

namespace Engine
{
class SpriteRenderer;
}

namespace Utility::SceneKit::inline Animations
{
class SpriteAnimationDataBase;
class SpriteAnimationPlayer;
}

namespace Game
{
class BoardWrapper;
class ShapeData;
class ShapeVisualIdWrapper;

// One piece on screen. The model moves and destroys pieces all at once, when the path is released; the view queues
// what happened to its piece and plays each thing when the replay of the chain has come that far.
// Its look is in ShapeLook.cpp, and its end in ShapeDestruction.cpp.
class ShapeWrapper : public BaseEntityWrapperOf<GameEngine::Shape, ShapeData>
{
public:
    DESCRIBED(ShapeWrapper);

    // Every piece view, those that are still playing their end included.
    static inline std::vector<ShapeWrapper*> Wrappers;

    Engine::Ref<Game::BoardWrapper> BoardWrapper;
    // Null when nothing is registered under the piece's visual id.
    const ShapeVisualIdWrapper* VisualWrapper = nullptr;

    void Init(GameEngine::Shape& shape, ShapeData& data) override;

    bool IsFalling() const { return _isFalling; }
    // Among the pieces of the battle that has this bus.
    static bool IsAnyFalling(const GameEngine::EventBus* bus);

    using Shape = GameEngine::Shape;
    using MatchPath = GameEngine::MatchPath;
    using Animation = Utility::SceneKit::SpriteAnimationDataBase;

    // The steps of the chain replay, also driven from outside in tests of the look.
    void OnShapeEvent(Shape& shape, const Shape::ShapeEventArgs& args);
    void ExecuteEvents(int upTo);
    void SetPos(Utility::int2 mainPos);
    void PlayAnimation(const PosData& posData, Engine::AssetRef<Animation> animation) const;
    void DoPath(bool instant, bool isShuffle);
    void UpdateVisual();
    void UpdateVisualState(const MatchPath* path = nullptr, const MatchPath::MatchEventArgs* args = nullptr);

    // One bus subscription each, made or undone; EventsAction calls them in this order.
    void MatchingEventSubAction(Utility::SubAction subAction);
    void MatchingChainEventSubAction(Utility::SubAction subAction);

private:
    enum class ChainEventType
    {
        Spawn,
        Move,
        Destroy
    };

    struct ChainEvent
    {
        int Index;
        ChainEventType EventType;
        Utility::int2 Pos;
    };

    void EventsAction(Utility::SubAction subAction) override;
    void OnStarted() override;
    void Teardown() override;

    // Motion
    void OnMoved(const Shape::MoveEventArgs& move);
    void OnChainState(GameEngine::IEventSender* sender, const GameEngine::MatchingChainEventArgs& args);
    Engine::Routine DropIn();
    Engine::Routine FlyInFromWeapon();
    void PutAt(Utility::int2 mainPos);
    void FallDuring(Engine::Tween move);
    void SendResources() const;

    // Look
    void OnModifierEvent(const ModifierArgs& args) override;
    void OnMatchEvent(GameEngine::IEventSender* sender, const MatchPath::MatchEventArgs& args);
    bool CalculateAvailability(const MatchPath* path, const MatchPath::MatchEventArgs* args) const;
    bool IsHighlighted() const;
    bool ShowsArea() const;
    void Bubble();

    // Destruction
    void OnShapeDestroyed(const Shape::ShapeDestroyedEventArgs& args);
    void OnDestroyed() override;
    Engine::Routine OnSuspendedDestroy() override;
    void PlayDestroyEffects() const;
    Engine::Tween Shrink();
    void Retire(bool completeAnimations);

    Engine::Ref<Engine::SceneObject> _dynamic; // swells, apart from the board's scale
    Engine::Ref<Engine::SpriteRenderer> _background;
    Engine::Ref<Engine::SpriteRenderer> _areaModule;
    Engine::Template<Utility::SceneKit::SpriteAnimationPlayer> _shapeEffectTemplate;
    Engine::AssetRef<Animation> _explosionAnimation;
    Engine::AssetRef<Animation> _matchingAnimation;
    Engine::AssetRef<Animation> _damageAnimation;

    Engine::Color _mainColor;
    Engine::Color _areaColor;
    bool _useLastAvailability = false;
    bool _lastAvailability = true;

    std::deque<ChainEvent> _chainEvents;
    std::vector<Utility::int2> _path; // still to travel
    std::optional<Utility::int2> _shufflePos;
    Utility::int2 _prevMainPos;
    bool _isFalling = false;

    // By the time that the end is played, the model has given the entity to another piece.
    bool _waitDestroy = false;
    Shape::ShapeDestroySource _destroySource = Shape::ShapeDestroySource::System;
    std::shared_ptr<const GameEngine::ShapeConfig> _destroyedConfig;
    GameEngine::AreaInfo _destroyedBombArea;
};
}

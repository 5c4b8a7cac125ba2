// How a piece leaves the screen, long after the model has destroyed it.

#include "battle-scene/board/BoardWrapper.h"
#include "battle-scene/pieces/ShapeData.h"
#include "battle-scene/pieces/ShapeWrapper.h"
#include "battle-scene/root/MatchingChainViewEvent.h"
#include "engine/async/Wait.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "model/battle/board/Board.h"
#include "utility/pools/ListPool.h"

namespace Game
{
using namespace Engine;
using namespace GameEngine;
using enum Shape::ShapeDestroySource;
using Utility::SubAction;

void ShapeWrapper::OnShapeDestroyed(const Shape::ShapeDestroyedEventArgs& args)
{
    _destroySource = args.DestroySource;
    if (_destroySource == System)
        return;

    _destroyedConfig = Entity->Config;
    _destroyedBombArea = Entity->BombAreaInfo();
    _waitDestroy = true;
    _suspendDestroy = true;
    _chainEvents.push_back({args.Index, ChainEventType::Destroy, {}});
    // A second time: the entity's end takes one subscription away, and the view must go on hearing the replay.
    Listen<MatchingChainViewEvent>(SubAction::Subscribe, &ShapeWrapper::OnChainState);
}

void ShapeWrapper::OnDestroyed()
{
    Entity->Event.Unsubscribe(this, &ShapeWrapper::OnShapeEvent);
    if (!_suspendDestroy)
        Retire(false);
    BaseEntityWrapper::OnDestroyed();
}

Routine ShapeWrapper::OnSuspendedDestroy()
{
    // If the battle is torn down first, the replay never gets here.
    co_await WaitUntil([this] { return !_waitDestroy || !Bus(); });
    Listen<MatchingChainViewEvent>(SubAction::UnSubscribe, &ShapeWrapper::OnChainState);

    if (Bus() && _destroySource != System)
    {
        PlayDestroyEffects();
        co_await Shrink();
    }
    Retire(true);
    DestroyObject();
}

void ShapeWrapper::PlayDestroyEffects() const
{
    const auto playOnBoard = [this](Utility::int2 pos, AssetRef<Animation> animation) {
        if (BoardWrapper->Entity->Field.IsMainCellValid(pos))
            PlayAnimation(BoardWrapper->PlaceOf(pos), animation);
    };

    if (_destroyedConfig->IsBomb && (_destroySource == Matching || _destroySource == Explode))
    {
        _destroyedConfig->BombActivationAudio.Play();
        for (const Utility::int2 pos : AreaTypeExtensions::GetAffectedPositions(_prevMainPos, _destroyedBombArea))
            playOnBoard(pos, _explosionAnimation);
    }
    if (_destroySource == Matching)
        playOnBoard(_prevMainPos, _matchingAnimation);
}

Tween ShapeWrapper::Shrink()
{
    // A new piece may be matched before it has grown to its size: it takes its size first, and swells from there.
    Tween::StopAll(&Owner(), true);
    Sequence sequence(Owner());
    float time = Data->DestroyTotalTime;
    if (_destroySource == Matching)
    {
        time /= 2;
        sequence.Append(Tweens::Scale(Owner(), Owner().LocalScale() + Data->BubbleScale, time));
    }
    return sequence.Append(Tweens::Scale(Owner(), 0.f, time)).Join(Tweens::Fade(*_background, 0, time));
}

void ShapeWrapper::Retire(bool completeAnimations)
{
    std::erase(Wrappers, this);
    ReturnList(_path);
    if (IsGone())
        return;
    Tween::StopAll(&Owner(), completeAnimations);
    Tween::StopAll(_dynamic.Get(), completeAnimations);
}
}

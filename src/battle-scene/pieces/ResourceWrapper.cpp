/*
 * Creates the token, gives it the picture of its resource and flies it from the piece to its
 * target. CreateWrapper sets Data before anyone can call Init, which relies on it for the waiting
 * place and the timing. Init chooses the look and the start, then hands over to Fly, whose
 * sequence ends by destroying the token.
 */
#include "battle-scene/pieces/ResourceWrapper.h"

#include "battle-scene/pieces/ShapeWrapper.h"
#include "data-assets/board/ResourceIdWrapper.h"
#include "data-assets/visuals/ShapeVisualIdWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "utility/Log.h"

namespace Game
{
using namespace Engine;

namespace
{
constexpr float WaitingScale = 0.6f;
constexpr float WaitingAlpha = 0.85f;
constexpr float ArrivalScale = 0.3f;
}

DESCRIBE(ResourceData)
{
    BASE(Utility::SceneKit::WindowedDataAsset);
    FIELDS(_template, DelayDuration, FlyToWaitDuration, WaitDuration, WaitUpOffset, WaitSpacing, FlyToEndDuration);
    FIELDS(MoveEase, FadeEase);
}

ResourceWrapper& ResourceData::CreateWrapper() const
{
    ResourceWrapper& token = _template.Instantiate();
    token.SetData(*this);
    return token;
}

DESCRIBE(ResourceWrapper)
{
    BASE(Component);
    FIELDS(_renderer);
}

void ResourceWrapper::Init(const ShapeWrapper& shapeWrapper, Vector3 endPos, int pos, int count,
                           GameEngine::ResourceId id)
{
    _shapeWrapper = &shapeWrapper;
    // The main resource is read from the piece's entity, so with an id of 0 the entity must still
    // exist.
    if (id.Id == 0)
        id = _shapeWrapper->Entity->ResourceValue().ResourceId;
    const auto* resource = Utility::SceneKit::UIDObjectBase::Find<ResourceIdWrapper>(id);
    // Without a picture the token is logged and destroyed before any tween starts.
    if (!resource || !resource->DefaultShape)
    {
        Utility::Log::E("Resource " + id.ToString() + " has no picture for its token");
        Owner().Destroy();
        return;
    }

    const ShapeVisualIdWrapper& visual = *resource->DefaultShape;
    // The token starts clear and at scale 0, so nothing shows during the delay; the rise then
    // brings it in.
    _renderer->Color = visual.GetColor(id).WithAlpha(0);
    _renderer->Sprite = visual.Highlight ? visual.Highlight : visual.Sprite;

    const Vector3 start = _shapeWrapper->Owner().Position();
    Owner().SetPosition(start);
    Owner().SetLocalScale(Vector3(0));

    // Centres the row over the piece. With a spacing of 2 and a count of 3, places 0, 1 and 2 lie
    // at -2, 0 and 2; a single token rises straight up.
    const float sideways = Data->WaitSpacing * pos - Data->WaitSpacing * (count - 1) * 0.5f;
    Fly(start + Vector3(sideways, Data->WaitUpOffset, 0), endPos);
}

void ResourceWrapper::Fly(Vector3 waitPos, Vector3 endPos)
{
    const float rise = Data->FlyToWaitDuration;
    const float flight = Data->FlyToEndDuration;
    // Append waits for what came before, and Join runs along with the last Append. With a delay of
    // 0.1, a rise of 0.3, a wait of 0.2 and a flight of 0.4, the token lives for 1 second.
    Sequence(*this)
        .AppendPause(Data->DelayDuration)
        .Append(Tweens::Move(Owner(), waitPos, rise))
        .Join(Tweens::Scale(Owner(), WaitingScale, rise))
        .Join(Tweens::Fade(*_renderer, WaitingAlpha, rise))
        .AppendPause(Data->WaitDuration)
        .Append(Tweens::Move(Owner(), endPos, flight).SetEase(Data->MoveEase))
        .Join(Tweens::Scale(Owner(), ArrivalScale, flight).SetEase(Data->FadeEase))
        .Join(Tweens::Fade(*_renderer, 0, flight).SetEase(Data->FadeEase))
        .OnComplete([this] { Owner().Destroy(); });
}
}

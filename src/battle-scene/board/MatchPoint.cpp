/*
 * Places a path mark on its cell and, if there is a cell before it, turns and stretches the link
 * to reach that one.
 */
#include "battle-scene/board/MatchPoint.h"

#include "battle-scene/board/BoardWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/render/Renderer.h"
#include "utility/text/Format.h"

namespace Game
{
using namespace Engine;

DESCRIBE(MatchPoint)
{
    BASE(Component);
    FIELDS(_linkTransform, _linkRenderer);
}

void MatchPoint::Init(const BoardWrapper& boardWrapper, Utility::int2 pos)
{
    boardWrapper.PlaceOf(pos).Place(Owner());
    _linkTransform->SetActive(false);
    Owner().Name = Utility::Format("MatchPoint {0}", pos.ToString());
}

void MatchPoint::Init(const BoardWrapper& boardWrapper, Utility::int2 pos, Utility::int2 prevPos)
{
    // Comes first because it sets the position measured from below. It also hides the link, which
    // is then shown again.
    Init(boardWrapper, pos);
    _linkTransform->SetActive(true);

    const PosData previous = boardWrapper.PlaceOf(prevPos);
    const Vector2 toPrevious = previous.ScaledPos - Vector2(Owner().Position());
    // Unrotated, the link points left, so the reversed direction is used. A previous cell straight
    // below gives 90 degrees.
    _linkTransform->SetLocalEulerAngles({0, 0, glm::degrees(std::atan2(-toPrevious.y, -toPrevious.x))});

    Vector3 scale = _linkTransform->LocalScale();
    // The mark carries the board's scale itself: a distance of 1.5 at scale 0.5 needs a length of
    // 3.
    scale.x = glm::length(toPrevious) / previous.Scale;
    _linkTransform->SetLocalScale(scale);

    // The picture repeats along the link instead of stretching with it.
    static const PropertyId _SCALE_ID = "_Scale";
    _linkRenderer->Overrides.SetFloat(_SCALE_ID, scale.x / scale.y);
}
}

/*
 * Connects a shield frame's id with the frame on screen and creates the shield's look there. An
 * enabled frame registers itself in its id, and ActiveFor reads it back from there. CreateVisual
 * finds the look by its id, and the new dome is kept in ActiveVisual, where the shield's battle
 * view picks it up.
 */
#include "battle-scene/ship/ShieldFrame.h"

#include "battle-scene/ship/ShieldVisual.h"
#include "data-assets/visuals/HardpointIds.h"
#include "data-assets/visuals/ShipVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "utility/Log.h"
#include "utility/text/Format.h"

namespace Game
{
using namespace Engine;

DESCRIBE(ShieldFrame)
{
    BASE(Component);
    FIELDS(_slotId);
}

ShieldFrame* ShieldFrame::ActiveFor(const ShieldFrameIdWrapper& frameId)
{
    if (!frameId.ActiveFrame)
        Utility::Log::E(Utility::Format("Frame {0} not active", frameId.Name()));
    return frameId.ActiveFrame.Get();
}

void ShieldFrame::OnEnable()
{
    _slotId->ActiveFrame = this;
}

void ShieldFrame::OnDisable()
{
    _slotId->ActiveFrame = nullptr;
}

Ref<ShieldVisual> ShieldFrame::CreateVisual(const GameEngine::ShieldStats& stats)
{
    if (const auto* visual = Utility::SceneKit::UIDObjectBase::Find<ShieldVisualIdWrapper>(stats.VisualId()))
        ActiveVisual = visual->CreateVisual(*this, stats);
    return ActiveVisual;
}

ShieldVisual& ShieldVisualIdWrapper::CreateVisual(ShieldFrame& slot, const GameEngine::ShieldStats& config) const
{
    ShieldVisual& visual = VisualTemplate.Instantiate(slot.Owner().Position(), slot.Owner().Rotation());
    // Init leaves the dome switched off, so it keeps its disabled colour until SetActive turns it
    // on.
    visual.Init(slot, config);
    return visual;
}
}

/*
 * Animates the gate's arrows and passes its tap to the map panel. Wake makes the arrows
 * transparent, then Init reads the node state to decide whether the gate is shown and whether it
 * can be tapped. A visible gate runs its wave of arrows in a loop until it fades out.
 */
#include "screens/map/nodes/EpisodeLink.h"

#include "engine/assets/ContentFields.h"
#include "engine/input/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "screens/map/MapPanel.h"
#include "screens/map/MapPanelData.h"

namespace Game
{
using namespace Engine;

DESCRIBE(EpisodeLink)
{
    BASE(BaseMapNode);
    FIELDS(_collider, _back, _arrows, _visualTr);
}

void EpisodeLink::Wake()
{
    _back->Masked = true;
    for (const Ref<SpriteRenderer>& arrow : _arrows)
    {
        arrow->Masked = true;
        arrow->Color.A = 0;
    }
}

void EpisodeLink::Init(Game::MapPanel& panel, MapTree::EpisodeLinkNode& node, StatePtr nodeState)
{
    BaseMapNode::Init(panel, node, std::move(nodeState), "EpisodeLink");
    _node = &node;

    // The two flags are separate: a gate that is visible but locked shows its moving arrows and
    // takes no taps.
    _collider->SetEnabled(NodeState->Unlocked);
    Owner().SetActive(NodeState->Visible);
    SetArrowState(NodeState->Visible);
}

void EpisodeLink::SetArrowState(bool active)
{
    if (active)
        SetHighlighted();
    else
        AnimKill();
}

void EpisodeLink::SetHighlighted()
{
    const MapPanelData& data = MapPanel->MapPanelData();
    // One round lights the arrows, waits, and dims them again, so it ends at the alpha of 0 from
    // which the next begins.
    seq = Sequence(*this);
    AppendArrowWave(1, data.linkAlphaUpTime, data.linkAlphaUpEase);
    seq.AppendPause(data.linkMainInterval);
    AppendArrowWave(0, data.linkAlphaDownTime, data.linkAlphaDownEase);
    seq.SetLoops(Tween::Forever, LoopKind::Incremental);
}

void EpisodeLink::AppendArrowWave(float alpha, float duration, Ease ease)
{
    for (const Ref<SpriteRenderer>& arrow : _arrows)
    {
        // An ease may overshoot.
        const auto setAlpha = [arrow](float value) { arrow->Color.A = Clamp01(value); };
        // The start is the opposite of the target: `alpha` 1 runs from 0 to 1, and 0 runs from 1
        // to 0. Steps are appended, so an arrow waits for the one before it.
        seq.Append(Tweens::Value(*arrow, 1 - alpha, alpha, duration, setAlpha).SetEase(ease));
        seq.AppendPause(MapPanel->MapPanelData().linkArrowInterval);
    }
}

void EpisodeLink::Fade(bool isVisible, bool instant)
{
    if (!isVisible)
        AnimKill();
    BaseMapNode::Fade(isVisible, instant);
}

void EpisodeLink::OnPointerDown(const PointerEvent&)
{
    // A pin has started its level, and the map is on its way to the hangar with this episode: switching now would
    // hand the hangar the other episode for that level.
    if (MapPanel->IsStartingLevel())
        return;
    MapPanel->SetEpisode(*_node->EpisodeLink);
    MapPanel->SetInteractable(true);
}
}

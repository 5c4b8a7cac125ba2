/*
 * Runs a looping pulse on a map node and shows a bubble when a tap is refused. StartHighlight
 * builds one beat as a sequence of pause, growth and shrinking, and the end of each beat builds
 * the next, so the loop goes on until ResetHighlight stops it. Refuse plays a sound, slides the
 * bubble sideways into the visible map and then shows it.
 */
#include "screens/map/nodes/PulsingMapNode.h"

#include "data-assets/audio/AudioRef.h"
#include "engine/assets/ContentFields.h"
#include "engine/input/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/Box.h"
#include "screens/map/MapPanel.h"
#include "screens/map/MapPanelData.h"
#include "ui/animation/SimplePopup.h"

#include <algorithm>

namespace Game
{
using namespace Engine;

DESCRIBE(PulsingMapNode)
{
    BASE(BaseMapNode);
    FIELDS(_collider, _visualTr, _localVisualTr, _mainRenderer, _auxRenderer, _hintPopUp, _disabledTap);
}

void PulsingMapNode::Wake()
{
    for (SpriteRenderer* renderer : Owner().GetAllInChildren<SpriteRenderer>())
        renderer->Masked = true;
    _auxRenderer->SetEnabled(false);
}

void PulsingMapNode::Fade(bool isVisible, bool instant)
{
    // ResetHighlight is virtual, so a derived node also drops its own highlight extras here when
    // it is hidden.
    if (!isVisible)
        ResetHighlight();
    BaseMapNode::Fade(isVisible, instant);
}

// A pulse that runs already keeps its beat: a second one would fight it for the same part.
void PulsingMapNode::StartHighlight()
{
    isHighlight = true;
    if (!_pulse.IsActive())
        SetHighlighted(MapPanel->MapPanelData().scaleTime);
}

void PulsingMapNode::SetHighlighted(float delay)
{
    _pulse = Sequence(*this).AppendPause(delay);
    ScaleUp();
    ScaleDown();
    // The first beat waits for scaleTime, the later ones for blinckingPauseTime, which is handed
    // back in here.
    _pulse.OnComplete([this, pause = MapPanel->MapPanelData().blinckingPauseTime] {
        _auxRenderer->SetEnabled(false);
        SetHighlighted(pause);
    });
}

void PulsingMapNode::ScaleUp()
{
    const MapPanelData& data = MapPanel->MapPanelData();
    _pulse.AppendCallback([this] {
        _auxRenderer->Color.A = 1;
        _auxRenderer->SetEnabled(true);
    });
    _pulse.Append(Tweens::Scale(*_localVisualTr, data.bubbleScale, data.scaleUpTime));
}

void PulsingMapNode::ScaleDown()
{
    const float duration = MapPanel->MapPanelData().scaleDownTime;
    _pulse.Append(Tweens::Scale(*_localVisualTr, 1, duration)).Join(Tweens::Fade(*_auxRenderer, 0, duration));
}

void PulsingMapNode::ResetHighlight()
{
    isHighlight = false;
    _pulse.Stop();
    _auxRenderer->SetEnabled(false);
    _localVisualTr->SetLocalScale(Vector3(1));
}

void PulsingMapNode::Refuse(std::string hint)
{
    _disabledTap->Play();
    KeepHintInView();
    _hintPopUp->Show(std::move(hint));
}

// Pins and chests near the edge of the map, and those that the perspective pushes outwards, would show half a bubble.
void PulsingMapNode::KeepHintInView()
{
    constexpr float margin = 8;
    SceneObject& bubble = _hintPopUp->Owner();
    const SceneObject* holder = bubble.Parent();
    const Box* box = bubble.Get<Box>();
    const float unit = holder ? holder->WorldScale().x : 0;
    // The shift is divided by unit further down, so zero must not get that far; the bubble then
    // stays where it is.
    if (!box || unit <= 0)
        return;

    const float halfWidth = (box->Size().x / 2 + margin) * unit;
    const auto [left, right] = MapPanel->VisibleEdges();
    const float centre = holder->Position().x;
    // With a box 200 wide and a unit of 0.5, halfWidth is 54; between edges of -300 and 300 a
    // centre at 280 moves to 246, a local shift of -68. A view narrower than the bubble takes its
    // middle instead, because std::clamp must not get a low bound above its high one.
    const float shifted =
        right - left < 2 * halfWidth ? (left + right) / 2 : std::clamp(centre, left + halfWidth, right - halfWidth);
    const Vector3 position = bubble.LocalPosition();
    bubble.SetLocalPosition({(shifted - centre) / unit, position.y, position.z});
}
}

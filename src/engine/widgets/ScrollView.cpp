#include "engine/widgets/ScrollView.h"

#include "engine/assets/ContentFields.h"
#include "engine/input/Pointers.h"
#include "engine/math/Math.h"
#include "engine/scene/Time.h"

namespace Engine
{
namespace
{
constexpr float Friction = 4; // a fling travels its speed divided by this
constexpr float PixelsPerNotch = 140;
}

DESCRIBE(ScrollView)
{
    BASE(Clip);
    FIELDS(Content, Horizontal);
}

void ScrollView::Wake()
{
    Clip::Wake();
    Pointers::Pressed.Subscribe(this, [this](SceneObject* hit) {
        if (hit && hit->IsWithin(Owner()))
            _velocity = 0;
    });
}

void ScrollView::OnDisable()
{
    _dragging = false;
    _velocity = 0;
}

float ScrollView::Position() const
{
    return Along(Content->AnchoredPosition());
}

void ScrollView::Place(float position)
{
    const Vector2 hidden = glm::max(Content->Size() - GetBox().Size(), 0.f);
    const float kept = std::clamp(position, 0.f, Horizontal ? hidden.x : hidden.y);
    if (kept != position)
        _velocity = 0;
    const Vector2 old = Content->AnchoredPosition();
    Content->SetAnchoredPosition(Horizontal ? Vector2(-kept, old.y) : Vector2(old.x, kept));
}

void ScrollView::ScrollTo(float position)
{
    _velocity = 0;
    Place(position);
}

void ScrollView::Reveal(const Box& item)
{
    const Rect world = item.WorldArea(), view = GetBox().Area();
    const Vector2 below = glm::max(view.Min() - Vector2(Owner().ToLocal({world.Min(), 0})), 0.f);
    const Vector2 above = glm::max(Vector2(Owner().ToLocal({world.Max(), 0})) - view.Max(), 0.f);
    ScrollTo(Position() + Along(below - above));
}

void ScrollView::OnDragBegin(const PointerEvent&)
{
    _dragging = true;
    _velocity = 0;
}

void ScrollView::OnDrag(const PointerEvent& event)
{
    _draggedThisFrame += Along(event.Delta);
    Place(Position() + Along(event.Delta));
}

void ScrollView::OnWheel(float notches)
{
    _velocity -= notches * PixelsPerNotch * Friction;
}

void ScrollView::LateUpdate()
{
    const float delta = Time::RealDelta();
    const float dragged = std::exchange(_draggedThisFrame, 0.f);
    if (_dragging && delta > 0)
        _velocity = Lerp(_velocity, dragged / delta, Clamp01(15 * delta));
    else
    {
        // The way that the slowing list covers in this frame, so that a glide goes as far at any frame rate. A glide
        // too slow to see ends with the rest of its way at once: a trackpad's scroll is a stream of such small ones.
        const float kept = std::abs(_velocity) <= 5 ? 0 : std::exp(-Friction * delta);
        Place(Position() + _velocity * (1 - kept) / Friction);
        _velocity *= kept;
    }
}
}

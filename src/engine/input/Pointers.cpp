/*
 * Finds what lies under each pointer and tells its handlers about hovering, presses, clicks and
 * drags. Move must come before Press and Release, since these use the position and the hovered
 * objects that it stored. A press picks its targets, and later moves and the release go to those
 * targets even when the pointer has left them. Hit tests ask the cameras, and each camera ranks
 * colliders and canvases together by drawing order and depth.
 */
#include "engine/input/Pointers.h"

#include "engine/input/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Frame.h"
#include "engine/widgets/Canvas.h"

#include <map>

namespace Engine
{
namespace
{
// In screen points, measured straight from where the press began.
constexpr float DragThreshold = 14;

struct Pointer
{
    PointerEvent Event;
    std::vector<Ref<SceneObject>> Hovered; // the object that is hit, then its ancestors
    // Gets the up and perhaps the click. Null once a drag has begun.
    Ref<SceneObject> PressTarget;
    // Chosen at the press, before it is known whether a drag will follow; Dragging tells whether
    // it did.
    Ref<SceneObject> DragTarget;
    Vector2 PressPosition{0};
    bool Dragging = false;
};

std::map<int, Pointer> pointers;

template <class Handler>
Handler* AsHandler(Component& component)
{
    return component.IsRunning() ? dynamic_cast<Handler*>(&component) : nullptr;
}

// Hovered runs from the hit object outwards, so the first match is the nearest. Objects destroyed
// since the last hover are null and are passed over.
template <class Handler>
Ref<SceneObject> NearestWith(const Pointer& pointer)
{
    for (const Ref<SceneObject>& object : pointer.Hovered)
        if (object &&
            std::ranges::any_of(object->Components(), [](const auto& own) { return AsHandler<Handler>(*own); }))
            return object;
    return nullptr;
}

// Calls every running component of the object that has this handler. Whether it runs is checked
// just before its turn, so one that an earlier handler stopped is left out. A null object is
// ignored, which callers rely on.
template <class Handler, class Parameter, class Argument>
void Send(const Ref<SceneObject>& object, void (Handler::*method)(Parameter), const Argument& argument)
{
    if (object)
        for (const auto& component : SceneObject::ComponentList(object->Components()))
            if (Handler* handler = AsHandler<Handler>(*component))
                Guarded([&] { (handler->*method)(argument); }, object.Get());
}

void Hover(Pointer& pointer, SceneObject* hit)
{
    std::vector<Ref<SceneObject>> now;
    for (SceneObject* object = hit; object; object = object->Parent())
        now.emplace_back(object);

    // The new list is stored before any handler is called, and both loops use local copies.
    // Objects on both lists hear nothing: going from one button to another on the same panel, the
    // panel gets neither exit nor enter. All exits come before the first enter.
    const std::vector<Ref<SceneObject>> before = std::exchange(pointer.Hovered, now);
    for (const Ref<SceneObject>& object : before)
        if (std::ranges::count(now, object) == 0)
            Send(object, &IPointerHandler::OnPointerExit, pointer.Event);
    for (const Ref<SceneObject>& object : now)
        if (std::ranges::count(before, object) == 0)
            Send(object, &IPointerHandler::OnPointerEnter, pointer.Event);
}

// The drawing order of the object's own or nearest renderer, within the groups around it, outermost first.
using SortKey = std::vector<std::pair<int, int>>;

SortKey SortKeyOf(const SceneObject& object)
{
    SortKey key;
    // While the key is empty, anything sorted will do; after that only groups further up count.
    // Each is put in front, so a renderer with (0, 5) in a group with (1, 2) gives (1, 2), (0, 5).
    for (const SceneObject* around = &object; around; around = around->Parent())
        if (const Sorted* sorted = key.empty() ? around->Get<Sorted>() : around->Get<SortingGroup>())
            key.emplace(key.begin(), sorted->SortingLayer, sorted->SortingOrder);
    // With nothing sorted around it, the object counts as layer 0, order 0.
    return key.empty() ? SortKey(1) : key;
}

// Its own and its ancestors' places among their siblings, from the top of the scene down.
std::vector<int> PlaceInScene(const SceneObject& object)
{
    std::vector<int> place;
    for (const SceneObject* at = &object; at; at = at->Parent())
        place.insert(place.begin(), at->SiblingIndex());
    return place;
}

// The pointers to what it is given, in the order of their objects in the scene: of things that sort alike in one
// plane, the one later in the scene is drawn over the others, however late the others woke, so it is asked last and
// wins the tie.
template <class Thing>
std::vector<const Thing*> InSceneOrder(std::vector<const Thing*> things, const SceneObject& (*ownerOf)(const Thing&))
{
    std::vector<std::pair<std::vector<int>, const Thing*>> placed;
    for (const Thing* thing : things)
        placed.emplace_back(PlaceInScene(ownerOf(*thing)), thing);
    std::ranges::stable_sort(placed, {}, &std::pair<std::vector<int>, const Thing*>::first);
    for (std::size_t i = 0; i < placed.size(); ++i)
        things[i] = placed[i].second;
    return things;
}

// Ranks by sort key first and by depth second, so a thing further away still wins with a higher
// key.
SceneObject* HitThrough(const Camera& camera, Vector2 screenPoint)
{
    const Ray ray = camera.ScreenRay(screenPoint);
    const Vector3 forward = camera.Owner().Forward();
    SceneObject* best = nullptr;
    std::tuple<SortKey, float> bestRank;
    // Depth is rounded to a thousandth as the drawing order rounds it: of things in one plane, the noise in where
    // the ray meets each must not decide which is in front.
    const auto consider = [&](SceneObject* object, SortKey key, float distance) {
        // Depth is taken along the camera's view, not along the ray. 2.0001 and 2.0004 both become
        // 2000 and so tie. It is negated below because the greatest rank wins.
        const float depth = std::round(1000 * glm::dot(ray.Origin + ray.Direction * distance, forward));
        if (const std::tuple rank(key, -depth); object && (!best || rank >= bestRank))
        {
            best = object;
            bestRank = rank;
        }
    };

    // Overlapping map pins are colliders that sort alike in one plane.
    const std::vector<RayHit> all = Collider::CastRay(ray, camera.Layers);
    std::vector<const RayHit*> hits;
    for (const RayHit& hit : all)
        if (hit.Target->TakesPointer)
            hits.push_back(&hit);
    for (const RayHit* hit :
         InSceneOrder<RayHit>(hits, [](const RayHit& h) -> const SceneObject& { return h.Target->Owner(); }))
        consider(&hit->Target->Owner(), SortKeyOf(hit->Target->Owner()), hit->Distance);

    // Canvases come after the colliders, so at equal rank a canvas wins. One that has nothing at
    // that point yields null and is passed over.
    std::vector<const Canvas*> canvases;
    for (const Ref<Canvas>& canvas : Canvas::All())
        if (canvas->IsRunning() && camera.Layers.Contains(canvas->Owner().Layer()))
            canvases.push_back(canvas.Get());
    for (const Canvas* canvas :
         InSceneOrder<Canvas>(canvases, [](const Canvas& c) -> const SceneObject& { return c.Owner(); }))
        if (const auto distance = CrossPlane(ray, canvas->Owner()))
            consider(canvas->HitTest(ray.Origin + ray.Direction * *distance), SortKeyOf(canvas->Owner()), *distance);
    return best;
}
}

SceneObject* Pointers::HitTest(Vector2 screenPoint)
{
    if (!Rect{0, 0, Screen::Width, Screen::Height}.Contains(screenPoint))
        return nullptr;
    // Goes backwards, so the last camera in the list is asked first. One that hits nothing lets
    // the next try.
    const auto cameras = Camera::All();
    for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera)
        if ((*camera)->ScreenRect().Contains(screenPoint))
            if (SceneObject* hit = HitThrough(**camera, screenPoint))
                return hit;
    return nullptr;
}

void Pointers::Move(int id, Vector2 position)
{
    const auto [entry, isNew] = pointers.try_emplace(id);
    Pointer& pointer = entry->second;
    // A pointer's first move has no earlier position to measure from, so its delta is zero.
    pointer.Event = {id, position, isNew ? Vector2(0) : position - pointer.Event.Position};
    Hover(pointer, HitTest(position));

    if (pointer.DragTarget && !pointer.Dragging && glm::distance(position, pointer.PressPosition) > DragThreshold)
    {
        pointer.Dragging = true;
        // Clearing the press target here is what keeps the release from becoming a click: the
        // press ends with an up now, and Release finds nothing left to send one to.
        Send(std::exchange(pointer.PressTarget, nullptr), &IPointerHandler::OnPointerUp, pointer.Event);
        Send(pointer.DragTarget, &IDragHandler::OnDragBegin, pointer.Event);
    }
    // The move that starts a drag also sends its first OnDrag, right after OnDragBegin. Its delta
    // covers this move only, not the way since the press.
    if (pointer.Dragging)
        Send(pointer.DragTarget, &IDragHandler::OnDrag, pointer.Event);
}

void Pointers::Press(int id)
{
    Pointer& pointer = pointers[id];
    pointer.PressPosition = pointer.Event.Position;
    // Both targets are settled before Pressed is raised and before OnPointerDown.
    pointer.PressTarget = NearestWith<IPointerHandler>(pointer);
    pointer.DragTarget = NearestWith<IDragHandler>(pointer);
    Pressed(pointer.Hovered.empty() ? nullptr : pointer.Hovered.front().Get());
    Send(pointer.PressTarget, &IPointerHandler::OnPointerDown, pointer.Event);
}

void Pointers::Release(int id, bool mayClick)
{
    Pointer& pointer = pointers[id];
    // The targets are cleared before the handlers are called, so each press is released just once.
    const Ref<SceneObject> pressed = std::exchange(pointer.PressTarget, nullptr);
    // A click needs the same nearest handler under the pointer as at the press. This is decided
    // before OnPointerUp, which may change the scene. After a drag both sides can be null, and
    // Send then does nothing.
    const bool clicked = mayClick && pressed == NearestWith<IPointerHandler>(pointer);
    Send(pressed, &IPointerHandler::OnPointerUp, pointer.Event);
    if (clicked)
        Send(pressed, &IPointerHandler::OnPointerClick, pointer.Event);

    const Ref<SceneObject> dragged = std::exchange(pointer.DragTarget, nullptr);
    if (std::exchange(pointer.Dragging, false))
        Send(dragged, &IDragHandler::OnDragEnd, pointer.Event);

    if (id != Mouse)
    {
        // A lifted finger is over nothing, so whatever it hovered gets its exit before the entry
        // goes. The mouse keeps its entry and goes on hovering.
        Hover(pointer, nullptr);
        pointers.erase(id);
    }
}

void Pointers::Scroll(float notches)
{
    // The wheel goes to the nearest drag handler under the mouse, whether or not a drag is under
    // way.
    Send(NearestWith<IDragHandler>(pointers[Mouse]), &IDragHandler::OnWheel, notches);
}

void Pointers::Refresh()
{
    // Sends only enter and exit; drags advance in Move alone.
    for (auto& [id, pointer] : pointers)
        Hover(pointer, HitTest(pointer.Event.Position));
}
}

/*
 * Draws a canvas's tree of widgets, finds the widget under a point and tells whether the canvas
 * covers the view. The three walks share the same rules: disabled groups and clips count as
 * absent, and inactive children and nested canvases are left out, since a nested canvas is walked
 * on its own. Because a walk starts at the canvas's own object, the public methods first account
 * for the groups above it. Waking canvases enter a common list, through which FollowCameras fits
 * those with a camera to its view.
 */
#include "engine/widgets/Canvas.h"

#include "engine/assets/ContentFields.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawList.h"

#include <algorithm>

namespace Engine
{
namespace
{
// Filled by Wake; All removes the entries whose canvas is gone.
std::vector<Ref<Canvas>> canvases;

const AlphaGroup* GroupOn(const SceneObject& object)
{
    const AlphaGroup* group = object.Get<AlphaGroup>();
    return group && group->IsEnabled() ? group : nullptr;
}

const Box* ClipOn(const SceneObject& object)
{
    const Clip* clip = object.Get<Clip>();
    return clip && clip->IsEnabled() ? &clip->GetBox() : nullptr;
}

const Widget* AsWidget(const Component& component)
{
    // A component that is not running neither draws, hides nor takes the pointer.
    return component.IsRunning() ? dynamic_cast<const Widget*>(&component) : nullptr;
}

bool BelongsToParentsCanvas(const SceneObject& child)
{
    return child.IsActive() && !child.Get<Canvas>();
}

bool LetsPointerIn(const SceneObject& object, Vector3 point)
{
    const AlphaGroup* group = GroupOn(object);
    const Box* clip = ClipOn(object);
    // A missing group or clip blocks nothing; one that refuses the point shuts out the whole
    // subtree.
    return (!group || group->BlocksRaycasts) && (!clip || clip->ContainsWorldPoint(point));
}

SceneObject* HitWithin(SceneObject& object, Vector3 point)
{
    // An object scaled to nothing on x or y shows no area, so neither it nor its children can be
    // hit.
    if (!LetsPointerIn(object, point) || object.LocalScale().x * object.LocalScale().y == 0)
        return nullptr;
    // The reverse of the drawing order: later children are drawn over earlier ones, and all of
    // them over the object's own widgets, so the first hit is the topmost.
    for (auto child = object.Children().rbegin(); child != object.Children().rend(); ++child)
        if (SceneObject* hit = BelongsToParentsCanvas(**child) ? HitWithin(**child, point) : nullptr)
            return hit;
    for (const auto& component : object.Components())
        if (const Widget* widget = AsWidget(*component); widget && widget->Raycast(point))
            return &object;
    return nullptr;
}

void DrawWithin(const SceneObject& object, DrawList& list, float alpha)
{
    if (const AlphaGroup* group = GroupOn(object))
        alpha *= group->Alpha;
    // Nothing below can become visible again, as alpha is multiplied on the way down. Leaving here
    // is before PushClip, so pushes and pops stay paired.
    if (alpha <= 0)
        return;

    const Box* clip = ClipOn(object);
    if (clip)
        list.PushClip(clip->WorldArea());
    // Each child sets its own transform and none is restored, so the object's own widgets have to
    // be drawn before the children.
    list.SetTransform(object.WorldMatrix());
    for (const auto& component : object.Components())
        if (const Widget* widget = AsWidget(*component))
            widget->Draw(list, alpha);
    for (const auto& child : object.Children())
        if (BelongsToParentsCanvas(*child))
            DrawWithin(*child, list, alpha);
    // Popped after the children, so the clip applies to the whole subtree.
    if (clip)
        list.PopClip();
}

// A screen that hides the rest does so with a backdrop on it or just below it; looking no deeper keeps this cheap
// enough for every frame.
bool HidesWithin(const SceneObject& object, const Matrix4& worldToClip, float alpha, int depth = 1)
{
    if (const AlphaGroup* group = GroupOn(object))
        alpha *= group->Alpha;
    // What a clip cuts need not reach the edges of the view.
    if (alpha <= 0 || ClipOn(object))
        return false;
    for (const auto& component : object.Components())
        if (const Widget* widget = AsWidget(*component); widget && widget->Hides(worldToClip, alpha))
            return true;
    // With the default depth, the canvas's object and its direct children are looked at, but no
    // grandchildren.
    return depth > 0 && std::ranges::any_of(object.Children(), [&](const auto& child) {
               return BelongsToParentsCanvas(*child) && HidesWithin(*child, worldToClip, alpha, depth - 1);
           });
}
}

DESCRIBE(Canvas)
{
    BASE(Drawable);
    FIELD(_camera).Named("Camera");
    ACTIONS(SetCamera);
}

float GroupAlpha(const SceneObject* object)
{
    const AlphaGroup* group = object ? GroupOn(*object) : nullptr;
    // Climbs to the root, where null ends it with 1. A group of 0.5 below another of 0.5 gives
    // 0.25.
    return object ? (group ? group->Alpha : 1) * GroupAlpha(object->Parent()) : 1;
}

const std::vector<Ref<Canvas>>& Canvas::All()
{
    // The reference returned is to the list itself, so no canvas may wake while a caller walks it.
    std::erase(canvases, nullptr);
    return canvases;
}

void Canvas::Wake()
{
    canvases.emplace_back(this);
    // A box set up in the content is left as it is, with its size and scale.
    if (Box::Of(&Owner()))
        return;

    Box& box = Owner().Add<Box>();
    // Within another canvas the anchors span the parent, and with the default size delta of zero
    // the box fills it.
    if (Owner().Parent() && Owner().Parent()->GetInParents<Canvas>())
        return box.SetAnchors({0, 0}, {1, 1});
    box.SetSize({Screen::Width, Screen::Height});
    // Turns design pixels into world units.
    Owner().SetLocalScale(Vector3(1 / Screen::PixelsPerUnit));
}

void Canvas::FollowCameras()
{
    for (const Ref<Canvas>& canvas : All())
        if (const Camera* camera = canvas->_camera.Get())
        {
            SceneObject& object = canvas->Owner();
            // x and y come from the camera, z from the canvas.
            const Vector3 place(Vector2(camera->Owner().Position()), object.Position().z);
            // The camera sees twice its orthographic size in height, and that must hold
            // Screen::Height pixels: a size of 6.4 over 1280 pixels gives a scale of 0.01.
            const Vector3 scale(2 * camera->OrthographicSize / Screen::Height);
            // Written only when different, so a still camera does not touch the transform each
            // frame.
            if (place != object.Position())
                object.SetPosition(place);
            if (scale != object.LocalScale())
                object.SetLocalScale(scale);
        }
}

SceneObject* Canvas::HitTest(Vector3 worldPoint) const
{
    // HitWithin begins at this object, so the groups and clips above a nested canvas have to be
    // asked here.
    for (const SceneObject* above = Owner().Parent(); above; above = above->Parent())
        if (!LetsPointerIn(*above, worldPoint))
            return nullptr;
    return HitWithin(Owner(), worldPoint);
}

void Canvas::Draw(DrawList& list, const Camera&)
{
    // Starts from the parent's alpha, because DrawWithin applies the object's own group; starting
    // at the object would count that group twice.
    DrawWithin(Owner(), list, GroupAlpha(Owner().Parent()));
}

bool Canvas::Hides(const Camera& camera) const
{
    return HidesWithin(Owner(), camera.WorldToClip(), GroupAlpha(Owner().Parent()));
}
}

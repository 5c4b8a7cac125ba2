/*
 * Draws the scene's cameras, back to front, into a window, and gets pictures ready before a frame
 * needs them. VisibleViews picks what each camera shows, DrawView clears and calls Fill, and Fill
 * records the drawables into a list that the device then draws. DrawAhead runs the same selection
 * and recording without a device, just to learn which textures are wanted. The Prefetch overloads
 * narrow from a template to an object tree to one sprite, and reach a device only through the
 * static _listening.
 */
#include "engine/render/SceneDrawer.h"

#include "engine/assets/Template.h"
#include "engine/image/Bitmap.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Frame.h"
#include "engine/widgets/Image.h"

#include <span>

namespace Engine
{
namespace
{
// Rounds the two edges rather than the size, so viewports that meet at a fraction meet at the same
// pixel. On a screen 1000 wide, a split at one third gives widths of 333 and 667, with no gap or
// overlap. Fractions outside 0 to 1 are cut off at the screen's edge.
PixelArea PartOf(const PixelArea& screen, const Rect& fractions)
{
    const Vector2 size(screen.Width, screen.Height);
    const glm::ivec2 min = glm::round(glm::clamp(fractions.Min(), 0.0f, 1.0f) * size);
    const glm::ivec2 max = glm::round(glm::clamp(fractions.Max(), 0.0f, 1.0f) * size);
    return {screen.X + min.x, screen.Y + min.y, max.x - min.x, max.y - min.y};
}
}

SceneDrawer::SceneDrawer(const Window& window) : _window(window), _device(window) {}

SceneDrawer::~SceneDrawer()
{
    // Another drawer may have begun to listen since, and its registration has to stay.
    if (_listening == this)
        _listening = nullptr;
}

void SceneDrawer::Prefetch(const SceneObject& root)
{
    if (!_listening)
        return;
    for (const auto& component : root.Components())
        if (const auto* image = dynamic_cast<const Image*>(component.get()))
            Prefetch(image->Sprite);
        else if (const auto* renderer = dynamic_cast<const SpriteRenderer*>(component.get()))
            Prefetch(renderer->Sprite);
    for (const auto& child : root.Children())
        Prefetch(*child);
}

void SceneDrawer::Prefetch(const TemplateSource& source)
{
    if (!_listening || !source)
        return;
    const SceneObject* prototype = nullptr;
    try
    {
        prototype = &source.Prototype();
    }
    catch (const std::exception&)
    {
        return;
    }
    Prefetch(*prototype);
}

void SceneDrawer::Prefetch(const Lazy<Sprite>& sprite)
{
    if (!_listening)
        return;
    try
    {
        if (const Sprite* found = sprite.Get())
            _listening->_device.Prefetch(found->Texture);
    }
    catch (const std::exception&)
    {
    }
}

void SceneDrawer::Draw()
{
    // What only later screens use is built in the second frame: not before the first, which the player is waiting
    // for, nor in the middle of a level.
    if (_framesDrawn < 2 && ++_framesDrawn == 2)
        _device.WarmForLater();
    _drawCalls = 0;
    const glm::ivec2 whole = _window.PixelSize();
    // The whole window, bars included, is cleared before the views, which touch only the screen
    // area.
    _device.Clear({0, 0, whole.x, whole.y}, Ground);
    for (const View& view : VisibleViews())
        DrawView(view, _window.ScreenArea());
    // Last, so that the views above can still take the pictures that Preload handed over.
    _device.ForgetPreloaded();
}

std::vector<SceneDrawer::View> SceneDrawer::VisibleViews()
{
    std::vector<View> views;
    for (const Camera* camera : Camera::All())
        if (!camera->Viewport.IsEmpty())
            views.push_back({camera, DrawablesInOrder(*camera)});

    // What an opaque screen hides, such as all that the loading screen lies over, is neither drawn nor loaded.
    for (std::size_t index = views.size(); index-- > 0;)
    {
        View& view = views[index];
        const auto& drawables = view.Drawables;
        const auto hiding = std::find_if(drawables.rbegin(), drawables.rend(),
                                         [&](const Drawable* drawable) { return drawable->Hides(*view.Camera); });
        if (hiding == drawables.rend())
            continue;
        // The hiding drawable itself is still drawn. A reverse iterator at index 3 of 5 is 4 steps
        // from rend, so 4 - 1 gives First = 3.
        view.First = std::size_t(drawables.rend() - hiding) - 1;
        if (const Rect& area = view.Camera->Viewport;
            area.X <= 0 && area.Y <= 0 && area.Max().x >= 1 && area.Max().y >= 1)
        {
            // A view that fills the screen hides the views before it as well: if view 1 of 0, 1
            // and 2 does, 0 goes while 1 and 2 stay. The erase shifts the indices, so the loop
            // must end here. A smaller viewport only trims its own drawables.
            views.erase(views.begin(), views.begin() + std::ptrdiff_t(index));
            break;
        }
    }
    return views;
}

GraphicsDevice::Pictures SceneDrawer::DrawAhead()
{
    GraphicsDevice::Pictures pictures;
    const auto read = [&](const Texture* texture) {
        if (!texture || pictures.contains(texture->Id()))
            return;
        // One that cannot be read is left for the frame to report.
        try
        {
            if (std::vector<Bitmap> levels = texture->LoadPixels(); !levels.empty())
                pictures.emplace(texture->Id(), GraphicsDevice::Picture{texture->GetSampling(), std::move(levels)});
        }
        catch (const std::exception&)
        {
        }
    };

    DrawList list;
    for (const View& view : VisibleViews())
    {
        // The window's size is not known yet, and the screen's own serves as well for what is to be read.
        Fill(list, view, PartOf({0, 0, int(Screen::Width), int(Screen::Height)}, view.Camera->Viewport));
        // These are read before the next view refills the same list.
        for (const DrawList::Batch& batch : list.Batches())
        {
            read(batch.State.Main);
            read(batch.State.Second);
        }
    }
    return pictures;
}

Bitmap SceneDrawer::Screenshot()
{
    Draw();
    return _device.Read(_window.ScreenArea());
}

void SceneDrawer::Fill(DrawList& list, const View& view, const PixelArea& viewport)
{
    list.Begin(view.Camera->WorldToClip(), {viewport.Width, viewport.Height});
    for (Drawable* drawable : std::span(view.Drawables).subspan(view.First))
    {
        // Set anew for each drawable, since one may replace it while drawing, as a flipped
        // SpriteRenderer does.
        list.SetTransform(drawable->Owner().WorldMatrix());
        Guarded([&] { drawable->Draw(list, *view.Camera); }, &drawable->Owner());
        // Clips that a drawable left behind, for instance because it threw halfway, must not cut
        // the next one.
        list.PopAllClips();
    }
    list.Finish();
}

void SceneDrawer::DrawView(const View& view, const PixelArea& screen)
{
    const Camera& camera = *view.Camera;
    const PixelArea viewport = PartOf(screen, camera.Viewport);
    // The screen's background goes first, or it would wipe out the viewport's own.
    if (camera.ScreenBackground)
        _device.Clear(screen, *camera.ScreenBackground);
    if (camera.Background)
        _device.Clear(viewport, *camera.Background);

    Fill(_list, view, viewport);
    _device.Draw(_list, viewport);
    _drawCalls += int(_list.Batches().size());
}
}

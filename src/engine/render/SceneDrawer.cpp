#include "engine/render/SceneDrawer.h"

#include "engine/image/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/DrawOrder.h"
#include "engine/scene/Frame.h"

namespace Engine
{
namespace
{
PixelArea PartOf(const PixelArea& screen, const Rect& fractions)
{
    const Vector2 size(screen.Width, screen.Height);
    const glm::ivec2 min = glm::round(glm::clamp(fractions.Min(), 0.0f, 1.0f) * size);
    const glm::ivec2 max = glm::round(glm::clamp(fractions.Max(), 0.0f, 1.0f) * size);
    return {screen.X + min.x, screen.Y + min.y, max.x - min.x, max.y - min.y};
}
}

void SceneDrawer::Draw()
{
    _drawCalls = 0;
    const glm::ivec2 whole = _window.PixelSize();
    _device.Clear({0, 0, whole.x, whole.y}, Ground);
    for (const Camera* camera : Camera::All())
        if (!camera->Viewport.IsEmpty())
            DrawView(*camera, _window.ScreenArea());
}

Bitmap SceneDrawer::Screenshot()
{
    Draw();
    return _device.Read(_window.ScreenArea());
}

void SceneDrawer::DrawView(const Camera& camera, const PixelArea& screen)
{
    const PixelArea viewport = PartOf(screen, camera.Viewport);
    if (camera.ScreenBackground)
        _device.Clear(screen, *camera.ScreenBackground);
    if (camera.Background)
        _device.Clear(viewport, *camera.Background);

    _list.Begin(camera.WorldToClip(), {viewport.Width, viewport.Height});
    for (Drawable* drawable : DrawablesInOrder(camera))
    {
        _list.SetTransform(drawable->Owner().WorldMatrix());
        Guarded([&] { drawable->Draw(_list, camera); }, &drawable->Owner());
        _list.PopAllClips();
    }
    _list.Finish();
    _device.Draw(_list, viewport);
    _drawCalls += int(_list.Batches().size());
}
}

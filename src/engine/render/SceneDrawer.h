#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/GraphicsDevice.h"

namespace Engine
{
class Camera;
class Drawable;
class SceneObject;
class TemplateSource;
class Texture;
struct Sprite;
template <class T>
class Lazy;

// Draws the scene through all of its cameras into a window, which must outlive it. Nothing else depends on its being
// called, so a game that nobody watches draws only for screenshots.
class SceneDrawer
{
public:
    // Throws if the window cannot draw.
    explicit SceneDrawer(const Window& window);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // Window::Present shows the result.
    void Draw();

    // The part of the first frame that needs no window, done while it opens: the text is laid out and the pictures
    // are read. The drawer takes them over with Preload.
    static GraphicsDevice::Pictures DrawAhead();
    void Preload(GraphicsDevice::Pictures pictures) { _device.Preload(std::move(pictures)); }
    // See GraphicsDevice::Warm.
    void Warm() { _device.Warm(); }
    // For a screen that is being set up and will show soon: the pictures of the images and sprites on and under the
    // object, active or not, are read and uploaded on another thread meanwhile, for the drawer that listens. Without
    // one, or where its window offers no second context, it does nothing.
    static void Prefetch(const SceneObject& root);
    // The same for the objects of a template, before any copy of it is in the scene. The template is built now if it
    // was not, so that content which proves wrong is reported now, as the first copy would report it; an unset one
    // does nothing.
    static void Prefetch(const TemplateSource& source);
    // For a picture that no object shows yet, such as a frame of an animation. One that cannot be found is left for
    // the frame that draws it to report.
    static void Prefetch(const Lazy<Sprite>& sprite);
    // Whether the picture is on the graphics card already, or has been asked for ahead.
    bool HasAskedFor(const Texture& texture) const { return _device.HasAskedFor(texture); }
    // From now on Prefetch is for this drawer, until another listens or this one is destroyed. Call it on the thread
    // that draws, once the window is open.
    void ListenForPrefetches() { _listening = this; }
    // Draws, and returns the screen without the window's bars. Bitmap::SavePng makes a file of it.
    Bitmap Screenshot();

    // Where no camera draws, as in the bars beside the screen in a window of another shape: the game's navy.
    Color Ground{0x0D / 255.0f, 0x16 / 255.0f, 0x36 / 255.0f, 1};

    // Of the last frame drawn.
    int DrawCalls() const { return _drawCalls; }
    void WaitUntilDrawn() const { _device.WaitUntilDrawn(); }

private:
    struct View
    {
        const Engine::Camera* Camera;
        std::vector<Drawable*> Drawables; // in their order
        std::size_t First = 0;            // the ones before it are hidden
    };

    // Those that are not hidden behind an opaque screen, from the back.
    static std::vector<View> VisibleViews();
    static void Fill(DrawList& list, const View& view, const PixelArea& viewport);
    void DrawView(const View& view, const PixelArea& screen);

    const Window& _window;
    GraphicsDevice _device;
    DrawList _list;
    int _drawCalls = 0;
    int _framesDrawn = 0; // up to 2
    static inline SceneDrawer* _listening = nullptr;
};
}

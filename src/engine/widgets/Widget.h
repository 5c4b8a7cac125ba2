#pragma once

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Box.h"

namespace Engine
{
class DrawList;

// Something on a canvas that is drawn, or takes the pointer, or both. Later siblings and children lie on top.
// An object that has a widget and no Box gets one that fills its parent.
class Widget : public Component
{
public:
    DESCRIBED(Widget);

    Box& GetBox() const { return Utility::Require(Box::Of(&Owner()), "A widget's box"); }

    // In the object's own space.
    virtual void Draw(DrawList& list, float alpha) const {}
    // Whether the pointer stops here.
    virtual bool Raycast(Vector3 worldPoint) const { return false; }
    // Whether, drawn at this alpha, it leaves nothing of the view behind it to be seen. The matrix is the camera's,
    // from the world to its clip space.
    virtual bool Hides(const Matrix4& worldToClip, float alpha) const { return false; }

    // Before the game's own components, which may ask for sizes while they wake.
    int WakeOrder() const override { return -10'000; }

protected:
    void Wake() override;
    virtual void ShapeNewBox(Box& box) const { box.SetAnchors({0, 0}, {1, 1}); }
};

// A widget with a colour. It lets the pointer through unless it Blocks.
class Graphic : public Widget
{
public:
    DESCRIBED(Graphic);

    Engine::Color Color;
    bool Blocks = false;

    bool Raycast(Vector3 worldPoint) const override { return Blocks && GetBox().ContainsWorldPoint(worldPoint); }
    // Fades a second colour that multiplies Color. Controls show that they are pressed or disabled with it.
    virtual void CrossFadeColor(Engine::Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB);

protected:
    Engine::Color FinalColor(float alpha) const { return Color * _shade * Engine::Color().WithAlpha(alpha); }

private:
    Engine::Color _shade;
    Tween _shading;
};

// Fades everything on and below its object, and can close it to input. At alpha 0 it still blocks.
class AlphaGroup : public Component
{
public:
    DESCRIBED(AlphaGroup);

    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;
};

// Cuts its object's widgets and descendants to its box, for drawing and for the pointer.
class Clip : public Widget
{
public:
    DESCRIBED(Clip);
};
}

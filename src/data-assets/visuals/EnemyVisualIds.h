#pragma once

#include "data-assets/visuals/VisualIdWrapper.h"
#include "engine/assets/Template.h"
#include "engine/math/Color.h"

namespace Game
{
class DropWrapper;
class EnemyShipVisual;
class EnemyShipWrapper;

// The looks of enemies and of what they drop. CreateVisual is defined with the battle scene.
class EnemyShipVisualIdWrapper : public VisualIdWrapper
{
public:
    DESCRIBED(EnemyShipVisualIdWrapper);

    Engine::Template<EnemyShipVisual> VisualTemplate;
    Engine::Color Color;

    EnemyShipVisual& CreateVisual(EnemyShipWrapper& wrapper) const;
};

class AsteroidVisualIdWrapper : public VisualIdWrapper
{
public:
    DESCRIBED(AsteroidVisualIdWrapper);

    Engine::Lazy<Engine::Sprite> Sprite;
    Engine::Lazy<Engine::Sprite> Border; // marks one that the level asks for
    Engine::Color Color;
    float Scale = 1;
};

class DropVisualIdWrapper : public VisualIdWrapper
{
public:
    DESCRIBED(DropVisualIdWrapper);

    Engine::Template<DropWrapper> Template;
    Engine::Lazy<Engine::Sprite> Sprite;
    float Scale = 1;
    Engine::Color Tint;
};
}

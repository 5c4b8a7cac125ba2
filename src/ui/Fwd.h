#pragma once

// The engine's classes that screens hold references to, for headers that need only their names.
namespace Engine
{
class AlphaGroup;
class Box;
class Button;
class Camera;
class Graphic;
class Image;
class Label;
class SceneObject;
class ScrollView;
class SpriteRenderer;
class TextField;
class Toggle;
class ToggleGroup;
class WorldText;
struct Sprite;
}

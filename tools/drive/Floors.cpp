#include "tools/drive/Floors.h"

#include "battle-scene/enemies/ITapTarget.h"
#include "engine/input/Collider.h"
#include "engine/input/Pointers.h"
#include "engine/platform/Screen.h"
#include "engine/text/WorldText.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "tools/drive/Sight.h"
#include "utility/text/Format.h"

namespace Drive
{
using namespace Engine;

namespace
{
// A little under the floor still rounds to it.
constexpr float Slack = 0.5f;

// How large the smallest letter is on the screen: an em of its size, up and across, from where it stands.
float SmallestLetterOnScreen(const Camera& camera, const SceneObject& object, const TextLayout& layout, float unit)
{
    float smallest = std::numeric_limits<float>::infinity();
    const auto onScreen = [&](Vector2 local) {
        return Vector2(camera.WorldToScreen(object.ToWorld({local * unit, 0})));
    };
    for (const TextLayout::Glyph& glyph : layout.Glyphs())
    {
        if (glyph.IsBlank)
            continue;
        const Vector2 at = onScreen(glyph.Pen);
        const float up = glm::length(onScreen(glyph.Pen + Vector2(0, glyph.Size)) - at);
        const float across = glm::length(onScreen(glyph.Pen + Vector2(glyph.Size, 0)) - at);
        smallest = std::min({smallest, up, across});
    }
    return smallest;
}

// Whether a tap on it, or on what below it takes the pointer, does something: a control, a map node, a board cell, or
// an enemy to aim at. A scroll view only drags.
bool TakesTaps(const SceneObject& object)
{
    return std::ranges::any_of(object.Components(), [](const auto& component) {
        const Component* own = component.get();
        return own->IsRunning() &&
               ((dynamic_cast<const IPointerHandler*>(own) && !dynamic_cast<const ScrollView*>(own)) ||
                dynamic_cast<const Game::ITapTarget*>(own));
    });
}

const SceneObject* TakerOf(const SceneObject* hit)
{
    while (hit && !TakesTaps(*hit))
        hit = hit->Parent();
    return hit;
}

// Whether the alpha groups above it let the pointer in and take input.
bool OpenToThePointer(const SceneObject& object)
{
    for (const SceneObject* above = &object; above; above = above->Parent())
        if (const AlphaGroup* group = above->Get<AlphaGroup>();
            group && group->IsEnabled() && (!group->BlocksRaycasts || !group->Interactable))
            return false;
    return true;
}

// The screen area in which a press reaches the object: what takes the pointer on it and below it, short of the objects
// that take taps of their own. What is aimed at in space is found by a ray, which sees every collider.
Rect TapAreaOf(const Camera& camera, const SceneObject& object, bool aimedAt, Rect area = {})
{
    const auto add = [&](const Rect& more) { area = area.IsEmpty() ? more : area.Union(more); };
    for (const auto& component : object.Components())
    {
        if (!component->IsRunning())
            continue;
        if (const auto* control = dynamic_cast<const Control*>(component.get()))
        {
            const Edges& reach = control->Reach;
            const Edges outset{-reach.Left, -reach.Top, -reach.Right, -reach.Bottom};
            add(ScreenAreaOf(camera, object, outset.Inset(control->GetBox().Area())));
        }
        else if (const auto* graphic = dynamic_cast<const Graphic*>(component.get()); graphic && graphic->Blocks)
            add(ScreenAreaOf(camera, object, graphic->GetBox().Area()));
        else if (const auto* collider = dynamic_cast<const Collider*>(component.get());
                 collider && (collider->TakesPointer || aimedAt))
            add(ScreenAreaAround(camera, collider->Bounds(), object.Position().z));
    }
    for (const auto& child : object.Children())
        if (child->IsActive() && !TakesTaps(*child))
            area = TapAreaOf(camera, *child, aimedAt, area);
    return area;
}
}

std::vector<std::string> FindTextsUnderTheFloor()
{
    std::vector<std::string> problems;
    for (SceneObject* object : AllShown())
    {
        const Camera* camera = CameraFor(*object);
        float smallest = std::numeric_limits<float>::infinity();
        std::string text;
        if (const Label* label = object->Get<Label>();
            label && label->IsRunning() && !label->Text.empty() && label->Color.A > 0.01f)
        {
            smallest = SmallestLetterOnScreen(*camera, *object, label->Layout(), 1);
            text = label->Text;
        }
        else if (WorldText* world = object->Get<WorldText>();
                 world && world->IsRunning() && !world->Text.empty() && world->Color.A > 0.01f)
        {
            smallest = SmallestLetterOnScreen(*camera, *object, world->Layout(), 1 / Screen::PixelsPerUnit);
            text = world->Text;
        }
        if (smallest < SmallestLetters - Slack)
            problems.push_back(Utility::Format("{0}: \"{1}\" is drawn at {2:0.0} px", object->Path(), text, smallest));
    }
    return problems;
}

std::vector<std::string> FindTapAreasUnderTheFloor()
{
    std::vector<std::string> problems;
    for (SceneObject* object : AllShown())
    {
        if (!TakesTaps(*object) || !OpenToThePointer(*object))
            continue;
        if (const Control* control = object->Get<Control>(); control && !control->AcceptsInput())
            continue;
        const bool aimedAt = object->Get<Game::ITapTarget>() != nullptr;
        const Rect area = TapAreaOf(*CameraFor(*object), *object, aimedAt);
        // What lies under a bar or a dialog, or outside the window that the map takes taps in, is not tapped there.
        if (area.IsEmpty() || (!aimedAt && TakerOf(Pointers::HitTest(area.Center())) != object))
            continue;
        if (std::min(area.Width, area.Height) < SmallestTapArea - Slack)
            problems.push_back(
                Utility::Format("{0}: takes taps in {1:0}x{2:0} px", object->Path(), area.Width, area.Height));
    }
    return problems;
}

std::string DescribeSizesUnderTheFloors()
{
    std::string report;
    for (const auto& problems : {FindTextsUnderTheFloor(), FindTapAreasUnderTheFloor()})
        for (const std::string& problem : problems)
            report += "\n  " + problem;
    return report;
}
}

/*
 * Finds scene objects by a target string and tells whether a player could see them, what they say
 * and what covers them. A search first walks the active objects that are not faded out; those
 * asked for as shown are then filtered by the reasons that WhyUnseen gives. That test needs the
 * set of drawables in the current frame, which a search builds once and shares among its objects.
 * Screen points and areas count y from the bottom, and only messages and descriptions turn it over
 * to count from the top.
 */
#include "tools/drive/Sight.h"

#include "engine/input/Collider.h"
#include "engine/input/Pointers.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/Scene.h"
#include "engine/text/RichText.h"
#include "engine/text/WorldText.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "utility/text/Format.h"

#include <charconv>
#include <map>
#include <set>

namespace Drive
{
using namespace Engine;

namespace
{
constexpr std::string_view TextPrefix = "text:";

// Goes depth first, each parent before its children. An invisible object takes everything below it
// out of the walk; the top itself is neither tested nor visited.
void VisitVisibleBelow(const SceneObject& top, const std::function<void(SceneObject&)>& visit)
{
    for (const auto& child : top.Children())
        if (IsVisible(*child))
        {
            visit(*child);
            VisitVisibleBelow(*child, visit);
        }
}

// What the player reads: the tags that the text's style reads are not shown.
std::string Shown(const std::string& text, const TextStyle& style)
{
    return style.RichText ? WithoutTags(text) : text;
}

// Resolves one part of a path. It looks at any depth below each top, not only among direct
// children, so "A/B" also finds a B that lies deep inside an A. An index counts through the
// matches of all tops together.
std::vector<SceneObject*> FindBelow(const std::vector<SceneObject*>& tops, std::string_view part)
{
    const bool byText = part.starts_with(TextPrefix);
    std::optional<std::size_t> index;
    if (const std::size_t bracket = part.rfind('['); part.ends_with(']') && bracket != part.npos)
    {
        // For "B[2]" the size is 4 and the bracket stands at 1, so one character is taken, "2".
        // The same holds for a text: "text:[x]" throws, as x is no number.
        const std::string_view digits = part.substr(bracket + 1, part.size() - bracket - 2);
        std::size_t number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
            throw std::runtime_error("'" + std::string(part) + "': the brackets hold no index such as [0]");
        index = number;
        part = part.substr(0, bracket);
    }

    std::vector<SceneObject*> found;
    for (const SceneObject* top : tops)
        VisitVisibleBelow(*top, [&](SceneObject& object) {
            const bool matches = byText ? TextOn(object).value_or("").find(part.substr(TextPrefix.size())) != part.npos
                                        : object.Name == part;
            // One top may lie inside another, as an A within an A, and then both reach the same B.
            // Listed twice, it would shift the index of the matches after it.
            if (matches && std::ranges::count(found, &object) == 0)
                found.push_back(&object);
        });
    if (!index)
        return found;
    // An index past the last match gives an empty list and does not throw, so a caller can keep
    // asking until enough objects are there.
    return *index < found.size() ? std::vector{found[*index]} : std::vector<SceneObject*>();
}

// What a frame draws: in each view, what lies from the last drawable that hides the rest of its view on; and nothing
// of the views below one that hides the whole screen.
std::set<const Drawable*> DrawnNow()
{
    std::set<const Drawable*> drawn;
    const std::vector<Camera*> cameras = Camera::All();
    // Runs from the last view, which lies on top, to the first, so that it can stop at a view that
    // hides those below.
    for (std::size_t index = cameras.size(); index-- > 0;)
    {
        const Camera& camera = *cameras[index];
        if (camera.Viewport.IsEmpty())
            continue;
        const std::vector<Drawable*> drawables = DrawablesInOrder(camera);
        const auto hiding = std::ranges::find_if(drawables.rbegin(), drawables.rend(),
                                                 [&](const Drawable* drawable) { return drawable->Hides(camera); });
        // The base of a reverse iterator is one past its element, so std::prev leads back to the
        // hiding drawable, which is itself drawn. Of a, b, c, d with c hiding, c and d go in; with
        // none hiding, all four do.
        drawn.insert(hiding == drawables.rend() ? drawables.begin() : std::prev(hiding.base()), drawables.end());
        // The viewport is in fractions of the screen, so only one that spans 0 to 1 both ways ends
        // the loop. A hiding drawable in an inset leaves the views below it in the set.
        if (const Rect& area = camera.Viewport;
            hiding != drawables.rend() && area.X <= 0 && area.Y <= 0 && area.Max().x >= 1 && area.Max().y >= 1)
            break;
    }
    return drawn;
}

// What draws the object: the nearest drawable on it or above it, such as its own renderer or the canvas that it lies
// on; or else, for an object that only holds others, the drawables below it.
std::vector<const Drawable*> DrawablesOf(const SceneObject& object)
{
    // A disabled drawable is passed over, and the search goes on to the next one above.
    const auto enabled = [](const Drawable* drawable) { return drawable->IsEnabled(); };
    for (const SceneObject* above = &object; above; above = above->Parent())
        for (const auto& component : above->Components())
            if (const auto* drawable = dynamic_cast<const Drawable*>(component.get()); drawable && enabled(drawable))
                return {drawable};
    std::vector<const Drawable*> below;
    std::ranges::copy_if(object.GetAllInChildren<Drawable>(false), std::back_inserter(below), enabled);
    return below;
}

// Empty if some of it can be seen; else why not.
std::string WhyUnseen(const SceneObject& object, const std::set<const Drawable*>& drawn)
{
    // The tests go from the camera as a whole down to the object's own mask, and the first that
    // fails gives the reason.
    const Camera* camera = CameraFor(object);
    if (!camera)
        return "is on no camera's layers";
    // One drawable in the frame is enough. An object with no drawable at all is not called hidden
    // here and is judged by its place alone.
    if (const auto drawables = DrawablesOf(object);
        !drawables.empty() && std::ranges::none_of(drawables, [&](const Drawable* one) { return drawn.contains(one); }))
        return "lies under an opaque screen";

    Rect area;
    // A collider counts only for an object without a box. An empty box is taken as a point further
    // down, even if there is a collider too.
    if (const Box* box = Box::Of(&object); box && !box->Area().IsEmpty())
        area = ScreenAreaOf(*camera, object, box->Area());
    else if (const Collider* collider = object.Get<Collider>(); collider && !box)
        area = ScreenAreaAround(*camera, collider->Bounds(), object.Position().z);
    // A point, such as an empty box that only holds others, has some room so that it can meet a rectangle.
    if (area.IsEmpty())
    {
        const Vector2 point = ScreenPointOf(object);
        area = {point.x - 0.5f, point.y - 0.5f, 1, 1};
    }
    // Holds what is left after each cut. As it shrinks from clip to clip, two clips that each show
    // a part of the object, but no common part, still hide it.
    Rect seen = area.Intersection(camera->ScreenRect());
    if (seen.IsEmpty())
        return Utility::Format("is off screen, at {0:0},{1:0}", area.Center().x, Screen::Height - area.Center().y);
    // Starts at the parent: a clip on the object itself is not counted against it.
    for (const SceneObject* above = object.Parent(); above; above = above->Parent())
        if (const Clip* clip = above->Get<Clip>(); clip && clip->IsEnabled())
            if ((seen = seen.Intersection(ScreenAreaOf(*camera, *above, clip->GetBox().Area()))).IsEmpty())
                return "is cut away by " + above->Path();
    // A masked renderer needs a mask to show through, so an empty mask area hides it. The mask has
    // to meet what the clips left, not the full area.
    if (const Renderer* renderer = object.Get<Renderer>(); renderer && renderer->Masked)
        if (const Rect mask = SpriteMask::WorldAreaFor(object);
            mask.IsEmpty() || seen.Intersection(ScreenAreaAround(*camera, mask, object.Position().z)).IsEmpty())
            return "is masked away";
    return "";
}

// Where a text among the sprites lies: its letters, for it has no box of its own.
Rect LettersOf(SceneObject& object)
{
    WorldText* text = object.Get<WorldText>();
    if (!text || text->Text.empty())
        return {};
    // The layout measures in pixels, while the result is in the object's own units, as
    // ScreenAreaOf expects. At 100 pixels per unit, letters 50 pixels wide would be 0.5 wide.
    const Rect letters = text->Layout().Bounds();
    return Rect::Between(letters.Min() / Screen::PixelsPerUnit, letters.Max() / Screen::PixelsPerUnit);
}

// Writes one line per visible object, such as `Play  270,480 200x60 "Start"`, indented by two
// blanks per level. The size and the text are left out where there are none. The top itself gets
// no line, only what lies below it.
void DescribeInto(std::string& text, const SceneObject& top, int depth)
{
    for (const auto& child : top.Children())
    {
        if (!IsVisible(*child))
            continue;
        const Vector2 point = ScreenPointOf(*child);
        text += std::string(2 * depth, ' ') +
                Utility::Format("{0}  {1:0},{2:0}", child->Name, point.x, Screen::Height - point.y);
        if (const Box* box = Box::Of(child.get()))
            text += Utility::Format(" {0:0}x{1:0}", box->Size().x, box->Size().y);
        if (const auto own = TextOn(*child))
            text += " \"" + *own + "\"";
        text += '\n';
        DescribeInto(text, *child, depth + 1);
    }
}
}

// An inset may show the same layer, so the largest view counts.
const Camera* CameraFor(const SceneObject& object)
{
    // Only the heights of the views are compared, and of two equal ones the later in the list
    // wins.
    const Camera* best = nullptr;
    for (const Camera* camera : Camera::All())
        if (camera->Layers.Contains(object.Layer()) && (!best || camera->Viewport.Height >= best->Viewport.Height))
            best = camera;
    return best;
}

// The corners are taken at depth 0 of the object's own space, then through the world to the
// screen.
Rect ScreenAreaOf(const Camera& camera, const SceneObject& object, const Rect& local)
{
    return Rect::Between(Vector2(camera.WorldToScreen(object.ToWorld({local.Min(), 0}))),
                         Vector2(camera.WorldToScreen(object.ToWorld({local.Max(), 0}))));
}

// These corners are in the world already, so no object's transform is applied. A rectangle has no
// depth of its own, so the caller passes one, here the object's z.
Rect ScreenAreaAround(const Camera& camera, const Rect& world, float z)
{
    return Rect::Between(Vector2(camera.WorldToScreen({world.Min(), z})),
                         Vector2(camera.WorldToScreen({world.Max(), z})));
}

// An alpha of 0.01 or less counts as faded out, so a fade need not end at exactly 0.
bool IsVisible(const SceneObject& object)
{
    return object.IsActive() && GroupAlpha(&object) > 0.01f;
}

std::vector<SceneObject*> AllVisible()
{
    std::vector<SceneObject*> all;
    VisitVisibleBelow(Scene::Root(), [&](SceneObject& object) { all.push_back(&object); });
    return all;
}

std::vector<SceneObject*> FindVisible(std::string_view target)
{
    // Each pass replaces the objects found so far by the matches below them. An empty target makes
    // no pass and gives the root itself.
    std::vector<SceneObject*> found{&Scene::Root()};
    while (!target.empty())
    {
        // A text takes the whole rest of the target, slashes included: "text:1/2" looks for "1/2".
        // That is why a text can only be the last part.
        const std::size_t end = target.starts_with(TextPrefix) ? target.npos : target.find('/');
        found = FindBelow(found, target.substr(0, end));
        target = end == target.npos ? std::string_view() : target.substr(end + 1);
    }
    return found;
}

std::vector<SceneObject*> FindShown(std::string_view target)
{
    // An index is applied before the unseen objects are dropped. "B[2]" means the third visible B,
    // and the result is empty if that one is off screen, even when other Bs can be seen.
    std::vector<SceneObject*> found = FindVisible(target);
    const std::set<const Drawable*> drawn = DrawnNow();
    std::erase_if(found, [&](const SceneObject* object) { return !WhyUnseen(*object, drawn).empty(); });
    return found;
}

std::string WhyUnseen(const SceneObject& object)
{
    // Works out the frame's drawables anew on each call. Loops over many objects in this code
    // build the set once and use the other overload.
    return WhyUnseen(object, DrawnNow());
}

std::vector<SceneObject*> AllShown()
{
    std::vector<SceneObject*> shown = AllVisible();
    const std::set<const Drawable*> drawn = DrawnNow();
    std::erase_if(shown, [&](const SceneObject* object) { return !WhyUnseen(*object, drawn).empty(); });
    return shown;
}

// A label comes before a world text, and a disabled label lets the world text count. No value
// means that there is no text to read, which differs from a text that is empty.
std::optional<std::string> TextOn(const SceneObject& object)
{
    if (const Label* label = object.Get<Label>(); label && label->IsEnabled())
        return Shown(label->Text, label->Style);
    // The text's own color can be transparent while IsVisible, which looks at the group's alpha,
    // still holds for the object.
    if (const WorldText* text = object.Get<WorldText>(); text && text->IsEnabled() && text->Color.A > 0.01f)
        return Shown(text->Text, text->Style);
    return std::nullopt;
}

std::string TextWithin(const SceneObject& object)
{
    // The object's own text comes first, whether or not the object is visible; below it only
    // visible ones count. Empty texts are skipped, so "Gold", "" and "20" give "Gold 20" with a
    // single blank.
    std::string all = TextOn(object).value_or("");
    VisitVisibleBelow(object, [&](SceneObject& below) {
        if (const auto text = TextOn(below); text && !text->empty())
            all += (all.empty() ? "" : " ") + *text;
    });
    return all;
}

Vector2 ScreenPointOf(const SceneObject& object)
{
    Vector3 point = object.Position();
    if (const Box* box = Box::Of(&object))
        point = object.ToWorld({box->Area().Center(), 0});
    else if (const Collider* collider = object.Get<Collider>())
        point = {collider->Bounds().Center(), point.z};

    const Camera* camera = CameraFor(object);
    // Without a camera the point is -1,-1, which lies outside the screen.
    return camera ? Vector2(camera->WorldToScreen(point)) : Vector2(-1);
}

std::string DescribeTree(const SceneObject& top)
{
    std::string text;
    DescribeInto(text, top, 0);
    return text;
}
// Probes points over the object's area for what would take a tap there, and compares when the two
// are drawn. Without a camera, or with no drawable in the frame, there is nothing to compare and
// the result is empty, the same as for an uncovered object.
std::string WhatCovers(SceneObject& object)
{
    const Camera* camera = CameraFor(object);
    if (!camera)
        return "";
    Rect area;
    if (const Box* box = Box::Of(&object); box && !box->Area().IsEmpty())
        area = ScreenAreaOf(*camera, object, box->Area());
    else if (const Rect letters = LettersOf(object); !letters.IsEmpty())
        area = ScreenAreaOf(*camera, object, letters);
    else if (const Collider* collider = object.Get<Collider>())
        area = ScreenAreaAround(*camera, collider->Bounds(), object.Position().z);
    if (area.IsEmpty())
    {
        const Vector2 point = ScreenPointOf(object);
        area = {point.x - 0.5f, point.y - 0.5f, 1, 1};
    }

    // The place of each drawable in the frame: the views in their order, and in each what it draws in order.
    std::map<const Drawable*, std::size_t> places;
    for (const Camera* each : Camera::All())
        for (const Drawable* drawable : DrawablesInOrder(*each))
            places.try_emplace(drawable, places.size());
    // An object that only holds others may have several drawables, and the latest of them counts.
    // No value means that none of them is in the frame.
    const auto lastPlaceOf = [&](const SceneObject& one) {
        std::optional<std::size_t> last;
        for (const Drawable* drawable : DrawablesOf(one))
            if (const auto place = places.find(drawable); place != places.end())
                last = std::max(last.value_or(0), place->second);
        return last;
    };
    const std::optional<std::size_t> own = lastPlaceOf(object);
    if (!own)
        return "";

    // A grid of points over it, a little inside its edges.
    constexpr int across = 5, down = 3;
    for (int row = 0; row < down; ++row)
        for (int column = 0; column < across; ++column)
        {
            // The half steps keep the points off the edges, where a neighbor may touch: across
            // they fall at 0.1, 0.3, 0.5, 0.7 and 0.9 of the width, and down at 1/6, 1/2 and 5/6.
            const Vector2 point = area.PointAt({(column + 0.5f) / across, (row + 0.5f) / down});
            SceneObject* hit = Pointers::HitTest(point);
            // What holds the object, or lies inside it, does not cover it, such as a button's own
            // label.
            if (!hit || object.IsWithin(*hit) || hit->IsWithin(object))
                continue;
            // Objects drawn by the same canvas have equal places, so the comparison is strict.
            if (const auto place = lastPlaceOf(*hit); place && *place > *own)
                return Utility::Format("is covered by {0} at {1:0},{2:0}", hit->Path(), point.x,
                                       Screen::Height - point.y);
        }
    return "";
}
}

/*
 * Walks the scene from its root into a tree of items, then sorts that tree and flattens it into a
 * plain list. A sorting group keeps its members in its own item, so each level is sorted apart and
 * nothing from outside can come between them. The walk takes parents before children and the sort
 * is stable, so equal places keep the hierarchy's order.
 */
#include "engine/render/DrawOrder.h"

#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Engine
{
namespace
{
// A drawable, or a sorting group with its members.
struct Item
{
    std::tuple<int, int, float> Place;
    Drawable* Single = nullptr;
    std::vector<Item> Members;
};

class Collector
{
public:
    explicit Collector(const Camera& camera) : _camera(camera), _forward(camera.Owner().Forward()) {}

    void Visit(SceneObject& object, std::vector<Item>& items) const
    {
        if (!object.IsActive())
            return;
        // The pointer into the group's item stays valid, because the outer list does not grow
        // until this visit returns.
        std::vector<Item>* target = &items;
        if (const SortingGroup* group = object.Get<SortingGroup>(); group && group->IsRunning())
            target = &items.emplace_back(PlaceOf(*group)).Members;

        // Children are visited even if this fails, since each object has a layer of its own.
        if (_camera.Layers.Contains(object.Layer()))
            for (const auto& component : object.Components())
                if (auto* drawable = dynamic_cast<Drawable*>(component.get()); drawable && drawable->IsRunning())
                    target->push_back({PlaceOf(*drawable), drawable});
        for (const auto& child : object.Children())
            Visit(*child, *target);
    }

private:
    std::tuple<int, int, float> PlaceOf(const Sorted& sorted) const
    {
        // Rounded, so that noise does not shuffle what lies in one plane.
        const float depth = std::round(1000 * glm::dot(sorted.Owner().Position(), _forward));
        // Places sort upwards, so depth is negated: 5 units away gives -5000 and comes before 2
        // units at -2000. NaN has no order and would break the sort.
        return {sorted.SortingLayer, sorted.SortingOrder, std::isnan(depth) ? 0 : -depth};
    }

    const Camera& _camera;
    Vector3 _forward;
};

void Flatten(std::vector<Item>& items, std::vector<Drawable*>& drawables)
{
    std::ranges::stable_sort(items, {}, &Item::Place);
    for (Item& item : items)
    {
        if (item.Single)
            drawables.push_back(item.Single);
        else
            Flatten(item.Members, drawables);
    }
}
}

std::vector<Drawable*> DrawablesInOrder(const Camera& camera)
{
    std::vector<Item> items;
    Collector(camera).Visit(Scene::Root(), items);

    std::vector<Drawable*> drawables;
    Flatten(items, drawables);
    return drawables;
}
}

#pragma once

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "utility/json/RecordType.h"

#include <string>
#include <string_view>

namespace Game
{
class ContentReport;
}

namespace Tool
{
// What the screens and the battle find in the data by what they hold, and cannot do without: the hangar's slot for
// each mount, one tab for each screen, one shelf for each shop group, a template for each look, the views of a battle
// and the list of episodes that the map opens. Without them a screen fails as it is drawn or leaves something out for
// good: a mount that can never be filled, an enemy that cannot be seen, a shelf that is never sold.
void CheckScreens(Game::ContentReport& report);

// Whether the template's own file writes the component, rather than a template that it is built from or holds.
bool Writes(const std::string& path, std::string_view component);

// Each component of the kind in the templates whose own files write it, so that each fault is told once, with the
// template's path: visit(path, component).
template <class Component, class Visit>
void ForEachWritten(Visit&& visit)
{
    const std::string& name = Component::Schema().Name();
    for (const std::string& path : Engine::Assets::ListTemplates())
        if (Writes(path, name))
            for (const Component* component : Engine::Template<>(path).Prototype().GetAllInChildren<Component>())
                visit(path, *component);
}
}

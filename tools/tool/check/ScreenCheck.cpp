#include "tools/tool/check/ScreenCheck.h"

#include "data-assets/checks/ContentReport.h"
#include "engine/assets/Template.h"
#include "screens/hangar/WeaponDeskPanel.h"
#include "screens/hangar/WeaponMountItemPanel.h"

#include <fstream>

namespace Tool
{
namespace
{
// Whether the template's own file writes the component, rather than a template that it is built from or holds.
bool Writes(const std::string& path, std::string_view component)
{
    std::ifstream file(Engine::Assets::Folder() / (path + ".yaml"));
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    return text.find(component) != text.npos;
}

// The hangar stops drawing the mounts at a slot that has no id to find its mount by.
void CheckHangarSlots(Game::ContentReport& report)
{
    for (const std::string& path : Engine::Assets::ListTemplates())
        for (const Game::WeaponDeskPanel* desk :
             Engine::Template<>(path).Prototype().GetAllInChildren<Game::WeaponDeskPanel>())
        {
            if (!Writes(path, "WeaponDeskPanel"))
                continue;
            const auto& slots = desk->Slots();
            for (std::size_t i = 0; i < slots.size(); ++i)
                if (!slots[i] || !slots[i]->slotId)
                    report.Add(path + ".yaml: " + desk->Owner().Name + ": WeaponDeskPanel.weaponMountItrmList[" +
                               std::to_string(i) +
                               "]: " + (slots[i] ? slots[i]->Owner().Name + "'s slotId is not set" : "it is not set") +
                               ", so the hangar fails as it draws the ship's mounts");
        }
}
}

void CheckScreens(Game::ContentReport& report)
{
    CheckHangarSlots(report);
}
}

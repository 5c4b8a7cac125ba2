#include "tools/tool/check/ShellCheck.h"

#include "app/panels/LoginPanel.h"
#include "data-assets/checks/ContentReport.h"
#include "engine/assets/Template.h"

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

// The first page offers a guest or an account, and the button for an account turns to the second.
void CheckSignInPages(Game::ContentReport& report)
{
    for (const std::string& path : Engine::Assets::ListTemplates())
    {
        if (!Writes(path, "LoginPanel"))
            continue;
        for (const Game::LoginPanel* panel : Engine::Template<>(path).Prototype().GetAllInChildren<Game::LoginPanel>())
        {
            const auto& pages = panel->SelectLoginMethod().Pages();
            const std::string field = path + ".yaml: " + panel->Owner().Name + ": LoginPanel._loginMethodModule._pages";
            if (pages.size() < 2)
                report.Add(field + ": it has " + std::to_string(pages.size()) +
                           (pages.size() == 1 ? " page" : " pages") +
                           ", where the sign-in choice needs 2: the first, and the one that the button for an account "
                           "turns to");
            for (std::size_t i = 0; i < pages.size(); ++i)
                if (!pages[i])
                    report.Add(field + "[" + std::to_string(i) + "]: it is not set, so the game fails as it starts");
        }
    }
}
}

void CheckShell(Game::ContentReport& report)
{
    CheckSignInPages(report);
}
}

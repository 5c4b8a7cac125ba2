/*
 * Finds languages that the game could not offer properly, in two passes over the content. The
 * first walks the Languages of each LocalizeDBWrapper, tests codes and flags, and notes in a
 * shared set which languages it met. The second reports each Language asset absent from that set,
 * so it has to run after the first.
 */
#include "tools/tool/check/LanguageCheck.h"

#include "data-assets/checks/ContentReport.h"
#include "engine/assets/Template.h"
#include "ui/localization/CLocalizeDB.h"
#include "ui/panels/SettingsPanel.h"

#include <map>
#include <set>

namespace Tool
{
void CheckLanguages(Game::ContentReport& report)
{
    std::vector<std::pair<std::string, const Game::LanguageButton*>> buttons;
    for (const std::string& path : Engine::Assets::ListTemplates())
        if (const auto* button = Engine::Template<>(path).Prototype().Get<Game::LanguageButton>())
            buttons.emplace_back(path, button);

    std::set<const Game::Language*> listed;
    report.ForEach<Game::LocalizeDBWrapper>([&](const Game::LocalizeDBWrapper& wrapper, Game::ContentReport& report) {
        std::map<std::string, std::string> byCode;
        for (std::size_t i = 0; i < wrapper.Languages.size(); ++i)
        {
            const std::string field = "Languages[" + std::to_string(i) + "]";
            if (!report.RequireSet(wrapper.Languages[i], field))
                continue;
            const Game::Language& language = *wrapper.Languages[i];
            // Noted before the Code is tested, so a language without one is reported for that
            // alone and not again as unlisted.
            listed.insert(&language);
            if (!report.Require(!language.Code.empty(), field, language.Path() + " has no Code"))
                continue;
            // The first holder of a code stays in the map: with "en" at 0 and 2, the fault is told
            // at Languages[2] and names the path from 0. The map is new for each wrapper, so two
            // wrappers may share a code.
            const auto [first, isNew] = byCode.try_emplace(language.Code, language.Path());
            report.Require(isNew, field,
                           language.Path() + " has the Code " + language.Code + ", as " + first->second + " has");
            for (const auto& [path, button] : buttons)
                report.Require(bool(button->Flags().ValueFor(language)), field,
                               path + " has no flag for " + language.Code +
                                   " in its flagLocal, so its button shows a blank square");
        }
    });
    report.ForEach<Game::Language>([&](const Game::Language& language, Game::ContentReport& report) {
        if (!listed.contains(&language))
            report.Fail("it is not in the Languages of texts/all.yaml, so the settings do not offer it");
    });
}
}

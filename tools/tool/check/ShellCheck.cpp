#include "tools/tool/check/ShellCheck.h"
#include "tools/tool/check/ScreenCheck.h"

#include "app/Bootstrap.h"
#include "app/panels/AccountPanel.h"
#include "app/panels/LoginPanel.h"
#include "app/services/AudioManager.h"
#include "app/services/Metrics.h"
#include "app/services/Notifications.h"
#include "data-assets/checks/ContentReport.h"
#include "engine/assets/Template.h"
#include "scene-toolkit/Templates.h"

#include <filesystem>
#include <ranges>

namespace Tool
{
namespace
{
// Names each reference of the record that is not set, in the fields from `first` on and in the records that they hold.
void RequireSet(Game::ContentReport& report, const std::string& where, const Utility::RecordType& type,
                const void* record, std::string_view outcome, std::size_t first = 0)
{
    for (const Utility::Field& field : type.Fields() | std::views::drop(first))
    {
        const void* member = field.In(record);
        const std::string name = where + "." + field.Name(Utility::Dialect::Model);
        if (field.Type().ReadsAbsenceAsNull(member))
            report.Add(name + ": it is not set, so " + std::string(outcome));
        else if (const auto* held = dynamic_cast<const Utility::RecordType*>(&field.Type()))
            RequireSet(report, name, *held, member, outcome);
    }
}

// Only the fields that the component's own class adds: its bases may have references that its kind never uses, such
// as the navigation of a panel that no screen leads to.
template <class Component>
void RequireReferences(Game::ContentReport& report, std::string_view outcome)
{
    const Utility::RecordType& type = Component::Schema();
    std::size_t inherited = 0;
    for (const Utility::RecordType* base : type.Bases())
        inherited += base->Fields().size();
    ForEachWritten<Component>([&](const std::string& path, const Component& component) {
        RequireSet(report, path + ".yaml: " + component.Owner().Name + ": " + type.Name(), type, &component, outcome,
                   inherited);
    });
}

// The first page offers a guest or an account, and the button for an account turns to the second.
void CheckSignInPages(Game::ContentReport& report)
{
    ForEachWritten<Game::LoginPanel>([&](const std::string& path, const Game::LoginPanel& panel) {
        const auto& pages = panel.SelectLoginMethod().Pages();
        const std::string field = path + ".yaml: " + panel.Owner().Name + ": LoginPanel._loginMethodModule._pages";
        if (pages.size() < 2)
            report.Add(field + ": it has " + std::to_string(pages.size()) + (pages.size() == 1 ? " page" : " pages") +
                       ", where the sign-in choice needs 2: the first, and the one that the button for an account "
                       "turns to");
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (!pages[i])
                report.Add(field + "[" + std::to_string(i) + "]: it is not set, so the game fails as it starts");
    });
}

// The root makes the game's services from its templates. Sign-in, battles and the shop report to the metrics without
// asking whether there are any, and only the notifications leave reminders.
void CheckServices(Game::ContentReport& report)
{
    using Collection = Engine::AssetRef<Utility::SceneKit::TemplateCollection>;
    const Utility::RecordType& type = Game::Bootstrap::Schema();
    const Utility::Field& field = *type.FindField("objectTemplateCollection", Utility::Dialect::Model);
    ForEachWritten<Game::Bootstrap>([&](const std::string& path, const Game::Bootstrap& root) {
        const Collection& collection = *static_cast<const Collection*>(field.In(&root));
        if (!collection)
            return;
        bool hasMetrics = false;
        bool hasNotifications = false;
        for (const Engine::Template<>& made : collection->Templates)
        {
            hasMetrics |= !made.Prototype().GetAllInChildren<Game::Metrics>().empty();
            hasNotifications |= !made.Prototype().GetAllInChildren<Game::Notifications>().empty();
        }
        const std::string where =
            path + ".yaml: " + root.Owner().Name + ": Bootstrap.objectTemplateCollection.Templates";
        if (!hasMetrics)
            report.Add(where + ": none makes a Metrics, so the game fails as a new player signs in");
        if (!hasNotifications)
            report.Add(where + ": none makes a Notifications, so no reminder is ever sent");
    });
}

// The account screen opens each of its documents in the browser: an address, or a file of the content.
void CheckDocuments(Game::ContentReport& report)
{
    const Utility::RecordType& type = Game::AccountPanel::Schema();
    ForEachWritten<Game::AccountPanel>([&](const std::string& path, const Game::AccountPanel& panel) {
        for (const std::string_view name : {"termsOfServiceURL", "privacyNoticeURL"})
        {
            const Utility::Field& field = *type.FindField(name, Utility::Dialect::Model);
            const auto& address = *static_cast<const std::string*>(field.In(&panel));
            const std::string where = path + ".yaml: " + panel.Owner().Name + ": AccountPanel." + std::string(name);
            if (address.empty())
                report.Add(where + ": it is not set, so its button opens no document");
            else if (address.find("://") == address.npos &&
                     !std::filesystem::is_regular_file(Engine::Assets::Folder() / address))
                report.Add(where + ": the content has no file " + address +
                           ", so its button opens a page that is not there");
        }
    });
}
}

void CheckShell(Game::ContentReport& report)
{
    RequireReferences<Game::Bootstrap>(report, "the game fails as it starts or when it comes to use it");
    RequireReferences<Game::AudioManager>(report, "the game fails at the first sound that goes through it");
    RequireReferences<Game::LoginPanel>(report, "the game fails as it starts");
    CheckSignInPages(report);
    CheckServices(report);
    CheckDocuments(report);
}
}

#include "data-assets/checks/ContentChecks.h"
#include "data-assets/checks/ContentReport.h"
#include "engine/assets/Template.h"

#include <set>

namespace Game
{
void CheckScenes(ContentReport& report)
{
    try
    {
        const std::vector<std::string> paths = Engine::Assets::ListTemplates();
        const std::set<std::string> files = [&] {
            std::set<std::string> names;
            for (const std::string& path : paths)
                names.insert(path + ".yaml:");
            return names;
        }();

        for (const std::string& path : paths)
            try
            {
                // Building the tree reads every field and resolves every name, template, asset, sprite and sound.
                Engine::Template<>(path).Prototype();
            }
            catch (const std::exception& error)
            {
                // A fault in a template shows again in every template that uses it; it is told once, by its own.
                const std::string message = error.what();
                const std::string file = message.substr(0, message.find(':') + 1);
                if (file == path + ".yaml:" || !files.contains(file))
                    report.Add(message);
            }
    }
    catch (const std::exception& error)
    {
        // A file that cannot be parsed stops the listing; it is the one thing to mend first.
        report.Add(error.what());
    }
}
}

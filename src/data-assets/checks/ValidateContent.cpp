#include "data-assets/checks/ContentChecks.h"
#include "data-assets/checks/ContentReport.h"
#include "data-assets/DataAssetTypes.h"
#include "data-assets/database/DatabaseWrapper.h"
#include "data-assets/GameData.h"

namespace Game
{
namespace
{
using Engine::Assets;

// Views and panels have assets too, of types that only the game knows. A program without the game's classes leaves
// them to one that has them.
bool IsOfKnownType(const std::string& path)
{
    const Utility::Node* document = Assets::FindDocument(path);
    for (int depth = 0; document && depth < 16; ++depth)
    {
        if (const Utility::Node* type = document->Find("type"))
            return Engine::Types().Find(type->Text) != nullptr;
        const Utility::Node* base = document->Find("extends");
        document = base ? Assets::FindDocument(base->Text) : nullptr;
    }
    // Loading it will say what is wrong.
    return true;
}

bool Attempt(ContentReport& report, const std::function<void()>& load)
{
    try
    {
        load();
        return true;
    }
    catch (const std::exception& error)
    {
        report.Add(error.what());
        return false;
    }
}
}

ContentReport ValidateContent(bool knowsEveryClass)
{
    RegisterDataAssetTypes();
    ContentReport report;
    const bool loaded = Attempt(report, [&] {
        GameData::LoadDatabase();
        GameData::Rules();
        GameData::NewUser();
        for (const std::string& path : Assets::ListAssets())
            if (knowsEveryClass || IsOfKnownType(path))
                Attempt(report, [&] { Assets::Load<Engine::Asset>(path); });
    });
    if (!loaded)
        return report;

    CheckSafety(report);
    // The conventions are checked by following references, which is only safe in sound data.
    if (report.Problems().empty())
    {
        CheckBattleConventions(report);
        CheckMetaConventions(report);
    }
    return report;
}
}

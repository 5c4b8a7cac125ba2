#include "data-assets/enemies/DifficultyPreviewWindowInput.h"

#include "data-assets/database/UserWrapper.h"
#include "data-assets/enemies/DataHash.h"
#include "data-assets/enemies/DifficultyWrappers.h"
#include "data-assets/enemies/MetaEntityConfigWrapper.h"
#include "data-assets/map/MapTreeGraph.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(DifficultyPreviewWindowInput::Input)
{
    FIELDS(DifficultyConfigWrapper, DifficultyModConfigWrapper, DifficultyActivationSettings, MetaEntityConfigWrapper,
           TotalWin, TotalDefeat, Streak, Tests, Segments);
}

GameEngine::LevelProgress DifficultyPreviewWindowInput::Input::LevelProgress() const
{
    return {
        .Completed = TotalWin > 0, .WinCountTotal = TotalWin, .DefeatCountTotal = TotalDefeat, .StreakCount = Streak};
}

int DifficultyPreviewWindowInput::Input::GetHashCode() const
{
    const auto valuesOf = [](const auto& asset) { return asset ? asset->GetDataHashCode() : 0; };
    const auto [enabled, activationType, streak] = DifficultyActivationSettings;
    return DataHash(valuesOf(DifficultyConfigWrapper), valuesOf(DifficultyModConfigWrapper), enabled, activationType,
                    streak, MetaEntityConfigWrapper.Get(), TotalWin, TotalDefeat, Streak, Tests, Segments);
}

DESCRIBE(DifficultyPreviewWindowInput::Input2)
{
    FIELDS(Tests, Segments, CurrentUser, UserWrapper, Episode, Level, Group);
}

int DifficultyPreviewWindowInput::Input2::GetHashCode() const
{
    return DataHash(Tests, Segments, CurrentUser, UserWrapper.Get(), Episode.Get(), Level, Group);
}

DESCRIBE(DifficultyPreviewWindowInput)
{
    BASE(Engine::Asset);
    FIELDS(Mode, Data, Data2);
}

int DifficultyPreviewWindowInput::GetDataHashCode() const
{
    return DataHash(Mode, Data.GetHashCode(), Data2.GetHashCode());
}
}

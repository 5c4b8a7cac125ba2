/*
 * Prepares the made-up progress for a difficulty preview, and compares and hashes the preview's
 * inputs so that an edit can be noticed. GetDataHashCode combines the mode with the hashes of both
 * inputs, whichever mode is chosen. Those hashes mix in pointers, so they mean something only
 * within one run.
 */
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

std::shared_ptr<GameEngine::LevelProgress> DifficultyPreviewWindowInput::Input::LevelProgress() const
{
    // Writing here from a const method works because only the pointer is const, not the progress
    // behind it. A caller that kept an earlier result sees the new numbers too.
    _levelProgress->StreakCount = Streak;
    _levelProgress->DefeatCountTotal = TotalDefeat;
    _levelProgress->WinCountTotal = TotalWin;
    // One win is enough: 1 win and 5 defeats give a completed level, 0 wins an uncompleted one.
    _levelProgress->Completed = TotalWin > 0;
    return _levelProgress;
}

bool DifficultyPreviewWindowInput::Input::operator==(const Input& other) const
{
    // Ties references, so nothing is copied. A new field must be added here by hand, as well as to
    // the hash.
    const auto fields = [](const Input& input) {
        return std::tie(input.DifficultyConfigWrapper, input.DifficultyModConfigWrapper,
                        input.DifficultyActivationSettings, input.MetaEntityConfigWrapper, input.TotalWin,
                        input.TotalDefeat, input.Streak, input.Tests, input.Segments);
    };
    return fields(*this) == fields(other);
}

int DifficultyPreviewWindowInput::Input::GetHashCode() const
{
    // An unset asset counts as 0.
    const auto valuesOf = [](const auto& asset) { return asset ? asset->GetDataHashCode() : 0; };
    // This streak belongs to the activation settings, and Streak below to the made-up record. The
    // binding needs one name per member, so a member added to the settings stops this from
    // compiling until it is dealt with.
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

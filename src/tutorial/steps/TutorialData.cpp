/*
 * Judges whether a progress record is finished, separately for tutorial steps and hints.
 */
#include "tutorial/steps/TutorialData.h"

#include "utility/json/Fields.h"

namespace Game
{
namespace
{
// True for an empty table too, since there is no entry left to complete.
bool IsAllComplete(const TutorialData::Table& table)
{
    return std::ranges::all_of(table, &TutorialData::Table::value_type::second);
}
}

DESCRIBE(TutorialData)
{
    FIELDS(isComplete, isHintComplete, version, hintVersion, tutorialProgressList, hintProgressList);
}

void TutorialData::CheckComplete()
{
    isComplete = isComplete || IsAllComplete(tutorialProgressList);
}

void TutorialData::CheckHintComplete()
{
    isHintComplete = isHintComplete || IsAllComplete(hintProgressList);
}
}

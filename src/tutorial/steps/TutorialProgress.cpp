#include "tutorial/steps/TutorialProgress.h"

#include "screens/map/UIMapUtils.h"
#include "utility/Log.h"

namespace Game
{
namespace
{
// An entry that was added to the tutorial before one that the player has completed counts as completed too.
void CheckProgressIntegrity(const std::vector<SStepData>& list, TutorialData::Table& table)
{
    for (auto entry = list.begin(); entry != list.end(); ++entry)
    {
        if (table.Contains(entry->name))
            continue;
        const auto later =
            std::find_if(entry + 1, list.end(), [&](const SStepData& other) { return table.Contains(other.name); });
        table.Add(entry->name, later != list.end() && table.At(later->name));
    }
}

TutorialProgress::States StatesOf(const TutorialData::Table& table)
{
    TutorialProgress::States states;
    for (const auto& [name, isComplete] : table)
        states.Add(name, {.isComplete = isComplete});
    return states;
}

bool LiesBehind(const SStepData& entry, const SActiveLevel& activeLevel)
{
    const MapTree::NodeGuidWrapper& level = entry.requirement->needActiveNodeGuid;
    const int episodeOrder = level.Episode->Order;
    if (episodeOrder < activeLevel.epConfig->Order || !level.Node || level.Node->empty())
        return true;
    if (episodeOrder > activeLevel.epConfig->Order)
        return false;
    const auto node = activeLevel.epConfig->TryFind<GameEngine::LevelNodeConfig>(level.Node);
    return activeLevel.nodeConfig->Order > Utility::Require(node, "The level of " + entry.name).Order;
}

std::size_t IndexOf(const std::string& name, const std::vector<SStepData>& list)
{
    return std::ranges::find(list, name, &SStepData::name) - list.begin();
}
}

TutorialData TutorialProgress::CreateNewProgress(const TutorialStepData& data)
{
    TutorialData progress;
    for (const SStepData& step : data.stepList)
        progress.tutorialProgressList.Add(step.name, false);
    for (const SStepData& hint : data.hintList)
        progress.hintProgressList.Add(hint.name, false);
    // Sent as any save is: judged complete first, so a tutorial without entries is stored complete.
    progress.CheckComplete();
    progress.CheckHintComplete();
    return progress;
}

TutorialProgress::TutorialProgress(const TutorialStepData& data, GameEngine::NodeGuid firstLevel, TutorialData progress)
    : _data(data), _firstLevel(std::move(firstLevel)), _progress(std::move(progress))
{
    CheckStepProgressIntegrity(data.stepList);
    CheckHintProgressIntegrity(data.hintList);
    _progressList = StatesOf(_progress.tutorialProgressList);
    _progressHintList = StatesOf(_progress.hintProgressList);
    _progress.CheckComplete();
    _progress.CheckHintComplete();
}

void TutorialProgress::CheckStepProgressIntegrity(const std::vector<SStepData>& stepList)
{
    CheckProgressIntegrity(stepList, _progress.tutorialProgressList);
}

void TutorialProgress::CheckHintProgressIntegrity(const std::vector<SStepData>& hintList)
{
    CheckProgressIntegrity(hintList, _progress.hintProgressList);
}

const StepCompleteData& TutorialProgress::StateOf(const SStepData& entry) const
{
    return (entry.isHint ? _progressHintList : _progressList).At(entry.name);
}

void TutorialProgress::SetStepProgress(const std::string& stepname, bool isComplete, bool isShown)
{
    _progressList.At(stepname) = {isComplete, isShown};
    _progress.tutorialProgressList[stepname] = isComplete;
    _progress.CheckComplete();
}

void TutorialProgress::SetHintProgress(const std::string& stepname, bool isComplete, bool isShown)
{
    _progressHintList.At(stepname) = {isComplete, isShown};
    _progress.hintProgressList[stepname] = isComplete;
    _progress.CheckHintComplete();
}

void TutorialProgress::SetProgress(const SStepData& entry, bool isComplete, bool isShown)
{
    if (entry.isHint)
        SetHintProgress(entry.name, isComplete, isShown);
    else
        SetStepProgress(entry.name, isComplete, isShown);
}

void TutorialProgress::ResetAllProgress()
{
    for (const auto& [name, state] : _progressHintList)
        SetHintProgress(name, false, false);
    for (const auto& [name, state] : _progressList)
        SetStepProgress(name, false, false);
}

void TutorialProgress::RecordFinished(const SStepData& entry)
{
    SetProgress(entry, !entry.HasDependent(), true);
    if (entry.HasDependent() || !_data.IsDependent(entry))
        return;

    const std::vector<SStepData>& list = _data.ListOf(entry);
    std::size_t index = IndexOf(entry.name, list);
    while (index < list.size() && index > 0 && list[index - 1].HasDependent())
        SetProgress(list[--index], true, true);
}

void TutorialProgress::SetDependents(const std::vector<SStepData>& list, std::size_t head, bool isPassed)
{
    if (!list[head].HasDependent())
        return;
    for (std::size_t index = head + 1; index < list.size() && _data.IsDependent(list[index]); ++index)
        SetProgress(list[index], isPassed, isPassed);
}

std::string TutorialProgress::CheckActiveStepName(const SActiveLevel& activeLevel, const std::vector<SStepData>& list)
{
    if (!activeLevel.nodeConfig)
        return {};

    for (std::size_t index = 0; index < list.size(); ++index)
    {
        const SStepData& entry = list[index];
        if (!entry.isActive)
            continue;
        if (LiesBehind(entry, activeLevel))
        {
            SetProgress(entry, true, true);
            SetDependents(list, index, true);
        }
        if (StateOf(entry).IsPassed())
            continue;

        SetDependents(list, index, false);
        if (activeLevel.nodeGuid != _firstLevel || entry.requirement->needActiveNodeGuid.NodeGuid() == _firstLevel)
            return entry.name;
        ResetAllProgress();
        return list.front().name;
    }
    return {};
}

SStepData TutorialProgress::GetNextStep(const SActiveLevel& activeLevel)
{
    const std::vector<SStepData>& steps = _data.stepList;
    const std::string name = CheckActiveStepName(activeLevel, steps);
    if (name.empty())
        return {};

    // Damaged data leaves the tutorial without a step rather than the game without a map.
    try
    {
        const std::size_t found = IndexOf(name, steps);
        if (!_data.IsDependent(steps.at(found)))
            return steps[found];
        for (std::size_t index = found; index-- > 0;)
        {
            if (StateOf(steps[index]).isShown)
                return steps[found];
            if (!_data.IsDependent(steps[index]) && steps[index].HasDependent())
                return steps[index];
        }
    }
    catch (const std::exception& error)
    {
        Utility::Log::E(error.what());
    }
    return {};
}
}

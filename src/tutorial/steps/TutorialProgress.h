#pragma once

#include "model/meta/progress/NodeGuid.h"
#include "tutorial/steps/TutorialData.h"
#include "tutorial/steps/TutorialStepData.h"

namespace Game
{
struct SActiveLevel;

struct StepCompleteData
{
    bool isComplete = false;
    // In this run of the game. It is not stored, which is why a chain that was interrupted starts again from its head.
    bool isShown = false;

    bool IsPassed() const { return isComplete || isShown; }
};

// Which steps and hints a player has behind them, and which comes next.
class TutorialProgress
{
public:
    using States = Utility::OrderedMap<std::string, StepCompleteData>;

    // Nothing is complete in it. A name that a list has twice throws.
    static TutorialData CreateNewProgress(const TutorialStepData& data);

    // Entries that the record lacks are added to it. Names that the tutorial no longer has stay.
    TutorialProgress(const TutorialStepData& data, GameEngine::NodeGuid firstLevel, TutorialData progress);

    const TutorialData& Progress() const { return _progress; }
    const States& ProgressList() const { return _progressList; }
    const States& ProgressHintList() const { return _progressHintList; }
    bool IsComplete() const { return _progress.isComplete; }
    bool IsHintComplete() const { return _progress.isHintComplete; }
    const StepCompleteData& StateOf(const SStepData& entry) const;

    void SetStepProgress(const std::string& stepname, bool isComplete, bool isShown);
    void SetHintProgress(const std::string& stepname, bool isComplete, bool isShown);
    void ResetAllProgress();
    // Its conversation has ended. A chain is complete only with its last entry.
    void RecordFinished(const SStepData& entry);

    // The first entry of the list that the player still needs, or "". On the way it completes those that lie behind
    // the level to play next, and starts all over for someone who has not finished the first level.
    std::string CheckActiveStepName(const SActiveLevel& activeLevel, const std::vector<SStepData>& list);
    // The step to make active: that entry, or the head of its chain when the chain is not under way.
    SStepData GetNextStep(const SActiveLevel& activeLevel);

    // Add the entries that the record lacks. They run before the states are built from the record, so the states hold
    // the added entries too.
    void CheckStepProgressIntegrity(const std::vector<SStepData>& stepList);
    void CheckHintProgressIntegrity(const std::vector<SStepData>& hintList);

private:
    void SetProgress(const SStepData& entry, bool isComplete, bool isShown);
    void SetDependents(const std::vector<SStepData>& list, std::size_t head, bool isPassed);

    const TutorialStepData& _data;
    GameEngine::NodeGuid _firstLevel;
    TutorialData _progress;
    States _progressList;
    States _progressHintList;
};
}

#pragma once

#include "engine/async/Task.h"
#include "tutorial/steps/TutorialData.h"
#include "tutorial/steps/TutorialStepData.h"

namespace Game
{
class TutorialManager;
struct SActiveLevel;

struct StepCompleteData
{
    bool isComplete = false;
    // In this run of the game. It is not stored, which is why a chain that was interrupted starts again from its head.
    bool isShown = false;

    bool IsPassed() const { return isComplete || isShown; }
};

// Which steps and hints a player has behind them, and which comes next. The record lives on the server, one JSON text
// for each player: it is loaded once at start-up, made for a new player, and sent whole with every save. A refusal of
// the server is logged; a request that gets no answer throws.
//
// The tutorial manager owns it and reads the tutorial's data through it; its tasks run within the manager's.
class TutorialProgress
{
public:
    using States = Utility::OrderedMap<std::string, StepCompleteData>;
    using Entries = Utility::OrderedMap<std::string, SStepData>;

    explicit TutorialProgress(const TutorialManager& tutorialManager);

    // Null until it is loaded, and for good when the server refused or its record cannot be read.
    const TutorialData* Progress() const { return _progress.get(); }
    const States& ProgressList() const { return _progressList; }
    const States& ProgressHintList() const { return _progressHintList; }
    // Without a record nothing is complete.
    bool IsComplete() const { return _progress && _progress->isComplete; }
    bool IsHintComplete() const { return _progress && _progress->isHintComplete; }
    const StepCompleteData& StateOf(const SStepData& entry) const;

    // Loading and saving
    // Loads the record, or makes one for a new player, and builds the states from it.
    Engine::Task<> GetProgress(Engine::CancellationToken ct);
    // For a player who has none, a new record that is stored at once. Null when the server refuses.
    Engine::Task<std::shared_ptr<TutorialData>> GetTutorialDataAsync(Engine::CancellationToken ct);
    // Every entry in it is incomplete, and it has been sent when this ends; a refusal of the save is only logged.
    Engine::Task<std::shared_ptr<TutorialData>> CreateNewProgress(Entries dic, Entries hintDic);
    // Sends the whole state. Without a record it does nothing.
    Engine::Task<> SaveProgress();
    // False when the server refused.
    static Engine::Task<bool> SetTutorialDataAsync(TutorialData data);
    // The record as the server keeps it. Null for the JSON null; a text that cannot be read throws.
    static std::string ConvertDatatoJson(const TutorialData& obj);
    static std::shared_ptr<TutorialData> RecoveryDataFromJson(const std::string& text);

    // Add the entries that the record lacks. Names that the tutorial no longer has stay.
    void CheckStepProgressIntegrity(const std::vector<SStepData>& stepList);
    void CheckHintProgressIntegrity(const std::vector<SStepData>& hintList);

    // The name must be known.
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

private:
    const TutorialStepData& Data() const;
    void CheckProgressIntegrity(const std::vector<SStepData>& list, States& states, TutorialData::Table& table);
    void SetProgress(const SStepData& entry, bool isComplete, bool isShown);
    void SetDependents(const std::vector<SStepData>& list, std::size_t head, bool isPassed);

    const TutorialManager& _tutorialManager;
    std::shared_ptr<TutorialData> _progress;
    States _progressList;
    States _progressHintList;
};
}

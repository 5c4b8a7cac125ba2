/*
 * Loads a player's progress, keeps it up to date and works out which step comes next. The state
 * maps are the working copy, and `_progress` is the record that is sent; both have to hold the
 * same names, so a change is made to the two together. GetProgress comes first: without a record,
 * saving does nothing and the setters have nothing to write to. GetNextStep is not a plain query,
 * since finding the step also marks passed entries and may reset everything.
 */
#include "tutorial/steps/TutorialProgress.h"

#include "app/session/Net.h"
#include "model/meta/database/SerializationUtils.h"
#include "screens/map/UIMapUtils.h"
#include "tutorial/TutorialManager.h"
#include "utility/Log.h"

namespace Game
{
using namespace GameEngine::SerializationUtils;

namespace
{
// Only completion is stored. Whether an entry was shown is known for the running session alone and
// starts from its default at each load.
TutorialProgress::States StatesOf(const TutorialData::Table& table)
{
    TutorialProgress::States states;
    for (const auto& [name, isComplete] : table)
        states.Add(name, {.isComplete = isComplete});
    return states;
}

// A record that cannot be read would stop the game at every start. The player goes on without the tutorial, and the
// record stays on the server as it is, since nothing is saved while the tutorial is off.
std::shared_ptr<TutorialData> Read(const std::string& text)
{
    try
    {
        if (auto stored = TutorialProgress::RecoveryDataFromJson(text))
            return stored;
        Utility::Log::E("The tutorial's progress is empty");
    }
    catch (const Utility::SerializationException& error)
    {
        Utility::Log::E(std::string("The tutorial's progress cannot be read: ") + error.what());
    }
    return nullptr;
}

// For an active level of order 5 in episode 3, an entry in episode 2, or of order 4 in episode 3,
// lies behind; order 5, or a level in episode 4, does not. An entry that names no level within its
// episode counts as behind in any episode.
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

// Gives list.size() for an unknown name, so callers check the index or go through at().
std::size_t IndexOf(const std::string& name, const std::vector<SStepData>& list)
{
    return std::ranges::find(list, name, &SStepData::name) - list.begin();
}
}

TutorialProgress::TutorialProgress(const TutorialManager& tutorialManager) : _tutorialManager(tutorialManager) {}

const TutorialStepData& TutorialProgress::Data() const
{
    return _tutorialManager.StepData();
}

Engine::Task<> TutorialProgress::GetProgress(Engine::CancellationToken ct)
{
    _progress = co_await GetTutorialDataAsync(ct);
    if (!_progress)
        co_return;
    _progressList = StatesOf(_progress->tutorialProgressList);
    _progressHintList = StatesOf(_progress->hintProgressList);
    // The states have to be filled by now, as the checks add what is missing from them. Completion
    // is judged last, over the added entries too, though a flag that was already true stays so.
    CheckStepProgressIntegrity(Data().stepList);
    CheckHintProgressIntegrity(Data().hintList);
    _progress->CheckComplete();
    _progress->CheckHintComplete();
}

Engine::Task<std::shared_ptr<TutorialData>> TutorialProgress::GetTutorialDataAsync(Engine::CancellationToken ct)
{
    // The token is looked at only here, so it does not call off a request that has started.
    ct.ThrowIfCancellationRequested();
    // An answer without its envelope, such as a gateway's error page, fails the load as a lost connection does.
    const auto answer = co_await Net::Instance().UserProfileApi->ApiUserProfileGetTutorialDataGetAsync();
    if (!answer)
        throw Utility::Exception("The server's answer cannot be read");
    if (answer->Succeeded)
        co_return Read(answer->Data.value_or(""));
    // The one refusal that starts a new record; any other is logged and gives null, on which
    // GetProgress stops early.
    if (answer->Message == "NotFound")
        co_return co_await CreateNewProgress(_tutorialManager.StepDic(), _tutorialManager.HintDic());
    Utility::Log::E(answer->Message.value_or(""));
    co_return nullptr;
}

Engine::Task<std::shared_ptr<TutorialData>> TutorialProgress::CreateNewProgress(Entries dic, Entries hintDic)
{
    // Assigned before the save, which does nothing while `_progress` is null. A save that the
    // server refuses is only logged, and the new record is used all the same.
    _progress = std::make_shared<TutorialData>();
    _progressList = {};
    _progressHintList = {};
    for (const auto& [name, step] : dic)
    {
        _progress->tutorialProgressList.Add(name, false);
        _progressList.Add(name, {});
    }
    for (const auto& [name, hint] : hintDic)
    {
        _progress->hintProgressList.Add(name, false);
        _progressHintList.Add(name, {});
    }
    // Judged complete before it is sent, as any save is: a tutorial without entries is stored complete.
    co_await SaveProgress();
    co_return _progress;
}

Engine::Task<> TutorialProgress::SaveProgress()
{
    if (!_progress)
        co_return;
    for (const auto& [name, state] : _progressList)
        _progress->tutorialProgressList[name] = state.isComplete;
    for (const auto& [name, state] : _progressHintList)
        _progress->hintProgressList[name] = state.isComplete;
    _progress->CheckComplete();
    _progress->CheckHintComplete();
    co_await SetTutorialDataAsync(*_progress);
}

Engine::Task<bool> TutorialProgress::SetTutorialDataAsync(TutorialData data)
{
    const auto answer =
        co_await Net::Instance().UserProfileApi->ApiUserProfileSetTutorialDataPostAsync(ConvertDatatoJson(data));
    // Without its envelope it is a failed save like any other: the server keeps what it had.
    if (!answer)
        Utility::Log::E("The server's answer cannot be read");
    else if (!answer->Succeeded)
        Utility::Log::E(answer->Message.value_or(""));
    co_return answer && answer->Succeeded;
}

std::string TutorialProgress::ConvertDatatoJson(const TutorialData& obj)
{
    return SerializeObject(obj);
}

std::shared_ptr<TutorialData> TutorialProgress::RecoveryDataFromJson(const std::string& text)
{
    return DeserializeObject<TutorialData>(text);
}

// An entry that was added to the tutorial before one that the player has completed counts as completed too.
void TutorialProgress::CheckProgressIntegrity(const std::vector<SStepData>& list, States& states,
                                              TutorialData::Table& table)
{
    for (auto entry = list.begin(); entry != list.end(); ++entry)
    {
        if (states.Contains(entry->name))
            continue;
        // The nearest later entry that is known decides. If the list is A, B, C and the record
        // holds A and C, B takes C's value; a new entry after C has none to follow and starts
        // incomplete.
        const auto later =
            std::find_if(entry + 1, list.end(), [&](const SStepData& other) { return states.Contains(other.name); });
        const bool isComplete = later != list.end() && states.At(later->name).isComplete;
        states.Add(entry->name, {.isComplete = isComplete});
        table[entry->name] = isComplete;
    }
}

void TutorialProgress::CheckStepProgressIntegrity(const std::vector<SStepData>& stepList)
{
    if (_progress)
        CheckProgressIntegrity(stepList, _progressList, _progress->tutorialProgressList);
}

void TutorialProgress::CheckHintProgressIntegrity(const std::vector<SStepData>& hintList)
{
    if (_progress)
        CheckProgressIntegrity(hintList, _progressHintList, _progress->hintProgressList);
}

const StepCompleteData& TutorialProgress::StateOf(const SStepData& entry) const
{
    // The name has to be in the map, which the integrity checks see to for the lists they are
    // given.
    return (entry.isHint ? _progressHintList : _progressList).At(entry.name);
}

// A known name is in the record too, since both are filled together.
void TutorialProgress::SetStepProgress(const std::string& stepname, bool isComplete, bool isShown)
{
    _progressList.At(stepname) = {isComplete, isShown};
    _progress->tutorialProgressList[stepname] = isComplete;
    _progress->CheckComplete();
}

void TutorialProgress::SetHintProgress(const std::string& stepname, bool isComplete, bool isShown)
{
    _progressHintList.At(stepname) = {isComplete, isShown};
    _progress->hintProgressList[stepname] = isComplete;
    _progress->CheckHintComplete();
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
    // Setting a name that is already there replaces its value and adds no entry, so the map can be
    // walked meanwhile.
    for (const auto& [name, state] : _progressHintList)
        SetHintProgress(name, false, false);
    for (const auto& [name, state] : _progressList)
        SetStepProgress(name, false, false);
}

void TutorialProgress::RecordFinished(const SStepData& entry)
{
    // In a chain A, B, C, where A and B each have a dependent, finishing A or B marks it shown but
    // not complete; finishing C completes C, then B and A. So a chain that was broken off is not
    // saved as done.
    SetProgress(entry, !entry.HasDependent(), true);
    if (entry.HasDependent() || !Data().IsDependent(entry))
        return;

    const std::vector<SStepData>& list = Data().ListOf(entry);
    std::size_t index = IndexOf(entry.name, list);
    while (index < list.size() && index > 0 && list[index - 1].HasDependent())
        SetProgress(list[--index], true, true);
}

void TutorialProgress::SetDependents(const std::vector<SStepData>& list, std::size_t head, bool isPassed)
{
    if (!list[head].HasDependent())
        return;
    for (std::size_t index = head + 1; index < list.size() && Data().IsDependent(list[index]); ++index)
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
        // Entries of earlier levels are marked as passed, each with the dependents that follow it.
        if (LiesBehind(entry, activeLevel))
        {
            SetProgress(entry, true, true);
            SetDependents(list, index, true);
        }
        if (StateOf(entry).IsPassed())
            continue;

        // This is the first active entry still open, so what depends on it has to be gone through
        // again.
        SetDependents(list, index, false);
        const GameEngine::NodeGuid firstLevel = _tutorialManager.FirstLevelLink().NodeGuid();
        // Standing on the first level while the open entry belongs to another one is taken for a
        // fresh start, and the tutorial begins again from the top of the list.
        if (activeLevel.nodeGuid != firstLevel || entry.requirement->needActiveNodeGuid.NodeGuid() == firstLevel)
            return entry.name;
        ResetAllProgress();
        return list.front().name;
    }
    return {};
}

SStepData TutorialProgress::GetNextStep(const SActiveLevel& activeLevel)
{
    const std::vector<SStepData>& steps = Data().stepList;
    const std::string name = CheckActiveStepName(activeLevel, steps);
    if (name.empty())
        return {};

    // Damaged data leaves the tutorial without a step rather than the game without a map.
    try
    {
        const std::size_t found = IndexOf(name, steps);
        if (!Data().IsDependent(steps.at(found)))
            return steps[found];
        for (std::size_t index = found; index-- > 0;)
        {
            // An earlier step shown in this session means that the chain is under way, and it goes
            // on at the found step. Otherwise the walk reaches the head of the chain and begins
            // there again: with A, B, C and none of them shown, an open C leads back to A.
            if (StateOf(steps[index]).isShown)
                return steps[found];
            if (!Data().IsDependent(steps[index]) && steps[index].HasDependent())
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

#pragma once

#include "data-assets/map/MapTreeGraph.h"
#include "ui/panels/PanelData.h"

// What designers write for the tutorial: steps and hints, what starts each, and what it restricts.
namespace Game
{
class ConversationData;
class GenericPanelRef;
class NaviBarData;

// Something that can happen. It has no data: the asset itself is what steps name and the manager raises.
class StepActionData : public WindowedDataAsset
{
public:
    DESCRIBED(StepActionData);
};

using StepAction = Engine::AssetRef<StepActionData>;

class AllStepActionsData : public WindowedDataAsset
{
public:
    DESCRIBED(AllStepActionsData);

    StepAction coreStartedAction;
    StepAction openLevelAction;
    StepAction openPanelAction;
    StepAction closePanelAction;
    // When the scene has played a chain to its end, and when it begins to play one.
    StepAction matchCompleteAction;
    StepAction matchCountAction;
    StepAction previousStepEndAction;
    // The player has used something that a pointer can show. It ends a step and never starts one.
    StepAction commonAnyAction;
    StepAction endLevelWinAction;
    StepAction endLevelDefAction;
    StepAction createAsteroidAction;
    StepAction spRewardReadyAction;

    // Nothing raises these.
    StepAction openLootBoxAction;
    StepAction closeLevelAction;
    StepAction getLootBoxAction;
    StepAction getRewardAction;
};

// When an entry may start, and what the game withholds while it is the active step.
class StepRequirementData : public WindowedDataAsset
{
public:
    DESCRIBED(StepRequirementData);

    // The abilities of the ship's own weapon, and of the mounted ones.
    bool isBlockedAbilityUI = false;
    bool isBlockedAuxAbilityUI = false;
    bool isBlockedWeaponInfoButton = false;
    bool BlockingMap = false;
    // The map is locked only from when the conversation begins.
    bool BlockingMapAfterStep = false;
    bool FogOfWar = false;
    float fogScale = 0;
    Engine::AssetRef<NaviBarData> naviBardata;
    bool isBlockingOhtherLevels = false;
    bool focusToSupportPlace = false;

    // The panel whose opening or closing starts the entry.
    Engine::AssetRef<GenericPanelRef> needPanelRef;
    // The level that the entry belongs to. A player who is past it has no more need of the entry.
    MapTree::NodeGuidWrapper needActiveNodeGuid;
    // It starts only within that level.
    bool isCheckActiveLevel = false;
    MapTree::NodeGuidWrapper needCompletedNodeGuid;
    // It starts only once that level is completed.
    bool isCheckCompletedLevel = false;
    // Within a chain: what the step before held up goes on waiting for this one.
    bool isForcedWaitTutorial = false;
    // For a hint: it comes only after the hint that has this conversation.
    Engine::AssetRef<ConversationData> needCompletedHint;
};

// A step or a hint. The default value stands for none.
struct SStepData
{
    DESCRIBED(SStepData);

    bool isActive = false;
    bool isHint = false;
    // Its key in the stored progress, so it must never change.
    std::string name;
    Engine::AssetRef<ConversationData> conversationData;
    StepAction action;
    // What ends a conversation that has a pointer.
    StepAction endAction;
    Engine::AssetRef<StepRequirementData> requirement;

    // The next entry of its list starts as soon as this one ends.
    bool HasDependent() const;
};

// The whole tutorial. Steps come one after another; hints come whenever their moment does.
// A chain is an entry and those after it that start on previousStepEndAction. It is completed as a whole.
class TutorialStepData : public WindowedDataAsset
{
public:
    DESCRIBED(TutorialStepData);

    // Off, there is no tutorial at all.
    bool isActive = false;
    std::vector<SStepData> stepList;
    std::vector<SStepData> hintList;

    const std::vector<SStepData>& ListOf(const SStepData& entry) const { return entry.isHint ? hintList : stepList; }
    bool IsDependent(const SStepData& entry) const { return entry.action == _previousStepEndAction; }
    // Progress is kept by name, so two entries of one list with the same name throw ArgumentException.
    void CheckNames() const;
    // A rule that every edit of the content must keep, and that the game never applies, reading the conversations as
    // they are written: gives each entry's conversation the entry's name, and marks it when the next entry of its
    // list follows on from it. The tests hold the game's content to it.
    void Validate() const;

private:
    StepAction _previousStepEndAction;
};
}

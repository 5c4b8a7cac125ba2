#pragma once

#include "engine/scene/Component.h"
#include "model/meta/progress/NodeGuid.h"

namespace Game
{
// Runs the tutorial, and publishes the flags by which its active step restricts the other screens.
class TutorialManager : public Engine::Component
{
public:
    // Set when the start-up reaches the tutorial, and so before any screen that reads a flag is shown.
    static inline Engine::Ref<TutorialManager> Instance;

    bool IsBlockedAbilityUI = false;
    bool IsBlockedAuxAbilityUI = false;
    bool IsBlockedWeaponInfoButton = false;

    bool IsBlockingMap = false;
    bool IsBlockingMapAfterStep = false;
    bool IsFogOfWar = false;
    float FogScale = 0;
    // The level to play, and the level whose completion the step waits for.
    GameEngine::NodeGuid ActiveNeedNodeGuid;
    GameEngine::NodeGuid NeedCompletedNodeGuid;
    bool IsCheckCompletedLevel = false;
    bool IsBlockingOtherLevels = false;
    bool NeedFocusToSupportPlace = false;

    // Navigation and the end of a level wait while this is set.
    bool IsWaitTutorial = false;

    // The map cannot be dragged.
    bool CommonBlockingMap() const { return IsBlockingMap || IsBlockingMapAfterStep; }
};
}

#pragma once

#include "engine/assets/Asset.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "ui/Fwd.h"

namespace GameEngine
{
struct LBSlotStateInfo;
}

namespace Game
{
class BaseAnimItem;
struct BaseAnimData;
struct MoveAnimData;
struct ScaleAnimData;

// The opening of a loot box on the reward screen: the box comes down and its cards appear; after the last card it goes
// up again and its name grows in.
class LootBoxAnimItem : public Engine::Component
{
public:
    DESCRIBED(LootBoxAnimItem);

    enum class EAnimNumber
    {
        None,
        First,
        Second
    };

    void Init();
    // Switching it off resets the pose.
    void SwitchActive(bool isActive);
    void SetData(const GameEngine::LBSlotStateInfo& info);
    // The count of the cards still to come; it can only be written.
    void CountText(std::string text);

    Engine::Task<> BoxAnimMoveToActiveDownPosition();
    Engine::Task<> BoxAnimMoveToActiveUpPosition();
    // Ends the running animation in its final pose.
    void SetInstantState();
    // The card step of the first animation.
    Engine::Task<> CadrsAnim(Engine::CancellationToken token);

private:
    // Starting one animation ends the one before it, which then neither plays on nor clears the state of the new one.
    int Start(EAnimNumber animation);
    void Finish(int run);

    EAnimNumber animNumber = EAnimNumber::None;
    std::optional<Engine::CancellationSource> _cts;
    int _run = 0; // counts the animations started
    Engine::Ref<Engine::Image> boxImage;
    Engine::Ref<Engine::Label> boxNameText, cardsCountText;
    Engine::Ref<BaseAnimItem> lootBoxAnimItem, cardsAnimItem, nameAnimItem, basisGlowAnimItem;
    Engine::Ref<Engine::SceneObject> cardsGO;
    Engine::AssetRef<BaseAnimData> boxData, cardsData, glowAnimData;
    Engine::AssetRef<MoveAnimData> boxMoveUpData;
    Engine::AssetRef<ScaleAnimData> nameAnimData;
};
}

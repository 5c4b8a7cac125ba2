/*
 * Holds the look of a loot-box card, which comes from content, and a copy of the slot it shows at
 * the moment. The owner gives it a tap handler, switches it on and then calls SetData with each
 * new snapshot; the card does not fetch slots itself.
 */
#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Lazy.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "model/meta/inventory/LBSlotStateInfo.h"
#include "ui/Fwd.h"

namespace Game
{
class CommonTimerShortCutData;
struct CommonStatusLocalData;

// The card of one loot-box slot.
class LootBoxItem : public Engine::Component
{
public:
    DESCRIBED(LootBoxItem);

    using Handler = std::function<void(GameEngine::LBSlotStateInfo info, int index, Engine::Vector3 pos)>;

    void SetData(GameEngine::LBSlotStateInfo info, int index);
    // Replaces the one before.
    void AddButtonHandler(Handler handler);
    // Switching on a card that is already on changes nothing; every other call also resets the
    // glow, so call this before SetData.
    void SwitchActive(bool isActive);
    void SetStatus(GameEngine::LBSlotState state);
    void SetSprite(const GameEngine::LBSlotStateInfo& boxInfo);
    void SetGlowBlinking(bool isActive);
    void GlowReset();

private:
    std::string ClosedTimeText() const;
    void ShowOpenNowCost();

    float blinkDownTime = 0, blinkUpTime = 0, blinkDownAlpha = 0, blinkUpAlpha = 0;
    Engine::Color needColor, defaultColor;
    Engine::Lazy<Engine::Sprite> closedStatusSprite, emptyBackSprite, closedBackSprite, openingBackSprite,
        openBackSprite;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> backImage, backGlowImage, itemImage, closeStatusImage, openNowResourceImage;
    Engine::Ref<Engine::SceneObject> openingNowLabel;
    Engine::Ref<Engine::Label> emptyText, openNowCostText, timer, statusText;
    Engine::AssetRef<CommonStatusLocalData> statusLocalData;
    Engine::AssetRef<CommonTimerShortCutData> timeShortCutData;

    // The snapshot of the last SetData; a tap passes a copy of it to the handler.
    GameEngine::LBSlotStateInfo _info;
    int _index = 0;
    Engine::Sequence _seq;
    // True from the start of the blinking until GlowReset; it tells SetData that _seq is running
    // already.
    bool _isBlinking = false;
};
}

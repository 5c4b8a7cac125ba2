#pragma once

#include "screens/shop/boxes/LootBoxItem.h"
#include "ui/panels/BasePanel.h"

namespace Game
{
class CostCustomButton;

// A closed or opening box, with one offer: start its timer, or open it now for a price that falls as the timer runs.
// It sends nothing itself; its buttons call the screen's handlers.
class LootBoxOpenModalPanel : public BasePanel
{
public:
    DESCRIBED(LootBoxOpenModalPanel);

    // Reads the slot from the user, and shows the dialog.
    void SetPanel(int index);
    // The slot is read again from the user, so the state passed is not looked at.
    void SetPanel(const GameEngine::LBSlotStateInfo& info, int index) { (void)info, SetPanel(index); }
    void AddButtonHandlers(LootBoxItem::Handler openNowHandler,
                           std::function<void(int index, Engine::Vector3 pos)> startUnlockHandler, Engine::Vector3 pos);
    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;
    void Return();

    // Which buttons the slot's state offers, with whether another box is opening already.
    void SetButton(const GameEngine::User& user, const GameEngine::LBSlotStateInfo& info, bool isOpening);
    // The price of opening now, coloured by whether the signed-in player can pay it.
    void SetOpenCost(const GameEngine::User& user, const GameEngine::LBSlotStateInfo& info);
    void SetTimer();
    // Every frame: the price and the countdown as of now.
    void UpdateData();
    void ResetData();

private:
    void Wake() override;
    void FirstFrame() override;
    void Update() override { UpdateData(); }

    Engine::AssetRef<GenericPanelRef> _ref;
    Engine::Ref<Engine::Image> _descriptionImage;
    Engine::Ref<Engine::Label> _coinCount, _fragmentCount, _title, _timeRemainingLabel, _timeRemainingButton;
    Engine::Ref<Engine::Button> _closeButton, _startUnlock;
    Engine::Ref<CostCustomButton> _openNowButton;
    Engine::Ref<Engine::SceneObject> _allreadyRunOpeningLabelGO, _timeRemainingLabelGO;
    Engine::Ref<Engine::AlphaGroup> _canvasGroup;
    Engine::AssetRef<CommonTimerShortCutData> _timerShortCutData;
    int _index = 0;
    GameEngine::LBSlotStateInfo _info;
};
}

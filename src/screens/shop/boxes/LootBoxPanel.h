#pragma once

#include "engine/assets/Template.h"
#include "screens/shop/boxes/LootBoxItem.h"
#include "ui/panels/BasePanel.h"

namespace Game
{
// The player's four loot-box slots. It re-reads them twice a second, so that timers run without asking the server.
class LootBoxPanel : public BasePanel
{
public:
    DESCRIBED(LootBoxPanel);

    using SlotInfo = GameEngine::LBSlotStateInfo;

    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;
    void SetData();
    void UpdateBoxes(float dtime);
    bool CheckIsHaveOpeningBox() const;
    // The next refresh waits its full period again.
    void ResetData() { _counter = 0; }

    // `pos` is where the spinner goes. While one request runs, another is dropped.
    void BoxClick(SlotInfo info, int index, Engine::Vector3 pos);
    // The dialog's two buttons.
    void StartOpeningLootBox(int index, Engine::Vector3 pos);
    void OpenForCrystals(SlotInfo info, int index, Engine::Vector3 pos);
    Engine::Task<> StartOpenLootBoxAsync(int index, Engine::Vector3 pos);
    Engine::Task<> OpenForCrystals(SlotInfo info, int index, int cost, Engine::Vector3 pos);
    // For free, unless a price in crystals is given.
    Engine::Task<> OpenBox(SlotInfo info, int index, Engine::Vector3 pos, std::optional<int> crystals = {});
    // Prices the opening as of now, and offers more crystals when they fall short.
    void OpenForCristalsRecalc(SlotInfo info, int index, Engine::Vector3 pos);

private:
    static constexpr int CardCount = 4;

    void Wake() override;
    void Update() override;

    Engine::AssetRef<GenericPanelRef> _ref, _notResourcePanelRef, _lootboxOpeningPanelRef;
    Engine::Ref<Engine::AlphaGroup> _canvasGroup;
    Engine::Ref<Engine::SceneObject> _contentTr;
    Engine::Template<LootBoxItem> _lootBoxItemTemplate;
    bool _isProcessing = false;
    bool _isActive = false;
    float _counter = 0; // real seconds since the last refresh
    std::vector<SlotInfo> _stateInfos;
    std::vector<Engine::Ref<LootBoxItem>> items;
};
}

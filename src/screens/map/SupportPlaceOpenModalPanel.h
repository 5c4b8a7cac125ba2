#pragma once

#include "model/meta/progress/SupportPlaceStateInfo.h"
#include "ui/panels/BasePanel.h"

namespace Game
{
class CommonTimerShortCutData;
class CostCustomButton;

// Counts down the wait of a chest, and offers to end it for crystals. It opens over the map without the navigator.
class SupportPlaceOpenModalPanel : public BasePanel
{
public:
    DESCRIBED(SupportPlaceOpenModalPanel);

    using OpenHandler = std::function<void(GameEngine::SupportPlaceStateInfo info, Engine::Vector3 position)>;

    // Fills and shows it. `position` is the chest's, and is only handed back to the handler.
    void SetPanel(GameEngine::SupportPlaceStateInfo info, Engine::Vector3 position);
    // Replaces the handler of the open-now button.
    void AddButtonHandlers(OpenHandler handler);

    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;

private:
    void Wake() override;
    void Update() override;
    void Return();
    void SetTimer();

    Engine::AssetRef<GenericPanelRef> _ref;
    Engine::Ref<Engine::Label> _timeRemainingLabel;
    Engine::Ref<Engine::Button> _closeButton;
    Engine::Ref<CostCustomButton> _openNowButton;
    Engine::Ref<Engine::AlphaGroup> _canvasGroup;
    Engine::AssetRef<CommonTimerShortCutData> _timeShortCutData;

    Engine::Vector3 _SPpos{0};
    GameEngine::SupportPlaceStateInfo _info;
};
}

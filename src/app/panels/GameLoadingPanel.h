#pragma once

#include "engine/async/Cancellation.h"
#include "ui/dialogs/Busy.h"
#include "ui/panels/BasePanel.h"

namespace Game
{
class LoadingPanelData : public WindowedDataAsset
{
public:
    DESCRIBED(LoadingPanelData);

    // Kept for the designers; the start-up does not read it.
    bool isShowLoadingPanel = false;
    // Whether the greeting comes up as the start-up ends.
    bool isShowWelcomePanel = false;
    // Seconds of real time before the start-up begins, and before it ends.
    float commonLoadingTime = 0;
    float afterWelcomeShowTime = 0;
};

// Covers the start-up with the logo, the version, a status line and a spinner, and ends it by going to the map. It
// never takes the pointer, so the sign-in can lie over it.
class GameLoadingPanel : public BasePanel
{
public:
    DESCRIBED(GameLoadingPanel);

    void Init() override;
    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;

    void StatusText(std::string text);
    // The spinner and the status line together.
    void SetBusyBar(EswitchMode mode);
    Engine::Task<> DelayStart(Engine::CancellationToken token);
    Engine::Task<> DelayEnd(Engine::CancellationToken token);
    void SetUpdateVote() { _questionPanelRef->Value->SetVisible(true); }
    // Set by the designer; the start-up does not read it.
    bool IsUpdatesCheking() const { return _isUpatesCheking; }

private:
    void Wake() override;

    Engine::Ref<BusyBar> _busyBar;
    Engine::Ref<Engine::AlphaGroup> _canvasGroup;
    Engine::AssetRef<LoadingPanelData> _loadingPanelData;
    Engine::Ref<Engine::Label> _versionText;
    Engine::Ref<Engine::Label> _statusText;
    Engine::AssetRef<GenericPanelRef> panelRef;
    Engine::AssetRef<MapPanelRef> _mapPanelRef;
    Engine::AssetRef<GenericPanelRef> _welcomePanelRef;
    Engine::AssetRef<GenericPanelRef> _questionPanelRef;
    bool _isUpatesCheking = false;
};

// A greeting that lies over the map at the end of the start-up until the player taps it away.
class WelcomePanel : public BasePanel
{
public:
    DESCRIBED(WelcomePanel);

    void Init() override;
    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;
    void Continue() { SetVisible(false, {}, true); }
    // From the moment it is asked to show until it is asked to hide.
    bool IsShown() const { return _isShown; }

private:
    void Wake() override;

    bool _isShown = false;
    Engine::AssetRef<GenericPanelRef> _welcomePanelRef;
    Engine::Ref<Engine::AlphaGroup> _canvasGroup;
    Engine::Ref<Engine::Button> _continueButton;
};
}

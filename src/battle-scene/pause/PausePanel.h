#pragma once

#include "ui/localization/Localization.h"
#include "ui/panels/BasePanel.h"

namespace Game
{
// Pauses the battle and offers to go on or to give it up. It lies outside the navigation and never deactivates.
class PausePanel : public BasePanel
{
public:
    DESCRIBED(PausePanel);

    // The word before the level's title.
    LocalizedText LevelTitleLocal;

    void Pause();
    void Continue();
    // The battle ends as a defeat.
    void ExitMission();
    // Lets the pointer through.
    void PanelReset();

    void Init() override;
    // In real time, since game time stands still.
    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;

private:
    void Wake() override;
    std::string LevelTitle() const;

    Engine::AssetRef<PausePanelRef> _ref;
    Engine::Ref<Engine::Button> _exitButton;
    Engine::Ref<Engine::Button> _continueButton;
    Engine::Ref<Engine::AlphaGroup> _canvasGroup;
    Engine::Ref<Engine::Label> _levelTitleText;
};
}

#pragma once

#include "model/meta/progress/EpisodeConfig.h"
#include "screens/hangar/WeaponInfoRequestContext.h"
#include "tutorial/TutorialArgs.h"
#include "ui/localization/Localization.h"
#include "ui/panels/BasePanel.h"

namespace GameEngine
{
struct LevelConfig;
}

namespace Game
{
struct CommonLootBoxDataLocal;
class CostCustomButton;
class FitEditor;
class LevelTargetPanel;
class ShipInfoPanel;
class WeaponDeskPanel;

// The hangar, between the map and a level: the level's tasks, the ship and its weapons, and the launch button. It owns
// the one fit editor. Nothing is spent here; the stamina goes with the request that starts the level.
class PreLevelPanel : public BasePanel
{
public:
    DESCRIBED(PreLevelPanel);

    // Raised by the launch button and by opening the arsenal.
    Utility::Event<const TutorialArgs&> OnCommonAnyAction;

    // Null before the first Show.
    const std::shared_ptr<Game::FitEditor>& FitEditor() const { return _fitEditor; }

    // Fills the screen. The caller then navigates here.
    Engine::Task<> Show(std::shared_ptr<GameEngine::LevelConfig> levelConfig,
                        std::shared_ptr<GameEngine::EpisodeConfig> episodeConfig);
    // Has the pictures of the screen and of its ship read and uploaded ahead, while the map hides, say; given the
    // level that it is about to show, those of its tasks too.
    void PrefetchPictures(const GameEngine::LevelConfig* level = nullptr) const;
    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;
    void RebuildPanel() override;
    // The editor saves each change as it is made, so this only calls back, and only if there is an editor.
    Engine::Task<> SaveAndBackAsync(Callback callback = {});

    void ShowWeaponInfoPanel(WeaponInfoRequestContext::Ptr context);
    Engine::Task<> RequestArsenal(WeaponInfoRequestContext::Ptr context);
    // `pos` is where the spinner goes.
    Engine::Task<> UpgradeShip(Engine::Vector3 pos);
    void UpdateLaunchButton();

private:
    void Wake() override;
    void FirstFrame() override;
    void Update() override { UpdateLaunchButton(); }

    void ShowFit();
    Engine::Task<> SwitchShip(bool forward);
    void Return();
    void Launching();
    Engine::Task<> Launch();
    Engine::Task<> Closing(Engine::Vector3 pos);
    Engine::Task<> AsyncSave(Engine::Vector3 pos);

    // The player has agreed to play with every loot-box slot full.
    bool _isLootBoxReminded = false;
    bool _isProcessing = false;
    std::shared_ptr<GameEngine::LevelConfig> _activeLevelConfig;
    std::shared_ptr<GameEngine::EpisodeConfig> _activeEpisodeConfig;
    GameEngine::EpisodeConfig::LevelStartInfo _levelStartInfo;
    std::shared_ptr<Game::FitEditor> _fitEditor;

    Engine::Ref<Engine::AlphaGroup> _canvasGroup;
    Engine::Ref<Engine::Button> _returnButton;
    Engine::Ref<CostCustomButton> _launchButton;
    Engine::Ref<Engine::Button> _leftButton, _rightButton;
    Engine::Ref<LevelTargetPanel> _levelTargetPanel;
    Engine::Ref<ShipInfoPanel> _shipInfoPanel;
    Engine::Ref<WeaponDeskPanel> _weaponDeskPanel;
    Engine::Ref<Engine::Label> _levelTitleText;
    Engine::AssetRef<PreLevelPanelRef> _ref;
    Engine::AssetRef<GenericPanelRef> _questionVisualPanelRef, _noResourcePanelRef;
    Engine::AssetRef<GenericPanelRef> _arsenalPanelRef, _weaponInfoPanelRef;
    Engine::AssetRef<HudRef> _hudRef;
    Engine::AssetRef<ShipUIRef> _shipUIRef;
    LocalizedText _levelTitleLocal;
    Engine::AssetRef<CommonLootBoxDataLocal> _commonLootBoxLocal;
};
}

/*
 * Shows the fit's ship by copying its details into widgets whenever SetShipInfo is called. It
 * keeps neither the user, the editor nor the ship, so a later change to them appears only after
 * another call.
 */
#pragma once

#include "engine/assets/Template.h"
#include "engine/scene/Component.h"
#include "ui/Fwd.h"
#include "ui/localization/Localization.h"
#include "ui/Refs.h"

namespace GameEngine
{
class ShipItem;
class User;
}

namespace Game
{
class CostCustomButton;
class FitEditor;
class UniversalItemProgressBar;

// The block of the hangar that describes the selected ship and offers its next level.
class ShipInfoPanel : public Engine::Component
{
public:
    DESCRIBED(ShipInfoPanel);

    // The editor must have a ship; it is required before any text is written.
    void SetShipInfo(const GameEngine::User& user, const FitEditor& editor);
    void UpgradeButtonClick();

private:
    void Wake() override;
    void ShowFigures(const GameEngine::ShipItem& ship);
    void ShowPictures(const GameEngine::ShipItem& ship);
    void ShowStars(int count);

    Engine::AssetRef<GenericPanelRef> _prelevelRef;
    Engine::Ref<Engine::Image> shipHPResourceImage;
    Engine::Ref<Engine::Image> shieldHPResourceImage;
    Engine::Ref<Engine::Image> shipImage;
    // Copied under starParent once for each display level.
    Engine::Template<> starTemplate;
    Engine::Ref<Engine::SceneObject> starParent;
    Engine::Ref<CostCustomButton> upgradeButton;
    Engine::Ref<Engine::Label> shipNameText, shipLevelText;
    Engine::Ref<Engine::Label> shieldHPText, shipHPText;
    // What one piece repairs.
    Engine::Ref<Engine::Label> shieldHPUpText, shipHPUpText;
    Engine::Ref<UniversalItemProgressBar> progressBar;
    LocalizedText LevelTitleLocal;
    // The stars now in the row, kept so that the next ShowStars can remove them.
    std::vector<Engine::Ref<Engine::SceneObject>> starList;
};
}

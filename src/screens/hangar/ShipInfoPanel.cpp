/*
 * Fills the hangar's ship block from the fit editor's ship. SetShipInfo is the way in: it writes
 * the name and level, then has the figures, pictures and stars drawn from the same ship. The
 * upgrade button and the progress bar lead to one handler, which passes the request to the hangar
 * panel; nothing is upgraded here.
 */
#include "screens/hangar/ShipInfoPanel.h"

#include "data-assets/visuals/ShipVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "engine/math/Math.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/ShieldConfig.h"
#include "model/battle/ship/ShieldStats.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/UpgradeExtensions.h"
#include "screens/hangar/FitEditor.h"
#include "screens/hangar/PreLevelPanel.h"
#include "screens/hangar/WeaponLooks.h"
#include "ui/controls/CostCustomButton.h"
#include "ui/controls/UIEntityProgressBar.h"
#include "ui/localization/CLocalizeDB.h"
#include "utility/text/Format.h"

namespace Game
{
using namespace Engine;
using GameEngine::PlayerShipPrototype;
using GameEngine::ShipItem;
using Utility::Format;

DESCRIBE(ShipInfoPanel)
{
    BASE(Component);
    FIELDS(_prelevelRef, shipHPResourceImage, shieldHPResourceImage, shipImage, starTemplate, starParent, upgradeButton,
           shipNameText, shipLevelText, shieldHPText, shipHPText, shieldHPUpText, shipHPUpText, progressBar,
           LevelTitleLocal);
}

void ShipInfoPanel::Wake()
{
    // Stays hidden until SetShipInfo has a ship whose progress can be checked.
    upgradeButton->SwitchActive(false);
    upgradeButton->AddHandler([this] { UpgradeButtonClick(); });
    progressBar->Init();
    progressBar->AddButtonHandler([this] { UpgradeButtonClick(); });
}

void ShipInfoPanel::UpgradeButtonClick()
{
    // The spinner's place is taken from the upgrade button even when the click came from the
    // progress bar.
    _prelevelRef->GetPanel<PreLevelPanel>()->UpgradeShip(upgradeButton->Owner().Position());
}

void ShipInfoPanel::SetShipInfo(const GameEngine::User& user, const FitEditor& editor)
{
    const ShipItem& ship = Utility::Require(editor.GetShip(), "The fit's ship");
    shipNameText->Text =
        CLocalizeDB::GetLocalizedTextValueWithNoLocal(ship.RequirePrototype<PlayerShipPrototype>().EntityNameKey());
    shipLevelText->Text = Format("{0} {1}", LevelTitleLocal.Value(), ship.DisplayLevel());
    ShowFigures(ship);
    ShowPictures(ship);
    upgradeButton->SwitchActive(progressBar->CheckProgressFull(user, ship.Key()));
    ShowStars(ship.DisplayLevel());
}

void ShipInfoPanel::ShowFigures(const ShipItem& ship)
{
    const GameEngine::ShieldStats shield = ship.Shield();
    // Rounded for display only, so a strength of 99.6 reads 100 while the ship keeps its exact
    // value.
    shipHPText->Text = Format("{0}", RoundToInt(ship.Strength()));
    shieldHPText->Text = Format("{0}", RoundToInt(shield.Strength()));
    shipHPUpText->Text = Format("+{0}", RoundToInt(ship.HealMult()));
    shieldHPUpText->Text = Format("+{0}", RoundToInt(shield.HealMult()));
}

void ShipInfoPanel::ShowPictures(const ShipItem& ship)
{
    const auto& prototype = ship.RequirePrototype<PlayerShipPrototype>();
    // When no look or picture is found, the image keeps its present sprite instead of going blank.
    if (const auto* look = VisualIdExtensions::Get<PlayerShipVisualIdWrapper>(ship.VisualId()))
        shipImage->Sprite = look->Sprite;
    if (const auto picture = ResourcePicture(prototype.HealResourceId))
        shipHPResourceImage->Sprite = picture;
    if (const auto picture = ResourcePicture(Utility::Require(prototype.ShieldConfig, "The shield").HealResourceId))
        shieldHPResourceImage->Sprite = picture;
}

// Rebuilds the row from nothing: the exchange empties starList before the old stars are destroyed,
// then one copy of the template is hung under starParent for each display level. Going from level
// 3 to 4 removes three stars and makes four.
void ShipInfoPanel::ShowStars(int count)
{
    // Switched off as well, or the row would make room for them until the frame ends.
    for (const auto& star : std::exchange(starList, {}))
    {
        star->SetActive(false);
        star->Destroy();
    }
    for (int i = 0; i < count; ++i)
        starList.emplace_back(starTemplate.Instantiate(&*starParent));
}
}

#include "screens/hangar/FitEditor.h"

#include "app/BSExtensions.h"
#include "data-assets/GameData.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/User.h"
#include "model/meta/rewards/RewardInfo.h"
#include "screens/hangar/UIArsenalUtils.h"

namespace Game
{
using GameEngine::WeaponItem;
using testing::ElementsAre;

namespace
{
const std::string Cannon = "weapons/ember-cannon";
const std::string Driver = "weapons/rail-driver";
const std::string Tower = "weapons/ion-tower";

// In local mode nothing is sent, so every operation is done when it returns.
class FitEditing : public testing::Test, ISelectedFitProvider
{
protected:
    FitEditing()
    {
        GameData::Load();
        User = GameData::NewUser();
    }

    void Open() { Editor = FitEditor::CreateAsync(User, *this, false).Result(); }
    std::shared_ptr<WeaponItem> Owned(const std::string& guid) const
    {
        return User->Inventory.GetValue<WeaponItem>(guid);
    }

    // As the user's stored fit has them.
    std::vector<std::string> Mounts() const
    {
        std::vector<std::string> guids;
        for (const auto fit = User->GetFit(Selected); const auto& mount : fit->Weapons)
            guids.push_back(mount.WeaponItem ? mount.WeaponItem->Key() : "");
        return guids;
    }

    int Selected = 0;
    std::shared_ptr<GameEngine::User> User;
    std::shared_ptr<FitEditor> Editor;

private:
    int SelectedFit() const override { return Selected; }
    void SetSelectedFit(int index) override { Selected = index; }
};
}

TEST_F(FitEditing, ScrollsRoundTheShipsAndGivesEachAFit)
{
    User->Inventory.AddStaticItem("ships/bastion", nullptr);
    User->Inventory.AddStaticItem("ships/tempest", nullptr);
    Selected = 7;
    Open();
    EXPECT_EQ(Selected, 0);

    Editor->PrevAsync().Result();
    EXPECT_EQ(Editor->GetShip()->Key(), "ships/tempest");
    EXPECT_EQ(Selected, 1);
    EXPECT_THAT(Mounts(), ElementsAre(Tower, "", ""));
    Editor->NextAsync().Result();
    EXPECT_THAT(Mounts(), ElementsAre(Tower, Cannon, ""));
}

TEST_F(FitEditing, DropsFitsOfLostShipsAndEmptiesOneThatBreaksTheRules)
{
    User->ShipFits[0].WeaponGuids[1].WeaponGuid = Cannon;
    User->ShipFits.insert(User->ShipFits.begin(), {.ShipGuid = "ships/bastion"});
    Selected = 1;
    Open();
    EXPECT_EQ(User->ShipFits.size(), 1u);
    EXPECT_THAT(Mounts(), ElementsAre(Tower, "", ""));
}

TEST_F(FitEditing, SwapsAWeaponOfAUserThatHasSinceBeenReplaced)
{
    const auto staleCannon = Owned(Cannon);
    User = GameData::NewUser();
    Open();
    UIArsenalUtils::PutWeapon({2, Owned(Driver), Editor}, {}).Result();

    int callbacks = 0;
    UIArsenalUtils::PutWeapon({2, staleCannon, Editor}, [&] { ++callbacks; }).Result();
    EXPECT_THAT(Mounts(), ElementsAre(Tower, Driver, Cannon));

    // The ship's own weapon stays where it is.
    UIArsenalUtils::PutWeapon({0, staleCannon, Editor}, [&] { ++callbacks; }).Result();
    EXPECT_THAT(Mounts(), ElementsAre(Tower, Driver, Cannon));
    EXPECT_EQ(callbacks, 1);
    EXPECT_THROW(Editor->RemoveWeaponAsync(3).Result(), std::exception);
}
}

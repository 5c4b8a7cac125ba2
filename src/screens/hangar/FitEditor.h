#pragma once

#include "engine/async/Task.h"
#include "model/meta/profile/FitExtensions.h"
#include "model/meta/profile/PlayerShipFit.h"
#include "model/meta/profile/PlayerShipFitData.h"
#include "utility/Event.h"

namespace GameEngine
{
struct UserUpdateEventArgs;
}

namespace Game
{
class ISelectedFitProvider;

// The one place where the player's ship fits are read and changed. It keeps one fit open, and writes every change at
// once into the user and, in full mode, to the server. The server's answer replaces the user, and so enters the editor
// again in the middle of its own save. Screens block input while one of its operations runs.
class FitEditor : public Engine::Object
{
public:
    // The provider must outlive the editor. Without full mode nothing is sent and user updates are ignored.
    static Engine::Task<std::shared_ptr<FitEditor>> CreateAsync(std::shared_ptr<GameEngine::User> user,
                                                                ISelectedFitProvider& selectedFitProvider,
                                                                bool isFullMode);
    // Stops following the signed-in user.
    void Dispose();

    bool IsFullMode = false;
    std::shared_ptr<GameEngine::User> User;
    int ActiveShipIndex = 0;
    int ActiveFitIndex = 0;
    // The fits hold a change that no save has taken yet.
    bool IsChanged = false;
    // Raised at the end of every ship selection.
    Utility::Event<> FitChanged;

    int ShipsCount() const { return static_cast<int>(_shipItems.size()); }
    int FitsCount() const { return static_cast<int>(_shipFits.size()); }
    bool CanScroll() const { return ShipsCount() > 1; }
    const GameEngine::PlayerShipFit& ActiveFit() const { return Utility::Require(_activeFit, "The active fit"); }
    int WeaponMountsCount() const { return static_cast<int>(ActiveFit().Weapons.size()); }
    std::shared_ptr<GameEngine::ShipItem> GetShip() const { return ActiveFit().Ship; }
    const GameEngine::WeaponMountFit& GetWeaponMount(int weaponMountIndex) const
    {
        return GameEngine::GetWeaponMount(ActiveFit(), weaponMountIndex);
    }
    // The first mount that holds that kind of weapon, whichever copy of the user the item came from; or -1.
    int IndexOf(const std::shared_ptr<GameEngine::WeaponItem>& weapon) const;
    std::vector<std::shared_ptr<GameEngine::WeaponItem>> GetMountedWeaponItems() const;

    Engine::Task<> RefreshAsync();
    Engine::Task<> SelectShipAsync(int selectedShip, bool saveCurrent = true);
    Engine::Task<> NextAsync() { return ScrollAsync(1); }
    Engine::Task<> PrevAsync() { return ScrollAsync(-1); }

    // The changes check no rule: ask these two first.
    GameEngine::CanChangeResult CanSetWeapon(int weaponMountIndex, const std::optional<std::string>& weaponGuid,
                                             std::shared_ptr<GameEngine::WeaponItem>& weapon) const;
    GameEngine::CanChangeResult CanRemoveWeapon(int weaponMountIndex) const;
    Engine::Task<> SetWeaponAsync(int weaponMountIndex, std::optional<std::string> weaponGuid);
    Engine::Task<> RemoveWeaponAsync(int weaponMountIndex) { return SetWeaponAsync(weaponMountIndex, std::nullopt); }
    Engine::Task<> SetWeaponMountAsync(int weaponMountIndex, GameEngine::WeaponMountFit value);

    // From the open fit into the editor's list, from there into the user, and from there to the server.
    void SaveCurrentFit();
    void SaveLocal();
    Engine::Task<> SaveAsync();

    Engine::Task<> OnUserUpdated(GameEngine::UserUpdateEventArgs args);

private:
    Engine::Task<> ScrollAsync(int step);
    int FindShip(const std::optional<std::string>& guid) const;
    void OpenActiveFit();

    std::vector<std::shared_ptr<GameEngine::ShipItem>> _shipItems;
    std::vector<GameEngine::PlayerShipFitData> _shipFits;
    std::optional<GameEngine::PlayerShipFit> _activeFit;
    bool _subbed = false;
    ISelectedFitProvider* _selectedFitProvider = nullptr;
    // The server took a save, and the refresh that its answer starts has not finished.
    bool _waitingForUpdate = false;
};
}

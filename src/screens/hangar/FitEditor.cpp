/*
 * Reads, repairs and changes the player's ship fits, keeping one of them open. A refresh copies
 * ships and fits out of the user, and SelectShipAsync opens the fit of one ship, adding or
 * emptying it where needed. Changes go from the open fit to the list, to the user and, in full
 * mode, to the server. The answer can bring OnUserUpdated in while SaveAsync still runs, so the
 * order in which SaveAsync sets its flags matters.
 */
#include "screens/hangar/FitEditor.h"

#include "app/Bootstrap.h"
#include "app/BSExtensions.h"
#include "app/CriticalException.h"
#include "app/session/Net.h"
#include "backend-client/api/Apis.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/User.h"
#include "utility/Log.h"
#include "utility/text/Format.h"

namespace Game
{
using namespace Engine;
using GameEngine::PlayerShipFitData;
using GameEngine::WeaponItem;

namespace
{
// Unlike std::clamp, this takes an empty range.
int ClampIndex(int index, int count)
{
    // Index 5 of 3 gives 2, and a negative index gives 0. With a count of 0, index 0 gives -1, so
    // the result must not be used on an empty list.
    return index < 0 ? 0 : std::min(index, count - 1);
}
}

Task<std::shared_ptr<FitEditor>> FitEditor::CreateAsync(std::shared_ptr<GameEngine::User> user,
                                                        ISelectedFitProvider& selectedFitProvider, bool isFullMode)
{
    const auto editor = std::make_shared<FitEditor>();
    editor->IsFullMode = isFullMode;
    editor->User = std::move(user);
    editor->_selectedFitProvider = &selectedFitProvider;
    if (isFullMode && Bootstrap::Instance)
    {
        // Subscribed before the first refresh, because that refresh can already save a repaired
        // fit, and the editor has to be listening when the answer comes.
        Bootstrap::Instance->UserUpdated.Subscribe(editor.get(), &FitEditor::OnUserUpdated);
        editor->_subbed = true;
    }
    co_await editor->RefreshAsync();
    co_return editor;
}

void FitEditor::Dispose()
{
    if (std::exchange(_subbed, false) && Bootstrap::Instance)
        Bootstrap::Instance->UserUpdated.Unsubscribe(this, &FitEditor::OnUserUpdated);
}

// A refresh that fails leaves the flag set, so that the next save is refused rather than looping.
Task<> FitEditor::OnUserUpdated(GameEngine::UserUpdateEventArgs args)
{
    User = std::move(args.User);
    co_await RefreshAsync();
    _waitingForUpdate = false;
}

Task<> FitEditor::RefreshAsync()
{
    const GameEngine::User& user = Utility::Require(User, "The user");
    _shipItems = Utility::ToVector(user.Inventory.Ships());
    _shipFits = user.ShipFits;
    // Fits of ships that the user does not own go first, so that the selected index is applied to
    // the remaining list. This alone does not set IsChanged.
    std::erase_if(_shipFits, [this](const PlayerShipFitData& fit) { return FindShip(fit.ShipGuid) < 0; });

    ActiveFitIndex = ClampIndex(_selectedFitProvider->SelectedFit(), FitsCount());
    ActiveShipIndex = _shipFits.empty() ? -1 : FindShip(_shipFits[ActiveFitIndex].ShipGuid);
    // The open fit still belongs to the former list; saving it here would write it over a fit just
    // read from the user.
    co_await SelectShipAsync(ActiveShipIndex, false);
}

int FitEditor::FindShip(const std::optional<std::string>& guid) const
{
    const auto found = std::ranges::find_if(_shipItems, [&](const auto& ship) { return ship->Key() == guid; });
    return found != _shipItems.end() ? static_cast<int>(found - _shipItems.begin()) : -1;
}

Task<> FitEditor::SelectShipAsync(int selectedShip, bool saveCurrent)
{
    // Has to come before OpenActiveFit moves ActiveFitIndex, which tells SaveCurrentFit where to
    // write.
    if (saveCurrent)
        SaveCurrentFit();
    if (_shipItems.empty())
        throw Utility::ArgumentOutOfRangeException("The user owns no ship");
    ActiveShipIndex = ClampIndex(selectedShip, ShipsCount());
    OpenActiveFit();
    co_await SaveAsync();
    FitChanged();
}

// A ship without a fit, or with one that breaks the rules, gets an empty one.
void FitEditor::OpenActiveFit()
{
    const PlayerShipFitData emptyFit{.ShipGuid = _shipItems[ActiveShipIndex]->Key()};
    const auto found = std::ranges::find(_shipFits, emptyFit.ShipGuid, &PlayerShipFitData::ShipGuid);
    // For a missing fit this is the size of the list, the very place that push_back fills: index 2
    // when there are two fits. Since push_back can invalidate the iterator, the fit is taken by
    // index further down.
    ActiveFitIndex = static_cast<int>(found - _shipFits.begin());
    if (found == _shipFits.end())
    {
        _shipFits.push_back(emptyFit);
        IsChanged = true;
    }
    _selectedFitProvider->SetSelectedFit(ActiveFitIndex);

    PlayerShipFitData& fit = _shipFits[ActiveFitIndex];
    if (std::string error; !ValidateFit(fit, *User, error))
    {
        Utility::Log::E(Utility::Format("Fit {0} invalid: {1}", ActiveFitIndex, error));
        fit = emptyFit;
        IsChanged = true;
    }
    fit.PopulateShipFit(_activeFit.emplace(), *User);
}

Task<> FitEditor::ScrollAsync(int step)
{
    // Adding the count keeps the remainder from going negative: with three ships, a step of -1
    // from 0 gives 2 % 3 = 2, and a step of 1 from 2 gives 6 % 3 = 0.
    return CanScroll() ? SelectShipAsync((ActiveShipIndex + step + ShipsCount()) % ShipsCount()) : Task<>();
}

void FitEditor::SaveCurrentFit()
{
    if (!_activeFit || _shipFits.empty())
        return;
    PlayerShipFitData& stored = _shipFits.at(ActiveFitIndex);
    _activeFit->PopulateShipFitData(stored);
    stored.PopulateShipFit(*_activeFit, *User);
}

void FitEditor::SaveLocal()
{
    SaveCurrentFit();
    User->ShipFits = _shipFits;
}

Task<> FitEditor::SaveAsync()
{
    if (!IsChanged)
        co_return;
    SaveLocal();
    // Cleared before the request, since the answer can lead back here through a refresh; a flag
    // still set would pass for a new change and end in the exception below.
    IsChanged = false;
    if (!IsFullMode)
        co_return;
    if (_waitingForUpdate)
        throw CriticalException("Loop in saving fits");

    const WebClient::UpdateShipFitsCommand command(GameEngine::SerializationUtils::SerializeObject(User->ShipFits));
    const auto answer = co_await Net::Instance().UserProfileApi->ApiUserProfileUpdateShipFitsPostAsync(command);
    // Raised before Handle passes the answer on. OnUserUpdated lowers it after its refresh, so
    // raising it later could leave it set and refuse the next save.
    if (answer && answer->Succeeded)
        _waitingForUpdate = true;
    BSExtensions::Handle(answer, true);
    BSExtensions::ThrowIfError(answer, "Error in saving fits");
}

int FitEditor::IndexOf(const std::shared_ptr<WeaponItem>& weapon) const
{
    // No weapon is in no mount: an empty mount does not hold it.
    if (!weapon)
        return -1;
    for (int i = 0; i < WeaponMountsCount(); ++i)
    {
        const auto& mounted = GetWeaponMount(i).WeaponItem;
        if (mounted == weapon || (mounted && mounted->Key() == weapon->Key()))
            return i;
    }
    return -1;
}

// Empty mounts are left out: the size is the number of mounted weapons, and a position in the
// result is not a mount index.
std::vector<std::shared_ptr<WeaponItem>> FitEditor::GetMountedWeaponItems() const
{
    std::vector<std::shared_ptr<WeaponItem>> weapons;
    for (const GameEngine::WeaponMountFit& mount : ActiveFit().Weapons)
        if (mount.WeaponItem)
            weapons.push_back(mount.WeaponItem);
    return weapons;
}

GameEngine::CanChangeResult FitEditor::CanSetWeapon(int weaponMountIndex, const std::optional<std::string>& weaponGuid,
                                                    std::shared_ptr<WeaponItem>& weapon) const
{
    return GameEngine::CanSetWeapon(ActiveFit(), *User, weaponMountIndex, weaponGuid, weapon);
}

GameEngine::CanChangeResult FitEditor::CanRemoveWeapon(int weaponMountIndex) const
{
    return GameEngine::CanRemoveWeapon(ActiveFit(), weaponMountIndex);
}

Task<> FitEditor::SetWeaponAsync(int weaponMountIndex, std::optional<std::string> weaponGuid)
{
    // A copy of the mount, so that only its weapon is replaced and whatever else it holds is kept.
    GameEngine::WeaponMountFit mount = GetWeaponMount(weaponMountIndex);
    mount.WeaponItem = User->Inventory.GetValue<WeaponItem>(weaponGuid);
    co_await SetWeaponMountAsync(weaponMountIndex, std::move(mount));
}

Task<> FitEditor::SetWeaponMountAsync(int weaponMountIndex, GameEngine::WeaponMountFit value)
{
    IsChanged = true;
    SetWeaponMount(Utility::Require(_activeFit, "The active fit"), weaponMountIndex, std::move(value));
    co_await SaveAsync();
}
}

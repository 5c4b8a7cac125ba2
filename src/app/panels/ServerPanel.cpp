/*
 * Lets a person pick a backend address from a remembered list or type another, and hands it to the
 * awaiting caller. The text field holds the answer, and the drop-down only fills it. SelectServer
 * loads the list, shows the panel and waits for _selected, which a click, a submitted field or the
 * Return key seen by Update sets. Edits to the list stay in the drop-down until StoreList writes
 * them.
 */
#include "app/panels/ServerPanel.h"

#include "app/Environment.h"
#include "app/session/Login.h"
#include "app/session/Net.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/input/Input.h"
#include "engine/widgets/DropDown.h"
#include "engine/widgets/TextField.h"
#include "scene-toolkit/StoredSettings.h"
#include "utility/Log.h"

namespace Game
{
using namespace Engine;
using namespace Utility::SceneKit;

namespace
{
const std::string _SERVERS_KEY = "ServerPanel_Servers";
const std::string _SELECTED_KEY = "ServerPanel_Selected";
}

DESCRIBE(ServerPanel)
{
    BASE(BasePanel);
    FIELDS(_ref, _selectButton, _pathField, _serverList, _removeServer, _logOutButton);
}

void ServerPanel::Wake()
{
    _ref->Init(this);
    SetVisible(false, {}, true);
    _selectButton->Clicked.Subscribe(this, &ServerPanel::OnSelectClick);
    // Raises the button's own event, so a submitted field takes the same path as a click.
    _pathField->Submitted.Subscribe(this, [this](const std::string&) { _selectButton->Clicked(); });
    _serverList->Changed.Subscribe(this, [this](int) { ShowSelection(); });
    _removeServer->Clicked.Subscribe(this, &ServerPanel::RemoveSelection);
    _logOutButton->Clicked.Subscribe(this, [] { Login::LogOut(true); });
}

Task<> ServerPanel::SetVisible(bool visible, Callback callback, bool instant)
{
    return SwitchObject(visible, std::move(callback), instant);
}

void ServerPanel::Update()
{
    // The session that can be ended is that of the server in the field.
    Login::UseServer(_pathField->Text().empty() ? Environment::Current().Server : _pathField->Text());
    _logOutButton->SetInteractable(Login::HaveSavedLoginData());

    // The release of the Return that launched the program must not count.
    _returnPressed |= Input::KeyWentDown(Key::Return);
    // Both flags latch, so a key-up seen in one frame still counts when SelectServer's wait next
    // looks.
    _selected |= _returnPressed && Input::KeyWentUp(Key::Return);
}

Task<std::string> ServerPanel::SelectServer(CancellationToken token)
{
    // _selected stays true after a choice, so without this reset a second call would end its wait
    // at once.
    _selected = _returnPressed = false;
    LoadList();
    ShowSelection();
    SetVisible(true);
    co_await WaitUntil([this] { return _selected; }, token);
    SetVisible(false);
    StoreList();
    co_return _pathField->Text();
}

void ServerPanel::ShowSelection()
{
    const auto& servers = _serverList->Options();
    _removeServer->SetInteractable(!servers.empty());
    // With no options there is nothing to copy, and what was typed stays in the field.
    if (!servers.empty())
        _pathField->SetText(servers.at(_serverList->Value()));
}

void ServerPanel::RemoveSelection()
{
    auto servers = _serverList->Options();
    if (servers.empty())
        return;
    const int selected = _serverList->Value();
    servers.erase(servers.begin() + selected);
    _serverList->SetOptions(std::move(servers));
    // The index is kept, so the next entry takes the removed one's place: taking 1 out of A, B, C
    // leaves A, C, and 1 now means C.
    _serverList->SetValue(selected, false);
}

void ServerPanel::LoadList()
{
    // An empty or unreadable stored list leaves the one that is shown. Before anything was stored, the list is the
    // known servers alone.
    std::vector<std::string> servers = _serverList->Options();
    if (SettingsStore::Instance().Has(_SERVERS_KEY))
    {
        try
        {
            StoredSettingsExtensions::StoredSettingObject(_SERVERS_KEY, StoredSettingAction::Get, servers);
        }
        catch (const std::exception& error)
        {
            // The next choice stores a list in its place, so what it held is said here.
            Utility::Log::W(_SERVERS_KEY + " in settings.json is not a JSON list of addresses (" + error.what() +
                            "), and the next choice replaces it: " + SettingsStore::Instance().GetString(_SERVERS_KEY));
        }
    }
    else
    {
        servers.clear();
        for (const WebClient::ServerEntry& entry : Net::Instance().Configuration->Servers())
            servers.push_back(entry.Url);
    }

    // Read before SetOptions, so that the fallback is the index in the list still shown.
    const int selected = SettingsStore::Instance().GetInt(_SELECTED_KEY, _serverList->Value());
    _serverList->SetOptions(std::move(servers));
    _serverList->SetValue(selected, false);
}

void ServerPanel::StoreList()
{
    auto servers = _serverList->Options();
    // With A and B listed, A selected and C typed, this stores A, B, C and index 0. An empty field
    // counts as an address too and gets one entry.
    if (!std::ranges::count(servers, _pathField->Text()))
    {
        // A new address does not move the selection.
        servers.push_back(_pathField->Text());
        _serverList->SetOptions(servers);
    }
    StoredSettingsExtensions::StoredSettingObject(_SERVERS_KEY, StoredSettingAction::Set, servers);
    SettingsStore::Instance().SetInt(_SELECTED_KEY, _serverList->Value());
    StoredSettingsExtensions::Save();
}
}

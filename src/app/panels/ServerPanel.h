#pragma once

#include "engine/async/Cancellation.h"
#include "scene-toolkit/StoredSettings.h"
#include "ui/panels/BasePanel.h"

namespace Engine
{
class DropDown;
}

namespace Game
{
// Asks a developer which backend to use, before anything talks to one. It remembers the addresses that were typed.
class ServerPanel : public BasePanel
{
public:
    DESCRIBED(ServerPanel);

    // Empty stands for the default server.
    Engine::Task<std::string> SelectServer(Engine::CancellationToken token);
    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;
    // Get fills the drop-down list from the stored list and selection; Set stores them.
    void DoStoredSettingAction(Utility::SceneKit::StoredSettingAction action)
    {
        if (action == Utility::SceneKit::StoredSettingAction::Get)
            LoadList();
        else if (action == Utility::SceneKit::StoredSettingAction::Set)
            StoreList();
    }
    void OnSelectClick() { _selected = true; }

private:
    void Wake() override;
    void Update() override;
    void ShowSelection();
    void RemoveSelection();
    void LoadList();
    void StoreList();

    Engine::AssetRef<GenericPanelRef> _ref;
    Engine::Ref<Engine::Button> _selectButton;
    Engine::Ref<Engine::TextField> _pathField;
    Engine::Ref<Engine::DropDown> _serverList;
    Engine::Ref<Engine::Button> _removeServer;
    Engine::Ref<Engine::Button> _logOutButton;
    bool _selected = false;
    bool _returnPressed = false;
};
}

#pragma once

#include "engine/async/Cancellation.h"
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

private:
    void Wake() override;
    void Update() override;
    void OnSelectClick() { _selected = true; }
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

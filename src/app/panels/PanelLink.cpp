#include "app/panels/PanelLink.h"

#include "app/Bootstrap.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "ui/navigation/NavigationManager.h"

namespace Game
{
DESCRIBE(PanelLink)
{
    BASE(Engine::Component);
    FIELDS(_panel);
    ACTIONS(Open, Close);
}

// A tap while the last switch of screens is still fading is kept, as long as this screen stays.
Engine::Task<> PanelLink::Follow(bool back)
{
    NavigationManager& navigator = Bootstrap::Instance->NavigationManager();
    co_await Engine::WaitUntil([&] { return !navigator.IsBusy(); });
    if (!IsRunning())
        co_return;
    co_await (back ? navigator.Back(this) : navigator.Navigate(this, _panel, {.PrevHide = ExecutionType::NotExecute}));
}
}

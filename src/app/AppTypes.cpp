/*
 * Enters the application's root, services, panels and small panel components in the type registry
 * that Engine::Types returns. Three Add calls group them: the root with its services, the start-up
 * panels, and the account panel with its controls. A new type that content has to name belongs in
 * one of these lists.
 */
#include "app/AppTypes.h"

#include "app/Bootstrap.h"
#include "app/panels/AccountPanel.h"
#include "app/panels/GameLoadingPanel.h"
#include "app/panels/LoginPanel.h"
#include "app/panels/PanelLink.h"
#include "app/panels/ServerPanel.h"
#include "app/panels/SettingControls.h"
#include "app/panels/SocialProviderView.h"
#include "app/PerfomanceTester.h"
#include "app/services/AudioManager.h"
#include "app/services/Metrics.h"
#include "app/services/Notifications.h"
#include "app/ShellData.h"
#include "engine/assets/Assets.h"

namespace Game
{
void RegisterAppTypes()
{
    Utility::TypeRegistry& types = Engine::Types();
    types.Add<Bootstrap, AppVersions, CommonMessageLocalData, PerfomanceTester, AudioManager, Metrics, Notifications>();
    types.Add<GameLoadingPanel, LoadingPanelData, WelcomePanel, LoginPanel, ServerPanel>();
    types.Add<AccountPanel, SocialProviderView, SettingSwitch, LanguageSaveCheck, DebugOnly, PanelLink>();
}
}

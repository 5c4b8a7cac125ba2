/*
 * Starts the game, passes changes of the user on to listeners and saves the settings. Wake
 * prepares the log, the chosen fit and the database before it creates the object templates;
 * FirstFrame prepares the backdrop and launches Initial, which turns failures of the start-up into
 * critical ones. RunStartUp keeps a fixed order: the version check needs the connection, and
 * Metrics needs the signed-in account. Settings are written when focus is lost, on quitting and
 * when the root is disabled.
 */
#include "app/Bootstrap.h"

#include "app/BootstrapLogger.h"
#include "app/BSExtensions.h"
#include "app/CriticalException.h"
#include "app/Environment.h"
#include "app/panels/GameLoadingPanel.h"
#include "app/services/AdsManager.h"
#include "app/services/AudioManager.h"
#include "app/services/Metrics.h"
#include "app/services/Notifications.h"
#include "app/session/Login.h"
#include "app/session/Net.h"
#include "app/ShellData.h"
#include "battle-scene/backdrop/BackgroundManager.h"
#include "battle-scene/input/InputManager.h"
#include "battle-scene/root/CoreData.h"
#include "data-assets/audio/AudioRef.h"
#include "data-assets/database/DatabaseWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/input/Input.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Frame.h"
#include "model/battle/core/CoreConfig.h"
#include "model/meta/conditions/CachedConditionPrototype.h"
#include "scene-toolkit/StoredSettings.h"
#include "scene-toolkit/Templates.h"
#include "screens/shop/store/ShopPanel.h"
#include "tutorial/TutorialManager.h"
#include "ui/dialogs/MessagePanel.h"
#include "ui/navigation/NavigationManager.h"
#include "utility/text/Format.h"

#include <csignal>

namespace Game
{
using namespace Utility::SceneKit;
using Engine::Task;
using Utility::Require;

namespace
{
constexpr int FramesPerSecond = 60;
constexpr float SecondsBeforeMusic = 1;
constexpr const char* _SELECTED_FIT_KEY = "User_SelectedFit";

// Reads or writes the chosen fit, depending on the action. Get replaces the local value with the
// stored one, which then goes to the provider; after Set the provider just receives its own value
// again.
void DoStoredSettingAction(StoredSettingAction action)
{
    int selectedFit = BSExtensions::SelectedFit();
    StoredSettingsExtensions::StoredSetting(_SELECTED_FIT_KEY, action, selectedFit);
    BSExtensions::SELECTED_FIT_PROVIDER.SetSelectedFit(selectedFit);
}
}

DESCRIBE(Bootstrap)
{
    BASE(Engine::Component);
    FIELDS(objectTemplateCollection, _databaseWrapper, _tutorialManager, _navigationManagerRef, _shipUIRef);
    FIELDS(_serverPanel, _loginPanel, gameLoadingPanelRef, _mapPanelRef, _resultPanelRef, _rewardPanelRef,
           _messagePanelRef, _shopPanelRef, _fadePanelRef, _preLevelPanelRef);
    FIELDS(BackgroundManagerRef, AppVersions, WarpStarMissionTime, WarpEndMissionTime, messageLocalData, CoreData);
}

void Bootstrap::SetUp()
{
    // The exchange gives the old value: false on the first call, which goes on, and true on later
    // ones, which return. Without it, a second root would add a second logger and each line would
    // be printed twice.
    if (static bool done = false; std::exchange(done, true))
        return;
    // The log goes to the console, whose reader may have gone away, and a save may meet a limit on the size of files:
    // each is an error to report, not a reason for the game to die.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    Utility::Log::LOGGERS.push_back(std::make_shared<BootstrapLogger>());
    CriticalException::Init();
    Game::MessagePanel::GenerateReport = [](const std::exception& e) {
        return CriticalException::GenerateReport(e).value_or("");
    };
}

Engine::CancellationToken Bootstrap::DestroyToken()
{
    if (Instance)
        return Engine::CancellationToken::OnDestroy(*Instance);
    Engine::CancellationSource gone;
    gone.Cancel();
    return gone.Token();
}

void Bootstrap::Wake()
{
    SetUp();
    Instance = this;
    DoStoredSettingAction(StoredSettingAction::Get);
    Engine::Frame::TargetRate = FramesPerSecond;
    _databaseWrapper->InitDb();
    InputManager::Instance()->Init();
    Engine::Input::FocusChanged.Subscribe(this, &Bootstrap::OnFocusChanged);
    // A phone always pauses a game before it ends it; closing the window is the desktop's only warning, and the
    // tutorial's progress since its last save would be lost without it.
    Engine::Input::Quitting.Subscribe(this, &Bootstrap::SaveEverything);

    // Created last, so that whatever wakes here finds Instance, the chosen fit, the database and
    // the input manager ready.
    for (const auto& objectTemplate : objectTemplateCollection->Templates)
        objectTemplate.Instantiate();
}

void Bootstrap::FirstFrame()
{
    // Only now has the backdrop woken. Nothing has been drawn yet.
    try
    {
        BackgroundManager& backdrop =
            Utility::Require(BackgroundManagerRef->Value.Get(), "The backdrop of " + BackgroundManagerRef->Path());
        backdrop.Init(CoreData->GetConfig()->DefaultBackgroundVisualId);
        backdrop.RunCriuserMode();
    }
    catch (const std::exception&)
    {
        // Damaged content: the start-up cannot begin, and the player is told so rather than left with a blank screen.
        const auto failure = CriticalException::From(std::current_exception());
        // Making the critical failure has already scheduled the restart dialog. The return below
        // keeps the start-up and the music from beginning.
        Utility::Log::E(std::string("Error in initialization ") + failure.what());
        return;
    }

    // Neither task is awaited: the music's one-second wait runs beside the start-up, and a failed
    // start-up does not stop it.
    Initial();
    StartMenuMusic();
}

Task<> Bootstrap::StartMenuMusic()
{
    co_await Engine::Delay(SecondsBeforeMusic);
    CoreData->MainMenuMusic->Play();
}

Task<> Bootstrap::Initial()
{
    try
    {
        // The token ties the waits to this root, so that a start-up left over from a replaced
        // scene does not go on in the next.
        co_await RunStartUp(Engine::CancellationToken::OnDestroy(*this));
    }
    catch (const std::exception&)
    {
        const auto failure = CriticalException::From(std::current_exception());
        Utility::Log::E(std::string("Error in initialization ") + failure.what());
    }
}

Task<> Bootstrap::RunStartUp(Engine::CancellationToken token)
{
    const auto report = [this](const LocalizedText& stage) { LoadingPanel().StatusText(stage.Value() + ".."); };

    report(messageLocalData->Loading);
    Metrics::Instance->ForgetAccount();
    co_await NavigationManager().Navigate(this, gameLoadingPanelRef,
                                          {.NewShow = ExecutionType::InstantExecute, .ClearHistory = true});
    co_await LoadingPanel().DelayStart(token);
    if (const auto damaged = Engine::SettingsStore::Instance().TakeSetAside(); !damaged.empty())
        co_await BSExtensions::Run(MessagePanel::MessageOptions::Simple(
            LocalizedText{"DamagedSettingsTitle"}.Value(),
            LocalizedText{"DamagedSettingsText"}.Formatted(damaged.string()), LocalizedText{"Ok"}.Value()));
    if (const auto unreadable = Engine::SettingsStore::Instance().TakeUnreadable(); !unreadable.empty())
        co_await BSExtensions::Run(MessagePanel::MessageOptions::Simple(
            LocalizedText{"UnreadableSettingsTitle"}.Value(),
            LocalizedText{"UnreadableSettingsText"}.Formatted(unreadable), LocalizedText{"Ok"}.Value()));

    report(messageLocalData->Connecting);
    // CheckVersion reaches the server through Net::Instance(), so the new Net has to be installed
    // and initialised before it.
    Net::SetInstance(std::make_unique<Net>());
    co_await Net::Instance().Init(std::make_shared<RuntimeLoginManager>(), _serverPanel,
                                  Environment::Current().DebugBuild, token);

    report(messageLocalData->ChekUpdates);
    co_await CheckVersion();

    report(messageLocalData->Logging);
    co_await Login::Init(_loginPanel, token);
    co_await Login::AuthenticateAuto(token);

    AdsManager::Init(_fadePanelRef);
    Notifications::Instance->Initialize();
    // Require fails when the sign-in has left no account. An account without an id is passed on as
    // an empty string.
    Metrics::Instance->Init(Require(Login::Account(), "The account").Id.value_or(""));

    if (_tutorialManager)
        co_await _tutorialManager->ProgressInit();

    report(messageLocalData->GameLoading);
    _shopPanelRef->GetPanel<ShopPanel>()->ShopInit();
    co_await LoadingPanel().DelayEnd(token);
}

Task<> Bootstrap::CheckVersion()
{
    const auto answer = co_await Net::Instance().UserProfileApi->ApiUserProfileCheckVersionGetAsync();
    if (!answer || !answer->Succeeded || !answer->Data)
        throw CriticalException("Version check failed.\nCheck internet and app updates");
    // The versions must be equal as whole strings: client 1.4 against server 1.4.1 is a mismatch.
    // An answer without a version differs as well, and appears in the message as an empty server
    // version.
    if (answer->Data->ApiVersion != AppVersions->API_Version)
        throw CriticalException("Version missmatch.\nClient Version " + AppVersions->API_Version + "\nServer Version " +
                                answer->Data->ApiVersion.value_or(""));
}

GameLoadingPanel& Bootstrap::LoadingPanel() const
{
    return *gameLoadingPanelRef->GetPanel<GameLoadingPanel>();
}

MessagePanel& Bootstrap::MessagePanel() const
{
    return *_messagePanelRef->GetPanel<Game::MessagePanel>();
}

NavigationManager& Bootstrap::NavigationManager() const
{
    return *_navigationManagerRef->Value;
}

const std::shared_ptr<GameEngine::User>& Bootstrap::User() const
{
    // This is a reference to the session's own pointer, so it follows the next profile that is
    // installed. Copy the pointer to keep one profile across a wait.
    return Login::User;
}

void Bootstrap::NotifyUserUpdated(const GameEngine::UserUpdateEventArgs& args)
{
    // The cache is dropped before the listeners run, or they could still see conditions worked out
    // for the old profile. UserUpdatedLate suits listeners that rely on what the UserUpdated ones
    // have done.
    if (GameEngine::CachedConditionPrototype::UseCache())
        GameEngine::CachedConditionPrototype::InvalidateAllCache();
    UserUpdated(args);
    UserUpdatedLate(args);
}

void Bootstrap::SetPause(EswitchMode mode)
{
    // The root names itself as the one who asks both times, so that the Off request matches the On
    // request. Other modes change nothing.
    if (mode == EswitchMode::On)
        PauseManager::Instanse->PauseOnRequest(this);
    else if (mode == EswitchMode::Off)
        PauseManager::Instanse->PauseOffRequest(this);
}

void Bootstrap::Save()
{
    DoStoredSettingAction(StoredSettingAction::Set);
    AudioManager::Save();
    Notifications::Save();
    // Last, so that the values set by the calls above are part of what is saved.
    StoredSettingsExtensions::Save();
}

void Bootstrap::SaveEverything()
{
    Save();
    if (_tutorialManager)
        _tutorialManager->Save();
}

void Bootstrap::OnFocusChanged(bool focused)
{
    if (!focused)
        SaveEverything();
}

void Bootstrap::OnDisable()
{
    // A failure while the battle is taken down must not keep the settings from being saved. The
    // tutorial's progress is not part of this save; SaveEverything adds it.
    Engine::Guarded([this] { DestroyCore(); });
    Save();
}
}

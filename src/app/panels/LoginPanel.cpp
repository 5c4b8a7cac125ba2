/*
 * Lets a caller await the player's choice of sign-in. SelectLoginMethod and EnterCredentials work
 * alike: each shows the panel with its own holder, clears its _result and suspends until a button
 * handler fills it. Wake must have run first, since it gives the modules the parent they show and
 * hide. The modules share that one panel, so they are meant to be awaited one after the other.
 * After an External result the caller reads the kind of account from ExternalPlatform, and after a
 * true from the form it reads Mail and Password.
 */
#include "app/panels/LoginPanel.h"

#include "app/session/Login.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/platform/SettingsStore.h"
#include "engine/widgets/Box.h"
#include "engine/widgets/TextField.h"

namespace Game
{
using namespace Engine;
using Utility::SceneKit::StoredSettingAction;

namespace
{
constexpr int _CLICKS_TO_UNLOCK_CREDENTIALS = 10;
const std::string _MAIL_KEY = "Login Mail";

// Over the whole of its parent, centred, whatever place the layout gave it.
void StretchOverParent(SceneObject& object)
{
    Box& box = Utility::Require(Box::Of(&object), "A login holder's box");
    box.SetAnchors({0, 0}, {1, 1});
    box.SetPivot({0.5f, 0.5f});
    box.SetSizeDelta({0, 0});
    box.SetAnchoredPosition({0, 0});
}
}

DESCRIBE(LoginPanel)
{
    BASE(BasePanel);
    FIELDS(_ref, _loginMethodModule, _credentialsModule);
}

DESCRIBE(LoginPanel::ModuleBase)
{
    FIELDS(_moduleHolder);
}

DESCRIBE(LoginPanel::LoginMethodModule)
{
    BASE(ModuleBase);
    FIELDS(_pages, _guestButton, _connectButton, _backButton, _gpgButton, _agcButton, _fcbButton, _credentialsButton,
           _unlockCredentialsButton);
}

DESCRIBE(LoginPanel::CredentialsModule)
{
    BASE(ModuleBase);
    FIELDS(_mailField, _passwordField, _credentialsButton, _backButton);
}

void LoginPanel::Wake()
{
    _ref->Init(this);
    // Hidden through the panel itself, because a module's SetVisible goes through _parent, which
    // is null until its Init.
    SetVisible(false, {}, true);
    _credentialsModule.Init(*this);
    _loginMethodModule.Init(*this);
}

Task<> LoginPanel::SetVisible(bool visible, Callback callback, bool instant)
{
    return SwitchObject(visible, std::move(callback), instant);
}

void LoginPanel::ModuleBase::Init(LoginPanel& parent)
{
    // Set before anything else: SetVisible works through it, and the derived Init functions use it
    // as the owner of their subscriptions.
    _parent = &parent;
    _moduleHolder->SetActive(false);
    StretchOverParent(*_moduleHolder);
}

void LoginPanel::ModuleBase::SetVisible(bool isVisible)
{
    // Panel and holder switch together, so hiding one module hides the whole panel until a module
    // is shown again.
    _parent->SetVisible(isVisible);
    _moduleHolder->SetActive(isVisible);
}

void LoginPanel::LoginMethodModule::Init(LoginPanel& parent)
{
    ModuleBase::Init(parent);
    // The handlers capture the module but are subscribed in the panel's name. The module is a
    // member of the panel, so the two live equally long.
    _guestButton->Clicked.Subscribe(_parent, [this] { OnGuest(); });
    _connectButton->Clicked.Subscribe(_parent, [this] { OnConnect(); });
    _backButton->Clicked.Subscribe(_parent, [this] { OnBack(); });
    _unlockCredentialsButton->Clicked.Subscribe(_parent, [this] { OnTryUnlockCredentials(); });
    _gpgButton->Clicked.Subscribe(_parent, [this] { OnGPG(); });
    _agcButton->Clicked.Subscribe(_parent, [this] { OnAGC(); });
    _fcbButton->Clicked.Subscribe(_parent, [this] { OnFCB(); });
    _credentialsButton->Clicked.Subscribe(_parent, [this] { OnCredentials(); });
    for (const auto& page : _pages)
    {
        StretchOverParent(*page);
        page->SetActive(false);
    }
    // From here on exactly one page is active, the one at _currentPage. SetPage relies on that, as
    // it turns off only that page.
    _pages.at(_currentPage)->SetActive(true);
}

void LoginPanel::LoginMethodModule::UpdateAvailableButtons()
{
    using enum Game::ExternalPlatform;
    _guestButton->SetInteractable(Login::IsMethodAvailable(LoginMethod::Guest));
    _connectButton->SetInteractable(Login::IsMethodAvailable(LoginMethod::External));
    // The connect button is disabled in this case, so the second page cannot be reached and its
    // buttons may keep their old state.
    if (!Login::IsMethodAvailable(LoginMethod::External))
        return;
    // Opposites: the button to unlock shows exactly while the e-mail sign-in is unavailable, and
    // gives way to the real button afterwards.
    _unlockCredentialsButton->Owner().SetActive(!Login::IsPlatformAvailable(Credentials));
    _credentialsButton->Owner().SetActive(Login::IsPlatformAvailable(Credentials));
    _gpgButton->Owner().SetActive(Login::IsPlatformAvailable(GooglePlayGames));
    _agcButton->Owner().SetActive(Login::IsPlatformAvailable(Apple));
    _fcbButton->Owner().SetActive(Login::IsPlatformAvailable(Facebook));
}

void LoginPanel::LoginMethodModule::SetPage(int page)
{
    if (page == _currentPage)
        return;
    _pages.at(_currentPage)->SetActive(false);
    _pages.at(page)->SetActive(true);
    _currentPage = page;
}

void LoginPanel::LoginMethodModule::ChooseAccount(Game::ExternalPlatform platform)
{
    // The platform is stored before the result, because a filled _result ends the wait and the
    // caller may then read the platform.
    ExternalPlatform = platform;
    _result = LoginMethod::External;
}

void LoginPanel::LoginMethodModule::OnTryUnlockCredentials()
{
    // The count goes up before it is compared: taps 1 to 9 return here, and the tenth, 10 < 10
    // being false, unlocks. The count is not reset between visits, so taps add up over the panel's
    // life.
    if (++_unlockCredentialsClickCount < _CLICKS_TO_UNLOCK_CREDENTIALS)
        return;
    Login::UnlockCredentials();
    UpdateAvailableButtons();
}

Task<LoginMethod> LoginPanel::LoginMethodModule::SelectLoginMethod(CancellationToken token)
{
    // An earlier visit may have ended on the second page; each new choice starts from the first.
    SetPage(0);
    UpdateAvailableButtons();
    SetVisible(true);
    // An answer left from the previous call would otherwise end the wait at once.
    _result.reset();
    co_await WaitUntil([this] { return _result.has_value(); }, token);
    SetVisible(false);
    co_return *_result;
}

void LoginPanel::CredentialsModule::Init(LoginPanel& parent)
{
    ModuleBase::Init(parent);
    _credentialsButton->Clicked.Subscribe(_parent, [this] { OnCredentialsClick(); });
    _backButton->Clicked.Subscribe(_parent, [this] { OnBackClick(); });
    // At once, so that letters typed in the same frame as the Return reach the password. The Return itself is not
    // heard again there: one listener hands each key to one field.
    _mailField->Submitted.Subscribe(_parent, [this](const std::string&) { _passwordField->SetFocus(true); });
    // Return in the password field raises the button's own event, so it takes the same path as a
    // tap on the button.
    _passwordField->Submitted.Subscribe(_parent, [this](const std::string&) { _credentialsButton->Clicked(); });
}

void LoginPanel::CredentialsModule::DoStoredSettingAction(StoredSettingAction action)
{
    SettingsStore& settings = SettingsStore::Instance();
    // The field's present text is the fallback, so with no stored address the field stays as it
    // is.
    if (action == StoredSettingAction::Get)
        return _mailField->SetText(settings.GetString(_MAIL_KEY, Mail()));
    settings.SetString(_MAIL_KEY, Mail());
    settings.Save();
}

Task<bool> LoginPanel::CredentialsModule::EnterCredentials(CancellationToken token)
{
    SetVisible(true);
    _result.reset();
    DoStoredSettingAction(StoredSettingAction::Get);
    co_await WaitUntil([this] { return _result.has_value(); }, token);
    // Only a confirmed form stores its address. If the player types another one and goes back, the
    // next call puts the stored one into the field again.
    if (*_result)
        DoStoredSettingAction(StoredSettingAction::Set);
    SetVisible(false);
    co_return *_result;
}

// Neither this nor Password keeps a copy: each call gives what the field holds at that moment.
std::string LoginPanel::CredentialsModule::Mail() const
{
    return _mailField->Text();
}

std::string LoginPanel::CredentialsModule::Password() const
{
    return _passwordField->Text();
}
}

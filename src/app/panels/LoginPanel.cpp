#include "app/panels/LoginPanel.h"

#include "app/session/Login.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Wait.h"
#include "engine/platform/SettingsStore.h"
#include "engine/widgets/TextField.h"

namespace Game
{
using namespace Engine;

namespace
{
constexpr int ClicksToUnlockCredentials = 10;
const std::string MailKey = "Login Mail";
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
    SetVisible(false, {}, true);
    _credentialsModule.Init(*this);
    _loginMethodModule.Init(*this);
}

Task<> LoginPanel::SetVisible(bool visible, Callback callback, bool instant)
{
    return SwitchObject(visible, std::move(callback), instant);
}

void LoginPanel::ModuleBase::Attach(LoginPanel& parent)
{
    _parent = &parent;
    _moduleHolder->SetActive(false);
}

void LoginPanel::ModuleBase::SetVisible(bool isVisible)
{
    _parent->SetVisible(isVisible);
    _moduleHolder->SetActive(isVisible);
}

void LoginPanel::LoginMethodModule::Init(LoginPanel& parent)
{
    Attach(parent);
    _guestButton->Clicked.Subscribe(_parent, [this] { _result = LoginMethod::Guest; });
    _connectButton->Clicked.Subscribe(_parent, [this] { SetPage(1); });
    _backButton->Clicked.Subscribe(_parent, [this] { SetPage(0); });
    _unlockCredentialsButton->Clicked.Subscribe(_parent, [this] { OnTryUnlockCredentials(); });
    for (const auto& [button, platform] : PlatformButtons())
        button->Clicked.Subscribe(_parent, [this, platform] {
            ExternalPlatform = platform;
            _result = LoginMethod::External;
        });
    SetPage(0);
}

auto LoginPanel::LoginMethodModule::PlatformButtons() const -> std::array<std::pair<Button, Game::ExternalPlatform>, 4>
{
    using enum Game::ExternalPlatform;
    return {{{_gpgButton, GooglePlayGames},
             {_agcButton, Apple},
             {_fcbButton, Facebook},
             {_credentialsButton, Credentials}}};
}

void LoginPanel::LoginMethodModule::UpdateAvailableButtons()
{
    _guestButton->SetInteractable(Login::IsMethodAvailable(LoginMethod::Guest));
    _connectButton->SetInteractable(Login::IsMethodAvailable(LoginMethod::External));
    _unlockCredentialsButton->Owner().SetActive(!Login::IsPlatformAvailable(Game::ExternalPlatform::Credentials));
    for (const auto& [button, platform] : PlatformButtons())
        button->Owner().SetActive(Login::IsPlatformAvailable(platform));
}

void LoginPanel::LoginMethodModule::SetPage(int page)
{
    for (const auto& each : _pages)
        each->SetActive(each == _pages.at(page));
}

void LoginPanel::LoginMethodModule::OnTryUnlockCredentials()
{
    if (++_unlockCredentialsClickCount < ClicksToUnlockCredentials)
        return;
    Login::UnlockCredentials();
    UpdateAvailableButtons();
}

Task<LoginMethod> LoginPanel::LoginMethodModule::SelectLoginMethod(CancellationToken token)
{
    SetPage(0);
    UpdateAvailableButtons();
    SetVisible(true);
    _result.reset();
    co_await WaitUntil([this] { return _result.has_value(); }, token);
    SetVisible(false);
    co_return *_result;
}

void LoginPanel::CredentialsModule::Init(LoginPanel& parent)
{
    Attach(parent);
    _credentialsButton->Clicked.Subscribe(_parent, [this] { _result = true; });
    _backButton->Clicked.Subscribe(_parent, [this] { _result = false; });
    _mailField->Submitted.Subscribe(_parent, [this](const std::string&) {
        _mailField->SetFocus(false);
        // A moment later, or the same Return would reach that field too.
        Scheduler::Post([field = _passwordField] {
            if (field)
                field->SetFocus(true);
        });
    });
    _passwordField->Submitted.Subscribe(_parent, [this](const std::string&) { _credentialsButton->Clicked(); });
}

Task<bool> LoginPanel::CredentialsModule::EnterCredentials(CancellationToken token)
{
    SettingsStore& settings = SettingsStore::Instance();
    SetVisible(true);
    _result.reset();
    _mailField->SetText(settings.GetString(MailKey, Mail()));
    co_await WaitUntil([this] { return _result.has_value(); }, token);
    if (*_result)
    {
        settings.SetString(MailKey, Mail());
        settings.Save();
    }
    SetVisible(false);
    co_return *_result;
}

std::string LoginPanel::CredentialsModule::Mail() const
{
    return _mailField->Text();
}

std::string LoginPanel::CredentialsModule::Password() const
{
    return _passwordField->Text();
}
}

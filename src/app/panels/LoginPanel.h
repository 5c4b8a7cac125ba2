#pragma once

#include "app/session/ExternalPlatform.h"
#include "engine/async/Cancellation.h"
#include "scene-toolkit/StoredSettings.h"
#include "ui/panels/BasePanel.h"

namespace Game
{
// Where the player chooses how to sign in. It sends nothing itself: the session awaits one of its two modules, each of
// which shows the panel for as long as it waits.
class LoginPanel : public BasePanel
{
public:
    DESCRIBED(LoginPanel);

    class ModuleBase
    {
    public:
        DESCRIBED(ModuleBase);

    protected:
        void Init(LoginPanel& parent);
        void SetVisible(bool isVisible);

        LoginPanel* _parent = nullptr;

    private:
        Engine::Ref<Engine::SceneObject> _moduleHolder;
    };

    // Two pages: guest or account, and then which kind of account.
    class LoginMethodModule : public ModuleBase
    {
    public:
        DESCRIBED(LoginMethodModule);

        // Of the last account button that was tapped.
        Game::ExternalPlatform ExternalPlatform = Game::ExternalPlatform::Credentials;

        void Init(LoginPanel& parent);
        Engine::Task<LoginMethod> SelectLoginMethod(Engine::CancellationToken token);
        const std::vector<Engine::Ref<Engine::SceneObject>>& Pages() const { return _pages; }

    private:
        using Button = Engine::Ref<Engine::Button>;

        void UpdateAvailableButtons();
        void SetPage(int page);
        void ChooseAccount(Game::ExternalPlatform platform);

        void OnGuest() { _result = LoginMethod::Guest; }
        void OnConnect() { SetPage(1); }
        void OnBack() { SetPage(0); }
        void OnGPG() { ChooseAccount(Game::ExternalPlatform::GooglePlayGames); }
        void OnAGC() { ChooseAccount(Game::ExternalPlatform::Apple); }
        void OnFCB() { ChooseAccount(Game::ExternalPlatform::Facebook); }
        void OnCredentials() { ChooseAccount(Game::ExternalPlatform::Credentials); }
        void OnTryUnlockCredentials();

        std::optional<LoginMethod> _result;
        int _unlockCredentialsClickCount = 0;
        std::vector<Engine::Ref<Engine::SceneObject>> _pages;
        int _currentPage = 0;
        Button _guestButton;
        Button _connectButton;
        Button _backButton;
        Button _gpgButton;
        Button _agcButton;
        Button _fcbButton;
        Button _credentialsButton;
        // Ten taps on it bring up the e-mail sign-in, which is meant for developers.
        Button _unlockCredentialsButton;
    };

    // The e-mail form. It remembers the address, and never the password.
    class CredentialsModule : public ModuleBase
    {
    public:
        DESCRIBED(CredentialsModule);

        void Init(LoginPanel& parent);
        // False when the player goes back.
        Engine::Task<bool> EnterCredentials(Engine::CancellationToken token);
        std::string Mail() const;
        std::string Password() const;

    private:
        void OnCredentialsClick() { _result = true; }
        void OnBackClick() { _result = false; }
        void DoStoredSettingAction(Utility::SceneKit::StoredSettingAction action);

        Engine::Ref<Engine::TextField> _mailField;
        Engine::Ref<Engine::TextField> _passwordField;
        Engine::Ref<Engine::Button> _credentialsButton;
        Engine::Ref<Engine::Button> _backButton;
        std::optional<bool> _result;
    };

    LoginMethodModule& SelectLoginMethod() { return _loginMethodModule; }
    const LoginMethodModule& SelectLoginMethod() const { return _loginMethodModule; }
    CredentialsModule& EnterCredentials() { return _credentialsModule; }

    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;

private:
    void Wake() override;

    Engine::AssetRef<GenericPanelRef> _ref;
    LoginMethodModule _loginMethodModule;
    CredentialsModule _credentialsModule;
};
}

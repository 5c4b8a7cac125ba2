#pragma once

#include "app/session/ExternalPlatform.h"
#include "ui/localization/Localization.h"
#include "ui/panels/BasePanel.h"

namespace Game
{
class SimplePopup;
class SocialProviderView;

// Shows who is signed in, and lets them link and unlink platform accounts, log out, and read the terms.
class AccountPanel : public BasePanel
{
public:
    DESCRIBED(AccountPanel);

    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;
    // Without an account it keeps what it shows.
    void SetData();
    // Unlinks what is linked and links what is not, behind the busy cover. A failure becomes a message box.
    static Engine::Task<> RunLinkAction(ExternalPlatform platform, bool linked, Engine::Vector3 position);

private:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnSocialProviderClick(SocialProviderView& view, Engine::Vector3 position);
    void CopyUserId();
    void OnPrivacyNoticeClick();
    void OnTermsServiceClick();
    void OnLogOutClick();

    // An address, or a file of the content.
    std::string termsOfServiceURL;
    std::string privacyNoticeURL;
    Engine::AssetRef<GenericPanelRef> _ref;
    Engine::Ref<Engine::Label> _userIdText;
    Engine::Ref<Engine::Label> _userNameText;
    Engine::Ref<Engine::Button> _userIdCopyButton;
    Engine::Ref<Engine::Button> _logOutButton;
    Engine::Ref<Engine::Button> _privacyNotice;
    Engine::Ref<Engine::Button> _termsOfService;
    std::vector<Engine::Ref<SocialProviderView>> _socialProviderViews;
    Engine::AssetRef<GenericPanelRef> _questionPanelRef;
    LocalizedText _riskLoseAccountLocal;
    LocalizedText _warningLocal;
    // Tells that the id is on the clipboard, which nothing else would show.
    Engine::Ref<SimplePopup> _copiedPopup;
    LocalizedText _copiedLocal;
    // Those that the account is linked with, as it last showed.
    std::vector<ExternalPlatform> _externalPlatforms;
};
}

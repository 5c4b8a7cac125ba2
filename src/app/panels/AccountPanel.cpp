/*
 * Fills the account view from the session's current account and turns its buttons into calls on
 * Login. Wake wires the buttons and hides the panel; the subscription to Login::AccountUpdated
 * lasts only while the panel is enabled, and SetData runs on that event as well as on showing. A
 * tap on a provider row goes to RunLinkAction, which awaits the session and reports a failure in a
 * message box; it does not redraw the rows itself, which is left to SetData. Logging out ends with
 * a reload of the scene, and a guest is asked first.
 */
#include "app/panels/AccountPanel.h"

#include "app/CriticalException.h"
#include "app/Environment.h"
#include "app/Messages.h"
#include "app/panels/SocialProviderView.h"
#include "app/session/Login.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/OpenAddress.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Label.h"
#include "ui/animation/SimplePopup.h"
#include "ui/dialogs/Busy.h"
#include "ui/dialogs/QuestionPanel.h"
#include "ui/text/StringExtensions.h"

namespace Game
{
using namespace Engine;

namespace
{
void OpenDocument(const std::string& address)
{
    if (!Environment::Current().UseDesktop)
        return;
    const bool isFile = address.find("://") == address.npos;
    OpenAddress(isFile ? "file://" + std::filesystem::absolute(Assets::Folder() / address).string() : address);
}

// Uses nothing of the panel, so it serves both as a direct call and as the callback of the guest's
// question.
void PerformLogout()
{
    Login::LogOut(true);
    Scene::Reload();
}
}

DESCRIBE(AccountPanel)
{
    BASE(BasePanel);
    FIELDS(termsOfServiceURL, privacyNoticeURL, _ref, _userIdText, _userNameText, _userIdCopyButton, _logOutButton,
           _privacyNotice, _termsOfService, _socialProviderViews, _questionPanelRef, _riskLoseAccountLocal,
           _warningLocal, _copiedPopup, _copiedLocal);
}

void AccountPanel::Wake()
{
    _ref->Init(this);
    _userIdCopyButton->Clicked.Subscribe(this, &AccountPanel::CopyUserId);
    _logOutButton->Clicked.Subscribe(this, &AccountPanel::OnLogOutClick);
    _privacyNotice->Clicked.Subscribe(this, &AccountPanel::OnPrivacyNoticeClick);
    _termsOfService->Clicked.Subscribe(this, &AccountPanel::OnTermsServiceClick);
    for (const auto& row : _socialProviderViews)
        row->Clicked.Subscribe(this, &AccountPanel::OnSocialProviderClick);
    SetVisible(false, {}, true);
}

void AccountPanel::OnEnable()
{
    Login::AccountUpdated.Subscribe(this, &AccountPanel::SetData);
}

void AccountPanel::OnDisable()
{
    Login::AccountUpdated.Unsubscribe(this, &AccountPanel::SetData);
}

Task<> AccountPanel::SetVisible(bool visible, Callback callback, bool instant)
{
    // Filled before the switch, so the panel does not come up with the data of an earlier showing.
    // Hiding leaves the data alone.
    if (visible)
        SetData();
    return SwitchObject(visible, std::move(callback), instant);
}

void AccountPanel::SetData()
{
    const WebClient::UserAccountData* account = Login::Account();
    if (!account)
        return;
    _userIdText->Text = account->Id.value_or("");
    _userNameText->Text = account->UserName.value_or("");
    // Built anew each time, so a provider that was unlinked since drops out. Providers that TryMap
    // has no platform for are left out, and no row shows as linked for them.
    _externalPlatforms.clear();
    if (account->LoginProviders)
        for (const WebClient::LoginProviders provider : *account->LoginProviders)
            if (const auto platform = LoginExtensions::TryMap(provider))
                _externalPlatforms.push_back(*platform);
    for (const auto& row : _socialProviderViews)
    {
        const bool linked = std::ranges::count(_externalPlatforms, row->ExternalPlatform()) > 0;
        const bool available = Login::IsPlatformAvailable(row->ExternalPlatform());
        // Marks a linked platform that is not available here. With linked true and available
        // false, a debug build gets debug true and so passes true as the second argument; any
        // other build passes false. A row that is not linked never gets it.
        const bool debug = Environment::Current().DebugBuild && !available && linked;
        // The third argument follows what a tap would do: a linked row asks whether unlinking is
        // allowed, an unlinked one whether the platform can be linked at all.
        row->SetState(linked, available || debug, linked ? Login::CanUnlink() : available, debug);
    }
}

Task<> AccountPanel::RunLinkAction(ExternalPlatform platform, bool linked, Vector3 position)
{
    const BusyScope busy(position);
    // Carries the text out of the handlers, because C++ allows no co_await inside a catch block
    // and the box has to be awaited.
    std::string message;
    try
    {
        co_await (linked ? Login::UnlinkExternalAsync(platform) : Login::LinkExternalAsync(platform));
        co_return;
    }
    catch (const CriticalException& failure)
    {
        // A refresh on the way may have ended the session, and the game cannot go on without a user.
        if (!Login::LoggedIn())
            co_return;
        // Marked only once the failure is certain to be reported below; on the early return above
        // it stays unmarked.
        failure.SetHandled();
        message = failure.what();
    }
    catch (const std::exception& failure)
    {
        message = failure.what();
    }
    // Another box that is up would refuse this one, and the failure would go untold.
    const Ref<Bootstrap> root = Bootstrap::Instance;
    // The wait also ends when the root is gone, so that it cannot last for ever. Hence the second
    // test of root before the box is shown.
    co_await WaitUntil([root] { return !root || !root->MessagePanel().IsRunningMessage(); });
    if (root)
        co_await BSExtensions::Run(MessagePanel::MessageOptions::Simple("Error", message, "Ok", true));
}

void AccountPanel::OnSocialProviderClick(SocialProviderView& view, Vector3 position)
{
    // The task is not awaited: RunLinkAction turns exceptions of the link call into a message
    // itself. The state passed is the one the row shows, so the tap does what the player saw
    // offered.
    RunLinkAction(view.ExternalPlatform(), view.Linked(), position);
}

void AccountPanel::CopyUserId()
{
    Clipboard::SetText(_userIdText->Text);
    if (_copiedPopup)
        _copiedPopup->Show(_copiedLocal.Value());
}

void AccountPanel::OnPrivacyNoticeClick()
{
    OpenDocument(privacyNoticeURL);
}

void AccountPanel::OnTermsServiceClick()
{
    OpenDocument(termsOfServiceURL);
}

void AccountPanel::OnLogOutClick()
{
    if (!Login::Account())
        return;
    // Only a guest gets the question; any other account is logged out at once.
    if (!Login::Account()->IsGuest)
        return PerformLogout();

    QuestionPanel& question = *_questionPanelRef->GetPanel<QuestionPanel>();
    // The warning is coloured opaque red. Texts and callbacks are set before the panel is shown.
    question.SetText(StringExtensions::GetHtmlColor(_warningLocal.Value(), {1, 0, 0, 1}),
                     _riskLoseAccountLocal.Value());
    question.SetPanel({}, PerformLogout);
    question.SetVisible(true);
}
}

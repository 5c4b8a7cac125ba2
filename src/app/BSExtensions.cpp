/*
 * Turns the answers to gameplay requests into changes of the game's state, and keeps the chosen
 * ship fit in one provider object. Handle parses an answer and then installs its user and reward
 * report; the error checks are separate steps that the caller adds. Message boxes go through the
 * root's message panel, so Bootstrap::Instance must be set before one is shown.
 */
#include "app/BSExtensions.h"

#include "app/Bootstrap.h"
#include "app/CriticalException.h"
#include "app/session/Login.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/profile/GenericGameplayData.h"
#include "ui/localization/Localization.h"
#include "utility/Log.h"

namespace Game::BSExtensions
{
namespace
{
class SelectedFitProvider : public ISelectedFitProvider
{
public:
    int SelectedFit() const override { return _index; }
    void SetSelectedFit(int index) override { _index = index; }

private:
    int _index = 0;
};

SelectedFitProvider provider;
}

ISelectedFitProvider& SELECTED_FIT_PROVIDER = provider;

int SelectedFit()
{
    return provider.SelectedFit();
}

std::shared_ptr<GameEngine::PlayerShipFit> GetSelectedFit(const GameEngine::User& user)
{
    const int last = static_cast<int>(user.ShipFits.size()) - 1;
    // The corrected position is stored back, so later readers and the saved setting get it too.
    // With three fits, last is 2: a stored 5 becomes 2, a stored -1 becomes 0, and a stored 1
    // stays.
    provider.SetSelectedFit(SelectedFit() < 0 ? 0 : std::min(SelectedFit(), last));
    return user.GetFit(SelectedFit());
}

Response Parse(Response response, Data& data)
{
    data = nullptr;
    if (response && response->Data && !response->Data->empty())
        data = GameEngine::SerializationUtils::DeserializeObject<GameEngine::GenericGameplayData>(*response->Data);
    return response;
}

Response HandleParsed(Response response, const Data& responseData, bool handleRewardReport)
{
    if (!responseData)
        return response;
    if (responseData->User)
    {
        // Replaced before the notification, so that listeners which read Login::User already find
        // the new profile.
        Login::User = responseData->User;
        Bootstrap::Instance->NotifyUserUpdated({responseData->User});
    }
    // An answer without a report leaves an earlier one waiting.
    if (handleRewardReport && responseData->RewardReport)
        Bootstrap::Instance->RewardReport = responseData->RewardReport;
    return response;
}

Response Handle(Response response, bool handleRewardReport)
{
    Data data;
    Parse(response, data);
    return HandleParsed(std::move(response), data, handleRewardReport);
}

Response ThrowIfError(Response response, const std::string& message)
{
    // Building the CriticalException already schedules the restart dialog, so a caller that
    // catches it and goes on must mark it handled.
    if (!response)
        throw CriticalException(message);
    if (!response->Succeeded)
        throw CriticalException(message + ": " + response->Message.value_or(""));
    return response;
}

Response LogError(Response response, const std::string& message)
{
    if (!response)
        Utility::Log::E(message + ": Response in null");
    else if (!response->Succeeded)
        Utility::Log::E(message + ": " + response->Message.value_or(""));
    return response;
}

Engine::Task<MessagePanel::ChoicePtr> Run(MessagePanel::MessageOptions options)
{
    return Bootstrap::Instance->MessagePanel().RunMessage(std::move(options));
}

Engine::Task<> RunNotOpened(std::string reason, const char* titleKey, const char* textKey)
{
    Utility::Log::E(reason);
    co_await Run(MessagePanel::MessageOptions::Simple(LocalizedText{titleKey}.Value(),
                                                      LocalizedText{textKey}.Value() + "\n" + reason,
                                                      LocalizedText{"Ok"}.Value(), true));
}
}

#pragma once

#include "backend-client/model/Answers.h"
#include "engine/async/Task.h"
#include "ui/dialogs/MessagePanel.h"
#include "utility/Errors.h"

#include <optional>
#include <string>

namespace GameEngine
{
class User;
struct GenericGameplayData;
struct PlayerShipFit;
}

namespace Game
{
// Holds which of the player's ship fits is chosen. The choice belongs to this device and not to the profile: the
// application root keeps it in the settings.
class ISelectedFitProvider
{
public:
    virtual ~ISelectedFitProvider() = default;

    virtual int SelectedFit() const = 0;
    virtual void SetSelectedFit(int index) = 0;
};

// What every screen does with the answer to a gameplay request, and the ship that the player has chosen. Each
// operation gives its answer back:
//
//     ThrowIfError(Handle(co_await request, true), "Error in level start");
namespace BSExtensions
{
using Response = WebClient::Nullable<WebClient::GenericGameplayResponse>;
using Data = std::shared_ptr<GameEngine::GenericGameplayData>;

extern ISelectedFitProvider& SELECTED_FIT_PROVIDER;

// A position in the user's ShipFits. Only GetSelectedFit brings it into range.
int SelectedFit();
std::shared_ptr<GameEngine::PlayerShipFit> GetSelectedFit(const GameEngine::User& user);

// These three do not ask whether the request succeeded. `data` is null for an answer that has none.
Response Parse(Response response, Data& data);
// Installs the new user and, if asked to, keeps the report for the reward screen.
Response HandleParsed(Response response, const Data& responseData, bool handleRewardReport);
Response Handle(Response response, bool handleRewardReport);

// A missing or failed answer is a CriticalException, or an error line.
Response ThrowIfError(Response response, const std::string& message);
Response LogError(Response response, const std::string& message);
// Shows a message box on the root's message panel, and gives the choice that the player tapped.
Engine::Task<MessagePanel::ChoicePtr> Run(MessagePanel::MessageOptions options);
// A screen that cannot show the profile (an item at a level that its ship or weapon does not have, say) refuses a
// navigation before anything moves. This awaits one and gives that refusal's reason, or nothing when it went on. Every
// other failure, damaged content among them, passes through.
template <class T>
Engine::Task<std::optional<std::string>> RefusalOf(Engine::Task<T> navigation)
{
    try
    {
        co_await navigation;
    }
    catch (const Utility::ArgumentOutOfRangeException& refusal)
    {
        co_return refusal.what();
    }
    co_return std::nullopt;
}
// Says that a screen was not opened because it cannot show the profile, with the reason, and logs the reason.
Engine::Task<> RunNotOpened(std::string reason, const char* titleKey = "ScreenNotOpenedTitle",
                            const char* textKey = "ScreenNotOpenedText");
}
}

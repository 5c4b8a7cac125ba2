#include "tutorial/steps/TutorialStore.h"

#include "app/session/Net.h"
#include "model/meta/database/SerializationUtils.h"
#include "utility/Log.h"

namespace Game::TutorialStore
{
using namespace GameEngine::SerializationUtils;

Engine::Task<std::optional<TutorialData>> GetTutorialDataAsync(TutorialData fresh, Engine::CancellationToken ct)
{
    ct.ThrowIfCancellationRequested();
    const auto answer = co_await Net::Instance().UserProfileApi->ApiUserProfileGetTutorialDataGetAsync();
    if (answer->Succeeded)
    {
        const auto stored = DeserializeObject<TutorialData>(Utility::Require(answer->Data, "The tutorial's progress"));
        co_return stored ? std::optional(*stored) : std::nullopt;
    }
    if (answer->Message == "NotFound")
    {
        co_await SetTutorialDataAsync(fresh);
        co_return fresh;
    }
    Utility::Log::E(answer->Message.value_or(""));
    co_return std::nullopt;
}

Engine::Task<bool> SetTutorialDataAsync(TutorialData data)
{
    const auto answer =
        co_await Net::Instance().UserProfileApi->ApiUserProfileSetTutorialDataPostAsync(SerializeObject(data));
    if (!answer->Succeeded)
        Utility::Log::E(answer->Message.value_or(""));
    co_return answer->Succeeded;
}
}

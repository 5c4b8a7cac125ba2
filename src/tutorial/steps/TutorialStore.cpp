#include "tutorial/steps/TutorialStore.h"

#include "app/session/Net.h"
#include "model/meta/database/SerializationUtils.h"
#include "utility/Log.h"

namespace Game::TutorialStore
{
using namespace GameEngine::SerializationUtils;

namespace
{
// A record that cannot be read would stop the game at every start. The player goes on without the tutorial, and the
// record stays on the server as it is, since nothing is saved while the tutorial is off.
std::optional<TutorialData> Read(const std::string& text)
{
    try
    {
        if (const auto stored = RecoveryDataFromJson(text))
            return *stored;
        Utility::Log::E("The tutorial's progress is empty");
    }
    catch (const Utility::SerializationException& error)
    {
        Utility::Log::E(std::string("The tutorial's progress cannot be read: ") + error.what());
    }
    return std::nullopt;
}
}

std::string ConvertDatatoJson(const TutorialData& obj)
{
    return SerializeObject(obj);
}

std::shared_ptr<TutorialData> RecoveryDataFromJson(const std::string& text)
{
    return DeserializeObject<TutorialData>(text);
}

Engine::Task<std::optional<TutorialData>> GetTutorialDataAsync(TutorialData fresh, Engine::CancellationToken ct)
{
    ct.ThrowIfCancellationRequested();
    const auto answer = co_await Net::Instance().UserProfileApi->ApiUserProfileGetTutorialDataGetAsync();
    if (answer->Succeeded)
        co_return Read(answer->Data.value_or(""));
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
        co_await Net::Instance().UserProfileApi->ApiUserProfileSetTutorialDataPostAsync(ConvertDatatoJson(data));
    if (!answer->Succeeded)
        Utility::Log::E(answer->Message.value_or(""));
    co_return answer->Succeeded;
}
}

/*
 * Wins a level by sending the server the two requests that frame a battle, its start and its
 * completion. The episode is looked up from the level's guid, and the start's cost and key flag
 * are worked out from the current user. The requests run strictly one after the other, with the
 * driver waiting for each answer.
 */
#include "tools/drive/game/Wins.h"

#include "app/BSExtensions.h"
#include "app/session/Login.h"
#include "app/session/Net.h"
#include "model/meta/database/Database.h"
#include "model/meta/progress/EpisodeConfig.h"
#include "tools/drive/Driver.h"

namespace Drive
{
using namespace Game;
using GameEngine::EpisodeConfig;

namespace
{
std::shared_ptr<EpisodeConfig> EpisodeOf(const std::string& levelGuid)
{
    // The first episode that contains the level is taken; an unknown guid throws before anything
    // is sent.
    for (const auto& episode : GameEngine::Database::Get<EpisodeConfig>())
        if (episode->TryFind<GameEngine::LevelNodeConfig>(levelGuid))
            return episode;
    throw std::runtime_error("there is no level " + levelGuid);
}

void Await(Driver& driver, Engine::Task<BSExtensions::Response> request)
{
    driver.WaitUntil([&] { return request.IsDone(); }, "the server");
    // A refusal arrives as an answer rather than an exception, and is turned into one here so that
    // Win stops before its next request.
    const auto answer = BSExtensions::Handle(request.Result(), false);
    if (!answer->Succeeded)
        throw std::runtime_error(answer->Message.value_or("refused"));
}
}

void Win(Driver& driver, const std::string& levelGuid)
{
    const auto episode = EpisodeOf(levelGuid);
    const auto start = episode->GetLevelStartInfo(episode->Guid, levelGuid, Login::RequireUser());
    auto& api = *Net::Instance().UserProfileApi;

    const WebClient::StartLevelRequest request(episode->Guid, levelGuid, BSExtensions::SelectedFit(), start.StaminaCost,
                                               start.CanGetSpKey);
    Await(driver, api.ApiUserProfileStartLevelPostAsync(request));
    Await(driver, api.ApiUserProfileCompleteLevelPostAsync(WebClient::CompleteLevelRequest("Win")));
}
}

#pragma once

#include "engine/async/Task.h"
#include "tutorial/steps/TutorialData.h"

// The tutorial's progress on the server: one JSON text for each player. A refusal is logged; a request that gets no
// answer throws.
namespace Game::TutorialStore
{
// The record as the server keeps it. Null for the JSON null; a text that cannot be read throws.
std::string ConvertDatatoJson(const TutorialData& obj);
std::shared_ptr<TutorialData> RecoveryDataFromJson(const std::string& text);

// For a player who has none, `fresh` is stored and returned. Empty when the server refuses.
Engine::Task<std::optional<TutorialData>> GetTutorialDataAsync(TutorialData fresh, Engine::CancellationToken ct);
Engine::Task<bool> SetTutorialDataAsync(TutorialData data);
}

#include "app/desktop/EventFile.h"

#include "app/Environment.h"
#include "utility/json/Json.h"
#include "utility/PrivateFolders.h"
#include "utility/text/Format.h"
#include "utility/time/DateTimeService.h"

#include <fstream>

namespace Game
{
namespace fs = std::filesystem;

EventFile::EventFile(const std::string& name)
    : _file(Environment::Current().DataFolder / "analytics" / (name + ".jsonl"))
{
}

void EventFile::SendEvent(const std::string& eventName, const Metrics::Values& eventValues)
{
    Utility::CreatePrivateFolders(_file.parent_path());
    if (fs::exists(_file) && fs::file_size(_file) >= LargestSize)
        fs::rename(_file, fs::path(_file).replace_extension(".old.jsonl"));

    Metrics::Values line{{"time", GameEngine::DateTimeService::GetDateTime().ToIsoText()}, {"event", eventName}};
    if (!_userId.empty())
        line.Add("user", _userId);
    for (const auto& [key, value] : eventValues)
        line[key] = value;
    if (!(std::ofstream(_file, std::ios::app) << Utility::ToJson(line) << std::endl))
        throw Utility::InvalidOperationException("Cannot write to " + _file.string());
}

void PublisherLogger::GameStarted(const std::string& levelId)
{
    SendEvent("game_started", {{"level_id", levelId}});
}

void PublisherLogger::GameFinished(bool levelComplete, float score, const std::string& levelId)
{
    SendEvent("game_finished", {{"level_complete", Utility::Format("{0}", levelComplete)},
                                {"score", Utility::Format("{0}", score)},
                                {"level_id", levelId}});
}
}

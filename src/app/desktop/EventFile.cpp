/*
 * Appends analytics events to a file as lines of JSON and moves the file aside once it is large.
 * SendEvent opens the file anew for each event, so nothing stays open between calls. A failed
 * write reaches the caller as an exception.
 */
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
    // Serves twice: to decide on the move, and as the length to cut back to when the write fails.
    std::uintmax_t size = fs::exists(_file) ? fs::file_size(_file) : 0;
    // Checked before writing, so the last line may pass the limit: a file of 524287 bytes still
    // takes one more event, and the event after it finds the file full.
    if (size >= LargestSize)
    {
        // "publisher.jsonl" becomes "publisher.old.jsonl", replacing an earlier file of that name.
        fs::rename(_file, fs::path(_file).replace_extension(".old.jsonl"));
        size = 0;
    }

    Metrics::Values line{{"time", GameEngine::DateTimeService::GetDateTime().ToIsoText()}, {"event", eventName}};
    if (!_userId.empty())
        line.Add("user", _userId);
    for (const auto& [key, value] : eventValues)
        line[key] = value;
    std::ofstream stream(_file, std::ios::app);
    // The flush in std::endl brings a write error to light within this test.
    if (!(stream << Utility::ToJson(line) << std::endl))
    {
        // A full disk may have taken part of the line, and the next line would be joined to that part.
        stream.close();
        // With an error code a failed cut does not throw, so the exception below is the one the
        // caller gets.
        std::error_code ignored;
        fs::resize_file(_file, size, ignored);
        throw Utility::InvalidOperationException("Cannot write to " + _file.string());
    }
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

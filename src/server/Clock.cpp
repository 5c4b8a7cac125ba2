#include "server/Clock.h"

#include "utility/time/DateTimeService.h"

#include <fstream>

namespace Server
{
using GameEngine::DateTimeService;
using Utility::DateTime;

DateTime Clock::Now()
{
    if (!_file.empty())
    {
        // A file that is just being rewritten is empty for a moment; the time then stays where it was.
        std::string text;
        std::ifstream(_file) >> text;
        if (const auto read = DateTime::TryParse(text))
            _lastRead = DateTime(read->Ticks(), Utility::DateTimeKind::Utc);
    }
    return _lastRead ? *_lastRead : DateTime::UtcNow();
}

FrozenTime::FrozenTime(DateTime now)
{
    DateTimeService::SetImplementation([now] { return now; });
}

FrozenTime::~FrozenTime()
{
    DateTimeService::SetImplementation(nullptr);
}

DateTime Now()
{
    return DateTimeService::GetDateTime();
}
}

/*
 * Wraps a string or an exception in a new entry and passes it to Schedule, which gives the caller
 * back the pointer it queued.
 */
#include "model/meta/log/ILogTransaction.h"

namespace GameEngine
{
std::shared_ptr<TextEntry> ILogTransaction::ScheduleText(std::string text)
{
    return Schedule(std::make_shared<TextEntry>(std::move(text)));
}

std::shared_ptr<ErrorEntry> ILogTransaction::ScheduleError(std::string text)
{
    return Schedule(std::make_shared<ErrorEntry>(std::move(text)));
}

std::shared_ptr<ExceptionEntry> ILogTransaction::ScheduleException(const std::exception& exception)
{
    // The entry copies the text, so the exception need not outlive this call.
    return Schedule(std::make_shared<ExceptionEntry>(&exception));
}
}

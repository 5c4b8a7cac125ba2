// Any bytes as the tutorial's progress that the server keeps for a player, read as the game reads it at start-up.
// A record is read, or refused with the binding's error, which the game reports and then goes on without the
// tutorial. What is read writes a text that reads again to the same text. tutorial-record.dict holds its words.
#include "tutorial/steps/TutorialProgress.h"
#include "utility/json/SerializationException.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Game::TutorialProgress;
    std::shared_ptr<Game::TutorialData> record;
    try
    {
        record = TutorialProgress::RecoveryDataFromJson(std::string(reinterpret_cast<const char*>(data), size));
    }
    catch (const Utility::SerializationException&)
    {
        return 0;
    }
    if (!record)
        return 0;

    record->CheckComplete();
    record->CheckHintComplete();
    const std::string written = TutorialProgress::ConvertDatatoJson(*record);
    if (TutorialProgress::ConvertDatatoJson(*TutorialProgress::RecoveryDataFromJson(written)) != written)
        __builtin_trap();
    return 0;
}

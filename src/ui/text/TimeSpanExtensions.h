#pragma once

#include "ui/localization/Localization.h"
#include "utility/time/TimeSpan.h"

namespace Game
{
// The short names of the units of time.
class CommonTimerShortCutData : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(CommonTimerShortCutData);

    LocalizedText dayShortCutLocal;
    LocalizedText hourShortCutLocal;
    LocalizedText minuteShortCutLocal;
    LocalizedText secondShortCutLocal;
};

// The texts of countdowns: the largest unit that is not zero, and the next. `interval` is the width given to each
// digit, so that a running timer does not jitter.
namespace TimeSpanExtensions
{
std::string TimerVisualisation(Utility::TimeSpan time, float interval, const CommonTimerShortCutData& timerData);
// With fixed unit letters.
std::string TimerVisualisation(Utility::TimeSpan time, float interval);
// Without padding or tags.
std::string TimerVisualisation(Utility::TimeSpan time);
// With unit words, and the second unit only when it is not zero.
std::string TimerFullNameVisualisation(Utility::TimeSpan time, float interval);
// The number of the largest unit alone.
std::string LBOpeningRoundedTime(Utility::TimeSpan time);
}
}

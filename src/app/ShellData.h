#pragma once

#include "ui/localization/Localization.h"

#include <cmath>

// The small assets of the application root.
namespace Game
{
class AppVersions : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(AppVersions);

    // The protocol that this client speaks. The server must name the very same.
    std::string API_Version;
    std::string DisplayVersion;
};

// The stages that the loading screen reports.
class CommonMessageLocalData : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(CommonMessageLocalData);

    LocalizedText Connecting;
    LocalizedText ChekUpdates;
    LocalizedText Logging;
    LocalizedText GameLoading;
    LocalizedText Loading;
};

// The shell's waits are set in seconds and kept to whole milliseconds.
inline float WholeMilliseconds(float seconds)
{
    return std::trunc(seconds * 1000) / 1000;
}
}

#pragma once

#include "utility/Enum.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Game
{
enum class RuntimePlatform
{
    Linux,
    Android,
    IPhone
};
ENUM_NAMES(RuntimePlatform, Linux, Android, IPhone)

// Where and how this run of the game takes place. It is a value and not a set of compile-time switches, so that tests
// reach the branches of phones and of debug builds too.
struct Environment
{
    static Environment& Current();

    RuntimePlatform Platform = RuntimePlatform::Linux;
    // Asks which server to use, and offers the e-mail sign-in from the start.
    bool DebugBuild = false;
    // Settings, sessions, analytics and the profiles of the game's own server.
    std::filesystem::path DataFolder;
    // The backend's address. Empty: the game starts its own, with these further options.
    std::string Server;
    std::vector<std::string> ServerOptions;
    // Whether the desktop's keyring and notifications may be used.
    bool UseDesktop = false;
    // The code of the language to start in while the player has chosen none; empty for the first in the content.
    std::string Language;
};

inline Environment& Environment::Current()
{
    static Environment current;
    return current;
}
}

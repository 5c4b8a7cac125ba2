#pragma once

#include "utility/time/DateTime.h"

#include <functional>

namespace GameEngine
{
// The one clock of every timed rule. It is the device's UTC time until the program installs another: the game
// follows the server's time, and the server freezes it for the length of a request.
class DateTimeService
{
public:
    static Utility::DateTime GetDateTime() { return _implementation ? _implementation() : Utility::DateTime::UtcNow(); }
    // Null removes it.
    static void SetImplementation(std::function<Utility::DateTime()> func) { _implementation = std::move(func); }

private:
    static inline std::function<Utility::DateTime()> _implementation;
};
}

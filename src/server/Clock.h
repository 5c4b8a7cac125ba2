#pragma once

#include "utility/time/DateTime.h"

#include <filesystem>

namespace Server
{
// Where the server's time comes from: the system, or a file that a test rewrites to make days pass.
class Clock
{
public:
    // The file holds one ISO 8601 date and time. With an empty path the system's clock is used.
    explicit Clock(std::filesystem::path file = {}) : _file(std::move(file)) {}

    Utility::DateTime Now();

private:
    std::filesystem::path _file;
    std::optional<Utility::DateTime> _lastRead;
};

// Stops the model's clock for the length of a request, so that a price and the check of that price see one instant.
class FrozenTime
{
public:
    explicit FrozenTime(Utility::DateTime now);
    FrozenTime(const FrozenTime&) = delete;
    FrozenTime& operator=(const FrozenTime&) = delete;
    ~FrozenTime();
};

// The time of the request in hand.
Utility::DateTime Now();
}

#pragma once

#include "utility/Enum.h"

namespace GameEngine
{
enum class ResultType
{
    Succeded = 0,
    Canceled = 1,
    Error = 2
};
ENUM_NAMES(ResultType, Succeded, Canceled, Error)

// The outcome of something that can fail for the player without being a fault of the program: a purchase, an ad.
struct Result
{
    ResultType Type = ResultType::Succeded;
    std::optional<std::string> Error;

    static Result GetSucceded() { return {ResultType::Succeded}; }
    static Result GetCanceled() { return {ResultType::Canceled}; }
    static Result GetError(std::optional<std::string> error) { return {ResultType::Error, std::move(error)}; }
};
}

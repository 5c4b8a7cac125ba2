#pragma once

#include "utility/Errors.h"
#include "utility/text/Format.h"

#include <functional>

namespace GameEngine
{
inline namespace Exceptions
{
// A rule of the model is broken. It aborts the operation and reaches the caller like any other exception.
class GameEngineException : public Utility::Exception
{
public:
    // Installed by the application, for the failures that must end the game. While it is unset the model goes on.
    static inline std::function<void(const GameEngineException&)> ThrowAsCrytical;

    GameEngineException() : Exception("A rule of the game was broken") {}
    explicit GameEngineException(const std::string& message) : Exception(message) {}
    template <class First, class... Rest>
    GameEngineException(std::string_view format, const First& first, const Rest&... rest)
        : Exception(Utility::Format(format, first, rest...))
    {
    }
};
}
}

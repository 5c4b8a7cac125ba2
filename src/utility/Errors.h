#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// The general kinds of failure. A mistake in data or in a request throws one of these; it never reaches undefined
// behaviour, so the frame loop and the server can log it and go on.
namespace Utility
{
struct Exception : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

struct NullReferenceException : Exception
{
    using Exception::Exception;
};

struct ArgumentException : Exception
{
    using Exception::Exception;
    ArgumentException(const std::string& message, std::string paramName)
        : Exception(message), ParamName(std::move(paramName))
    {
    }

    // The argument that was refused, when the thrower names one; the message need not mention it.
    std::string ParamName;
};

struct ArgumentNullException : ArgumentException
{
    using ArgumentException::ArgumentException;
};

struct ArgumentOutOfRangeException : ArgumentException
{
    using ArgumentException::ArgumentException;
};

struct InvalidOperationException : Exception
{
    using Exception::Exception;
};

struct KeyNotFoundException : Exception
{
    using Exception::Exception;
};

struct NotSupportedException : Exception
{
    using Exception::Exception;
};

// An operation that a type declares but does not carry out. It is a kind of NotSupportedException.
struct NotImplementedException : NotSupportedException
{
    using NotSupportedException::NotSupportedException;
};

struct FormatException : Exception
{
    using Exception::Exception;
};

struct DivideByZeroException : Exception
{
    using Exception::Exception;
};

[[noreturn]] void ThrowNullReference(std::string_view what);

// Dereferences a pointer, an optional or a handle. An empty one throws, naming `what`.
template <class Pointer>
decltype(auto) Require(Pointer&& pointer, std::string_view what)
{
    if (!pointer)
        ThrowNullReference(what);
    return *pointer;
}
}

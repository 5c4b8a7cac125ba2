#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace Utility
{
// Where log lines go: trace, warning and error. A sink that several threads reach protects itself.
class ILogger
{
public:
    virtual ~ILogger() = default;
    virtual void T(std::string_view message, const void* context) = 0;
    virtual void W(std::string_view message, const void* context) = 0;
    virtual void E(std::string_view message, const void* context) = 0;
};

// Lets any library write a line without knowing where it goes. The text reaches every sink unchanged, in the order in
// which the program added them; with no sink it is lost.
class Log
{
public:
    static inline std::vector<std::shared_ptr<ILogger>> LOGGERS;

    static void T(std::string_view message);
    static void W(std::string_view message);
    static void E(std::string_view message);

    // Logs an error and yields the fallback, in one expression.
    template <class Value>
    static Value E(std::string_view message, Value obj)
    {
        E(message);
        return obj;
    }

    // Notes that a developer leaves in work in progress. The compiler reports every use, so none is shipped.
    [[deprecated("Something TODO here")]] static void Todo(std::string_view message) { E(message); }
    [[deprecated("Contains obsolete code")]] static void Obsolete(std::string_view message) { E(message); }
    __attribute__((unavailable("MUST FIX"))) static void Fix(std::string_view message) { E(message); }

    template <class Value>
    [[deprecated("Something TODO here")]] static Value Todo(std::string_view message, Value obj)
    {
        return E(message, std::move(obj));
    }
    template <class Value>
    [[deprecated("Contains obsolete code")]] static Value Obsolete(std::string_view message, Value obj)
    {
        return E(message, std::move(obj));
    }
    template <class Value>
    __attribute__((unavailable("MUST FIX"))) static Value Fix(std::string_view message, Value obj)
    {
        return E(message, std::move(obj));
    }
    template <class Value>
    [[deprecated]] static Value TODO(Value obj, std::string_view message)
    {
        return E(message, std::move(obj));
    }
    template <class Value>
    [[deprecated]] static Value TODO(Value obj)
    {
        return obj;
    }
};

// The same notes, spelled TO::DO().
struct TO
{
    [[deprecated]] static void DO() {}
    [[deprecated]] static void DO(std::string_view message) { Log::E(message); }
    template <class Value>
    [[deprecated]] static Value DO(std::string_view message, Value obj)
    {
        return Log::E(message, std::move(obj));
    }
    template <class Value>
        requires(!std::is_convertible_v<Value, std::string_view>)
    [[deprecated]] static Value DO(Value obj)
    {
        return obj;
    }
};
}

#pragma once

#include "utility/Errors.h"

#include <exception>
#include <memory>
#include <optional>

namespace Game
{
// A failure that the game cannot go on from. Creating one, whether or not it is thrown, brings up the restart dialog
// a second later, unless a catcher that can recover has marked it handled by then. Copies share that one dialog.
class CriticalException : public Utility::Exception
{
public:
    CriticalException() : CriticalException("A critical error has occurred") {}
    explicit CriticalException(const std::string& message, std::exception_ptr inner = nullptr);
    // Takes its message from the inner exception.
    explicit CriticalException(std::exception_ptr inner);

    // Makes the model's fatal failures, and templates that cannot be built, critical exceptions.
    static void Init();
    // For the start of a run of the game: a failure raised before it, with no game to restart, brings up no dialog.
    static void ForgetEarlierFailures();
    // The failure itself if it is critical already, and otherwise a new one around it.
    static CriticalException From(std::exception_ptr failure);
    // A text for support: the failure, the versions, the account and the profile, but never a token. Empty without
    // an application root.
    static std::optional<std::string> GenerateReport(const std::exception& e);

    // Copies of one failure share the flag, so a catcher's copy can mark the one that waits to show the dialog.
    bool IsHandled() const;
    void SetIsHandled(bool handled) const;
    void SetHandled() const { SetIsHandled(true); }
    std::exception_ptr InnerException() const;
    std::string StackTrace() const;

    // Schedules the dialog once more. Any thread may.
    void RunHandler() const;

private:
    struct State;

    std::shared_ptr<State> _state;
};
}

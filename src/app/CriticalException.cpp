/*
 * Records a fatal failure and brings up the restart dialog for it. Constructing one captures the
 * call stack and posts a job to the scheduler, which shows the dialog only if the scene number is
 * still that of the moment of raising. Init connects the failure hooks of the lower layers and the
 * scene events that move this number. Copies share one State with the handled flag, the inner
 * exception and the trace.
 */
#include "app/CriticalException.h"

#include "app/FatalDialog.h"
#include "engine/assets/Template.h"
#include "engine/async/Scheduler.h"
#include "engine/scene/Scene.h"
#include "ui/dialogs/Busy.h"
#include "utility/GameEngineException.h"

#include <atomic>
#include <execinfo.h>

namespace Game
{
struct CriticalException::State
{
    static constexpr int DeepestTrace = 48;

    std::atomic<bool> Handled = false;
    std::exception_ptr Inner;
    std::array<void*, DeepestTrace> Frames{};
    // Must stay below Frames: members are initialised in order, and Frames{} would wipe the
    // addresses that backtrace has just written.
    int FrameCount = backtrace(Frames.data(), DeepestTrace);
};

namespace
{
// Tells a failure of the running scene from one whose scene has been restarted since.
std::atomic<int> sceneNumber;
// A failure raised while a scene is torn down, as a restart does, belongs to the run that is ending: the next one
// starts afresh.
std::atomic<bool> tearingDown;
// Every one made so far, on any thread.
std::atomic<std::uint64_t> made;

std::string MessageOf(const std::exception_ptr& failure)
{
    try
    {
        // A null exception_ptr must not be rethrown, so Require checks it first.
        std::rethrow_exception(Utility::Require(failure ? &failure : nullptr, "The inner exception"));
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
}
}

CriticalException::CriticalException(const std::string& message, std::exception_ptr inner)
    : Exception(message), _state(std::make_shared<State>())
{
    _state->Inner = std::move(inner);
    ++made;
    RunHandler();
}

CriticalException::CriticalException(std::exception_ptr inner) : CriticalException(MessageOf(inner), inner) {}

void CriticalException::Init()
{
    GameEngine::GameEngineException::ThrowAsCrytical = [](const GameEngine::GameEngineException& failure) {
        throw CriticalException(std::make_exception_ptr(failure));
    };
    Engine::TemplateSource::BuildFailed = [](std::exception_ptr failure) { throw CriticalException(failure); };
    BusyUnlessFailed::FatalErrorCount = [] { return made.load(); };
    Engine::Scene::Unloading().Subscribe([] {
        // The flag goes up before the number changes. The other way round, a failure raised
        // between the two would carry the new number and show its dialog in the next run.
        tearingDown = true;
        ++sceneNumber;
    });
    Engine::Scene::Unloaded().Subscribe([] { tearingDown = false; });
}

void CriticalException::ForgetEarlierFailures()
{
    // Failures already posted carry the old number, say 0, and no longer match the new 1.
    ++sceneNumber;
}

CriticalException CriticalException::From(std::exception_ptr failure)
{
    try
    {
        // The first matching catch wins. A critical failure comes back as a copy, which schedules
        // no second dialog. A nested one must be caught before std::exception, as it is usually
        // both: its message comes from the cause inside, while the whole failure is kept as the
        // inner exception.
        std::rethrow_exception(failure);
    }
    catch (const CriticalException& critical)
    {
        return critical;
    }
    catch (const std::nested_exception& wrapper)
    {
        return CriticalException(MessageOf(wrapper.nested_ptr() ? wrapper.nested_ptr() : failure), failure);
    }
    catch (const std::exception&)
    {
        return CriticalException(failure);
    }
}

bool CriticalException::IsHandled() const
{
    return _state->Handled;
}

void CriticalException::SetIsHandled(bool handled) const
{
    _state->Handled = handled;
}

std::exception_ptr CriticalException::InnerException() const
{
    return _state->Inner;
}

std::string CriticalException::StackTrace() const
{
    // backtrace_symbols returns one allocated block that holds the strings too, so a single free
    // releases it. It gives null on failure, and the trace is then empty.
    const std::unique_ptr<char*, decltype(&std::free)> lines(
        backtrace_symbols(_state->Frames.data(), _state->FrameCount), &std::free);
    std::string trace;
    for (int frame = 0; lines && frame < _state->FrameCount; ++frame)
        trace += (frame > 0 ? "\n" : "") + std::string(lines.get()[frame]);
    return trace;
}

void CriticalException::RunHandler() const
{
    if (tearingDown)
        return;
    // The copy keeps the shared state alive after the exception itself is gone. The number is read
    // now and compared when the job runs, and ShowFatalDialog gets the same test for use after its
    // own wait.
    Engine::Scheduler::Post([failure = *this, scene = sceneNumber.load()] {
        const auto isOfThisRun = [scene] { return scene == sceneNumber; };
        if (isOfThisRun())
            ShowFatalDialog(failure, isOfThisRun);
    });
}
}

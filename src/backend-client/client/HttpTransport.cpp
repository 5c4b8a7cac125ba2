/*
 * Runs HTTP exchanges through a function pointer, on the calling thread or on a worker. The
 * asynchronous path checks the token, hands the worker its own copies, and posts the response to
 * the scheduler, where the task is settled. The workers sit in one process-wide list without a
 * lock, so starting them belongs to one thread.
 */
#include "backend-client/client/HttpTransport.h"

#include "backend-client/client/CurlExchange.h"
#include "engine/async/Scheduler.h"

#include <atomic>
#include <future>

namespace WebClient
{
namespace
{
// The threads of the exchanges in flight. At exit they are stopped and joined before the libraries under them close.
class Workers
{
public:
    static Workers& Instance()
    {
        CurlExchange::InitializeLibrary();
        static Workers workers;
        return workers;
    }

    // Only raises the flag that the exchanges poll. The futures are destroyed next, and each one
    // waits for its thread; _closing is declared before them and so outlives them.
    ~Workers() { _closing = true; }

    bool IsClosing() const { return _closing; }

    template <class Work>
    void Start(Work work)
    {
        // Drops finished threads only: destroying a std::async future whose thread still runs
        // would block the caller.
        std::erase_if(_running, [](const std::future<void>& thread) {
            return thread.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        _running.push_back(std::async(std::launch::async, std::move(work)));
    }

private:
    std::atomic<bool> _closing = false;
    std::vector<std::future<void>> _running;
};
}

HttpTransport::HttpTransport(std::string baseUrl, TransportSettings settings, Exchange exchange)
    : _baseUrl(std::move(baseUrl)), _settings(std::move(settings)), _exchange(exchange ? exchange : CurlExchange::Run)
{
    while (_baseUrl.ends_with('/'))
        _baseUrl.pop_back();
}

HttpResponse HttpTransport::Execute(const HttpRequest& request) const
{
    return _exchange(_baseUrl, request, _settings, [] { return false; });
}

Engine::Task<HttpResponse> HttpTransport::ExecuteAsync(HttpRequest request, Engine::CancellationToken token) const
{
    const Engine::TaskSource<HttpResponse> source;
    if (token.IsCancellationRequested())
    {
        source.SetCanceled();
        return source.GetTask();
    }

    Workers& workers = Workers::Instance();
    // The thread owns copies, since this transport may be gone before the exchange ends.
    workers.Start([&workers, transport = *this, request = std::move(request), token, result = source,
                   work = Engine::Scheduler::BeginBackgroundWork()]() mutable {
        const auto shouldStop = [&] { return workers.IsClosing() || token.IsCancellationRequested(); };
        HttpResponse response = transport._exchange(transport._baseUrl, request, transport._settings, shouldStop);

        Engine::Scheduler::Post([token, result, response = std::move(response)] {
            // A cancellation that comes after the exchange has ended, but before this runs, still
            // wins over the response.
            if (token.IsCancellationRequested())
                result.SetCanceled();
            else
                result.SetResult(response);
        });
        work.reset();
    });
    return source.GetTask();
}
}

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

// What the HTTP server and the API know of each other.
namespace Server
{
struct Request
{
    std::string Method;
    // The path and the query, still percent-encoded.
    std::string Target;
    std::string Authorization;
    std::string Body;

    // The target without its query, which is the caller's business: this is what a log line names.
    std::string_view Path() const { return std::string_view(Target).substr(0, Target.find('?')); }
};

// The body is JSON.
struct Response
{
    int Status = 200;
    std::string Body;
};

// An answer that needs work too slow for the thread that serves play. Work runs on another thread and must touch
// nothing shared; Finish then runs on the serving thread.
struct SlowResponse
{
    std::function<void()> Work;
    std::function<Response()> Finish;
};

using Outcome = std::variant<Response, SlowResponse>;

// Called on the serving thread, for one request at a time.
class Handler
{
public:
    virtual ~Handler() = default;

    // The largest body that this request may bring. Asked before any of it is read.
    virtual std::size_t BodyLimit(const Request& head) = 0;
    virtual Outcome Handle(const Request& request) = 0;

    // After this, what a request does may still be unsaved when its answer is made. The caller then holds back every
    // answer made while anything is unsaved until Flush has saved it, so that the requests that come in together share
    // one write to the disk.
    virtual void DeferSaving() {}
    // False once everything done so far is saved, also when the handler has saved it by itself before a Flush.
    virtual bool HasUnsaved() const { return false; }
    // Saves everything done since the last Flush. If that fails, all of it is lost, and this gives the answer for each
    // request that was held back.
    virtual std::optional<Response> Flush() { return std::nullopt; }
};
}

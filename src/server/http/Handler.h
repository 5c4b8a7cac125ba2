#pragma once

#include <functional>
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
};
}

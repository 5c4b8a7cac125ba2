#pragma once

#include "server/http/Handler.h"

#include <chrono>
#include <filesystem>
#include <memory>

namespace Server
{
struct HttpOptions
{
    // HOST:PORT. Port 0 picks a free one. Any host but loopback needs the certificate and its key.
    std::string Listen = "127.0.0.1:0";
    std::filesystem::path TlsCertificate;
    std::filesystem::path TlsKey;
    // A connection is closed when a whole request, or a whole answer, takes longer than this.
    std::chrono::milliseconds Timeout = std::chrono::seconds(20);
};

// HTTP/1.1, plain or over TLS. One thread moves every connection's bytes and calls the handler, so the rules need no
// locks and a slow client costs nothing but a socket.
class HttpServer
{
public:
    // Listens at once, or throws. The handler must outlive the server.
    HttpServer(const HttpOptions& options, Handler& handler);
    ~HttpServer();

    std::string Url() const;
    // Serves until Stop, SIGTERM or SIGINT. A request that is being handled is always handled to its end.
    void Run();
    // From any thread.
    void Stop();

private:
    class Implementation;
    std::unique_ptr<Implementation> _implementation;
};
}

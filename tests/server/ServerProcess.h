#pragma once

#include "backend-client/api/Apis.h"
#include "tests/server/Sandbox.h"

#include <csignal>

namespace Server
{
// The real ionweave-server, on the shipped content.
class ServerProcess
{
public:
    // Returns once it listens. Its standard error goes to the given file, if there is one.
    explicit ServerProcess(const Sandbox& sandbox, const std::filesystem::path& errors = {});
    ServerProcess(const ServerProcess&) = delete;
    ~ServerProcess() { End(SIGKILL); }

    // Sends the signal and gives the wait status.
    int End(int signal);
    // Only sends it, from any thread.
    void Kill() const { kill(_id, SIGKILL); }

    // For the real client.
    std::shared_ptr<WebClient::Configuration> Configuration(const WebClient::Text& token = {}) const;
    // A new guest's access token.
    std::string SignIn() const;

private:
    std::FILE* _output = nullptr;
    pid_t _id = 0;
    std::string _url;
};
}

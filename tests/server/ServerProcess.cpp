#include "tests/server/ServerProcess.h"
#include "tests/server/ShellWord.h"

namespace Server
{
ServerProcess::ServerProcess(const Sandbox& sandbox, const std::filesystem::path& errors)
{
    // The shell first says its process id, which the server then inherits. Loot and offers follow a fixed seed, so
    // that a campaign finds the same in its boxes at every run.
    const std::string command = "echo $$; exec " + ShellWord(SERVER_PROGRAM) +
                                " --listen 127.0.0.1:0 --token-lifetime 999999999" + std::string(" --seed 7") +
                                (" --data-dir " + ShellWord(sandbox.DataFolder().string())) +
                                (" --clock-file " + ShellWord(sandbox.ClockFile().string())) +
                                (errors.empty() ? "" : " 2>" + ShellWord(errors.string()));
    _output = popen(command.c_str(), "re");
    char url[100];
    if (!_output || std::fscanf(_output, "%d listening on %99s", &_id, url) != 2)
        throw std::runtime_error("The server did not start");
    _url = url;
}

int ServerProcess::End(int signal)
{
    if (!_output)
        return 0;
    kill(_id, signal);
    return pclose(std::exchange(_output, nullptr));
}

std::shared_ptr<WebClient::Configuration> ServerProcess::Configuration(const WebClient::Text& token) const
{
    auto configuration = std::make_shared<WebClient::Configuration>();
    configuration->BasePath = _url;
    configuration->AddApiKeyPrefix("Authorization", "Bearer");
    configuration->AddApiKey("Authorization", token);
    return configuration;
}

std::string ServerProcess::SignIn() const
{
    return WebClient::AccountApi(Configuration()).ApiAccountAuthenticateGuestPost()->Data->JwToken.value();
}
}

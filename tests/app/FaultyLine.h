#pragma once

#include "backend-client/client/CurlExchange.h"
#include "tests/app/GameLine.h"

#include <mutex>
#include <optional>
#include <string>

namespace Game
{
// The line between the running game and its own server, with one answer going wrong on its way back: the server does
// what the next request whose target holds a given text asks, and the game gets the fault in place of the answer.
// Every other request goes through as it would.
class FaultyLine
{
public:
    enum class Fault
    {
        ServerError,   // a gateway's error page
        BrokenJson,    // an answer that ends in the middle of its JSON
        BrokenData,    // a whole answer whose data is not
        MissingFields, // a success that carries nothing
    };

    FaultyLine(std::string target, Fault fault)
    {
        {
            const std::lock_guard lock(Lock());
            Pending() = Rule{std::move(target), fault};
        }
        UseOnTheGamesLine(Exchange);
    }
    FaultyLine(const FaultyLine&) = delete;
    ~FaultyLine()
    {
        UseOnTheGamesLine(nullptr);
        const std::lock_guard lock(Lock());
        Pending().reset();
    }

    static const char* Name(Fault fault)
    {
        constexpr const char* names[] = {"server error", "broken JSON", "broken data", "missing fields"};
        return names[static_cast<int>(fault)];
    }

private:
    struct Rule
    {
        std::string Target;
        Fault Kind;
    };

    static std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }
    static std::optional<Rule>& Pending()
    {
        static std::optional<Rule> rule;
        return rule;
    }

    static WebClient::HttpResponse Answer(int status, std::string body, std::string type = "application/json")
    {
        return {.StatusCode = status, .Content = std::move(body), .Headers = {{"Content-Type", std::move(type)}}};
    }

    static WebClient::HttpResponse Exchange(const std::string& baseUrl, const WebClient::HttpRequest& request,
                                            const WebClient::TransportSettings& settings,
                                            const std::function<bool()>& shouldStop)
    {
        WebClient::HttpResponse real = WebClient::CurlExchange::Run(baseUrl, request, settings, shouldStop);
        std::optional<Rule> rule;
        {
            // A token that has run out is renewed first, and the fault waits for the request that follows.
            const std::lock_guard lock(Lock());
            if (Pending() && real.StatusCode != 401 && request.Target().find(Pending()->Target) != std::string::npos)
                rule = std::exchange(Pending(), std::nullopt);
        }
        if (!rule)
            return real;
        switch (rule->Kind)
        {
        case Fault::ServerError: return Answer(502, "<html><body><h1>502 Bad Gateway</h1></body></html>", "text/html");
        case Fault::BrokenJson: return Answer(200, R"({"succeeded": true, "data": "{\"User\": {)");
        case Fault::BrokenData: return Answer(200, R"({"succeeded": true, "data": "{\"User\": {"})");
        case Fault::MissingFields: return Answer(200, R"({"succeeded": true})");
        }
        return real;
    }
};
}

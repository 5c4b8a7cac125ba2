#pragma once

#include "app/session/Net.h"
#include "backend-client/api/Apis.h"
#include "backend-client/client/ApiClient.h"
#include "backend-client/client/CurlExchange.h"

#include <mutex>
#include <string>
#include <vector>

namespace Game
{
// The line between the running game and its own server, with one thing going wrong on it: the next request whose
// target holds a given text meets the fault, and every other request goes through to the server as it would.
class FaultyLine
{
public:
    enum class Fault
    {
        NoServer,      // nothing listens: the server never sees the request
        TooSlow,       // the client gives up waiting
        ServerError,   // a gateway's error page in place of the answer
        BrokenJson,    // an answer that ends in the middle of its JSON
        MissingFields, // a success that carries nothing
        CutOff,        // the connection drops in the middle of the answer
    };

    // With `served`, the server has done what was asked before the answer goes wrong.
    FaultyLine(std::string target, Fault fault, bool served = false)
    {
        const std::lock_guard lock(Lock());
        Pending() = Rule{std::move(target), fault, served};
        for (WebClient::IApiAccessor* api : Apis())
            std::dynamic_pointer_cast<WebClient::ApiClient>(dynamic_cast<WebClient::ApiBase&>(*api).AsynchronousClient)
                ->Exchange = Exchange;
    }
    FaultyLine(const FaultyLine&) = delete;
    ~FaultyLine()
    {
        for (WebClient::IApiAccessor* api : Apis())
            std::dynamic_pointer_cast<WebClient::ApiClient>(dynamic_cast<WebClient::ApiBase&>(*api).AsynchronousClient)
                ->Exchange = nullptr;
        const std::lock_guard lock(Lock());
        Pending().reset();
    }

    // The targets that the server has seen since the line was laid.
    static std::vector<std::string> Served()
    {
        const std::lock_guard lock(Lock());
        return ServedTargets();
    }

    static const char* Name(Fault fault)
    {
        constexpr const char* names[] = {"no server",   "too slow",       "server error",
                                         "broken JSON", "missing fields", "cut off"};
        return names[static_cast<int>(fault)];
    }

private:
    struct Rule
    {
        std::string Target;
        Fault Kind;
        bool Served;
    };

    static std::vector<WebClient::IApiAccessor*> Apis()
    {
        Net& net = Net::Instance();
        return {net.AccountApi.get(), net.UserProfileApi.get(), net.DataApi.get()};
    }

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
    static std::vector<std::string>& ServedTargets()
    {
        static std::vector<std::string> targets;
        return targets;
    }

    static WebClient::HttpResponse Answer(int status, std::string body, std::string type = "application/json")
    {
        return {.StatusCode = status, .Content = std::move(body), .Headers = {{"Content-Type", std::move(type)}}};
    }

    static WebClient::HttpResponse Exchange(const std::string& baseUrl, const WebClient::HttpRequest& request,
                                            const WebClient::TransportSettings& settings,
                                            const std::function<bool()>& shouldStop)
    {
        std::optional<Rule> rule;
        {
            const std::lock_guard lock(Lock());
            if (Pending() && request.Target().find(Pending()->Target) != std::string::npos)
                rule = std::exchange(Pending(), std::nullopt);
        }
        WebClient::HttpResponse real;
        if (!rule || rule->Served)
        {
            real = WebClient::CurlExchange::Run(baseUrl, request, settings, shouldStop);
            const std::lock_guard lock(Lock());
            ServedTargets().push_back(request.Target());
        }
        // A token that has run out is renewed first, and the fault waits for the request that follows.
        if (rule && rule->Served && real.StatusCode == 401)
        {
            const std::lock_guard lock(Lock());
            Pending() = std::exchange(rule, std::nullopt);
        }
        if (!rule)
            return real;
        switch (rule->Kind)
        {
        case Fault::NoServer: return {.ErrorMessage = "Couldn't connect to server"};
        case Fault::TooSlow:
            return {.ErrorMessage = "Operation timed out after 100000 milliseconds with 0 bytes received"};
        case Fault::ServerError: return Answer(502, "<html><body><h1>502 Bad Gateway</h1></body></html>", "text/html");
        case Fault::BrokenJson: return Answer(200, R"({"succeeded": true, "data": "{\"User\": {)");
        case Fault::MissingFields: return Answer(200, R"({"succeeded": true})");
        case Fault::CutOff: return {.ErrorMessage = "transfer closed with 120 bytes remaining to read"};
        }
        return real;
    }
};
}

#pragma once

#include "app/session/Net.h"
#include "backend-client/api/Apis.h"
#include "backend-client/client/ApiClient.h"
#include "backend-client/client/CurlExchange.h"

#include <condition_variable>
#include <mutex>
#include <string>

namespace Game
{
// The line between the running game and its own server, slow for the requests whose target holds a given text: each
// of them waits on the line until the test lets it go, and may then be lost on its way there or on its way back, as a
// time-out or a dropped connection would lose it. Every other request goes through as it would.
// Let the driver's time run while a request is out (Driver::WaitForAnswers(false)), or every frame waits for the line.
class SlowLine
{
public:
    enum class Fault
    {
        None,
        LostOnTheWayThere, // the server never hears of it
        LostOnTheWayBack,  // the server does it, and its answer never comes
    };

    explicit SlowLine(std::string target, Fault fault = Fault::None)
    {
        {
            const std::lock_guard lock(State().Lock);
            State().Reset(std::move(target), fault);
        }
        Use(Exchange);
    }
    SlowLine(const SlowLine&) = delete;
    ~SlowLine()
    {
        Release();
        // A request still on the line ends as it was going to, and only then does the game's own line come back.
        std::unique_lock lock(State().Lock);
        State().Changed.wait(lock, [] { return State().OnTheLine == 0; });
        lock.unlock();
        Use(nullptr);
    }

    // Lets every request that waits, and every later one, go on.
    void Release()
    {
        const std::lock_guard lock(State().Lock);
        State().Released = true;
        State().Changed.notify_all();
    }

    // How many requests for the target have reached the line, and how many of them are waiting on it.
    int Sent() const
    {
        const std::lock_guard lock(State().Lock);
        return State().Sent;
    }
    int Waiting() const
    {
        const std::lock_guard lock(State().Lock);
        return State().OnTheLine;
    }

private:
    struct Shared
    {
        std::mutex Lock;
        std::condition_variable Changed;
        std::string Target;
        Fault Kind = Fault::None;
        bool Released = false;
        int Sent = 0;
        int OnTheLine = 0;

        void Reset(std::string target, Fault kind)
        {
            Target = std::move(target);
            Kind = kind;
            Released = false;
            Sent = OnTheLine = 0;
        }
    };

    static Shared& State()
    {
        static Shared shared;
        return shared;
    }

    static void Use(WebClient::HttpTransport::Exchange exchange)
    {
        Net& net = Net::Instance();
        for (WebClient::ApiBase* api : {static_cast<WebClient::ApiBase*>(net.AccountApi.get()),
                                        static_cast<WebClient::ApiBase*>(net.UserProfileApi.get()),
                                        static_cast<WebClient::ApiBase*>(net.DataApi.get())})
            std::dynamic_pointer_cast<WebClient::ApiClient>(api->AsynchronousClient)->Exchange = exchange;
    }

    static WebClient::HttpResponse Exchange(const std::string& baseUrl, const WebClient::HttpRequest& request,
                                            const WebClient::TransportSettings& settings,
                                            const std::function<bool()>& shouldStop)
    {
        Fault fault;
        {
            std::unique_lock lock(State().Lock);
            if (request.Target().find(State().Target) == std::string::npos)
            {
                lock.unlock();
                return WebClient::CurlExchange::Run(baseUrl, request, settings, shouldStop);
            }
            ++State().Sent;
            ++State().OnTheLine;
            State().Changed.wait(lock, [] { return State().Released; });
            fault = State().Kind;
        }
        WebClient::HttpResponse answer = fault == Fault::LostOnTheWayThere
                                             ? WebClient::HttpResponse{}
                                             : WebClient::CurlExchange::Run(baseUrl, request, settings, shouldStop);
        // A token that has run out is renewed first, and the loss waits for the request that follows.
        if (fault != Fault::None && !(fault == Fault::LostOnTheWayBack && answer.StatusCode == 401))
            answer = {.ErrorMessage = "Operation timed out after 100000 milliseconds with 0 bytes received"};
        const std::lock_guard lock(State().Lock);
        --State().OnTheLine;
        State().Changed.notify_all();
        return answer;
    }
};
}

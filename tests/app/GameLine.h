#pragma once

#include "app/session/Net.h"
#include "backend-client/api/Apis.h"
#include "backend-client/client/ApiClient.h"

namespace Game
{
// Puts an exchange of a test's own between the running game and its server, for every one of the game's interfaces;
// an empty one puts back the usual one.
inline void UseOnTheGamesLine(WebClient::HttpTransport::Exchange exchange)
{
    Net& net = Net::Instance();
    for (WebClient::ApiBase* api : {static_cast<WebClient::ApiBase*>(net.AccountApi.get()),
                                    static_cast<WebClient::ApiBase*>(net.UserProfileApi.get()),
                                    static_cast<WebClient::ApiBase*>(net.DataApi.get())})
        std::dynamic_pointer_cast<WebClient::ApiClient>(api->AsynchronousClient)->Exchange = exchange;
}
}

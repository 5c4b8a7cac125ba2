#pragma once

#include <string>

// The endpoints, in three groups. Each route says who may call it, takes the request apart and hands it on.
namespace Server
{
class Accounts;
class GameData;
class IExternalVerifier;
class Profiles;
class Router;
class Store;

struct Services
{
    Server::Store& Store;
    Server::Accounts& Accounts;
    Server::Profiles& Profiles;
    Server::GameData& GameData;
    // May be null.
    IExternalVerifier* Verifier;
    std::string ApiVersion;
};

// The routes keep a reference to the services.
void AddGameplayRoutes(Router& router, const Services& services);
void AddAccountRoutes(Router& router, const Services& services);
void AddAdministrationRoutes(Router& router, const Services& services);
}

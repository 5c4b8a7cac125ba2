#pragma once

#include "backend-client/model/Nullable.h"

#include <filesystem>

namespace WebClient
{
// The certificate with which the client proves who it is, as two PEM files.
struct ClientCertificate
{
    std::filesystem::path Chain;
    std::filesystem::path Key;
};

// How one HTTP exchange is made.
struct TransportSettings
{
    int Timeout = 100'000; // milliseconds
    Text Proxy;            // a URL; never used for localhost or a loopback address
    Text UserAgent;
    std::optional<ClientCertificate> ClientCertificates;
    // A PEM file of the authorities to trust in place of the system's. There is no way to trust everyone.
    std::optional<std::filesystem::path> TrustAnchor;
};
}

/*
 * Translates between the backend's sign-in providers and the game's platforms through one table of
 * pairs. The overloads that return an optional do the look-up, each from its own side of the
 * table, and those with an output argument wrap them. Credentials is in no pair, so asking for its
 * provider gives an empty optional, or false.
 */
#include "app/session/ExternalPlatform.h"

#include "utility/collections/Map.h"

namespace Game::LoginExtensions
{
using WebClient::LoginProviders;

namespace
{
const Utility::Map<LoginProviders, ExternalPlatform>& ProvidersMap()
{
    static const Utility::Map<LoginProviders, ExternalPlatform> providers(
        Utility::OrderedMap<LoginProviders, ExternalPlatform>{
            {LoginProviders::GooglePlayGames, ExternalPlatform::GooglePlayGames},
            {LoginProviders::Facebook, ExternalPlatform::Facebook},
            {LoginProviders::Apple, ExternalPlatform::Apple}});
    return providers;
}

template <class Side, class Key>
auto Find(const Side& side, const Key& key)
{
    using Value = std::decay_t<decltype(side[key])>;
    // A miss must not hand this default on: for a platform it would be Credentials, the enum's
    // first value.
    Value value{};
    return side.TryGet(key, value) ? std::optional(value) : std::nullopt;
}
}

std::optional<ExternalPlatform> TryMap(LoginProviders provider)
{
    return Find(ProvidersMap().Forward, provider);
}

std::optional<LoginProviders> TryMap(ExternalPlatform platform)
{
    return Find(ProvidersMap().Reverse, platform);
}

bool TryMap(LoginProviders provider, ExternalPlatform& platform)
{
    const auto found = TryMap(provider);
    if (found)
        platform = *found;
    return found.has_value();
}

bool TryMap(ExternalPlatform platform, LoginProviders& provider)
{
    const auto found = TryMap(platform);
    if (found)
        provider = *found;
    return found.has_value();
}
}

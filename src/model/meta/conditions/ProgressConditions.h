/*
 * Declares conditions that are answered by looking up GUIDs in a player's progress. A common base
 * holds the episode GUID, and the concrete kinds override Check and add the GUID of a level or
 * support place where they need one. GUIDs are private and are changed through SetProperty,
 * inherited by way of the caching base, so a new property should follow the same pattern.
 */
#pragma once

#include "model/meta/conditions/CachedConditionPrototype.h"

// The conditions that ask how far the player has come in an episode.
namespace GameEngine
{
class EpisodeConditionPrototype : public CachedConditionPrototype
{
public:
    DESCRIBED(EpisodeConditionPrototype);

    const std::optional<std::string>& EpisodeGuid() const { return _episodeGuid; }
    // Assigning the member directly would bypass SetProperty, and with it the caching base.
    void SetEpisodeGuid(std::optional<std::string> guid) { SetProperty(_episodeGuid, std::move(guid)); }

private:
    std::optional<std::string> _episodeGuid;
};

class EpisodeCompletedConditionPrototype : public EpisodeConditionPrototype
{
public:
    DESCRIBED(EpisodeCompletedConditionPrototype);

protected:
    bool Check(const User& user, int depth) const override;
};

// The level is looked up by the pair of episode and level GUID, so both have to be set.
class LevelCompletedConditionPrototype : public EpisodeConditionPrototype
{
public:
    DESCRIBED(LevelCompletedConditionPrototype);

    const std::optional<std::string>& LevelGuid() const { return _levelGuid; }
    void SetLevelGuid(std::optional<std::string> guid) { SetProperty(_levelGuid, std::move(guid)); }

protected:
    bool Check(const User& user, int depth) const override;

private:
    std::optional<std::string> _levelGuid;
};

// Met while the support place is in any state after Locked.
class SPUnlockedConditionPrototype : public EpisodeConditionPrototype
{
public:
    DESCRIBED(SPUnlockedConditionPrototype);

    const std::optional<std::string>& SupportPlaceGuid() const { return _supportPlaceGuid; }
    void SetSupportPlaceGuid(std::optional<std::string> guid) { SetProperty(_supportPlaceGuid, std::move(guid)); }

protected:
    bool Check(const User& user, int depth) const override;

private:
    // Null until set, and while it is null the condition is not met.
    std::optional<std::string> _supportPlaceGuid;
};
}

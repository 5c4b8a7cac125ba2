#pragma once

#include "backend-client/model/WireRecord.h"

// The bodies of the player's actions. A constructor refuses null for a text that the backend requires.
// A price in a request is the one that the player was shown; the server charges its own.
namespace WebClient
{
struct StartLevelRequest
{
    WIRE_RECORD(StartLevelRequest);

    StartLevelRequest() = default;
    StartLevelRequest(Text episodeGuid, Text levelGuid, int fitIndex = 0, int staminaCost = 0,
                      bool canGetSpKey = false);

    Text EpisodeGuid;
    Text LevelGuid;
    int FitIndex = 0;
    int StaminaCost = 0;
    bool CanGetSpKey = false;
};

struct CompleteLevelRequest
{
    WIRE_RECORD(CompleteLevelRequest);

    CompleteLevelRequest() = default;
    explicit CompleteLevelRequest(Text gameResultType);

    Text GameResultType; // "Win" or "Defeat"
};

struct UpdateShipFitsCommand
{
    WIRE_RECORD(UpdateShipFitsCommand);

    UpdateShipFitsCommand() = default;
    explicit UpdateShipFitsCommand(Text shipFits);

    Text ShipFits; // the model's JSON text
};

struct BuildItemCommand
{
    WIRE_RECORD(BuildItemCommand);

    BuildItemCommand() = default;
    explicit BuildItemCommand(Text itemGuid);

    Text ItemGuid;
};

struct UpgradeItemCommand
{
    WIRE_RECORD(UpgradeItemCommand);

    UpgradeItemCommand() = default;
    explicit UpgradeItemCommand(Text itemGuid);

    Text ItemGuid;
};

struct BuyShopItemCommand
{
    WIRE_RECORD(BuyShopItemCommand);

    Text ShopBuyArgs; // the model's JSON text
};

struct OpenSPFreeRequest
{
    WIRE_RECORD(OpenSPFreeRequest);

    Text EpisodeGuid;
    Text SupportPlaceGuid;
};

struct OpenSPCrystalsRequest
{
    WIRE_RECORD(OpenSPCrystalsRequest);

    Text EpisodeGuid;
    Text SupportPlaceGuid;
    int ClientCrystalsCost = 0;
};

struct GetRewardFromSPRequest
{
    WIRE_RECORD(GetRewardFromSPRequest);

    Text EpisodeGuid;
    Text SupportPlaceGuid;
};

struct GetRandomRewardRequest
{
    WIRE_RECORD(GetRandomRewardRequest);

    bool IsPaid = false;
    int PaidAmount = 0;
    int PaidBuyCount = 0;
};
}

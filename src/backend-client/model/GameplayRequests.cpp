/*
 * Gives each action body its wire form and refuses incomplete ones. A constructor with arguments
 * moves its texts into the members and then checks the required ones, so a null text throws before
 * the caller gets a record. A record that is default-constructed and filled in member by member
 * goes through no such check. Each field list feeds the JSON, the text form, the hash and the
 * comparison alike.
 */
#include "backend-client/model/GameplayRequests.h"

#include "backend-client/model/WireFields.h"

namespace WebClient
{
StartLevelRequest::StartLevelRequest(Text episodeGuid, Text levelGuid, int fitIndex, int staminaCost, bool canGetSpKey)
    : EpisodeGuid(std::move(episodeGuid)), LevelGuid(std::move(levelGuid)), FitIndex(fitIndex),
      StaminaCost(staminaCost), CanGetSpKey(canGetSpKey)
{
    // The check reads the member because the parameter's content has already been moved away.
    // Empty text passes; only null throws.
    RequireProperty(EpisodeGuid, "episodeGuid", Schema());
    RequireProperty(LevelGuid, "levelGuid", Schema());
}

DESCRIBE_WIRE(StartLevelRequest)
{
    FIELD(EpisodeGuid).OmitDefault();
    FIELD(LevelGuid).OmitDefault();
    FIELD(FitIndex).OmitDefault();
    FIELD(StaminaCost).OmitDefault();
    FIELD(CanGetSpKey).OmitDefault();
}

CompleteLevelRequest::CompleteLevelRequest(Text gameResultType) : GameResultType(std::move(gameResultType))
{
    RequireProperty(GameResultType, "gameResultType", Schema());
}

DESCRIBE_WIRE(CompleteLevelRequest)
{
    FIELD(GameResultType).OmitDefault();
}

UpdateShipFitsCommand::UpdateShipFitsCommand(Text shipFits) : ShipFits(std::move(shipFits))
{
    RequireProperty(ShipFits, "shipFits", Schema());
}

DESCRIBE_WIRE(UpdateShipFitsCommand)
{
    FIELD(ShipFits).OmitDefault();
}

BuildItemCommand::BuildItemCommand(Text itemGuid) : ItemGuid(std::move(itemGuid))
{
    RequireProperty(ItemGuid, "itemGuid", Schema());
}

DESCRIBE_WIRE(BuildItemCommand)
{
    FIELD(ItemGuid).OmitDefault();
}

UpgradeItemCommand::UpgradeItemCommand(Text itemGuid) : ItemGuid(std::move(itemGuid))
{
    RequireProperty(ItemGuid, "itemGuid", Schema());
}

DESCRIBE_WIRE(UpgradeItemCommand)
{
    FIELD(ItemGuid).OmitDefault();
}

// There is no checking constructor here, so a null ShopBuyArgs is not refused when the record is
// built.
DESCRIBE_WIRE(BuyShopItemCommand)
{
    FIELD(ShopBuyArgs);
}

DESCRIBE_WIRE(OpenSPFreeRequest)
{
    FIELD(EpisodeGuid);
    FIELD(SupportPlaceGuid);
}

DESCRIBE_WIRE(OpenSPCrystalsRequest)
{
    FIELD(EpisodeGuid);
    FIELD(SupportPlaceGuid);
    FIELD(ClientCrystalsCost).OmitDefault();
}

DESCRIBE_WIRE(GetRewardFromSPRequest)
{
    FIELD(EpisodeGuid);
    FIELD(SupportPlaceGuid);
}

DESCRIBE_WIRE(GetRandomRewardRequest)
{
    FIELD(IsPaid).OmitDefault();
    FIELD(PaidAmount).OmitDefault();
    FIELD(PaidBuyCount).OmitDefault();
}
}

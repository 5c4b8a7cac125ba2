#pragma once

#include "ui/localization/Localization.h"

// The texts that several screens share.
namespace Game
{
// A prototype's name in the current language, or the key itself if it has no text.
std::string NameOrKey(const std::string& key);

struct CommonCurrenciesLocalData : Utility::SceneKit::WindowedDataAsset
{
    DESCRIBED(CommonCurrenciesLocalData);

    LocalizedText Fragment, Fragments, Coin, Coins, Crystal, Crystals, Energie;
    LocalizedText NotEnoughCrystals, NotEnoughEnergie, NotEnoughCoins, NotEnoughFragments;
    LocalizedText NotEnoughCrystalsDescr, NotEnoughEnergieDescr, NotEnoughCoinsDescr;
};

struct CommonAnswerLocalData : Utility::SceneKit::WindowedDataAsset
{
    DESCRIBED(CommonAnswerLocalData);

    LocalizedText Accept, Cancel, Ok, Yes, No, ConfirmOperation, ConfirmOperationFor;
};

struct CommonStatusLocalData : Utility::SceneKit::WindowedDataAsset
{
    DESCRIBED(CommonStatusLocalData);

    LocalizedText OpenStatus, OpeningStatus, ClosedStatus, LockedStatus;
};

struct CommonLootBoxDataLocal : Utility::SceneKit::WindowedDataAsset
{
    DESCRIBED(CommonLootBoxDataLocal);

    LocalizedText CaseSlotsFullWarningLocale, CaseSlotsFullWarningDescrLocale;
};
}

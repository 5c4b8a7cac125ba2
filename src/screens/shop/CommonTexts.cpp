/*
 * Looks up a text by its key, with the key as fallback, and describes four sets of shared texts
 * field by field, so that several screens can draw on the same wording.
 */
#include "screens/shop/CommonTexts.h"

#include "ui/localization/CLocalizeDB.h"
#include "utility/json/Fields.h"

namespace Game
{
std::string NameOrKey(const std::string& key)
{
    // An empty result counts as no text, so a missing entry shows up on screen as its key.
    const std::string name = CLocalizeDB::GetLocalizedTextValue(key);
    return name.empty() ? key : name;
}

DESCRIBE(CommonCurrenciesLocalData)
{
    BASE(WindowedDataAsset);
    FIELDS(Fragment, Fragments, Coin, Coins, Crystal, Crystals, Energie, NotEnoughCrystals, NotEnoughEnergie,
           NotEnoughCoins, NotEnoughFragments, NotEnoughCrystalsDescr, NotEnoughEnergieDescr, NotEnoughCoinsDescr);
}

DESCRIBE(CommonAnswerLocalData)
{
    BASE(WindowedDataAsset);
    FIELDS(Accept, Cancel, Ok, Yes, No, ConfirmOperation, ConfirmOperationFor);
}

DESCRIBE(CommonStatusLocalData)
{
    BASE(WindowedDataAsset);
    FIELDS(OpenStatus, OpeningStatus, ClosedStatus, LockedStatus);
}

DESCRIBE(CommonLootBoxDataLocal)
{
    BASE(WindowedDataAsset);
    FIELDS(CaseSlotsFullWarningLocale, CaseSlotsFullWarningDescrLocale);
}
}

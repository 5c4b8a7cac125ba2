/*
 * Turns a loot box slot's state into what the screens show of it: a picture, a name and the price
 * in crystals for opening it now.
 */
#include "screens/shop/boxes/BoxLook.h"

#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/meta/inventory/LootBoxItem.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "screens/shop/CommonTexts.h"

namespace Game
{
const LootBoxVisualIdWrapper* BoxVisual(const GameEngine::LBSlotStateInfo& info)
{
    return info.LootBoxItem ? VisualIdExtensions::Get<LootBoxVisualIdWrapper>(info.LootBoxItem->Prototype()->VisualId)
                            : nullptr;
}

void ShowBox(const GameEngine::LBSlotStateInfo& info, Engine::Image& picture, Engine::Label& name)
{
    if (const auto* visual = BoxVisual(info))
        picture.Sprite = visual->Sprite;
    // A missing visual is tolerated above, but the name needs a box in the slot.
    name.Text = NameOrKey(Utility::Require(info.LootBoxItem, "The slot's box").Prototype()->EntityNameKey());
}

CostData OpenNowCost(const GameEngine::LBSlotStateInfo& info)
{
    int crystals = 0;
    // The returned answer is not used, just the price written to crystals, which stays 0 if none
    // is written.
    GameEngine::CanOpenLootBoxCrystals(info, crystals);
    return UICurrencyUtils::CrystalsCost(crystals);
}
}

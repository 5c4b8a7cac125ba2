/*
 * Adds the component and data types of the heads-up bars, the shop, the loot boxes and the reward
 * screens to the engine's type registry. It runs as one plain list of calls, grouped by screen; a
 * new type of these screens has to be added to it by hand.
 */
#include "screens/shop/ShopTypes.h"

#include "app/services/SimpleAudioComponent.h"
#include "engine/assets/Assets.h"
#include "screens/hangar/LevelTargetPanel.h"
#include "screens/hud/HUD.h"
#include "screens/hud/NaviBar.h"
#include "screens/hud/TopBar.h"
#include "screens/shop/boxes/LootBoxAnimItem.h"
#include "screens/shop/boxes/LootBoxOpenModalPanel.h"
#include "screens/shop/boxes/LootBoxPanel.h"
#include "screens/shop/CommonTexts.h"
#include "screens/shop/NoResourcePanel.h"
#include "screens/shop/rewards/Flourishes.h"
#include "screens/shop/rewards/RandomRewardPanel.h"
#include "screens/shop/rewards/ResultPanel.h"
#include "screens/shop/rewards/RewardDisplay.h"
#include "screens/shop/rewards/RewardPanel.h"
#include "screens/shop/store/DailyDealsModalPanel.h"
#include "screens/shop/store/ShopManager.h"
#include "screens/shop/store/ShopPanel.h"
#include "screens/shop/store/ShopProductList.h"

namespace Game
{
void RegisterShopTypes()
{
    // Held by reference, so that the types go into the engine's shared registry and not into a
    // copy.
    Utility::TypeRegistry& types = Engine::Types();
    types.Add<HUD, TopBar, HudIndicator, NaviBar, NaviButton, SimpleAudioComponent>();
    // The shared texts go in together with the panel that shows some of them.
    types.Add<CommonCurrenciesLocalData, CommonAnswerLocalData, CommonStatusLocalData, CommonLootBoxDataLocal,
              NoResourcePanel>();
    types.Add<ShopManager, ShopPanel, ShopItemTab, ShopProductList, ShopPanelItemData, ShopProductItem,
              EnergieProductItem, BigShopItem, DailyDealsModalPanel>();
    types.Add<LootBoxPanel, LootBoxItem, LootBoxOpenModalPanel, LootBoxAnimItem>();
    // LevelTargetPanel comes from the hangar's headers but is registered here, next to the reward
    // screens.
    types.Add<ResultPanel, ResultPanelData, LevelTargetPanel, RewardPanel, RewardGridData, RewardGridDisplay,
              RewardDisplay, RewardVisualModule, ItemStatusModule, CurrencyIndicator, RandomRewardPanel,
              RewardCarouselData, CarouselItem, Spin, PopIn>();
}
}

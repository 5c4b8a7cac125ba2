/*
 * Hands the classes of designer data to the engine's type registry, in groups that follow the
 * areas of the game: shared assets, items, rewards, shop, conditions, board, scripting, enemies,
 * levels and map. It has to run before content that uses these classes is loaded. The visual types
 * are added last, by a function of their own.
 */
#include "data-assets/DataAssetTypes.h"

#include "data-assets/base/Collection.h"
#include "data-assets/base/ColorPallete.h"
#include "data-assets/base/GradientAtlas.h"
#include "data-assets/base/UIDObjectBase.h"
#include "data-assets/board/BoardConfigWrapper.h"
#include "data-assets/board/BoardRules.h"
#include "data-assets/board/MatchIdWrapper.h"
#include "data-assets/board/ShapeConfigWrapper.h"
#include "data-assets/board/ShapeGeneratorRuleConfigWrapper.h"
#include "data-assets/conditions/ComparingConditionWrappers.h"
#include "data-assets/conditions/ConditionPrototypeWrapper.h"
#include "data-assets/conditions/ProgressConditionWrappers.h"
#include "data-assets/database/DatabaseWrapper.h"
#include "data-assets/database/DBConfigWrapper.h"
#include "data-assets/database/UserWrapper.h"
#include "data-assets/enemies/DifficultyPreviewWindowInput.h"
#include "data-assets/enemies/DifficultyWrappers.h"
#include "data-assets/enemies/GroupConfigWrapper.h"
#include "data-assets/enemies/MetaEntityConfigWrapper.h"
#include "data-assets/items/CurrencyWrappers.h"
#include "data-assets/items/DamageConfigWrapper.h"
#include "data-assets/items/PlayerShipConfigWrapper.h"
#include "data-assets/items/ShieldConfigWrapper.h"
#include "data-assets/items/WeaponAbilityConfigWrapper.h"
#include "data-assets/items/WeaponConfigWrapper.h"
#include "data-assets/levels/BattleRules.h"
#include "data-assets/levels/LevelConfigWrapper.h"
#include "data-assets/map/MapNodes.h"
#include "data-assets/map/MapTreeGraph.h"
#include "data-assets/rewards/LootBoxWrappers.h"
#include "data-assets/rewards/RandomRewardPlaceConfigWrapper.h"
#include "data-assets/rewards/RewardConfigWrapper.h"
#include "data-assets/scripting/ActionWrappers.h"
#include "data-assets/scripting/FlagCollectionWrapper.h"
#include "data-assets/scripting/LabelWrapper.h"
#include "data-assets/scripting/TaskFilterWrappers.h"
#include "data-assets/scripting/TaskWrappers.h"
#include "data-assets/scripting/TriggerWrappers.h"
#include "data-assets/shop/ShopGroupWrapper.h"
#include "data-assets/shop/ShopItemWrapper.h"
#include "data-assets/shop/TimedShopGroupWrappers.h"
#include "data-assets/visuals/VisualTypes.h"
#include "engine/assets/Assets.h"

namespace Game
{
void RegisterDataAssetTypes()
{
    using namespace MapTree;
    using namespace Utility::SceneKit;

    // The registry belongs to the engine and is shared, so what is added here stays known to later
    // callers.
    Utility::TypeRegistry& types = Engine::Types();
    // One class stands for the whole set: DatabaseWrapper is added below, so finding it means that
    // an earlier call came this way. The name is a plain string that the compiler doesn't check,
    // so it must change together with the class, or a second call would add everything again.
    if (types.Find("DatabaseWrapper"))
        return;

    // A new class of designer data has to be put into one of these lists as well; defining and
    // describing it doesn't enter it here.
    types.Add<DataAssetCollection, ColorPallete, ColorRef, GradientAtlas, UIDObject>();
    types.Add<MatchIdWrapper, LabelWrapper, LabelMaskWrapper>();
    // DatabaseWrapper must stay in a list of this function, because the test at the top looks for
    // it.
    types.Add<DBConfigWrapper, DatabaseWrapper, UserWrapper>();
    // Currencies come in several classes, each listed by itself. The weapon ability listed here is
    // the one that spawns shapes, so a further kind of ability needs its own entry.
    types.Add<CurrencyPrototypeWrapper, StaminaCurrencyPrototypeWrapper, AdCurrencyPrototypeWrapper,
              FragmentCurrencyPrototypeWrapper, DamageConfigWrapper, PlayerShipConfigWrapper, ShieldConfigWrapper,
              ShapeSpawnAbilityConfigWrapper, WeaponConfigWrapper>();
    types.Add<LootBoxPrototypeWrapper, LootBoxRewardWrapper, RandomRewardPlaceConfigWrapper, RewardConfigWrapper>();
    types.Add<ShopGroupSlotConfigWrapper, CommonShopGroupWrapper, ShopItemWrapper, DailyDealWrapper,
              DailyDealsConfigWrapper, AdsShopGroupConfigWrapper>();
    // Each kind of condition is a class of its own, and so is the one that combines several.
    types.Add<AccountCreatedConditionPrototypeWrapper, SessionCountConditionPrototypeWrapper,
              SessionLengthConditionPrototypeWrapper, ComingSoonConditionPrototypeWrapper,
              MultiConditionPrototypeWrapper, EpisodeCompletedConditionPrototypeWrapper,
              LevelCompletedConditionPrototypeWrapper, SPUnlockedConditionPrototypeWrapper>();
    types.Add<RandomShapeConfigList, BoardConfigWrapper, BoardRules, ShapeConfigWrapper,
              ShapeGeneratorRuleConfigWrapper>();
    // The parts of level scripts: drops and actions first, then the filters, then the tasks, and
    // last the triggers. A new kind of any of these belongs here.
    types.Add<DropConfigWrapper, DropStuffActionConfigWrapper, FireActionConfigWrapper, LogActionConfigWrapper,
              FlagCollectionWrapper, DestroyTypeFilterWrapper, FlagFilterWrapper, IsTowerFilterWrapper,
              LabelFilterWrapper, MatchIdFilterWrapper, ResourceIdFilterWrapper, VisualIdFilterWrapper,
              DestroyTaskConfigWrapper, DealDamageTaskConfigWrapper, CollectDropTaskConfigWrapper,
              FireWeaponTaskConfigWrapper, MatchingCountTaskConfigWrapper, DestroyTriggerConfigWrapper,
              MatchingCountTriggerConfigWrapper, ResourceCountTriggerConfigWrapper, TimeTriggerConfigWrapper,
              StrengthLossTriggerConfigWrapper>();
    types.Add<DifficultyConfigWrapper, DifficultyModConfigWrapper, DifficultyPreviewWindowInput, EchelonConfigWrapper,
              GroupConfigWrapper, EnemyShipConfigWrapper, AsteroidConfigWrapper>();
    types.Add<EnemyPathData, BattleRules, LevelConfigWrapper>();
    // The kinds of node that a map can hold are listed next to the graph itself.
    types.Add<EntryNode, ExitNode, LevelNode, DecorNode, EpisodeLinkNode, SupportPlaceNode, MapTreeGraph>();

    // The return at the top skips this call too, so the visual types are also added along with the
    // first set only.
    RegisterVisualTypes();
}
}

/*
 * Adds the id, look and audio classes to the engine's type registry, so that content can name them
 * as an asset's `type`, then installs the audio hooks of the model.
 */
#include "data-assets/visuals/VisualTypes.h"

#include "data-assets/audio/AudioRef.h"
#include "data-assets/board/ResourceIdWrapper.h"
#include "data-assets/visuals/BackgroundVisualIdWrapper.h"
#include "data-assets/visuals/EnemyVisualIds.h"
#include "data-assets/visuals/HardpointIds.h"
#include "data-assets/visuals/MetaVisualIds.h"
#include "data-assets/visuals/ShipVisualIds.h"
#include "data-assets/visuals/ShopItemVisualIdWrapper.h"
#include "data-assets/visuals/TaskVisualIdWrapper.h"
#include "engine/assets/Assets.h"

namespace Game
{
using namespace Engine;

void RegisterVisualTypes()
{
    // The exchange returns the old value, so only the first call gets past it. The flag is set
    // before the work is done: if an Add throws, a later call does not try again.
    if (static bool registered = false; std::exchange(registered, true))
        return;

    Utility::TypeRegistry& types = Types();
    types.Add<SimpleAudioRef, DummyAudio, ColorWrapper, ResourceIdWrapper, WeaponSlotIdWrapper, ShieldFrameIdWrapper>();
    types.Add<ShapeVisualIdWrapper, AreadVisualData, TaskVisualIdWrapper, BackgroundVisualIdWrapper>();
    types.Add<PlayerShipVisualIdWrapper, WeaponVisualIdWrapper, ShieldVisualIdWrapper>();
    types.Add<EnemyShipVisualIdWrapper, AsteroidVisualIdWrapper, DropVisualIdWrapper>();
    types.Add<EpisodeVisualIdWrapper, ConditionVisualIdWrapper, CurrencyVisualIdWrapper, LootBoxVisualIdWrapper>();
    types.Add<ShopGroupVisualIdWrapper, ShopItemVisualIdWrapper, GeneratedShopItemVisualIdWrapper>();
    AudioRef::InstallModelHooks();
}
}

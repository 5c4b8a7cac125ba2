#pragma once

#include "engine/assets/Template.h"
#include "engine/scene/Component.h"
#include "screens/map/markers/MarkerArgs.h"
#include "ui/Fwd.h"
#include "utility/Enum.h"

namespace Game
{
class MarkerBase;

// Which question a debug view asks. Each but Base wants its own kind of MarkerArgs.
enum class MarkerType
{
    Base,
    LootBoxCanOpen,
    SupportPlaceEpisode,
    SupportPlaceNode,
    ShopGroup,
    ShopItem,
    WeaponResource,
    WeaponGuid
};
ENUM_NAMES(MarkerType, Base, LootBoxCanOpen, SupportPlaceEpisode, SupportPlaceNode, ShopGroup, ShopItem, WeaponResource,
           WeaponGuid)

// A designer's aid: shows any counter with its count, and draws lines to other such views, so that a whole tree of
// counters can be watched on one screen.
class MarkerViewDebug : public Engine::Component
{
public:
    DESCRIBED(MarkerViewDebug);

    Engine::Ref<Engine::Label> Title;
    Engine::Ref<Engine::Label> MarkerName;
    Engine::Ref<Engine::Image> MarkerImage;
    Engine::Ref<Engine::Label> MarkerCount;
    // Its pivot is its right end.
    Engine::Template<Engine::Image> ConnectionTemplate;
    Engine::AssetRef<MarkerBase> Marker;
    std::vector<Engine::Ref<MarkerViewDebug>> Connections;
    MarkerType Type = MarkerType::Base;
    std::shared_ptr<MarkerArgs> Args;

private:
    void Update() override;
    std::optional<int> Count() const;
    void Redraw();
    void RedrawConnections();

    // Asks the counter, if it and the arguments are of the types that `ask` takes.
    template <class Counter, class Arguments, class Ask>
    std::optional<int> Get(Ask ask) const;

    int _throttle = 0;
    std::optional<int> _count;
    std::vector<Engine::Ref<Engine::Image>> _connections;
};
}

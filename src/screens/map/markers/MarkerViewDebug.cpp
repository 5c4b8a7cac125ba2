/*
 * Draws one badge counter as a card with its name, its count and lines to other cards. Update
 * spreads the work over a cycle: one step asks the counter and stores the number, and a later one
 * redraws from what was stored. Type selects the question to ask, and the concrete types of Marker
 * and Args have to match it. A count that couldn't be had stays apart from zero all the way to the
 * drawing.
 */
#include "screens/map/markers/MarkerViewDebug.h"

#include "data-assets/board/ResourceIdWrapper.h"
#include "data-assets/items/WeaponConfigWrapper.h"
#include "data-assets/visuals/VisualIdWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/widgets/Box.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "screens/map/markers/Markers.h"
#include "utility/Log.h"

namespace Game
{
using namespace Engine;

DESCRIBE(MarkerViewDebug)
{
    BASE(Component);
    FIELDS(Title, MarkerName, MarkerImage, MarkerCount, ConnectionTemplate, Marker, Connections, Type, Args);
}

// One cycle takes ten updates, numbered 0 to 9. Number 4 counts and number 9 draws, so the card
// shows a number that is five updates old, and the two costs never fall on the same update.
void MarkerViewDebug::Update()
{
    constexpr int countFrame = 4, drawFrame = 9;
    const int frame = _throttle++;
    if (frame == countFrame)
    {
        _count = Count();
    }
    else if (frame == drawFrame)
    {
        // The counter has already been raised to 10 by the increment above, so the reset makes the
        // next update number 0.
        _throttle = 0;
        Redraw();
    }
}

// Casts the counter and its arguments to the pair that the question needs, and asks only if both
// fit. A null or a wrong type on either side is logged with the card's name and gives no count,
// and this repeats each cycle until the content fits.
template <class Counter, class Arguments, class Ask>
std::optional<int> MarkerViewDebug::Get(Ask ask) const
{
    const auto* counter = dynamic_cast<const Counter*>(Marker.Get());
    const auto* args = dynamic_cast<const Arguments*>(Args.get());
    if (counter && args)
        return ask(*counter, *args);

    Utility::Log::E("Wrong args " + Owner().Name);
    return std::nullopt;
}

std::optional<int> MarkerViewDebug::Count() const
{
    // A card without a counter is allowed, and so isn't logged.
    if (!Marker)
        return std::nullopt;

    switch (Type)
    {
    // The one question that needs no arguments, so Args may be null or of any type.
    case MarkerType::Base: return Marker->GetCountBase(0);
    case MarkerType::LootBoxCanOpen:
        return Get<MarkerLootBoxCanOpen, LootBoxCanOpenArgs>(
            [](auto& counter, auto& args) { return counter.GetCountSlot(0, args.SlotIndex); });
    case MarkerType::SupportPlaceEpisode:
        return Get<MarkerSupportPlace, SupportPlaceEpisodeArgs>(
            [](auto& counter, auto& args) { return counter.GetCountEpisode(0, args.EpisodeGuid); });
    case MarkerType::SupportPlaceNode:
        return Get<MarkerSupportPlace, SupportPlaceNodeArgs>(
            [](auto& counter, auto& args) { return counter.GetCountNode(0, args.EpisodeGuid, args.SupportPlaceGuid); });
    case MarkerType::ShopGroup:
        return Get<MarkerShopFreeItem, ShopGroupArgs>(
            [](auto& counter, auto& args) { return counter.GetCountShopGroup(0, args.ShopGroupGuid); });
    case MarkerType::ShopItem:
        return Get<MarkerShopFreeItem, ShopItemArgs>(
            [](auto& counter, auto& args) { return counter.GetCountShopItem(0, args.ShopGroupGuid, args.SlotIndex); });
    case MarkerType::WeaponResource:
        return Get<MarkerWeaponUpgrade, WeaponUpgradeResourceArgs>(
            [](auto& counter, auto& args) { return counter.GetCountWeaponResource(0, GetIdSafe(args.ResourceId)); });
    case MarkerType::WeaponGuid:
        return Get<MarkerWeaponUpgrade, WeaponUpgradeGuidArgs>(
            [](auto& counter, auto& args) { return counter.GetCountWeapon(0, GetGuidSafe(args.Weapon)); });
    }

    // Reached only when Type holds a value that has no case above.
    Utility::Log::E("Wrong args type " + Owner().Name);
    return std::nullopt;
}

void MarkerViewDebug::Redraw()
{
    const int count = _count.value_or(0);
    Title->Text = Owner().Name;
    // The name goes blank when there is no count, so a card that failed to count differs from one
    // that counted zero: the latter shows its name without a number.
    MarkerName->Text = _count && Marker ? Marker->Name() : "";
    MarkerImage->SetEnabled(count > 0);
    MarkerCount->Text = count > 0 ? std::to_string(count) : "";
    RedrawConnections();
}

void MarkerViewDebug::RedrawConnections()
{
    // Lines are kept from one redraw to the next, and only the difference in number is created or
    // destroyed. Afterwards both lists have the same length, which the indexing below depends on.
    while (_connections.size() < Connections.size())
    {
        // Under the card's texts, which it starts behind.
        _connections.emplace_back(ConnectionTemplate.Instantiate(&Owner()));
        _connections.back()->Owner().SetSiblingIndex(0);
    }
    while (_connections.size() > Connections.size())
    {
        _connections.back()->Owner().Destroy();
        _connections.pop_back();
    }

    for (std::size_t i = 0; i < Connections.size(); ++i)
    {
        Image& line = *_connections[i];
        // An empty entry keeps its line, switched off, so that each line still shares its index
        // with its connection.
        line.SetEnabled(Connections[i] != nullptr);
        if (!Connections[i])
            continue;

        // Taken in this card's own space, so the vector runs from the card's origin to the other
        // card, and its length can serve as the line's width.
        const Vector3 other = Owner().ToLocal(Connections[i]->Owner().Position());
        line.GetBox().SetSize({glm::length(other), line.GetBox().Size().y});
        // The signs are flipped, so the line's x axis points away from the other card. One at
        // (-100, 0) gives 0 degrees and a width of 100; one at (0, -50) gives 90 degrees and a
        // width of 50.
        line.Owner().SetLocalEulerAngles({0, 0, glm::degrees(std::atan2(-other.y, -other.x))});
    }
}
}

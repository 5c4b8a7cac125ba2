#pragma once

#include "engine/scene/Component.h"
#include "screens/map/markers/MarkerArgs.h"
#include "screens/map/markers/Markers.h"
#include "ui/Fwd.h"

namespace Game
{
// What a badge asks of each of its views.
class IMarkerView
{
public:
    virtual ~IMarkerView() = default;
    virtual int MarkerCount() const = 0;
    // Counts now.
    virtual void GetCount() = 0;
};

// Asks a counter and keeps the answer. Counting walks the whole shop or arsenal, so it is done only now and then.
class MarkerViewBase : public Engine::Component, public IMarkerView
{
public:
    DESCRIBED(MarkerViewBase);

    static constexpr int FramesBetweenCounts = 60;

    int MarkerCount() const override { return _count.value_or(0); }
    void GetCount() override { _count = GetCommonCount(); }

private:
    void Update() override;
    virtual int GetCommonCount() const = 0;

    std::optional<int> _count;
    int _throttle = 0;
};

// The badge: the sum of its views' counts, hidden at 0. It must not lie on the object that it hides.
class MarkerView : public Engine::Component
{
public:
    DESCRIBED(MarkerView);

    Engine::Ref<Engine::Image> markerImage;
    Engine::Ref<Engine::Label> counterText;
    std::vector<Engine::Ref<MarkerViewBase>> markerList;

private:
    void Update() override;
};

// The views. Those with an argsList add up the counts of its entries.

class MarkerViewLootBoxCanOpen : public MarkerViewBase
{
public:
    DESCRIBED(MarkerViewLootBoxCanOpen);

    Engine::AssetRef<MarkerLootBoxCanOpen> Marker;
    std::vector<LootBoxCanOpenArgs> argsList;

private:
    int GetCommonCount() const override;
};

class MarkerViewLootBoxCanStart : public MarkerViewBase
{
public:
    DESCRIBED(MarkerViewLootBoxCanStart);

    Engine::AssetRef<MarkerLootBoxCanStartOpen> Marker;

private:
    int GetCommonCount() const override { return Marker ? Marker->GetCountBase(0) : 0; }
};

class MarkerViewShopFreeItem : public MarkerViewBase
{
public:
    DESCRIBED(MarkerViewShopFreeItem);

    Engine::AssetRef<MarkerShopFreeItem> Marker;
    std::vector<ShopGroupArgs> argsList;

private:
    int GetCommonCount() const override;
};

class MarkerViewSupportPlace : public MarkerViewBase
{
public:
    DESCRIBED(MarkerViewSupportPlace);

    Engine::AssetRef<MarkerSupportPlace> Marker;

private:
    int GetCommonCount() const override { return Marker ? Marker->GetCountBase(0) : 0; }
};

class MarkerViewWeaponUpgrade : public MarkerViewBase
{
public:
    DESCRIBED(MarkerViewWeaponUpgrade);

    Engine::AssetRef<MarkerWeaponUpgrade> Marker;

private:
    int GetCommonCount() const override { return Marker ? Marker->GetCountBase(0) : 0; }
};

class MarkerViewWeaponUpgradeResource : public MarkerViewBase
{
public:
    DESCRIBED(MarkerViewWeaponUpgradeResource);

    Engine::AssetRef<MarkerWeaponUpgrade> Marker;
    std::vector<WeaponUpgradeResourceArgs> argsList;

private:
    int GetCommonCount() const override;
};
}

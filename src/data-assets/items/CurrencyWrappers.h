#pragma once

#include "data-assets/database/DatabaseObjectWrapper.h"
#include "model/meta/inventory/AdCurrencyPrototype.h"
#include "model/meta/inventory/StaminaCurrencyPrototype.h"

// The assets of everything that is counted and spent.
namespace Game
{
class CurrencyVisualIdWrapper;

class CurrencyPrototypeWrapperBase : public DatabaseAsset<GameEngine::CurrencyPrototype>
{
public:
    DESCRIBED(CurrencyPrototypeWrapperBase);

    Engine::AssetRef<CurrencyVisualIdWrapper> VisualId;
    bool CanDouble = false;
    GameEngine::CurrencyType CurrencyType = GameEngine::CurrencyType::Normal;

protected:
    void Fill(Config& config) override;
};

// Coins, crystals and the like.
class CurrencyPrototypeWrapper : public CurrencyPrototypeWrapperBase
{
public:
    DESCRIBED(CurrencyPrototypeWrapper);

protected:
    // Such a currency is nobody's fragments, whatever its record was told since the last unwrap.
    void Fill(Config& config) override;

private:
    std::shared_ptr<Config> CreateConfig() const override { return std::make_shared<Config>(); }
};

class StaminaCurrencyPrototypeWrapper : public KindOf<GameEngine::StaminaCurrencyPrototype, CurrencyPrototypeWrapper>
{
public:
    DESCRIBED(StaminaCurrencyPrototypeWrapper);

    int MaxValue = 0;
    // Seconds per point.
    float RegenInterval = 0;

private:
    void FillOwn(GameEngine::StaminaCurrencyPrototype& config) override;
};

// An allowance of ads or free claims.
class AdCurrencyPrototypeWrapper : public KindOf<GameEngine::AdCurrencyPrototype, CurrencyPrototypeWrapper>
{
public:
    DESCRIBED(AdCurrencyPrototypeWrapper);

    int CountPerCycle = 0;
    // In seconds.
    float CycleLength = 0;

private:
    void FillOwn(GameEngine::AdCurrencyPrototype& config) override;
};

class FragmentCurrencyPrototypeWrapper : public KindOf<GameEngine::CurrencyPrototype, CurrencyPrototypeWrapperBase>
{
public:
    DESCRIBED(FragmentCurrencyPrototypeWrapper);

    // The ship or weapon that these fragments build.
    Engine::AssetRef<UpgradeablePrototypeWrapper> FragmentsFor;

private:
    void FillOwn(GameEngine::CurrencyPrototype& config) override;
};

// The GUID of a ship's or weapon's fragments. It is read from their record, so that unwrapping the item refreshes its
// fragments too; null when unset.
std::optional<std::string> FragmentsGuidOf(const Engine::AssetRef<FragmentCurrencyPrototypeWrapper>& fragments);
}

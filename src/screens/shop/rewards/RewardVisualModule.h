#pragma once

#include "engine/assets/Lazy.h"
#include "engine/scene/Component.h"
#include "ui/controls/UIEntityProgressBar.h"

namespace Game
{
// The picture block of a reward: its back, picture, marks and amount. A grid cell copies its card's.
class RewardVisualModule : public Engine::Component
{
public:
    DESCRIBED(RewardVisualModule);

    Engine::Lazy<Engine::Sprite> activeBackSprite; // what an ad back gives way to again
    Engine::Lazy<Engine::Sprite> commonBackSprite, shipBackSprite, adsBackSprite;
    Engine::Ref<Engine::Image> frameImage, mainImage, colorImage, abilityImage, abilityExtensionImage;
    Engine::Ref<Engine::Image> adsIconImage, x2IconImage, amountImage;
    Engine::Ref<Engine::SceneObject> amountImageGO, abilityGO;
    Engine::Ref<Engine::Label> amountText;

    void ResetModule();
    void SetCommonBack();
    void SetShipBack();
    void SetAdsBack();
    void ReturnActiveBack();
    // An unset sprite hides the picture.
    void SetPicture(Engine::Lazy<Engine::Sprite> sprite);
    void CopyFrom(const RewardVisualModule& module);
};

// Shows the blocks of a card that its kind of item has.
class ItemStatusModule : public Engine::Component
{
public:
    DESCRIBED(ItemStatusModule);

    void ResetStatus() { SetStatus(EItemType(), false, false); }
    void SetStatus(EItemType type, bool canUpgrade, bool canBuild);

private:
    Engine::Ref<Engine::SceneObject> levelGO, progressDeskGO, currencyIndicatorGO, progressModuleGO, canBuildGO,
        canUpgradeGO;
};

// A currency's icon, name and amount. Its owner writes the amount.
class CurrencyIndicator : public Engine::Component
{
public:
    DESCRIBED(CurrencyIndicator);

    Engine::Ref<Engine::Image> currencyImage;
    Engine::Ref<Engine::Label> currencyName, currencyAmount;

    // Changes nothing for a currency that has no visual.
    void SetData(const GameEngine::CurrencyItem& item, std::string currencuName);
    void SetData(Engine::Lazy<Engine::Sprite> sprite, std::string name);
    void SwitchActive(bool isActive) { Owner().SetActive(isActive); }
    void ResetIndicator();
};
}

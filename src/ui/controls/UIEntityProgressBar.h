#pragma once

#include "engine/assets/Lazy.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "model/meta/inventory/UpgradeExtensions.h"
#include "ui/EswitchMode.h"
#include "ui/Fwd.h"

#include <functional>

namespace Game
{
enum class EItemType
{
    Currency = 10,
    Ship = 20,
    Weapon = 30,
    Fragment = 40
};
ENUM_NAMES(EItemType, Currency, Ship, Weapon, Fragment)

// An item's fragments against the price of its next level, or any value against a limit.
// ReadyImage and UpReadyGO may be absent.
class UIEntityProgressBar : public Engine::Component
{
public:
    DESCRIBED(UIEntityProgressBar);

    Engine::Color ProgressColor, CompleteColor, DefaultColor, SelectedColor;
    Engine::Ref<Engine::Image> BackGroundImage, ReadyImage, ReadyGlowImage, SelectedReadyImage;
    Engine::Ref<Engine::Image> ProgressFillImage, SelectedProgressFillImage;
    Engine::Ref<Engine::SceneObject> UpReadyGO;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Label> ProgressText;

    virtual void Init();
    virtual void AddButtonHandler(std::function<void()> action);
    // Both show the item's fragments. The first gives whether there are enough.
    virtual bool CheckProgress(const GameEngine::User& user, const std::string& itemGuid);
    virtual GameEngine::CanUpgradeResult CheckProgressFull(const GameEngine::User& user, const std::string& itemGuid);
    virtual void SetValueFull(Engine::Color color, std::string text);
    // `fullText`, if given, replaces the numbers at the limit.
    virtual void SetProgressValue(int value, int highLimit, std::string fullText = "");
    virtual void SetReadyImage(EswitchMode mode);
    virtual void SetComplete(EswitchMode mode) {}

private:
    void Show(float fill, Engine::Color color, std::string text);
};

// The same bar, dressed for a ship, a weapon or a fragment.
class UniversalItemProgressBar : public UIEntityProgressBar
{
public:
    DESCRIBED(UniversalItemProgressBar);

    void InitByItemType(EItemType type);
    void SetReadyImage(EswitchMode mode) override;
    void SetComplete(EswitchMode mode) override;

private:
    using Picture = Engine::Lazy<Engine::Sprite>;

    // Leaves the image alone for any other type of item.
    void Dress(const Engine::Ref<Engine::Image>& image, Picture ship, Picture weapon, Picture fragment) const;

    Picture shipBack, shipCompleteBack, weaponBack, weaponCompleteBack, fragmentBack, fragmentCompleteBack;
    Picture shipUpReady, weaponUpReady, fragmentUpReady;
    Picture shipUpReadyGlow, weaponUpReadyGlow, fragmentUpReadyGlow;
    EItemType _type = EItemType::Currency;
};
}

#pragma once

#include "engine/assets/Lazy.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/EswitchMode.h"
#include "ui/Fwd.h"

#include <functional>

namespace GameEngine
{
class WeaponPrototype;
}

namespace Game
{
class UniversalItemProgressBar;

// The picture block of a weapon, which the arsenal's cards and the weapon screen share.
class WeaponVisualModule : public Engine::Component
{
public:
    DESCRIBED(WeaponVisualModule);

    Engine::Ref<Engine::Image> VisualFrameImage, VisualFrameSelectedGlowImage;
    Engine::Ref<Engine::Image> VisualMainImage, FragmentIconImage;
    Engine::Ref<Engine::SceneObject> AbilityModuleHolder;
    Engine::Ref<Engine::Image> AbilityMainImage, AbilityExtensionImage;
    Engine::Ref<UniversalItemProgressBar> Progressbar;

    void ModuleReset();
    void AddProgressButtonHandler(std::function<void()> action);
    // False, showing none, for a weapon that has no picture.
    bool ShowPicture(const GameEngine::WeaponPrototype& prototype);
};

// The same with what only a card has.
class ArsenalWeaponVisualModule : public WeaponVisualModule
{
public:
    DESCRIBED(ArsenalWeaponVisualModule);

    Engine::Lazy<Engine::Sprite> defaultSprite, selectedSprite, noInteractableSprite;
    Engine::Ref<Engine::SceneObject> DisplayHolder, DamageModuleHolder, SilhouetteModuleHolder, UnknownModuleHolder;
    Engine::Ref<Engine::Label> NameText, DamageText, Level;
    Engine::Ref<Engine::Image> LevelBackImage, WeaponSilhouetteImage;

    void Select(EswitchMode mode);
};
}

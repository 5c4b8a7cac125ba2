/*
 * Sets those parts of a weapon's picture block that must change together: the neutral state, the
 * picture and, for cards, the selected look. The other widgets are public and left to the caller.
 */
#include "screens/hangar/WeaponVisualModule.h"

#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "screens/hangar/WeaponLooks.h"
#include "ui/controls/UIEntityProgressBar.h"

namespace Game
{
using namespace Engine;

DESCRIBE(WeaponVisualModule)
{
    BASE(Component);
    FIELDS(VisualFrameImage, VisualFrameSelectedGlowImage, VisualMainImage, FragmentIconImage, AbilityModuleHolder,
           AbilityMainImage, AbilityExtensionImage, Progressbar);
}

DESCRIBE(ArsenalWeaponVisualModule)
{
    BASE(WeaponVisualModule);
    FIELDS(defaultSprite, selectedSprite, noInteractableSprite, DisplayHolder, DamageModuleHolder,
           SilhouetteModuleHolder, UnknownModuleHolder, NameText, DamageText, Level, LevelBackImage,
           WeaponSilhouetteImage);
}

// Leaves the main picture, the frame and the progress bar as they were, so a reused block needs
// ShowPicture for its next weapon.
void WeaponVisualModule::ModuleReset()
{
    VisualFrameSelectedGlowImage->SetEnabled(false);
    FragmentIconImage->SetEnabled(false);
    AbilityModuleHolder->SetActive(false);
}

void WeaponVisualModule::AddProgressButtonHandler(std::function<void()> action)
{
    Progressbar->AddButtonHandler(std::move(action));
}

bool WeaponVisualModule::ShowPicture(const GameEngine::WeaponPrototype& prototype)
{
    const CurrencyVisualIdWrapper* visual = FragmentsVisual(prototype);
    // The old sprite is dropped as well as hidden, so a reused block does not keep its previous
    // weapon's picture.
    VisualMainImage->Sprite = visual ? visual->RewardSprite : nullptr;
    VisualMainImage->SetEnabled(visual != nullptr);
    return visual != nullptr;
}

void ArsenalWeaponVisualModule::Select(EswitchMode mode)
{
    const bool selected = mode == EswitchMode::On;
    VisualFrameImage->Sprite = selected ? selectedSprite : defaultSprite;
    VisualFrameSelectedGlowImage->SetEnabled(selected);
    Progressbar->SetComplete(mode);
}
}

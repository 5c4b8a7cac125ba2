/*
 * Carries the shield's strength and events from the model to the dome, the gauge and the sounds.
 * Init finds the dome through the frame's id, so the frame must be enabled and its visual created
 * by then. Later strength changes pass through UISetStrenght, which feeds the gauge and the dome
 * from the same numbers.
 */
#include "battle-scene/ship/ShieldWrapper.h"

#include "battle-scene/ship/ShieldFrame.h"
#include "battle-scene/ship/ShieldVisual.h"
#include "battle-scene/ship/ShipProgressIndicator.h"
#include "data-assets/audio/AudioRef.h"
#include "data-assets/visuals/HardpointIds.h"
#include "engine/assets/ContentFields.h"
#include "model/battle/ship/ShieldConfig.h"
#include "utility/Log.h"
#include "utility/text/Format.h"

namespace Game
{
using namespace Engine;
using GameEngine::Shield;

DESCRIBE(ShieldData)
{
    BASE(BaseEntityData);
    FIELDS(_wrapperTemplate, ActivateUpDuration, ActivateDownDuration, DisabledColor, EnabledColor, CriticalUpDuration,
           CriticalDownDuration, CriticalStrengthLimit, CriticalColor, CriticalEase, HitColor, HitUpDuration,
           HitDownDuration, HitAudio, EnableAudio, DisableAudio, HealAudio);
}

DESCRIBE(ShieldWrapper)
{
    BASE(BaseEntityWrapper);
    FIELDS(_strenghtIndicator);
}

void ShieldWrapper::Init(Shield& shield, ShieldData& data)
{
    BaseEntityWrapperOf::Init(shield, data);

    const int id = Utility::Require(shield.Config.Prototype, "The shield").ShieldFrameId;
    const auto* frameId = Utility::SceneKit::UIDObjectBase::Find<ShieldFrameIdWrapper>(id);
    // An unknown id is logged here and an inactive frame by ActiveFor. Either way the dome stays
    // unset, and the gauge and sounds work without it.
    if (!frameId)
        Utility::Log::E(Utility::Format("FrameId {0} not found", id));
    else if (const ShieldFrame* frame = ShieldFrame::ActiveFor(*frameId))
        ShieldVisual = frame->ActiveVisual;
}

void ShieldWrapper::EventsAction(Utility::SubAction subAction)
{
    Entity->Ticked.Sub(subAction, this, &ShieldWrapper::OnTick);
    Entity->Event.Sub(subAction, this, &ShieldWrapper::OnEvent);
}

ShipProgressIndicator& ShieldWrapper::StrenghtIndicator() const
{
    return *_strenghtIndicator->Value;
}

std::optional<Vector3> ShieldWrapper::ResourcePoint() const
{
    return StrenghtIndicator().Owner().Position();
}

// The dome is switched on before it is told the strength, or it would not notice a first hit that breaks it.
void ShieldWrapper::OnStarted()
{
    BaseEntityWrapper::OnStarted();
    if (ShieldVisual)
        ShieldVisual->SetActive(true, false);
    // Set before Show, so the gauge comes into view with the right value.
    UISetStrenght(true);
    StrenghtIndicator().Show();
}

void ShieldWrapper::OnDestroyed()
{
    // The gauge may already be gone at this point, and StrenghtIndicator would dereference it.
    if (_strenghtIndicator->Value)
        StrenghtIndicator().Hide();
    // Not instant, so the dome fades out over ActivateDownDuration. It is switched off here, not
    // destroyed.
    if (ShieldVisual)
        ShieldVisual->SetActive(false, false);
    BaseEntityWrapper::OnDestroyed();
}

void ShieldWrapper::UISetStrenght(bool instant)
{
    const float max = Entity->Config.Strength();
    StrenghtIndicator().UpdateValues(Entity->CurrentStrength, max, instant);
    // A strength of 30 out of 120 gives the dome 0.25. A full strength of 0 counts as empty
    // instead of dividing by zero.
    if (ShieldVisual)
        ShieldVisual->CheckChangeStreinght(max > 0 ? Entity->CurrentStrength / max : 0);
}

void ShieldWrapper::OnEvent(Shield&, const Shield::EventArgs& args)
{
    TakeEntityName();
    // Done before the switch, so a hit that breaks the shield has already started the dome's fade
    // when the flash begins.
    UISetStrenght(false);
    switch (args.EventType)
    {
    case Shield::PEventType::Damage:
        Data->HitAudio->Play();
        // The sound plays for each damage event, but Hit flashes only for a StrenghtChange above
        // 0.
        if (ShieldVisual)
            ShieldVisual->Hit(args.StrenghtChange);
        break;
    case Shield::PEventType::Heal: Data->HealAudio->Play(); break;
    case Shield::PEventType::Disable: Data->DisableAudio->Play(); break;
    case Shield::PEventType::Enable: Data->EnableAudio->Play(); break;
    }
}
}

/*
 * Raises and lifts a dark cover with a turning spinner. A scope object takes the shared cover from
 * its static instance, switches it on when built and off when released or destroyed.
 */
#include "ui/dialogs/Busy.h"

#include "engine/assets/ContentFields.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/Label.h"

namespace Game
{
using namespace Engine;

DESCRIBE(BusyBar)
{
    BASE(Component);
    FIELDS(stepAngle, rotateTime, delayTime, imageTr);
}

DESCRIBE(DakPanelBusy)
{
    BASE(Component);
    FIELDS(_busyBar, _text);
}

DESCRIBE(DarkCanvasBusy)
{
    BASE(DakPanelBusy);
    FIELDS(_ref);
}

void BusyBar::SetBar(EswitchMode mode)
{
    if (mode == EswitchMode::On)
    {
        Owner().SetActive(true);
        // Each loop goes on from where the last ended: a stepAngle of 30 turns to -30, then -60.
        Tweens::RotateLocalBy(*imageTr, {0, 0, -stepAngle}, rotateTime)
            .SetDelay(delayTime)
            .SetLoops(Tween::Forever, LoopKind::Incremental);
    }
    else if (mode == EswitchMode::Off)
    {
        // Stopped first, or the tween could turn the wheel again after the reset.
        Tween::StopAll(imageTr.Get());
        imageTr->SetLocalEulerAngles(Vector3(0));
        Owner().SetActive(false);
    }
}

// The wheel may outlive the spinner that turns it.
void BusyBar::Teardown()
{
    Tween::StopAll(imageTr.Get());
}

void DakPanelBusy::SwitchActive(EswitchMode mode, bool showBar, std::string message)
{
    const bool on = mode == EswitchMode::On;
    Owner().SetActive(on);
    // Off stops the spinner even if it was started without the cover.
    if (showBar || !on)
        _busyBar->SetBar(mode);
    if (_text)
        _text->Text = on ? std::move(message) : std::string();
}

void DarkCanvasBusy::Setup()
{
    _ref->Init(this);
    Instance = this;
    DakPanelBusy::Setup();
}

// The shared cover must have woken before any scope is built.
BusyScope::BusyScope() : _cover(DarkCanvasBusy::Instance)
{
    _cover->SwitchActive(EswitchMode::On, false);
}

BusyScope::BusyScope(Vector3 spinnerPosition) : _cover(DarkCanvasBusy::Instance)
{
    _cover->SetBusBaryPosition(spinnerPosition);
    _cover->SwitchActive(EswitchMode::On);
}

void BusyScope::Release()
{
    // Emptied first, so the destructor does nothing after an early release.
    if (const auto cover = std::exchange(_cover, nullptr))
        cover->SwitchActive(EswitchMode::Off);
}
}

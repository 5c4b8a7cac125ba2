#pragma once

#include "engine/scene/Component.h"
#include "ui/EswitchMode.h"
#include "ui/Fwd.h"
#include "ui/Refs.h"

#include <cstdint>
#include <exception>
#include <functional>

namespace Game
{
// The spinner.
class BusyBar : public Engine::Component
{
public:
    DESCRIBED(BusyBar);

    void SetBar(EswitchMode mode);

private:
    void Teardown() override;

    float stepAngle = 0;
    float rotateTime = 0;
    float delayTime = 0;
    Engine::Ref<Engine::SceneObject> imageTr;
};

// A dark cover that takes every touch while a request is out. Nothing counts: the first Off hides it.
class DakPanelBusy : public Engine::Component
{
public:
    DESCRIBED(DakPanelBusy);

    virtual void SwitchActive(EswitchMode mode, bool showBar = true, std::string message = {});

protected:
    virtual void Setup() { SwitchActive(EswitchMode::Off); }

    Engine::Ref<BusyBar> _busyBar;

private:
    void Wake() override { Setup(); }

    Engine::Ref<Engine::Label> _text;
};

// The one cover that every screen uses.
class DarkCanvasBusy : public DakPanelBusy
{
public:
    DESCRIBED(DarkCanvasBusy);

    static inline Engine::Ref<DarkCanvasBusy> Instance;

    void SetBusBaryPosition(Engine::Vector3 position) { _busyBar->Owner().SetPosition(position); }
    // The spinner alone, without blocking.
    void RunBusyBar(EswitchMode mode) { _busyBar->SetBar(mode); }

private:
    void Setup() override;

    Engine::AssetRef<DarkCanvasBlockerRef> _ref;
};

// Holds the cover up, with the spinner over the button that started a request, for the length of a scope.
class BusyScope
{
public:
    // Without the spinner.
    BusyScope();
    explicit BusyScope(Engine::Vector3 spinnerPosition);
    BusyScope(const BusyScope&) = delete;
    ~BusyScope() { Release(); }

    // Lifts it early.
    void Release();

protected:
    // Leaves it up when the scope ends.
    void Keep() { _cover = nullptr; }

private:
    Engine::Ref<DarkCanvasBusy> _cover;
};

// The same for a request whose failure may be fatal: a scope that a fatal error ends leaves the cover up, so that
// nothing is tapped in the moment before the restart dialog comes over it. Any other error, such as an answer that
// cannot be read, takes the cover off with the scope, since no dialog is coming to take it off.
class BusyUnlessFailed : public BusyScope
{
public:
    // How many fatal errors the game has raised so far; the shell provides it.
    static inline std::function<std::uint64_t()> FatalErrorCount;

    explicit BusyUnlessFailed(Engine::Vector3 spinnerPosition) : BusyScope(spinnerPosition) {}
    BusyUnlessFailed(const BusyUnlessFailed&) = delete;
    ~BusyUnlessFailed()
    {
        if (std::uncaught_exceptions() > _unwinding && FatalErrors() != _fatalErrors)
            Keep();
    }

private:
    static std::uint64_t FatalErrors() { return FatalErrorCount ? FatalErrorCount() : 0; }

    int _unwinding = std::uncaught_exceptions();
    std::uint64_t _fatalErrors = FatalErrors();
};
}

#pragma once

#include "engine/render/SpriteRenderer.h"
#include "ui/Refs.h"

namespace GameEngine
{
struct PlayerShipFit;
}

namespace Game
{
class FitEditor;
class ShieldVisual;
class WeaponVisual;

// Shows the ship of a fit, with its weapons and its shield. The hangar builds them, and a battle's views
// only bind to what is there.
class ShipUI : public Engine::Component
{
public:
    DESCRIBED(ShipUI);

    // The visuals of an earlier fit stay in the scene unless DestroyShipEntity came first.
    void CreateShipEntity(const FitEditor& fitEditor);
    void DestroyShipEntity();
    // Does nothing without an editor.
    void RebuildShip(const FitEditor* fitEditor);
    // Has the pictures of the ship, of its weapons and of its shield read ahead (Engine::SceneDrawer::Prefetch), with
    // those of the fit that the next build will show, if it is known.
    void PrefetchPictures(const GameEngine::PlayerShipFit* upcoming = nullptr) const;

    // Draws the weapons in for the warp, or brings them back.
    void WarpShift(float time, bool isReverse);
    // For the ship's own weapons, or for the mounted ones.
    void SetAbilitiesHide(bool hide, bool isEmbedded);

private:
    void Wake() override { _ref->Init(this); }
    // Until a fit is first built, the scene holds a bare hull, which would show through the map as it fades in.
    void FirstFrame() override;
    void ShowHull();

    std::vector<Engine::Ref<WeaponVisual>> weaponVusualList;
    std::vector<Engine::Ref<ShieldVisual>> shieldVusualList;
    Engine::AssetRef<ShipUIRef> _ref;
    Engine::Ref<Engine::SpriteRenderer> _hull;
    std::vector<Engine::Ref<Engine::Renderer>> _hiddenUntilBuilt;
};
}

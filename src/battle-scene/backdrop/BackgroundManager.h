#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "ui/Refs.h"

namespace Engine
{
class PositionConstraint;
}

namespace Game
{
class AudioRef;
class Background;
class BackgroundMoveData;
class BackgroundVisualIdWrapper;
class CameraData;
class MainBackground;
class StarVisual;
class WarpVisual;

// How the two star layers move in battle (normal) and in the menu (cruiser), and how the warp sounds.
class BackgroundData : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(BackgroundData);

    Engine::AssetRef<BackgroundMoveData> normalFarBackData;
    Engine::AssetRef<BackgroundMoveData> cruiserFarBackData;
    Engine::AssetRef<BackgroundMoveData> normalCloseBackData;
    Engine::AssetRef<BackgroundMoveData> cruiserCloseBackData;
    Engine::AssetRef<AudioRef> WarpInAudio;
    Engine::AssetRef<AudioRef> WarpOutAudio;
};

// The scenery behind the menu and every battle: a picture, a star, two scrolling layers, and the warp that leads from
// one place to the next. It travels with the space camera.
class BackgroundManager : public Engine::Component
{
public:
    DESCRIBED(BackgroundManager);

    // Shows the default backdrop at once. It also stands in for any id that names none.
    void Init(int backgroundVisualId);
    // Null if the id names no backdrop.
    static const BackgroundVisualIdWrapper* GetBackground(int visualId);

    void RunCriuserMode();
    void RunNormalMode();
    void SetMovableBackgraunds(bool isActive);

    // Each is done when the streaks have finished speeding up or slowing down. The picture fades on its own time.
    Engine::Task<> WarpIn(int backgroundVisualId);
    Engine::Task<> WarpOut(int backgroundVisualId, bool isCruiserMode);

    Engine::Ref<Game::MainBackground> MainBackground;
    Engine::Ref<Background> FarLayerBackground;
    Engine::Ref<Background> CloseLayerBackground;
    Engine::Ref<WarpVisual> warpVisual;
    Engine::Ref<StarVisual> sunVisual;

private:
    void Wake() override;
    void CrossFadeTo(int visualId, bool instant);
    void RunLayers(BackgroundMoveData& far, BackgroundMoveData& close);

    Engine::AssetRef<BackgroundManagerRef> _ref;
    Engine::Ref<Engine::PositionConstraint> _positionConstraint;
    Engine::AssetRef<CameraData> _cameraData;
    Engine::AssetRef<BackgroundData> _backgroundData;
    int _defaultId = 0;
};
}

#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "scene-toolkit/references/CameraRef.h"

namespace Game
{
enum class TransformDimension
{
    Cam2D,
    Cam3D
};

enum class TransormDirection
{
    WorldToScreen,
    ScreenToWorld
};

// The scene's two cameras: the flat one draws the ship, the board and the interface over the one that looks into space.
// A point passes from one world to the other through the screen, where z is its distance in front of the camera.
class CameraData : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(CameraData);

    Engine::AssetRef<CameraRef> Camera2D;
    Engine::AssetRef<CameraRef> Camera3D;

    Engine::Camera* GetCam(TransformDimension dimension) const;
    Engine::Vector3 TransormPosition(Engine::Vector3 pos, TransformDimension dimension,
                                     TransormDirection direction) const;
    static Engine::Vector3 TransormPosition(Engine::Vector3 pos, const Engine::Camera* camera,
                                            TransormDirection direction);

    // The point in space that is seen behind a point of the flat world.
    Engine::Vector3 Transform2DTo3DWorld(Engine::Vector3 pos) const;
    // The point of the flat world that covers a point in space. Without keepZ it lies at z = 0.
    Engine::Vector3 Transform3DTo2DScreen(Engine::Vector3 pos, bool keepZ = false) const;
};
}

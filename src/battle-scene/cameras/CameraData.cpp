/*
 * Converts positions between the worlds of the 2D and the 3D camera. Both conversions go through
 * the screen: one camera projects the point, and the other turns that screen point back into its
 * own world.
 */
#include "battle-scene/cameras/CameraData.h"

#include "engine/assets/ContentFields.h"
#include "engine/render/Camera.h"

namespace Game
{
using namespace Engine;
using enum TransformDimension;
using enum TransormDirection;

DESCRIBE(CameraData)
{
    BASE(Utility::SceneKit::WindowedDataAsset);
    FIELDS(Camera2D, Camera3D);
}

Camera* CameraData::GetCam(TransformDimension dimension) const
{
    switch (dimension)
    {
    case Cam2D: return Camera2D->Value.Get();
    case Cam3D: return Camera3D->Value.Get();
    }
    // Reached for a value that names neither camera.
    return nullptr;
}

Vector3 CameraData::TransormPosition(Vector3 pos, TransformDimension dimension, TransormDirection direction) const
{
    return TransormPosition(pos, GetCam(dimension), direction);
}

Vector3 CameraData::TransormPosition(Vector3 pos, const Camera* camera, TransormDirection direction)
{
    switch (direction)
    {
    case WorldToScreen: return Utility::Require(camera, "The camera").WorldToScreen(pos);
    case ScreenToWorld: return Utility::Require(camera, "The camera").ScreenToWorld(pos);
    }
    // An unknown direction returns the position unchanged and needs no camera.
    return pos;
}

Vector3 CameraData::Transform2DTo3DWorld(Vector3 pos) const
{
    // The z from the first step goes into the second as it is.
    return TransormPosition(TransormPosition(pos, Cam2D, WorldToScreen), Cam3D, ScreenToWorld);
}

// The result is a point in the 2D camera's world, with z set to 0 unless keepZ is true.
Vector3 CameraData::Transform3DTo2DScreen(Vector3 pos, bool keepZ) const
{
    Vector3 flat = TransormPosition(TransormPosition(pos, Cam3D, WorldToScreen), Cam2D, ScreenToWorld);
    if (!keepZ)
        flat.z = 0;
    return flat;
}
}

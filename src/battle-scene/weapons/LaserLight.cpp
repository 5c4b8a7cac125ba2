/*
 * Draws a laser beam as a line of two points and moves its textures while it is lit. Fire sets the
 * target and places the line, Update follows both ends frame by frame, and Clear empties the line.
 * Init must have given the weapon data before a shot that is not reversed.
 */
#include "battle-scene/weapons/LaserLight.h"

#include "battle-scene/cameras/CameraData.h"
#include "battle-scene/weapons/WeaponWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Time.h"

namespace Game
{
using namespace Engine;

DESCRIBE(WeaponLaserData)
{
    BASE(WeaponBulletData);
    FIELDS(RelativeImpulsSpeed, RelativeBodySpeed, FireColor, ImpulsMaterialColor, DebugFireOffset);
}

DESCRIBE(LaserLight)
{
    BASE(Component);
    FIELDS(_laserData, _lineRenderer, _explosiveEffectTemplate);
}

void LaserLight::Wake()
{
    _bodyMaterial().Properties.SetColor("_TintColor", _laserData->FireColor);
    _impulsMaterial().Properties.SetColor("_TintColor", _laserData->ImpulsMaterialColor);
}

void LaserLight::Fire(SceneObject& target, bool isReverse)
{
    _isReverse = isReverse;
    _targetTransform = target;
    // Needs the target set just above, and draws the beam at once instead of at the next Update.
    SetPosition();
    _isActive = true;
    if (_explosiveEffectTemplate)
        _explosiveEffectTemplate.Instantiate(&target);
}

void LaserLight::Clear()
{
    _isActive = false;
    _lineRenderer->Points.clear();
}

void LaserLight::Update()
{
    // Also the case before the first shot, when clearing an empty line changes nothing.
    if (!_targetTransform)
        Clear();
    else if (_isActive)
        UpdateLaser(Time::Delta());
}

void LaserLight::UpdateLaser(float dt)
{
    SetPosition();
    // The shifts add up over frames and carry on from shot to shot. At speed 2, a frame of 0.5
    // seconds moves the texture back by 1, its whole length.
    _materialimpulseShift -= _laserData->RelativeImpulsSpeed * dt;
    _materialBodyShift -= _laserData->RelativeBodySpeed * dt;
    _impulsMaterial().SetMainTextureOffset({_materialimpulseShift, 0});
    _bodyMaterial().SetMainTextureOffset({_materialBodyShift, 0});
}

void LaserLight::SetPosition()
{
    const Vector3 muzzle = Owner().Position();
    const Vector3 target = _targetTransform->Position();
    // A reversed beam takes the muzzle as it stands and ends one unit beyond the target: from 0 to
    // a target at 10 along an axis, it ends at 11 before the offset. The other kind converts the
    // muzzle from the flat world and ends on the target.
    if (_isReverse)
        _lineRenderer->Points = {muzzle, target + Normalized(target - muzzle) + _laserData->DebugFireOffset};
    else
        _lineRenderer->Points = {
            Utility::Require(_weaponData, "The laser's weapon data").CameraData->Transform2DTo3DWorld(muzzle), target};
}
}

/*
 * Registers a camera in a shared asset together with the constraint that carries it, for others to
 * read there.
 */
#include "scene-toolkit/references/CameraRef.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(ComponentRefBase)
{
    BASE(Engine::Asset);
}

DESCRIBE(CameraRef)
{
    BASE(ComponentRefBase);
}

DESCRIBE(CameraRefGrabber)
{
    BASE(Engine::Component);
    FIELDS(_cameraRef, _camera);
}

DESCRIBE(CameraRefSetter)
{
    BASE(Engine::Component);
    FIELDS(_cameraRef, SetCamera);
}

void CameraRefGrabber::Setup()
{
    ComponetRefGrabber::Setup();
    // Assigned even if none is found, so no earlier constraint lingers.
    _cameraRef->parentConstraint = _camera->Owner().GetInParents<Engine::ParentConstraint>();
}
}

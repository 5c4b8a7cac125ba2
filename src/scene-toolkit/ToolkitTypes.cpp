#include "scene-toolkit/ToolkitTypes.h"

#include "engine/assets/Assets.h"
#include "scene-toolkit/helpers/CameraHelpers.h"
#include "scene-toolkit/helpers/SortGroup.h"
#include "scene-toolkit/references/CameraRef.h"
#include "scene-toolkit/Templates.h"

namespace Utility::SceneKit
{
void RegisterToolkitTypes()
{
    TypeRegistry& types = Engine::Types();
    types.Add<Game::CameraRef, Game::CameraRefGrabber, Game::CameraRefSetter>();
    types.Add<TemplateCollection, SelfDestory, SortGroup, SortGroupSetter, CameraScaler, CameraSetter>();
}
}

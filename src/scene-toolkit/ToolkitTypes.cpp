/*
 * Adds the toolkit's component and asset classes to the engine's type registry in one call. The
 * order of the lines carries no dependency between the classes, and a class meant to be named by
 * content needs an entry as well as its DESCRIBE block.
 */
#include "scene-toolkit/ToolkitTypes.h"

#include "engine/assets/Assets.h"
#include "scene-toolkit/animations/AnimatorComponents.h"
#include "scene-toolkit/animations/FlyingText.h"
#include "scene-toolkit/animations/SpriteAnimation.h"
#include "scene-toolkit/helpers/CameraHelpers.h"
#include "scene-toolkit/helpers/QuadHelpers.h"
#include "scene-toolkit/helpers/SortGroup.h"
#include "scene-toolkit/helpers/TextHelpers.h"
#include "scene-toolkit/instancing/MaterialOverrides.h"
#include "scene-toolkit/references/CameraRef.h"
#include "scene-toolkit/Templates.h"

namespace Utility::SceneKit
{
void RegisterToolkitTypes()
{
    TypeRegistry& types = Engine::Types();
    types.Add<Game::CameraRef, Game::CameraRefGrabber, Game::CameraRefSetter>();
    types.Add<TemplateCollection, SelfDestory, SortGroup, SortGroupSetter, CameraScaler, CameraSetter>();
    types.Add<RendererScaleOffset, Fit2DMesh, VideoFitter, TextureGrabber, Formatter, OnScreenConsole>();
    // SpriteAnimationDataBase is absent because its pure virtual methods mean that no object of it
    // can be made. Enabler is absent too: it is a plain value inside other components.
    types.Add<CustomizableEnabler, ShiftAnimation, FlyingText, FlyingTextData, SpriteAnimationData,
              SpriteAnimationPlayer>();
    types.Add<Engine::Animator, OpenCloseAnimation, OpenCloseAnimationTransform, AnimatorWrapper, AnimatorCallback>();
    types.Add<MaterialOverridesHolder, InstancedColor, InstancedColorFix, SpriteLocalUV>();
}
}

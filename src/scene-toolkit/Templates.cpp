/*
 * Describes the template list's fields and the self-destroying component for content.
 */
#include "scene-toolkit/Templates.h"

#include "engine/assets/ContentFields.h"

namespace Utility::SceneKit
{
DESCRIBE(TemplateCollection)
{
    BASE(WindowedDataAsset);
    FIELDS(Templates);
}

DESCRIBE(SelfDestory)
{
    BASE(Engine::Component);
}
}

/*
 * Lists the parts of a task's row for content, and switches off its done and failed marks while
 * leaving _image and _text as they are.
 */
#include "battle-scene/tasks/TaskLabel.h"

#include "engine/assets/ContentFields.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

namespace Game
{
DESCRIBE(TaskLabel)
{
    BASE(Engine::Component);
    FIELDS(_image, completeImage, filedImage, _text, _filedText);
}

void TaskLabel::Init()
{
    completeImage->SetEnabled(false);
    filedImage->SetEnabled(false);
    _filedText->SetEnabled(false);
}
}

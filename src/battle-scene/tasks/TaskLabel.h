#pragma once

#include "engine/scene/Component.h"

namespace Engine
{
class Image;
class Label;
}

namespace Game
{
// One task in the lists before and after a level. The list fills it.
class TaskLabel : public Engine::Component
{
public:
    DESCRIBED(TaskLabel);

    Engine::Ref<Engine::Image> _image;
    Engine::Ref<Engine::Image> completeImage;
    Engine::Ref<Engine::Image> filedImage; // the mark of a failed task
    Engine::Ref<Engine::Label> _text;
    Engine::Ref<Engine::Label> _filedText;

    // Shows it as neither done nor failed.
    void Init();
};
}

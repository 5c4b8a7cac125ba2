#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "engine/assets/Template.h"
#include "engine/scene/Component.h"

namespace Utility::SceneKit
{
// A designer's list of templates. The application root makes one copy of each when it starts.
class TemplateCollection : public WindowedDataAsset
{
public:
    DESCRIBED(TemplateCollection);

    std::vector<Engine::Template<>> Templates;
};

// One copy of a template, made when it is first needed and again whenever it has been destroyed.
template <class T>
struct TemplateInstance
{
    Engine::Template<T> _template;

    T& Get()
    {
        if (!_instance)
            _instance = _template.Instantiate();
        return *_instance;
    }

private:
    Engine::Ref<T> _instance;
};

// Destroys its object in its first frame: for what is in a scene only to be seen while authoring.
class SelfDestory : public Engine::Component
{
public:
    DESCRIBED(SelfDestory);

private:
    void FirstFrame() override { Owner().Destroy(); }
};
}

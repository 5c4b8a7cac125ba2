#pragma once

#include "engine/assets/Assets.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"

#include <gmock/gmock.h>

namespace Engine
{
// A scene written in the test itself.
class RenderFixture : public testing::Test
{
protected:
    RenderFixture() { RegisterRenderTypes(); }

    // Whatever the test loaded, and the folders of test content that it added, go.
    ~RenderFixture() override
    {
        Scene::Unload(true);
        Assets::Clear();
        Assets::SetFolder(_folders.front());
        for (std::size_t index = 1; index < _folders.size(); ++index)
            Assets::AddFolder(_folders[index]);
    }

    // `objects` is a map of objects by name, indented.
    static void Add(const std::string& objects)
    {
        static int count = 0;
        const std::string path = "render-test-" + std::to_string(++count);
        Assets::SetDocument(path, "children:\n" + objects);
        Scene::Load(path);
    }

    static SceneObject& Named(const std::string& name) { return Utility::Require(Scene::Root().Find(name), name); }

    template <class T>
    static T& The(const std::string& name)
    {
        return Utility::Require(Named(name).Get<T>(), name);
    }

    static void RunFrames(int count, float secondsEach)
    {
        for (int frame = 0; frame < count; ++frame)
            Frame::Run(secondsEach);
    }

private:
    std::vector<std::filesystem::path> _folders = Assets::Folders();
};
}

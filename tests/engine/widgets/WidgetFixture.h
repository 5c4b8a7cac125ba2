#pragma once

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "tests/engine/render/RenderFixture.h"

#include <sstream>

namespace Engine
{
// A screen written in the test itself, and the means to touch it. Points are screen points, from the bottom left.
class WidgetFixture : public RenderFixture
{
protected:
    using Kind = InputEvent::Kind;

    static constexpr float FrameTime = 1.f / 60;
    static constexpr Vector2 Middle{360, 640};

    WidgetFixture()
    {
        StartEngine();
        Add("  Eye: {position: [0, 0, -10], Camera: {IsMain: true}}");
    }

    // Input outlives the scene, so leave nothing pressed or hovered for the next test.
    ~WidgetFixture() override { Send({{Kind::FocusLost}, {Kind::MouseMove, {-1, -1}}}); }

    // `widgets` is a map of objects by name, indented.
    static void Show(const std::string& widgets)
    {
        std::string screen = "  Screen:\n    Canvas: {SortingOrder: 10}\n    children:\n";
        std::istringstream lines(widgets);
        for (std::string line; std::getline(lines, line);)
            screen += "    " + line + "\n";
        Add(screen);
        RunFrames(1, FrameTime);
    }

    // One event to a frame.
    static void Send(std::initializer_list<InputEvent> events)
    {
        for (const InputEvent& event : events)
        {
            Input::Push(event);
            RunFrames(1, FrameTime);
        }
    }

    static void Tap(Vector2 point) { Send({{Kind::TouchDown, point}, {Kind::TouchUp, point}}); }
    static void Type(std::string text) { Send({{.Type = Kind::Text, .Text = std::move(text)}}); }

    static void Hit(Key key)
    {
        const int id = static_cast<int>(key);
        Send({{.Type = Kind::KeyDown, .Id = id}, {.Type = Kind::KeyUp, .Id = id}});
    }
};
}

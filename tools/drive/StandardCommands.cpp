/*
 * Registers the commands that a script can call: waits and checks, input, and output. Each handler
 * reads its arguments from the Line by index, then acts through the Driver, the scene or the input
 * queue. A check that fails throws a message with what was found instead. Checks that wait look
 * their objects up anew on every try, because the scene may change as frames advance.
 */
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Floors.h"
#include "tools/drive/Sight.h"
#include "tools/drive/TextFaults.h"

#include "utility/text/Format.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace Drive
{
using namespace Engine;
using Kind = InputEvent::Kind;

namespace
{
// "x,y" counts from the top left, as in a screenshot.
std::optional<Vector2> ParsePoint(const std::string& text)
{
    // No value means that the text is not a point, and callers then take it as the name of an
    // object. On a screen 960 high, "100,200" becomes 100,760, as the engine counts y from the
    // bottom.
    int x = 0, y = 0;
    if (std::sscanf(text.c_str(), "%6d,%6d", &x, &y) != 2)
        return std::nullopt;
    return Vector2(x, Screen::Height - static_cast<float>(y));
}

// From a /proc status file; 0 if it is gone.
double ResidentMegabytes(const std::filesystem::path& status)
{
    std::ifstream file(status);
    // The kernel gives this line in kB, and std::stod skips the blanks before the number and stops
    // at the unit: "VmRSS: 204800 kB" is 200 MB.
    for (std::string line; std::getline(file, line);)
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6)) / 1024;
    return 0;
}

// This process, and its children apart: the game's own server is one.
std::string DescribeMemory()
{
    double children = 0;
    const std::string parent = std::to_string(getpid());
    for (const auto& entry : std::filesystem::directory_iterator("/proc"))
    {
        // An entry that is not a process, or a process that has just ended, gives no line to read,
        // and so no parent's id to compare.
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        std::getline(stat, text);
        // The name in brackets may hold blanks; the state and the parent's id follow it.
        const auto end = text.rfind(')');
        // The last bracket is the one to look for, since a name may hold brackets too: "12 (a) b)
        // S 77" leaves "S 77", a child of process 77.
        std::istringstream fields(end == std::string::npos ? std::string() : text.substr(end + 1));
        std::string state, ppid;
        if (fields >> state >> ppid && ppid == parent)
            children += ResidentMegabytes(entry.path() / "status");
    }
    return Utility::Format("memory: game {0:0.0} MB, server {1:0.0} MB", ResidentMegabytes("/proc/self/status"),
                           children);
}

// Why each object that is there, but not shown, does not count.
std::string WhyNoneIsShown(const std::string& target)
{
    // Each reason starts with "; " so that the result can be put straight after another message.
    // It is empty when no visible object matches the target at all.
    std::string why;
    for (const SceneObject* object : FindVisible(target))
        why += "; " + object->Path() + " " + WhyUnseen(*object);
    return why;
}

// "540x960", in window points, as --size takes it.
glm::ivec2 ParseSize(const std::string& text)
{
    int width = 0, height = 0;
    char end = 0;
    // The third field is there to catch anything after the height: "540x960" fills two fields and
    // passes, "540x960p" fills three and throws.
    if (std::sscanf(text.c_str(), "%6dx%6d%c", &width, &height, &end) != 2 || std::min(width, height) < 90 ||
        std::max(width, height) > 8192)
        throw std::runtime_error("a window size is a width and a height from 90 to 8192, such as 540x960, not " + text);
    return {width, height};
}

Key ParseKey(const std::string& name)
{
    const std::map<std::string, Key> keys{
        {"Return", Key::Return}, {"Escape", Key::Escape}, {"Backspace", Key::Backspace},
        {"Delete", Key::Delete}, {"Left", Key::Left},     {"Right", Key::Right},
        {"Home", Key::Home},     {"End", Key::End},       {"Paste", Key::Paste}};
    if (!keys.contains(name))
        throw std::runtime_error("there is no key " + name);
    return keys.at(name);
}
}

void Driver::AddStandardCommands()
{
    AddWaitingCommands();
    AddInputCommands();
    AddOutputCommands();
}

void Driver::AddWaitingCommands()
{
    AddCommand("content", [](const Line& line) { Assets::AddFolder(line.Text(0)); });
    AddCommand("scene", [this](const Line& line) {
        Scene::Load(line.Text(0));
        Step();
    });
    AddCommand("allow-error", [this](const Line& line) { AllowError(line.Text(0)); });

    AddCommand("sleep", [this](const Line& line) { Sleep(line.Number(0)); });
    // Lengths are given in milliseconds and passed on in seconds: `frames 16 33` sets 0.016 and
    // 0.033. Without arguments the list is empty.
    AddCommand("frames", [this](const Line& line) {
        std::vector<float> lengths;
        for (std::size_t index = 0; index < line.Count(); ++index)
            lengths.push_back(line.Number(index) / 1000);
        SetFrameLengths(std::move(lengths));
    });
    AddCommand("hitch", [this](const Line& line) { Hitch(line.Number(0) / 1000); });
    AddCommand("wait", [this](const Line& line) {
        const std::string& target = line.Text(0);
        try
        {
            WaitUntil([&] { return !FindShown(target).empty(); }, target, line.Number(1, DefaultPatience));
        }
        catch (const std::runtime_error& error)
        {
            // The failed wait alone does not tell an absent object from one that is there but
            // unseen, so the reasons are added.
            throw std::runtime_error(error.what() + WhyNoneIsShown(target));
        }
    });
    // Asks for visible objects, not shown ones: an object that is merely off screen or covered has
    // not gone yet.
    AddCommand("wait-gone", [this](const Line& line) {
        WaitUntil([&] { return FindVisible(line.Text(0)).empty(); }, line.Text(0) + " to go",
                  line.Number(1, DefaultPatience));
    });
    AddCommand("expect", [this](const Line& line) {
        // Gives the text of the first match and of all that lies below it, or "nothing" if no
        // match is shown. So `expect A nothing` passes when A cannot be seen.
        const auto shown = [&] {
            const auto found = FindShown(line.Text(0));
            return found.empty() ? "nothing" : TextWithin(*found.front());
        };
        // The time is the sum of what Advance returns. The loop ends on a match or after 5, so the
        // text is compared once more to tell which it was.
        for (double waited = 0; waited < 5 && shown() != line.Text(1);)
            waited += Advance();
        if (shown() != line.Text(1))
            throw std::runtime_error(line.Text(0) + " shows \"" + shown() + "\", not \"" + line.Text(1) + "\"" +
                                     (FindShown(line.Text(0)).empty() ? WhyNoneIsShown(line.Text(0)) : ""));
    });
    AddCommand("expect-count", [this](const Line& line) {
        // Counts visible objects, including those off screen. The wanted number is read as a
        // float, so a fraction such as 2.5 is never met.
        WaitUntil([&] { return static_cast<float>(FindVisible(line.Text(0)).size()) == line.Number(1); },
                  line.Text(1) + " of " + line.Text(0), 5);
    });
    AddCommand("expect-uncovered", [this](const Line& line) {
        // Joins both ways to fail in one string, empty if all is well: the target is not shown, or
        // something covers its first match. Waiting leaves time for a dialog that is just closing.
        const auto covered = [&]() -> std::string {
            const auto found = FindShown(line.Text(0));
            return found.empty() ? "is not shown" + WhyNoneIsShown(line.Text(0)) : WhatCovers(*found.front());
        };
        for (double waited = 0; waited < 5 && !covered().empty();)
            waited += Advance();
        if (const std::string why = covered(); !why.empty())
            throw std::runtime_error(line.Text(0) + " " + why);
    });
    // At once: what is shown for a moment, such as a hint, would be gone after a wait.
    AddCommand("expect-floors", [](const Line&) {
        if (const std::string report = DescribeSizesUnderTheFloors(); !report.empty())
            throw std::runtime_error("smaller than the look allows:" + report);
    });
    AddCommand("expect-clipboard", [](const Line& line) {
        // It is enough that the clipboard contains the text; it need not equal it.
        if (Clipboard::Text().find(line.Text(0)) == std::string::npos)
            throw std::runtime_error("the clipboard holds \"" + Clipboard::Text() + "\"");
    });
}

void Driver::AddInputCommands()
{
    // Each event gets a step of its own, so that a key's press and its release are not handled
    // together.
    const auto send = [this](std::initializer_list<InputEvent> events) {
        for (const InputEvent& event : events)
        {
            Input::Push(event);
            Step();
        }
    };
    const auto aim = [this](const std::string& target) {
        return ParsePoint(target) ? *ParsePoint(target) : Aim(target);
    };
    // Unlike aim, this leaves Aim out for a named object: it takes the middle of what WaitFor
    // returns.
    const auto locate = [this](const std::string& target) {
        return ParsePoint(target) ? *ParsePoint(target) : ScreenPointOf(WaitFor(target));
    };

    AddCommand("use-mouse", [this](const Line&) { _usesMouse = true; });
    AddCommand("tap", [=, this](const Line& line) { TapAt(aim(line.Text(0))); });
    AddCommand("double-tap", [=, this](const Line& line) { DoubleTapAt(aim(line.Text(0))); });
    // Takes an object only: a point such as 10,20 is not parsed here, but passed to Aim as a name.
    AddCommand("hurry", [this](const Line& line) { TapAt(Aim(line.Text(0), true)); });
    AddCommand("poke", [=, this](const Line& line) { TapAt(locate(line.Text(0))); });
    AddCommand("press", [=, this](const Line& line) { Press(aim(line.Text(0))); });
    AddCommand("move", [=, this](const Line& line) { MoveTo(locate(line.Text(0))); });
    AddCommand("release", [this](const Line&) { Release(); });
    AddCommand("drag", [=, this](const Line& line) {
        Press(aim(line.Text(0)));
        // Each place is looked up only when its turn comes, after the moves before it, since
        // dragging may have shifted the objects. With a single argument this is a press and a
        // release on the spot.
        for (std::size_t i = 1; i < line.Count(); ++i)
            MoveTo(locate(line.Text(i)));
        Release();
    });
    AddCommand("wheel", [=](const Line& line) {
        // The pointer must be over the target before the wheel turns. Afterwards it goes to -1,-1,
        // outside the screen, so that it does not stay over the target.
        send(
            {{Kind::MouseMove, locate(line.Text(0))}, {Kind::Wheel, {0, line.Number(1)}}, {Kind::MouseMove, {-1, -1}}});
    });
    AddCommand("type", [=](const Line& line) { send({{.Type = Kind::Text, .Text = line.Text(0)}}); });
    AddCommand("key", [=](const Line& line) {
        const int key = static_cast<int>(ParseKey(line.Text(0)));
        // `key Left 3` sends three full presses; the count is 1 if left out, and 0 or less sends
        // nothing.
        for (int times = line.Whole(1, 1); times > 0; --times)
            send({{.Type = Kind::KeyDown, .Id = key}, {.Type = Kind::KeyUp, .Id = key}});
    });
    AddCommand("resize", [this](const Line& line) { Resize(ParseSize(line.Text(0))); });
    AddCommand("lose-focus", [=](const Line&) { send({{Kind::FocusLost}, {Kind::FocusGained}}); });
}

void Driver::AddOutputCommands()
{
    AddCommand("shot", [this](const Line& line) {
        // The picture comes before the check, so a shot with faulty texts is still taken before
        // the command fails.
        Shot(line.Text(0));
        if (const std::string report = DescribeFaultyTexts(); !report.empty())
            throw std::runtime_error("faulty texts:" + report);
    });
    AddCommand("draw-every", [this](const Line& line) { DrawEvery(line.Whole(0)); });
    AddCommand("memory", [](const Line&) { std::cout << DescribeMemory() << std::endl; });
    AddCommand("tree", [this](const Line& line) {
        // The tree lists only what lies below the object, not the object itself; without an
        // argument that is the whole visible scene.
        std::cout << DescribeTree(line.Count() ? WaitFor(line.Text(0)) : Scene::Root());
    });
}
}

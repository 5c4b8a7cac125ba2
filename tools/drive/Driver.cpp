#include "tools/drive/Driver.h"

#include "engine/assets/Assets.h"
#include "engine/async/Scheduler.h"
#include "engine/image/Bitmap.h"
#include "engine/input/Input.h"
#include "engine/input/Pointers.h"
#include "engine/math/Math.h"
#include "engine/scene/Frame.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ScrollView.h"
#include "tools/drive/Sight.h"
#include "utility/Log.h"

#include <algorithm>
#include <mutex>
#include <span>

namespace Drive
{
using namespace Engine;
using Kind = InputEvent::Kind;

// Keeps the first error line that nobody announced.
class ErrorWatch : public Utility::ILogger
{
public:
    void T(std::string_view, const void*) override {}
    void W(std::string_view, const void*) override {}
    void E(std::string_view message, const void*) override
    {
        const std::lock_guard lock(_lock);
        if (!_first &&
            std::ranges::none_of(_allowed, [&](const auto& part) { return message.find(part) != message.npos; }))
            _first = message;
    }

    void Allow(std::string part)
    {
        const std::lock_guard lock(_lock);
        _allowed.push_back(std::move(part));
    }

    void Check()
    {
        const std::lock_guard lock(_lock);
        if (const auto error = std::exchange(_first, std::nullopt))
            throw std::runtime_error("an error was logged: " + *error);
    }

private:
    std::mutex _lock;
    std::vector<std::string> _allowed;
    std::optional<std::string> _first;
};

namespace
{
// Game time stands still while a request is out, for at most this many real seconds a frame.
constexpr float LongestRequest = 20;

// Empty if a tap on the object would reach it.
std::string ObstacleTo(SceneObject& object)
{
    SceneObject* hit = Pointers::HitTest(ScreenPointOf(object));
    if (!hit)
        return "takes no pointer";
    // A caption is tapped through the button that it lies on.
    const Control* control = hit->GetInParents<Control>();
    const bool onItsControl = control && object.IsWithin(control->Owner());
    if (!hit->IsWithin(object) && !onItsControl)
        return "is covered by " + hit->Path();
    return control && !control->AcceptsInput() ? "is disabled" : "";
}

// A frame that lasts no time would leave a wait to run for ever.
void RequireSomeTime(std::span<const float> lengths)
{
    if (lengths.empty() || !std::ranges::all_of(lengths, [](float length) { return length > 0; }))
        throw std::runtime_error("a frame must last some time");
}
}

Driver::Driver(std::filesystem::path shots)
    : Driver(shots, {shots.empty() ? Window::Mode::None : Window::Mode::Offscreen})
{
}

Driver::Driver(std::filesystem::path shots, const Window::Options& window)
    : _shots(std::move(shots)), _contentFolders(Assets::Folders()), _errors(std::make_shared<ErrorWatch>())
{
    Utility::Log::LOGGERS.push_back(_errors);
    _application.emplace(window);
    AddStandardCommands();
}

// Content that the game or a script has changed, and the folders that a script has added, go with the game: another
// driver in the same process starts as a new process would.
Driver::~Driver()
{
    _application.reset();
    Assets::Clear();
    Assets::SetFolder(_contentFolders.front());
    for (std::size_t index = 1; index < _contentFolders.size(); ++index)
        Assets::AddFolder(_contentFolders[index]);
    std::erase(Utility::Log::LOGGERS, _errors);
}

void Driver::Run(const std::vector<Line>& script)
{
    for (const Line& line : script)
        if (!_commands.contains(line.Words[0]))
            throw std::runtime_error(line.Place + ": unknown command " + line.Words[0]);

    for (const Line& line : script)
    {
        try
        {
            _commands.at(line.Words[0])(line);
            _errors->Check();
        }
        catch (const std::exception& error)
        {
            Guarded([&] { Shot("failure"); });
            throw std::runtime_error(line.Place + ": " + line.Words[0] + ": " + error.what());
        }
    }
}

float Driver::Advance(bool played)
{
    if (_waitsForAnswers)
        Scheduler::WaitForBackgroundWork(LongestRequest);
    const float length = NextLength();
    if (std::exchange(_hitch, 0.f) == 0)
        ++_nextLength;
    Stepping(length);
    Frame::Run(length, played);
    if (_drawEvery > 0 && ++_frame % _drawEvery == 0)
    {
        Drawer().Draw();
        Drawer().WaitUntilDrawn();
    }
    Stepped();
    _errors->Check();
    return length;
}

void Driver::Sleep(float seconds)
{
    // A long frame is waited out whole; at 60 frames a second this is the nearest frame.
    for (double left = seconds; left > FrameTime / 2 - 1e-6;)
        left -= Advance();
}

void Driver::WaitUntil(const std::function<bool()>& condition, const std::string& what, float patience)
{
    for (double waited = 0; !condition(); waited += Advance())
        if (waited >= patience - 1e-4)
            throw std::runtime_error("waited in vain for " + what);
}

float Driver::NextLength() const
{
    return _hitch > 0 ? _hitch : _frameLengths[_nextLength % _frameLengths.size()];
}

void Driver::SetFrameLengths(std::vector<float> seconds)
{
    RequireSomeTime(seconds);
    _frameLengths = std::move(seconds);
    _nextLength = 0;
}

void Driver::Hitch(float seconds)
{
    RequireSomeTime({&seconds, 1});
    _hitch = seconds;
}

SceneObject& Driver::WaitFor(const std::string& target, float patience)
{
    WaitUntil([&] { return !FindVisible(target).empty(); }, target, patience);
    return *FindVisible(target).front();
}

Vector2 Driver::Aim(const std::string& target, bool hurried)
{
    std::string obstacle;
    Vector2 point(NAN);
    for (double waited = 0; waited < DefaultPatience; waited += Advance())
    {
        obstacle = "is not visible";
        for (SceneObject* object : FindVisible(target))
        {
            obstacle = ObstacleTo(*object);
            const Box* box = Box::Of(object);
            if (auto* view = object->GetInParents<ScrollView>(); view && box && !obstacle.empty())
                view->Reveal(*box);
            if (!obstacle.empty())
                continue;
            if (hurried)
                return ScreenPointOf(*object);
            // Like a player, wait for it to stop sliding.
            if (glm::distance(std::exchange(point, ScreenPointOf(*object)), ScreenPointOf(*object)) < 2)
                return point;
            obstacle = "keeps moving";
            break;
        }
    }
    throw std::runtime_error(target + " " + obstacle);
}

void Driver::TapAt(Vector2 screenPoint)
{
    Press(screenPoint);
    Release();
}

void Driver::DoubleTapAt(Vector2 screenPoint)
{
    const std::shared_ptr<void> held = Scheduler::HoldPosted();
    TapAt(screenPoint);
    TapAt(screenPoint);
}

void Driver::Press(Vector2 screenPoint)
{
    _finger = screenPoint;
    if (_usesMouse && Input::MousePosition() != _finger)
    {
        // A mouse has to get there first, and the way there is no part of a drag.
        Input::Push({Kind::MouseMove, _finger});
        Step();
    }
    Input::Push({_usesMouse ? Kind::MouseDown : Kind::TouchDown, _finger});
    Step();
}

void Driver::MoveTo(Vector2 screenPoint, int frames)
{
    // A finger goes as fast whatever the frames: each frame finds it where it has got to by the frame's end.
    const Vector2 start = _finger;
    const double duration = frames * FrameTime;
    for (double moved = 0; moved < duration - 1e-4;)
    {
        // A long frame finds the moves that the system reported meanwhile, one a 60th of a second.
        const double reached = moved + NextLength();
        for (double at = std::min(moved + FrameTime, reached);; at = std::min(at + FrameTime, reached))
        {
            _finger = at >= duration ? screenPoint : Lerp(start, screenPoint, static_cast<float>(at / duration));
            Input::Push({_usesMouse ? Kind::MouseMove : Kind::TouchMove, _finger});
            if (at >= reached || at >= duration)
                break;
        }
        moved += Advance();
    }
}

void Driver::Release()
{
    Input::Push({_usesMouse ? Kind::MouseUp : Kind::TouchUp, _finger});
    Step();
}

void Driver::Resize(glm::ivec2 size)
{
    Window& window = _application->OpenWindow();
    const Vector2 held = window.FromScreen(_finger);
    window.Resize(size);
    _finger = window.ToScreen(held);
}

void Driver::Shot(const std::string& name)
{
    if (_shots.empty())
        return;
    std::filesystem::create_directories(_shots);
    Drawer().Screenshot().SavePng(_shots / (name + ".png"));
}

void Driver::AllowError(std::string part)
{
    _errors->Allow(std::move(part));
}
}

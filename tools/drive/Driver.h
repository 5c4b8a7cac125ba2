#pragma once

#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"
#include "tools/drive/Script.h"
#include "utility/Event.h"

#include <map>

namespace Drive
{
class ErrorWatch;

// Plays the real scene on virtual time with real pointer events, and draws only for screenshots. Whatever it waits for
// in vain, and any error-level log line that was not announced, throws. Scripts (docs/SCRIPTS.md) and tests use it.
class Driver
{
public:
    // The length of a frame unless a script says otherwise, as on a display of 60 Hz.
    static constexpr float FrameTime = 1.f / 60;
    static constexpr float DefaultPatience = 30;

    using Command = std::function<void(const Line& line)>;

    // Without a folder for them, screenshots are skipped and no graphics are needed.
    explicit Driver(std::filesystem::path shots = {});
    Driver(std::filesystem::path shots, const Engine::Window::Options& window);
    ~Driver();

    void AddCommand(const std::string& name, Command command) { _commands[name] = std::move(command); }
    // A failure names the line, and leaves a screenshot called "failure".
    void Run(const std::vector<Line>& script);

    // Raised before every frame with its length, to move clocks.
    Utility::Event<float> Stepping;
    Utility::Event<> Stepped;

    // A frame that is not played, as while the window is minimized and in the one in which it comes back, moves the
    // clocks but not the game.
    void Step(bool played = true) { Advance(played); }
    // At least that long, less half a frame of 60 a second.
    void Sleep(float seconds);
    void WaitUntil(const std::function<bool()>& condition, const std::string& what, float patience = DefaultPatience);
    Engine::SceneObject& WaitFor(const std::string& target, float patience = DefaultPatience);

    // Waits until the target is visible, uncovered and takes input, scrolling to it if need be, and returns the point.
    // Where a tap reaches the target; unless hurried, it waits for it to stop sliding too.
    Engine::Vector2 Aim(const std::string& target, bool hurried = false);
    void Tap(const std::string& target) { TapAt(Aim(target)); }
    void TapAt(Engine::Vector2 screenPoint);
    // Two taps, the second while whatever the first started is still being answered: what is posted meanwhile, such
    // as the server's answer, is taken up only in the frame after the second release, however fast it came.
    void DoubleTapAt(Engine::Vector2 screenPoint);
    // One finger, or the mouse and its left button. It moves in a straight line, a little each frame.
    void Press(Engine::Vector2 screenPoint);
    void MoveTo(Engine::Vector2 screenPoint, int frames = 6);
    void Release();
    // As the desktop resizes the window, in window points. A finger or mouse held down stays where it is on the
    // desktop, and so now lies on another point of the screen, where it is released unless it moves first.
    void Resize(glm::ivec2 size);

    Engine::SceneDrawer& Drawer() { return _application->Drawer(); }
    // From now on, one frame in so many is drawn as a window would draw it; 0 draws only for screenshots.
    void DrawEvery(int frames) { _drawEvery = _shots.empty() ? 0 : frames; }
    void Shot(const std::string& name);
    // From now on, error lines that contain this are expected.
    void AllowError(std::string part);
    // From now on the frames last these many seconds in turn, as on a display of another rate or on a machine whose
    // frames come unevenly. Waits and patience are measured in seconds, whatever the frames.
    void SetFrameLengths(std::vector<float> seconds);
    // The next frame alone lasts this long, as when the disk wakes up in the middle of a move.
    void Hitch(float seconds);

    // Off, game time runs on while a request is out, as it does for a player waiting on a slow line; on (the
    // default), it stands still until the answer comes.
    void WaitForAnswers(bool wait) { _waitsForAnswers = wait; }

private:
    void AddStandardCommands();
    // Setting up, waiting and checking what the screen shows.
    void AddWaitingCommands();
    // The finger, the mouse and the keyboard.
    void AddInputCommands();
    // Screenshots, drawing and what is printed.
    void AddOutputCommands();
    // The length of the next frame.
    float NextLength() const;
    // A step that gives its length.
    float Advance(bool played = true);

    std::filesystem::path _shots;
    std::vector<std::filesystem::path> _contentFolders;
    std::shared_ptr<ErrorWatch> _errors;
    std::optional<Engine::Application> _application;
    std::map<std::string, Command> _commands;
    Engine::Vector2 _finger{0};
    bool _usesMouse = false;
    int _drawEvery = 0;
    int _frame = 0;
    std::vector<float> _frameLengths{FrameTime};
    std::size_t _nextLength = 0;
    float _hitch = 0;
    bool _waitsForAnswers = true;
};
}

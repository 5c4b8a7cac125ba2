#pragma once

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <string>

namespace Engine
{
// An X server on a free display, which DISPLAY names while it lives.
class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        int ends[2];
        if (pipe(ends) != 0 || (_server = fork()) < 0)
            throw std::runtime_error("Cannot start Xvfb");
        if (_server == 0)
        {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            dup2(ends[1], STDOUT_FILENO);
            execlp("Xvfb", "Xvfb", "-displayfd", "1", "-screen", "0", "1200x1000x24", "-noreset", nullptr);
            _exit(127);
        }

        close(ends[1]);
        std::string name = ":";
        for (char digit; read(ends[0], &digit, 1) == 1 && digit != '\n';)
            name += digit;
        close(ends[0]);
        if (name == ":")
            throw std::runtime_error("Xvfb did not start");
        setenv("DISPLAY", name.c_str(), true);
        unsetenv("WAYLAND_DISPLAY");
        // Given a display, libdbus tries to launch a session bus for it, and leaks when it cannot.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", true);
    }

    // The display server has been seen to outlive a terminate signal, and the test would then wait on it for ever:
    // so the signal is repeated until it goes, and after five seconds it is killed.
    ~VirtualDisplay()
    {
        unsetenv("DISPLAY");
        for (int tries = 0; tries < 50; ++tries)
        {
            kill(_server, SIGTERM);
            for (int wait = 0; wait < 10; ++wait, usleep(10'000))
                if (waitpid(_server, nullptr, WNOHANG) == _server)
                    return;
        }
        kill(_server, SIGKILL);
        waitpid(_server, nullptr, 0);
    }

private:
    pid_t _server = -1;
};
}

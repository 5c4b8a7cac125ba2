#include "engine/platform/Alert.h"

#include "engine/platform/Window.h"

#include <SDL.h>

#include <iostream>

namespace Engine
{
void Alert(const std::string& title, const std::string& message)
{
    std::cerr << message << std::endl;
    // Without a display, SDL would look for one in vain.
    if (Window::HasDisplay())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}
}

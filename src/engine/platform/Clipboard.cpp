/*
 * Goes through SDL's clipboard once its video part is running, and through a string of the process
 * before that.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include <memory>

namespace Engine::Clipboard
{
namespace
{
std::string ownText;
}

std::string Text()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return ownText;
    // SDL allocates the text, so SDL_free must release it.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void SetText(const std::string& text)
{
    ownText = text;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetClipboardText(text.c_str());
}
}

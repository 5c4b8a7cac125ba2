#pragma once

#include <string>

// The desktop's clipboard. Without a window the text is kept within the process.
namespace Engine::Clipboard
{
std::string Text();
void SetText(const std::string& text);
}

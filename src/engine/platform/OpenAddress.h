#pragma once

#include <string>

namespace Engine
{
// Shows a web, mail or file address in the desktop's own program for it. No shell sees the text.
// False, with the reason logged, for any other kind of address or when the desktop has no opener.
bool OpenAddress(const std::string& address);
}

#pragma once

#include <string>
#include <string_view>

namespace Game
{
// The language that the desktop speaks, as a code such as "de", or empty for the plain C locale. The first of
// LC_ALL, LC_MESSAGES and LANG that is set names the locale; the first entry of LANGUAGE, a list of preferences, then
// goes before it.
std::string DesktopLanguage();
std::string DesktopLanguage(std::string_view lcAll, std::string_view lcMessages, std::string_view lang,
                            std::string_view language);
}

/*
 * Derives a language code from the locale variables: one overload reads the environment, the other
 * decides from the values alone.
 */
#include "app/desktop/DesktopLanguage.h"

#include <cstdlib>

namespace Game
{
namespace
{
std::string_view Variable(const char* name)
{
    // A string_view must not be built from the null that getenv gives for an unset variable, so
    // unset and empty count alike.
    const char* value = std::getenv(name);
    return value ? value : "";
}

// "de_AT.UTF-8@euro" speaks "de".
std::string_view CodeOf(std::string_view locale)
{
    return locale.substr(0, locale.find_first_of("_.@"));
}
}

std::string DesktopLanguage()
{
    return DesktopLanguage(Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG"), Variable("LANGUAGE"));
}

std::string DesktopLanguage(std::string_view lcAll, std::string_view lcMessages, std::string_view lang,
                            std::string_view language)
{
    const std::string_view locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    // Cut down first, "C.UTF-8" also counts as plain C.
    const std::string_view code = CodeOf(locale);
    // As gettext does, the list of preferences counts only where a locale other than C is set.
    if (code.empty() || code == "C" || code == "POSIX")
        return "";
    // With the locale "de_AT.UTF-8", a list of "fr_CA:en" gives "fr", and an empty one leaves
    // "de".
    const std::string_view preferred = CodeOf(language.substr(0, language.find(':')));
    return std::string(preferred.empty() ? code : preferred);
}
}

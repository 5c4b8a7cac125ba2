/*
 * Runs a table of locale settings through DesktopLanguage and compares the language code that each
 * row gives.
 */
#include "app/desktop/DesktopLanguage.h"

#include <gtest/gtest.h>

namespace Game
{
TEST(DesktopLanguage, IsTheLocalesUnlessAListOfPreferencesGoesBeforeItAndNoneForC)
{
    struct Case
    {
        std::string_view lcAll, lcMessages, lang, language, code;
    };
    // The rows pin the precedence: lcMessages de_AT beats lang en_GB, and C.UTF-8 in lcAll hides
    // de_DE. The first entry of the list de:en overrides en_US, yet under POSIX the list is
    // ignored.
    for (const Case& c : std::initializer_list<Case>{{"", "", "de_DE.UTF-8", "", "de"},
                                                     {"", "de_AT.UTF-8@euro", "en_GB.UTF-8", "", "de"},
                                                     {"C.UTF-8", "", "de_DE.UTF-8", "", ""},
                                                     {"", "", "en_US.UTF-8", "de:en", "de"},
                                                     {"", "", "POSIX", "de", ""},
                                                     {"", "", "", "", ""}})
        EXPECT_EQ(DesktopLanguage(c.lcAll, c.lcMessages, c.lang, c.language), c.code) << c.lcAll << c.lang;
}
}

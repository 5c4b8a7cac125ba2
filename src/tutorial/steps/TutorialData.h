#pragma once

#include "utility/collections/OrderedMap.h"
#include "utility/json/Described.h"

#include <string>

namespace Game
{
// A player's progress through the tutorial, as the server keeps it.
struct TutorialData
{
    DESCRIBED(TutorialData);

    // Whether each entry is complete, by its name.
    using Table = Utility::OrderedMap<std::string, bool>;

    // Once true, these stay true.
    bool isComplete = false;
    bool isHintComplete = false;
    std::string version = "test";
    std::string hintVersion = "hintTest";
    Table tutorialProgressList;
    Table hintProgressList;

    void CheckComplete();
    void CheckHintComplete();
};
}

#pragma once

#include "app/desktop/DataFolder.h"
#include "app/Environment.h"

namespace Game
{
// One run of the game in a window that is open already: it claims the data folder, starts the game's own server unless
// another is named, and loads the scene. Destroying it saves, and ends both.
class GameRun
{
public:
    explicit GameRun(const Environment& environment);
    ~GameRun();

private:
    DataFolder _folder;
};
}

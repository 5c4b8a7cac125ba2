#pragma once

#include "engine/assets/Assets.h"
#include "model/meta/profile/User.h"
#include "screens/map/MapPanel.h"
#include "tests/app/RunningGame.h"
#include "tools/drive/game/Wins.h"
#include "tutorial/TutorialManager.h"
#include "utility/text/Format.h"

namespace Game
{
// A new player on the map of the first episode.
class MapOnScreen : public RunningGame
{
protected:
    void SetUp() override
    {
        SignIn();
        driver.Sleep(0.5f);
    }

    static MapPanel& Map() { return *Engine::Assets::Load<MapPanelRef>("refs/map").Panel(); }
    static TutorialManager& Tutorial() { return *TutorialManager::Instance; }
    static GameEngine::Inventory& Inventory() { return Login::User->Inventory; }
    static GameEngine::NodeGuid Lane(int level) { return {"episodes/shattered-lane", LaneGuid(level)}; }
    static std::string LaneGuid(int level) { return Utility::Format("lane-{0}", level); }
    static bool IsShown(const std::string& target) { return !Drive::FindVisible(target).empty(); }

    void WinLevels(int first, int last)
    {
        for (int level = first; level <= last; ++level)
            Drive::Win(driver, LaneGuid(level));
    }

    void Rebuild()
    {
        Await(Map().SetVisible(true));
        driver.Sleep(0.1f);
    }

    // The height of a view above the middle of the screen.
    float HeightOf(const std::string& target) { return driver.WaitFor(target).Position().y; }
};
}

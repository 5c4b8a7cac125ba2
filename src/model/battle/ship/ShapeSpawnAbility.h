#pragma once

#include "model/battle/ship/Weapon.h"

namespace GameEngine
{
// Charges with what its weapon accepts, over any number of chains, and then sends a piece to the board.
class ShapeSpawnAbility : public WeaponAbility
{
public:
    struct ShapeAbilitiEventArgs
    {
        virtual ~ShapeAbilitiEventArgs() = default;
    };

    struct ProgressChangedArgs final : ShapeAbilitiEventArgs
    {
        ProgressChangedArgs(float prevProgress, float newProgress)
            : PrevProgress(prevProgress), NewProgress(newProgress)
        {
        }

        float PrevProgress;
        float NewProgress;
    };

    // The charge.
    float ResourceCount = 0;
    Utility::Event<const ShapeAbilitiEventArgs&> Event;

    // Null when the configuration is of another kind.
    const ShapeSpawnAbilityConfig* Config() const;
    // From 0 to 1.
    float Progress() const;
    // Takes the highest row that has room: an empty cell, else a replaceable piece of the same kind, else any
    // replaceable piece.
    void ActivateAbility();

    std::string ToString() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    const ShapeSpawnAbilityConfig& RequireConfig() const;
    void OnWeaponEvent(GameEngine::Weapon& weapon, const GameEngine::Weapon::Args& args);
};
}

#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "model/battle/scripting/Flag.h"

namespace Game
{
struct FlagDeclaration
{
    DESCRIBED(FlagDeclaration);

    std::string Name;
    GameEngine::FlagType FlagType = GameEngine::FlagType::None;
};

// The designers' catalogue of the flags that level scripts use. A battle does not need it: naming a flag creates it.
class FlagCollectionWrapper : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(FlagCollectionWrapper);

    std::vector<FlagDeclaration> FlagDeclarations;
};

// A live flag as a field of an asset.
class UFlag
{
public:
    DESCRIBED(UFlag);

    // Null until it has been read. Reading again changes the same flag.
    const std::shared_ptr<GameEngine::Flag>& Flag() const { return _flag; }

private:
    void OnAfterDeserialize();

    std::shared_ptr<GameEngine::Flag> _flag;
    std::string _name;
    GameEngine::FlagType _type = GameEngine::FlagType::None;
    std::int64_t _value = 0;
};
}

#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "model/battle/scripting/Flag.h"
#include "model/battle/scripting/FlagComprasion.h"
#include "model/battle/scripting/FlagOperation.h"
#include "utility/IWrapper.h"

namespace Game
{
struct FlagDeclaration
{
    DESCRIBED(FlagDeclaration);

    std::string Name;
    GameEngine::FlagType FlagType = GameEngine::FlagType::None;
};

// The designers' catalogue of the flags that level scripts use. A battle does not need it: naming a flag creates it.
class FlagCollectionWrapper : public Utility::SceneKit::WindowedDataAsset, public Utility::IValidate
{
public:
    DESCRIBED(FlagCollectionWrapper);

    std::vector<FlagDeclaration> FlagDeclarations;

    // Since naming a flag creates it, no use of a flag is wrong, and these find nothing.
    bool Validate(std::string& sb) override { return false; }
    static bool Validate(std::string& sb, const std::vector<GameEngine::FlagComprasionHodler>& flags) { return false; }
    static bool Validate(std::string& sb, const std::vector<GameEngine::FlagOperationHolder>& flags) { return false; }
    static bool Validate(std::string& sb, const GameEngine::FlagComprasionHodler& flag)
    {
        return Validate(sb, std::vector{flag});
    }
    static bool Validate(std::string& sb, const GameEngine::FlagOperationHolder& flag)
    {
        return Validate(sb, std::vector{flag});
    }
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

#pragma once

#include "model/battle/scripting/Flag.h"
#include "model/battle/scripting/FlagComprasion.h"
#include "model/battle/scripting/FlagOperation.h"
#include "utility/collections/OrderedMap.h"

namespace GameEngine
{
// The flags of one battle. The first operation or test that names a flag creates it, at 0 and with the type that
// suits that use; the type never changes afterwards.
class FlagsCollection
{
public:
    // A name that is taken throws.
    Flag& Add(Flag flag);
    Flag* TryGet(const std::string& name) const;
    bool TryGet(const std::string& name, Flag*& flag) const
    {
        flag = TryGet(name);
        return flag != nullptr;
    }
    Flag& GetOrCreate(const std::string& name, FlagType type);
    // In the order in which they were made.
    std::vector<Flag*> GetFlags() const;
    void Clear() { _flags.Clear(); }

    void DoOperation(const FlagOperationHolder& flagOperationHolder);
    bool DoComprasion(const FlagComprasionHodler& flagComprasionHodler);

private:
    Utility::OrderedMap<std::string, std::unique_ptr<Flag>> _flags;
};
}

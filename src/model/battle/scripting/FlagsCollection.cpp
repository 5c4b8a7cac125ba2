/*
 * Keeps flags by name and applies named operations and tests to them. Both find or create the flag
 * first and then leave the work to FlagExtensions.
 */
#include "model/battle/scripting/FlagsCollection.h"

#include "model/battle/scripting/FlagExtensions.h"

namespace GameEngine
{
Flag& FlagsCollection::Add(Flag flag)
{
    auto own = std::make_unique<Flag>(std::move(flag));
    // Copied out beforehand because the next line gives `own` away, and the order in which a
    // call's arguments are evaluated is not fixed.
    const std::string name = own->Name;
    return *_flags.Add(name, std::move(own));
}

Flag* FlagsCollection::TryGet(const std::string& name) const
{
    const auto* found = _flags.Find(name);
    return found ? found->get() : nullptr;
}

Flag& FlagsCollection::GetOrCreate(const std::string& name, FlagType type)
{
    Flag* flag = TryGet(name);
    // A flag that exists is returned whatever its type; `type` matters only for a new one.
    return flag ? *flag : Add({name, type});
}

std::vector<Flag*> FlagsCollection::GetFlags() const
{
    std::vector<Flag*> flags;
    for (const auto& [name, flag] : _flags)
        flags.push_back(flag.get());
    return flags;
}

void FlagsCollection::DoOperation(const FlagOperationHolder& flagOperationHolder)
{
    // The binding goes by the order of the holder's fields, so they cannot be reordered without
    // changing this line.
    const auto& [name, operation] = flagOperationHolder;
    FlagExtensions::DoOperation(GetOrCreate(name, FlagExtensions::GetCompatibleFlagType(operation.Type)), operation);
}

bool FlagsCollection::DoComprasion(const FlagComprasionHodler& flagComprasionHodler)
{
    const auto& [name, test] = flagComprasionHodler;
    return FlagExtensions::DoComprasion(GetOrCreate(name, FlagExtensions::GetCompatibleFlagType(test.Type)), test);
}
}

/*
 * Describes the flag catalogue and the flag field to the JSON reader. A UFlag is read into plain
 * members first, and OnAfterDeserialize then moves them into the live flag.
 */
#include "data-assets/scripting/FlagCollectionWrapper.h"

#include "utility/json/Fields.h"

namespace Game
{
DESCRIBE(FlagDeclaration)
{
    FIELDS(Name, FlagType);
}

DESCRIBE(FlagCollectionWrapper)
{
    BASE(WindowedDataAsset);
    FIELD(FlagDeclarations);
}

DESCRIBE(UFlag)
{
    // What is written is the live flag's state, once there is one.
    fields.Property(
        "_name", [](const UFlag& own) { return own._flag ? own._flag->Name : own._name; },
        [](UFlag& own, std::string name) { own._name = std::move(name); });
    fields.Property(
        "_type", [](const UFlag& own) { return own._flag ? own._flag->Type : own._type; },
        [](UFlag& own, GameEngine::FlagType type) { own._type = type; });
    fields.Property(
        "_value", [](const UFlag& own) { return own._flag ? own._flag->Value() : own._value; },
        [](UFlag& own, std::int64_t value) { own._value = value; });
    // The live flag is touched only here, after the properties have been read.
    fields.AfterReading(&UFlag::OnAfterDeserialize);
}

// Keeps an existing flag object, so those who share it see the values just read.
void UFlag::OnAfterDeserialize()
{
    if (!_flag)
        _flag = std::make_shared<GameEngine::Flag>(_name, _type);
    _flag->Name = _name;
    _flag->Type = _type;
    _flag->SetValue(_value);
}
}

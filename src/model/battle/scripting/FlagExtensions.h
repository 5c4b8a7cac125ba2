/*
 * Declares the free functions that change flags and judge them, together with the lookups that
 * pair a flag's type with the operations and tests that suit it. The plural forms take a
 * FlagsCollection because their holders refer to flags by name; the singular ones work on a flag
 * that the caller has already found.
 */
#pragma once

#include "model/battle/core/LongLabel.h"
#include "model/battle/scripting/BoolComprasion.h"
#include "model/battle/scripting/FlagsCollection.h"

// What operations do to flags and what tests say of them.
namespace GameEngine::FlagExtensions
{
FlagType GetCompatibleFlagType(FlagOperationType flagOperationType);
FlagType GetCompatibleFlagType(FlagComprasionType flagComprasionType);
bool IsOperationCompatible(FlagType flagType, FlagOperationType flagOperationType);
bool IsComprasionCompatible(FlagType flagType, FlagComprasionType flagComprasionType);
std::vector<FlagOperationType> GetCompatibleFlagOperationTypes(FlagType flagType);
std::vector<FlagComprasionType> GetCompatibleFlagComprasionTypes(FlagType flagType);

void DoOperation(Flag& flag, const FlagOperation& operation);
void DoOperations(const std::vector<FlagOperationHolder>& operationHolders, FlagsCollection& flagsCollection);
bool DoComprasion(const Flag& flag, const FlagComprasion& comprasion);
// The collection is not const because its own DoComprasion creates a flag that it does not find.
bool DoComprasions(const std::vector<FlagComprasionHodler>& comprasionHolders, BoolComprasion boolComprasion,
                   FlagsCollection& flagsCollection);

int CountBits(std::int64_t value);
bool Compare(std::int64_t value, std::int64_t parameter, LabelComprasion comprasion);
}

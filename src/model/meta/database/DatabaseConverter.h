#pragma once

#include "model/meta/database/Prototype.h"
#include "utility/json/ValueType.h"

namespace GameEngine
{
// Stores a reference to a prototype as its GUID. One that the database does not know reads as null.
class DatabaseConverter final : public Utility::Converter<std::shared_ptr<Prototype>>
{
public:
    static const DatabaseConverter& Default();

    void ReadValue(std::shared_ptr<Prototype>& value, const Utility::Node& node, Utility::Reader&) const override;
    void WriteValue(const std::shared_ptr<Prototype>& value, Utility::Writer& writer) const override;
};
}

#pragma once

#include "utility/json/RecordType.h"

// The value types of things that hold other values. The logic is compiled once; TypeOf.h adds the few typed
// operations that each concrete container needs.
namespace Utility
{
class ListType : public ValueType
{
public:
    void Read(void* list, const Node& node, Reader& reader) const override;
    void Write(const void* list, Writer& writer) const override;
    void Copy(void* to, const void* from, CopyContext& context) const override;
    bool Equals(const void* left, const void* right) const override;
    std::optional<std::uint32_t> Hash(const void* list) const override;
    std::string ToText(const void* list) const override;

protected:
    virtual const ValueType& Element() const = 0;
    virtual std::size_t Size(const void* list) const = 0;
    // Refills the list with that many default elements. False if it cannot have that size.
    virtual bool Reset(void* list, std::size_t size) const = 0;
    virtual void* At(const void* list, std::size_t index) const = 0;
};

class OptionalType : public ValueType
{
public:
    void Read(void* optional, const Node& node, Reader& reader) const override;
    void Write(const void* optional, Writer& writer) const override;
    void Copy(void* to, const void* from, CopyContext& context) const override;
    bool Equals(const void* left, const void* right) const override;
    std::optional<std::uint32_t> Hash(const void* optional) const override;
    std::string ToText(const void* optional) const override;
    bool IsDefault(const void* optional) const override { return Get(optional) == nullptr; }

protected:
    virtual const ValueType& Element() const = 0;
    virtual const void* Get(const void* optional) const = 0;
    virtual void* GetOrCreate(void* optional) const = 0;
    virtual void Clear(void* optional) const = 0;
};

// A shared_ptr to a record. A copy shares the record.
class SharedType : public ValueType
{
public:
    void Read(void* pointer, const Node& node, Reader& reader) const override;
    void Write(const void* pointer, Writer& writer) const override;
    void Copy(void* to, const void* from, CopyContext& context) const override { Set(to, Get(from)); }
    bool Equals(const void* left, const void* right) const override;
    std::optional<std::uint32_t> Hash(const void* pointer) const override;
    std::string ToText(const void* pointer) const override;
    bool IsDefault(const void* pointer) const override { return Get(pointer) == nullptr; }

protected:
    virtual const RecordType& Record() const = 0;
    virtual std::shared_ptr<void> Get(const void* pointer) const = 0;
    virtual void Set(void* pointer, std::shared_ptr<void> record) const = 0;
};

// An object whose member names are the keys: texts, integers or enumeration names.
class MapType : public ValueType
{
public:
    void Read(void* map, const Node& node, Reader& reader) const override;
    void Write(const void* map, Writer& writer) const override;
    void Copy(void* to, const void* from, CopyContext& context) const override;

protected:
    using Visitor = std::function<void(const void* key, const void* value)>;

    virtual const ValueType& Key() const = 0;
    virtual const ValueType& Element() const = 0;
    virtual void Clear(void* map) const = 0;
    // The value under the key that `fillKey` writes, made if it is missing.
    virtual void* Insert(void* map, const std::function<void(void* key)>& fillKey) const = 0;
    virtual void Visit(const void* map, const Visitor& visit) const = 0;
};
}

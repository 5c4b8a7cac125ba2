#pragma once

#include "utility/json/Dialect.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Utility
{
class Node;

struct WriteOptions
{
    Utility::Dialect Dialect = Dialect::Model;
    bool Indented = false;
    // Shared objects get an "$id" where they first appear and are a "$ref" from then on.
    bool PreserveReferences = false;
};

// Builds one JSON text, token by token. It places the commas and, when asked, the indentation.
class Writer
{
public:
    explicit Writer(WriteOptions options = {}) : _options(options) {}

    const WriteOptions& Options() const { return _options; }

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginList() { Open('['); }
    void EndList() { Close(']'); }
    void Name(std::string_view name);

    void Null() { Token("null"); }
    void Boolean(bool value) { Token(value ? "true" : "false"); }
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    void Number(float value);
    void Number(double value);
    void Text(std::string_view text);
    void Write(const Node& node);

    // The object's reference id, and whether this is its first appearance.
    std::pair<int, bool> Identify(const void* object);
    // The next reference id, for an object that nothing else can refer to.
    int NewId() { return static_cast<int>(_ids.size()) + ++_unshared; }

    std::string Take() { return std::move(_text); }

private:
    template <class Real>
    void RealNumber(Real value);
    void Open(char bracket);
    void Close(char bracket);
    void Token(std::string_view token);
    void BeginValue();
    void NewLine();

    WriteOptions _options;
    std::string _text;
    int _depth = 0;
    bool _afterValue = false;
    bool _afterName = false;
    std::unordered_map<const void*, int> _ids;
    int _unshared = 0;
};
}

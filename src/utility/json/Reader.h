#pragma once

#include "utility/json/Dialect.h"
#include "utility/json/Node.h"

#include <functional>
#include <memory>
#include <unordered_map>

namespace Utility
{
class RecordType;
class ValueType;

// One reading of a node tree: its dialect, the path to the member in hand and the shared objects seen so far.
// The asset store derives from it to give its own value types what they need to resolve references.
class Reader
{
public:
    // Gives the class of that name. It may throw its own error; null is reported as an unknown type.
    using SubtypeFinder = std::function<const RecordType*(std::string_view name)>;

    explicit Reader(Dialect dialect, SubtypeFinder findSubtype = {});
    virtual ~Reader();

    Dialect GetDialect() const { return _dialect; }

    // Read `node` into `value`, with one more step on the path that errors name.
    void ReadMember(std::string_view name, const ValueType& type, void* value, const Node& node);
    void ReadElement(std::size_t index, const ValueType& type, void* value, const Node& node);

    // Reads an object that several may share: null, a "$ref", or a new instance of `declared` or of the subclass that
    // the node names. The result points at the `declared` part. `existing` is refilled when it can be.
    std::shared_ptr<void> ReadShared(const RecordType& declared, const Node& node, std::shared_ptr<void> existing);

    // A list that a writer gave an id, so that a later {"$ref": id} can stand for it. Null for an id not met.
    void RememberList(const std::string& id, const Node& values);
    const Node* FindList(const std::string& id) const;
    // Runs `read` on the list of that id, the first time or `again` for a reference; read again, its shared objects
    // are the ones read the first time. A list that holds itself is refused, and so are repeats that would come to
    // more than a fixed number of values in all, so that a short text cannot fill the memory.
    void ReadList(const std::string& id, const Node& node, bool again, const std::function<void()>& read);

    // Called once a record's members are read. The asset store puts the hooks off until everything is linked.
    virtual void FinishRecord(const RecordType& type, void* record);

    // Throws SerializationException with the node's place and the current path.
    [[noreturn]] void Fail(const Node& node, std::string_view reason) const;
    [[noreturn]] void FailExpected(const Node& node, std::string_view expected) const;
    std::string Path() const;

private:
    struct Step
    {
        std::string_view Name;
        std::size_t Index;
    };
    struct SharedObject
    {
        std::shared_ptr<void> Object;
        const RecordType* Type;
    };

    void ReadStep(Step step, const ValueType& type, void* value, const Node& node);
    const RecordType* ChooseClass(const RecordType& declared, const Node& node) const;
    std::shared_ptr<void> ViewAs(const RecordType& declared, const SharedObject& shared, const Node& node) const;

    Dialect _dialect;
    SubtypeFinder _findSubtype;
    std::vector<Step> _path;
    std::unordered_map<std::string, SharedObject> _shared;
    std::unordered_map<std::string, Node> _lists;
    std::vector<std::string_view> _openLists;
    int _readingAgain = 0;
    std::size_t _repeatedValues = 0;
};
}

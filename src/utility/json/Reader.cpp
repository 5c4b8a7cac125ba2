/*
 * Carries the state of one reading of a node tree. Value types call back into it for members and
 * items, which keeps the path that error messages name. Shared objects are remembered by id, so
 * that a "$ref" gives the very object that its "$id" made, while lists with an id are remembered
 * as nodes and can be read again. This state grows over the whole reading, so the order in which
 * nodes are read matters.
 */
#include "utility/json/Reader.h"

#include "utility/json/RecordType.h"
#include "utility/json/SerializationException.h"

namespace Utility
{
Reader::Reader(Dialect dialect, SubtypeFinder findSubtype) : _dialect(dialect), _findSubtype(std::move(findSubtype)) {}

Reader::~Reader() = default;

// The path keeps a view of the name, not a copy, so the name must outlive this call.
void Reader::ReadMember(std::string_view name, const ValueType& type, void* value, const Node& node)
{
    ReadStep({name, 0}, type, value, node);
}

void Reader::ReadElement(std::size_t index, const ValueType& type, void* value, const Node& node)
{
    ReadStep({{}, index}, type, value, node);
}

void Reader::ReadStep(Step step, const ValueType& type, void* value, const Node& node)
{
    // Takes the step off again even when the reading throws, so whoever catches the error finds
    // the path of its own level. The message was built before that, with the full path.
    struct Leave
    {
        std::vector<Step>& Path;
        ~Leave() { Path.pop_back(); }
    };

    _path.push_back(step);
    const Leave leave{_path};
    type.Read(value, node, *this);
}

std::shared_ptr<void> Reader::ReadShared(const RecordType& declared, const Node& node, std::shared_ptr<void> existing)
{
    if (node.IsNull())
        return nullptr;

    if (const Node* reference = node.Find("$ref"); reference && !reference->IsNull())
    {
        const auto found = _shared.find(reference->Text);
        // An id not met so far gives null, not an error, so an object has to be read before the
        // references to it.
        return found != _shared.end() ? ViewAs(declared, found->second, node) : nullptr;
    }

    // The nodes of a list that is read again carry ids that are already registered. Making the
    // objects anew would fail below as a duplicate id.
    if (const Node* id = node.Find("$id"); id && _readingAgain > 0)
        if (const auto found = _shared.find(id->Text); found != _shared.end())
            return ViewAs(declared, found->second, node);

    const RecordType* type = ChooseClass(declared, node);
    if (!type)
        return nullptr;

    // An existing object is kept only if the declared class has no subtypes and is both the
    // object's actual class and the chosen one. Otherwise a new object takes its place.
    const bool refill =
        existing && !declared.HasSubtypes() && declared.Actual(existing.get()).second == type && type == &declared;
    if (!refill && !type->CanCreate())
        Fail(node, type->Name() + " is abstract: name the class to make");
    const SharedObject shared{refill ? std::move(existing) : type->Create(), type};
    // Done before the members are read, so a class that does not fit the declared one is refused
    // first.
    std::shared_ptr<void> result = ViewAs(declared, shared, node);

    // Registered before its members are read, because one of them may lead back to it.
    if (const Node* id = node.Find("$id"); id && !_shared.emplace(id->Text, shared).second)
        Fail(node, "the id " + id->Text + " is used twice");
    type->Read(shared.Object.get(), node, *this);
    return result;
}

// In content a "type" member names the class, unless the declared class has a field of that name,
// which makes it plain data. Elsewhere only classes with subtypes look for "SubType"; if it is
// missing, null or empty, the result is null and ReadShared gives a null object.
const RecordType* Reader::ChooseClass(const RecordType& declared, const Node& node) const
{
    const Node* name = nullptr;
    if (_dialect == Dialect::Content)
    {
        name = declared.FindField("type", _dialect) ? nullptr : node.Find("type");
        if (!name)
            return &declared;
    }
    else
    {
        if (!declared.HasSubtypes())
            return &declared;
        if (!node.IsObject())
            FailExpected(node, "an object");
        name = node.Find("SubType");
        if (!name || name->IsNull() || (name->IsText() && name->Text.empty()))
            return nullptr;
    }

    if (!name->IsText())
        FailExpected(*name, "the name of a type");
    const RecordType* type = _findSubtype ? _findSubtype(name->Text) : nullptr;
    // The declared class's own name is accepted even if there is no finder or it gives null.
    if (!type && name->Text != declared.Name())
        Fail(*name, "unknown type " + name->Text);
    return type ? type : &declared;
}

std::shared_ptr<void> Reader::ViewAs(const RecordType& declared, const SharedObject& shared, const Node& node) const
{
    void* part = shared.Type->Upcast(shared.Object.get(), declared);
    if (!part)
        Fail(node, "expected " + declared.Name() + ", found " + shared.Type->Name());
    // Shares ownership of the whole object but points at its base part, whose address may differ.
    return {shared.Object, part};
}

void Reader::RememberList(const std::string& id, const Node& values)
{
    // The first list of an id stays. Pointers from FindList remain valid as more lists are added,
    // because an unordered_map does not move its elements.
    _lists.try_emplace(id, values);
}

const Node* Reader::FindList(const std::string& id) const
{
    const auto found = _lists.find(id);
    return found != _lists.end() ? &found->second : nullptr;
}

// The id must already be known to RememberList: the lookups below do not check for a miss.
void Reader::ReadList(const std::string& id, const Node& node, bool again, const std::function<void()>& read)
{
    // The values of a list, its items and all that they hold.
    constexpr std::size_t MostRepeatedValues = 100'000;
    // Takes itself as an argument in order to recurse. [1,[2,3]] counts as 5: two lists and three
    // numbers.
    const auto count = [](const Node& values, const auto& self) -> std::size_t {
        std::size_t total = 1;
        for (const Node& item : values.Items)
            total += self(item, self);
        for (const auto& [name, value] : values.Members)
            total += self(value, self);
        return total;
    };

    if (std::ranges::find(_openLists, id) != _openLists.end())
        Fail(node, "the list " + id + " contains itself");
    // The sum runs over the whole reading and is checked before the list is read, so many small
    // repeats are stopped as well as one large one.
    if (again && (_repeatedValues += count(*FindList(id), count)) > MostRepeatedValues)
        Fail(node,
             "the lists that are named again come to more than " + std::to_string(MostRepeatedValues) + " values");

    struct Leave
    {
        Reader& Owner;
        bool Again;
        ~Leave()
        {
            Owner._openLists.pop_back();
            Owner._readingAgain -= Again;
        }
    };

    // Keeps a view of the map's key, which stays in place, and not of the caller's string.
    _openLists.push_back(_lists.find(id)->first);
    // A count and not a flag, because lists that are read again can nest.
    _readingAgain += again;
    const Leave leave{*this, again};
    read();
}

void Reader::FinishRecord(const RecordType& type, void* record)
{
    type.RunAfterReading(record);
}

void Reader::Fail(const Node& node, std::string_view reason) const
{
    // Place and path are left out when empty. With both, a message reads "items.yaml:3:
    // Items[2].Name: reason".
    std::string message;
    for (const std::string& place : {node.Where.ToString(), Path()})
        if (!place.empty())
            message += place + ": ";
    throw SerializationException(message.append(reason));
}

void Reader::FailExpected(const Node& node, std::string_view expected) const
{
    // Only content is quoted back: a request's text may be a password.
    const bool quote = node.IsText() && _dialect == Dialect::Content;
    const std::string found = quote ? "'" + node.Text + "'" : std::string(node.KindName());
    Fail(node, "expected " + std::string(expected) + ", found " + found);
}

// A step with an empty name is an index. The steps Items, 2 and Name give "Items[2].Name".
std::string Reader::Path() const
{
    std::string path;
    for (const Step& step : _path)
    {
        if (step.Name.empty())
            path += "[" + std::to_string(step.Index) + "]";
        else
            path.append(path.empty() ? "" : ".").append(step.Name);
    }
    return path;
}
}

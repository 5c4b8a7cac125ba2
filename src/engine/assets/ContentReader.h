#pragma once

#include "engine/scene/WiredEvent.h"
#include "utility/json/Reader.h"

namespace Engine
{
class Asset;
class SceneObject;

// Reads one asset's or one component's fields, and resolves the references among them.
class ContentReader : public Utility::Reader
{
public:
    // For a component: `holder` is its object, and names are sought no further up than `scope`, the top object of the
    // file in which they are written.
    explicit ContentReader(std::string subject, SceneObject* holder = nullptr, SceneObject* scope = nullptr);

    // Throws if the reading is not of content.
    static ContentReader& From(Utility::Reader& reader, const Utility::Node& node);

    // The path of the asset or object in hand.
    const std::string& Subject() const { return _subject; }
    // "file:line: subject: field", kept for the life of the process.
    const char* FieldName(const Utility::Node& node) const;

    // Reads the asset or component itself. Its own after-reading hooks are left to the caller.
    void ReadTop(const Utility::RecordType& type, void* record, const Utility::Node& node);
    void FinishRecord(const Utility::RecordType& type, void* record) override;

    Asset& ResolveAsset(const Utility::Node& node, const Utility::RecordType& expected);
    SceneObject& ResolveObject(const Utility::Node& node, std::string_view path) const;
    WiredCall ResolveCall(const Utility::Node& node, const std::type_info& argument) const;

    // See ACTIONS. `argument` is void for a method that takes none.
    static void AddAction(bool (*accepts)(Object&), std::string_view name, const std::type_info& argument,
                          WiredCall::Invoker invoke);

private:
    std::string _subject;
    SceneObject* _holder;
    SceneObject* _scope;
    const Utility::RecordType* _topType = nullptr;
    void* _top = nullptr;
};
}

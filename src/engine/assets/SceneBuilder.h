#pragma once

#include "engine/scene/SceneObject.h"
#include "utility/json/Node.h"

namespace Engine
{
// Builds a template's tree of objects from its YAML (docs/SCENES.md). It makes every object and component first and
// reads the fields afterwards, so that a reference may point anywhere in the file.
class SceneBuilder
{
public:
    static std::shared_ptr<SceneObject> Build(const Utility::Node& node, const std::string& path);
    // Frees a tree that never entered the scene.
    static void Discard(SceneObject& tree) { tree.Dismantle(); }

private:
    // A component that a template and its users both mention is read once for each, in that order.
    struct PendingFields
    {
        Component* Target;
        const Utility::Node* Fields;
        SceneObject* Scope;
    };

    void Apply(SceneObject& object, const Utility::Node& node, SceneObject& scope, int depth);
    void ApplyKey(SceneObject& object, const std::string& key, const Utility::Node& value, SceneObject& scope,
                  int depth);
    void ApplyComponent(SceneObject& object, const std::string& typeName, const Utility::Node& fields,
                        SceneObject& scope);
    void ReadFields(SceneObject& top);

    std::vector<PendingFields> _pending;
    int _applied = 0;
};
}

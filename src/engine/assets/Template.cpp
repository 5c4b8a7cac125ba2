/*
 * Turns a path or an inline YAML object into a prototype tree that is built once and shared by the
 * templates that name it. SetPath and SetInline only look up or add an entry in one map; the
 * content is read when Prototype() is first called, and later calls return the same tree.
 */
#include "engine/assets/Template.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SceneBuilder.h"

#include <map>

namespace Engine
{
struct TemplateSource::Source
{
    std::string Name;
    std::optional<Utility::Node> Inline;
    std::shared_ptr<SceneObject> Prototype;

    // By path, or by place for those written inline. Like assets, they are never unloaded.
    static std::map<std::string, std::shared_ptr<Source>>& All()
    {
        // Allocated and never deleted, so that no static destructor runs on it at exit. Clearing
        // drops only the map's references: a template that still holds an entry keeps it and its
        // prototype.
        static auto* const all = [] {
            Assets::Cleared().Subscribe([] { All().clear(); });
            return new std::map<std::string, std::shared_ptr<Source>>;
        }();
        return *all;
    }

    ~Source()
    {
        if (Prototype)
            SceneBuilder::Discard(*Prototype);
    }
};

const SceneObject& TemplateSource::Prototype() const
{
    Source& source = Utility::Require(_source, "A template");
    if (!source.Prototype)
        try
        {
            // If the build throws, the prototype stays empty, so the next call tries again.
            source.Prototype =
                SceneBuilder::Build(source.Inline ? *source.Inline : Assets::Document(source.Name), source.Name);
        }
        catch (const std::exception&)
        {
            if (BuildFailed)
                BuildFailed(std::current_exception());
            throw;
        }
    return *source.Prototype;
}

void TemplateSource::SetPath(const std::string& path)
{
    auto& known = Source::All()[path];
    if (!known)
        known = std::make_shared<Source>(path);
    _source = known;
}

void TemplateSource::SetInline(const Utility::Node& object, std::string name)
{
    // The place and name form the key, so reading the same object again finds the first entry and
    // ignores the new node.
    auto& known = Source::All()[object.Where.ToString() + " " + name];
    if (!known)
        known = std::make_shared<Source>(std::move(name), object);
    _source = known;
}

void TemplateSource::ThrowMissingComponent() const
{
    throw Utility::NullReferenceException("The template " + _source->Name + " lacks the component that its user needs");
}
}

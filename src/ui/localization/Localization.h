#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "engine/assets/Lazy.h"
#include "ui/Fwd.h"
#include "utility/collections/OrderedMap.h"
#include "utility/Event.h"
#include "utility/text/Format.h"

namespace Game
{
// One language with all its texts: content/texts/en.yaml.
class Language : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(Language);

    std::string Code;
    Utility::OrderedMap<std::string, std::string> Texts;
};

// The languages that the game speaks, and the one that it speaks now. Null is the unknown language.
class Localization
{
public:
    // The first is the one that a new player starts with unless the desktop speaks another of them, and the fallback
    // for a text that another lacks.
    static const std::vector<const Language*>& AvailableLanguages() { return _available; }
    static const Language* CurrentLanguage() { return _current; }
    static void SetCurrentLanguage(const Language* language);
    static void SetAvailableLanguages(std::vector<const Language*> languages);

    static inline Utility::Event<> LocaleChanged;

private:
    static inline std::vector<const Language*> _available;
    static inline const Language* _current = nullptr;
};

// A field that names a text. In content it is the key, which must exist.
struct LocalizedText
{
    DESCRIBED(LocalizedText);

    std::string Key;

    explicit operator bool() const { return !Key.empty(); }
    // In the current language; empty if no language has it.
    std::string Value() const;
    // Empty if that language lacks it.
    std::string ValueFor(const Language& language) const;
    // In the current language, with its placeholders filled in. A translation that the formatter refuses is better
    // shown as it stands than not at all.
    template <class... Args>
    std::string Formatted(const Args&... args) const
    {
        const std::string value = Value();
        try
        {
            return Utility::Format(value, args...);
        }
        catch (const Utility::FormatException&)
        {
            return value;
        }
    }
};

// A sprite for each language code.
struct LocalizedSprite
{
    DESCRIBED(LocalizedSprite);

    Utility::OrderedMap<std::string, Engine::Lazy<Engine::Sprite>> Sprites;

    Engine::Lazy<Engine::Sprite> ValueFor(const Language& language) const;
};
}

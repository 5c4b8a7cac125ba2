/*
 * Holds the current language and resolves text keys and sprites against it. A text missing from
 * the current language is taken from the first available one, while a sprite has no such fallback.
 */
#include "ui/localization/Localization.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(Language)
{
    BASE(WindowedDataAsset);
    FIELDS(Code, Texts);
}

DESCRIBE(LocalizedText)
{
    FIELDS(Key);
    // Against the file, not the table: a scene is read before the languages are activated.
    fields.BeforeReading([](Utility::Node& node, Utility::Reader& reader) {
        const Utility::Node* texts = Engine::Assets::Document("texts/en").Find("Texts");
        // Only a non-empty key is checked, so a field may be left blank.
        if (node.IsText() && !node.Text.empty() && !(texts && texts->Find(node.Text)))
            reader.Fail(node, "texts/en.yaml has no text " + node.Text);
    });
}

DESCRIBE(LocalizedSprite)
{
    FIELDS(Sprites);
}

void Localization::SetCurrentLanguage(const Language* language)
{
    // The new language is in place before the event, so handlers already read it. Choosing the
    // same language again raises nothing.
    if (std::exchange(_current, language) != language)
        LocaleChanged();
}

void Localization::SetAvailableLanguages(std::vector<const Language*> languages)
{
    _available = std::move(languages);
    // A current language that is still listed is kept; otherwise the first takes over, or null if
    // the list is empty. LocaleChanged is not raised here.
    if (std::ranges::count(_available, _current) == 0)
        _current = _available.empty() ? nullptr : _available.front();
}

std::string LocalizedText::Value() const
{
    const Language* current = Localization::CurrentLanguage();
    if (!current)
        return {};
    // A key present with an empty text counts as translated and does not fall back. The fallback
    // needs at least one available language.
    return ValueFor(current->Texts.Contains(Key) ? *current : *Localization::AvailableLanguages().front());
}

std::string LocalizedText::ValueFor(const Language& language) const
{
    const std::string* text = language.Texts.Find(Key);
    return text ? *text : std::string();
}

Engine::Lazy<Engine::Sprite> LocalizedSprite::ValueFor(const Language& language) const
{
    const auto* sprite = Sprites.Find(language.Code);
    return sprite ? *sprite : nullptr;
}
}

#include "tools/drive/TextFaults.h"

#include "engine/scene/Scene.h"
#include "engine/text/RichText.h"
#include "engine/text/WorldText.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "tools/drive/Sight.h"
#include "ui/localization/CLocalizeDB.h"
#include "ui/localization/Localization.h"
#include "ui/panels/SettingsPanel.h"
#include "utility/text/Format.h"

#include <cctype>
#include <strings.h>

namespace Drive
{
using namespace Engine;

namespace
{
void VisitVisible(const std::function<void(SceneObject&)>& visit)
{
    for (SceneObject* const object : AllVisible())
        visit(*object);
}

// A word such as "Cancel" is both a key and a text.
bool IsOnlyAKey(const std::string& text)
{
    // In any letter case: the "Ok" of a message from the session is as good as the "OK" of the texts. The session
    // says "Ok" in every language, so the English text counts too, but only where the letter case tells them apart.
    const auto translatesToIt = [&](const Game::LocalizedText& known) {
        const auto& languages = Game::Localization::AvailableLanguages();
        const std::string first = languages.empty() ? std::string() : known.ValueFor(*languages.front());
        return strcasecmp(known.Value().c_str(), text.c_str()) == 0 ||
               (first != text && strcasecmp(first.c_str(), text.c_str()) == 0);
    };
    return Game::CLocalizeDB::DatabaseReadOnly().Contains(text) &&
           std::ranges::none_of(Game::CLocalizeDB::Get(), translatesToIt);
}

// Whether the words of `words` stand in `text` on their own, not as part of a longer word.
bool HoldsWords(std::string_view text, std::string_view words)
{
    const auto isLetter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || (c & 0x80); };
    for (std::size_t at = text.find(words); at != text.npos; at = text.find(words, at + 1))
    {
        const std::size_t end = at + words.size();
        if ((at == 0 || !isLetter(text[at - 1])) && (end == text.size() || !isLetter(text[end])))
            return true;
    }
    return false;
}
}

std::vector<std::string> FindOverflowingTexts()
{
    // A line is taller than its letters, so a little more height than the box has still looks right.
    constexpr float slackAcross = 2, slackDown = 0.4f;
    std::vector<std::string> problems;
    const auto check = [&](const SceneObject& object, const std::string& text, Vector2 room, const TextLayout& layout) {
        const Vector2 used = layout.Bounds().Size();
        if (room.x > 0 && (used.x > room.x + slackAcross || used.y > room.y + slackDown * layout.FontSize()))
            problems.push_back(Utility::Format("{0}: \"{1}\" takes {2:0}x{3:0} in a box of {4:0}x{5:0}", object.Path(),
                                               text, used.x, used.y, room.x, room.y));
    };
    VisitVisible([&](SceneObject& object) {
        if (WorldText* world = object.Get<WorldText>(); world && world->IsRunning() && !world->Text.empty())
            check(object, world->Text, world->Box, world->Layout());
        const Label* label = object.Get<Label>();
        if (!label || !label->IsRunning() || label->Text.empty() || !label->Style.RichText)
            return;
        check(object, label->Text, label->GetBox().Size(), label->Layout());

        // A box that grows with its text always fits it, but may run out of the box that holds it.
        const SceneObject* parent = object.Parent();
        const Box* row = parent ? Box::Of(parent) : nullptr;
        if (!object.Get<FitText>() || !row)
            return;
        const Rect world = label->GetBox().WorldArea(), within = row->Area();
        const Vector3 from = parent->ToLocal({world.Min(), 0}), to = parent->ToLocal({world.Max(), 0});
        if (std::min(from.x, to.x) < within.X - slackAcross || std::max(from.x, to.x) > within.Max().x + slackAcross)
            problems.push_back(Utility::Format("{0}: \"{1}\" runs out of its parent, which is {2:0} wide",
                                               object.Path(), label->Text, within.Width));
    });
    return problems;
}

std::vector<std::string> FindMissingGlyphs()
{
    std::vector<std::string> problems;
    const auto check = [&](const SceneObject& object, const std::string& text, const TextLayout& layout) {
        for (const TextLayout::Glyph& glyph : layout.Glyphs())
            if (glyph.Id == 0 && !glyph.IsBlank)
            {
                problems.push_back(Utility::Format("{0}: \"{1}\" shows a box for the character at byte {2}",
                                                   object.Path(), text, glyph.Offset));
                return;
            }
    };
    VisitVisible([&](SceneObject& object) {
        if (const Label* label = object.Get<Label>(); label && label->IsRunning() && !label->Text.empty())
            check(object, label->Text, label->Layout());
        if (WorldText* world = object.Get<WorldText>(); world && world->IsRunning() && !world->Text.empty())
            check(object, world->Text, world->Layout());
    });
    return problems;
}

std::vector<std::string> FindUntranslatedTexts()
{
    const std::string marker = WithoutTags(Game::CLocalizeDB::GetLocalizedTextValueWithNoLocal(""));
    std::vector<std::string> problems;
    VisitVisible([&](SceneObject& object) {
        if (const auto text = TextOn(object); text && (text->find(marker) != text->npos || IsOnlyAKey(*text)))
            problems.push_back(Utility::Format("{0}: \"{1}\" is not translated", object.Path(), *text));
    });
    return problems;
}

// One line for each visible text that holds a text of the first language where the current one has its own words.
std::vector<std::string> FindTextsLeftInTheFirstLanguage()
{
    std::vector<std::string> problems;
    const auto& languages = Game::Localization::AvailableLanguages();
    const Game::Language* current = Game::Localization::CurrentLanguage();
    if (languages.empty() || !current || current == languages.front())
        return problems;
    VisitVisible([&](SceneObject& object) {
        const auto text = TextOn(object);
        // The chooser names each language in its own words.
        if (!text || text->empty() || object.GetInParents<Game::LanguageButton>())
            return;
        for (const auto& [key, first] : languages.front()->Texts)
        {
            const std::string* own = current->Texts.Find(key);
            const std::string words = WithoutTags(first);
            // Short words such as "OK" are too often the same word in another language.
            if (!own || *own == first || words.size() < 3)
                continue;
            if (*text == words ||
                (words.size() > 3 && HoldsWords(*text, words) && !HoldsWords(*text, WithoutTags(*own))))
                problems.push_back(Utility::Format("{0}: \"{1}\" is in {2} ({3})", object.Path(), *text,
                                                   languages.front()->Code, key));
        }
    });
    return problems;
}

std::string DescribeFaultyTexts()
{
    std::string report;
    for (const auto& problems :
         {FindOverflowingTexts(), FindMissingGlyphs(), FindUntranslatedTexts(), FindTextsLeftInTheFirstLanguage()})
        for (const std::string& problem : problems)
            report += "\n  " + problem;
    return report;
}
}

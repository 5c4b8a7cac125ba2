/*
 * Writes a localised text into a label and rewrites it when the text, its arguments or the
 * language changes. Those paths all end in Refresh, which does nothing until both a text and a
 * label are there.
 */
#include "ui/localization/LocalizedUiText.h"

#include "engine/assets/ContentFields.h"
#include "engine/widgets/Label.h"
#include "utility/text/Format.h"

namespace Game
{
DESCRIBE(LocalizedUiText)
{
    BASE(Engine::Component);
    FIELD(_text).Named("Text");
    FIELD(_textComponent).Named("TextComponent");
    FIELD(m_FormatArgs).Named("FormatArgs");
    fields.BeforeReading([](Utility::Node& node, Utility::Reader&) {
        // Turns the short form into the full one: a plain Play becomes an object whose Text is
        // Play. The old node is taken out first because it becomes a child of its own replacement.
        if (node.IsText())
        {
            const Utility::Node key = std::exchange(node, Utility::Node::MakeObject(node.Where));
            node.Set("Text", key);
        }
    });
}

DESCRIBE(RelationLevel)
{
    BASE(WindowedDataAsset);
    FIELDS(relationLevelKey, Local, chatAvatarHalo);
}

void LocalizedUiText::Wake()
{
    // A label given in content wins; the object's own is only the default.
    if (!_textComponent)
        _textComponent = Owner().Get<Engine::Label>();
    Localization::LocaleChanged.Subscribe(this, &LocalizedUiText::OnLocaleChanged);
}

void LocalizedUiText::OnLocaleChanged()
{
    // A component that is not running may skip the change, since OnEnable refreshes it later.
    if (IsRunning())
        Refresh();
}

void LocalizedUiText::SetText(LocalizedText text)
{
    _text = std::move(text);
    Refresh();
}

void LocalizedUiText::SetFormatArgs(std::vector<std::string> args)
{
    m_FormatArgs = std::move(args);
    Refresh();
}

bool LocalizedUiText::Refresh()
{
    if (!_text || !_textComponent)
        return false;
    _textComponent->Text = LocalizedValue();
    return true;
}

std::string LocalizedUiText::LocalizedValue() const
{
    const std::string value = _text.Value();
    // Without arguments the text is not formatted at all, so braces in it show as written. With
    // the argument 3, "{0} left" becomes "3 left".
    if (m_FormatArgs.empty())
        return value;
    try
    {
        return Utility::FormatList(value,
                                   std::vector<Utility::FormatArgument>(m_FormatArgs.begin(), m_FormatArgs.end()));
    }
    catch (const Utility::FormatException&)
    {
        // A translation that asks for an argument too many is better shown as it stands than not at all.
        return value;
    }
}
}

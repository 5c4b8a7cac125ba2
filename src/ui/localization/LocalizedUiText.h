#pragma once

#include "engine/scene/Component.h"
#include "ui/localization/Localization.h"

namespace Game
{
// Keeps a label, by default its own object's, showing a text in the current language.
// In content `LocalizedUiText: Key` is enough.
class LocalizedUiText : public Engine::Component
{
public:
    DESCRIBED(LocalizedUiText);

    Engine::Ref<Engine::Label> TextComponent() const { return _textComponent; }
    void SetText(LocalizedText text);
    const std::vector<std::string>& FormatArgs() const { return m_FormatArgs; }
    // They fill the text's {0}, {1} and so on.
    void SetFormatArgs(std::vector<std::string> args);

    // False, changing nothing, without a text or a label.
    bool Refresh();

private:
    void Wake() override;
    void OnEnable() override { Refresh(); }
    void OnLocaleChanged();
    std::string LocalizedValue() const;

    LocalizedText _text;
    Engine::Ref<Engine::Label> _textComponent;
    std::vector<std::string> m_FormatArgs;
};

// How close a person of the story is to the player.
class RelationLevel : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(RelationLevel);

    std::string relationLevelKey;
    LocalizedText Local;
    Engine::Lazy<Engine::Sprite> chatAvatarHalo;
};
}

/*
 * Makes a button for each available language and applies the one that is tapped. Wake connects the
 * opener and hides both the screen and the chooser, while the buttons are made on the first frame.
 * A tap reaches SetLanguage, which also closes the chooser.
 */
#include "ui/panels/SettingsPanel.h"

#include "engine/assets/ContentFields.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

namespace Game
{
DESCRIBE(LanguageButton)
{
    BASE(BaseCustomButton);
    FIELDS(languageName, flagImage, flagLocal, languageLocal);
}

DESCRIBE(SettingsPanel)
{
    BASE(BasePanel);
    FIELDS(_ref, _languageButtonBackground, _languageButton, _buttonsTr, _languagePanelTr, _languageButtonTemplate);
}

void LanguageButton::Init(const Language* language)
{
    BaseParameterCustomButton::Init(language);
    // Looked up for the button's own language, not the current one, so its speakers can read it.
    languageName->Text = languageLocal.ValueFor(Utility::Require(language, "The button's language"));
    flagImage->Sprite = flagLocal.ValueFor(*language);
}

void SettingsPanel::Wake()
{
    _ref->Init(this);
    _languageButton->Clicked.Subscribe(this, &SettingsPanel::OpenLanguageButtons);
    SetVisible(false, {}, true);
    _languagePanelTr->SetActive(false);
    _languageButtonBackground->Color = Engine::Color::Black();
}

Engine::Task<> SettingsPanel::SetVisible(bool visible, Callback callback, bool instant)
{
    return SwitchObject(visible, std::move(callback), instant);
}

void SettingsPanel::CreateLanguageButtons()
{
    // Adds a full set and removes nothing, so a second call would double the buttons.
    for (const Language* language : Localization::AvailableLanguages())
    {
        LanguageButton& button = _languageButtonTemplate.Instantiate(_buttonsTr.Get());
        button.Init(language);
        button.AddHandler([this](const Language* chosen) { SetLanguage(chosen); });
    }
}

void SettingsPanel::SetLanguage(const Language* language)
{
    const auto& available = Localization::AvailableLanguages();
    // Compares pointers, so the language must come from the available list itself; a null gives
    // the first entry too. With an empty list, at(0) throws.
    Localization::SetCurrentLanguage(std::ranges::count(available, language) ? language : available.at(0));
    _languagePanelTr->SetActive(false);
}
}

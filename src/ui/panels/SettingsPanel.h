#pragma once

#include "engine/assets/Template.h"
#include "ui/controls/BaseCustomButton.h"
#include "ui/localization/Localization.h"
#include "ui/panels/BasePanel.h"

namespace Game
{
// A language's flag and its name in that language.
class LanguageButton : public BaseParameterCustomButton<const Language*>
{
public:
    DESCRIBED(LanguageButton);

    void Init(const Language* language) override;
    const LocalizedSprite& Flags() const { return flagLocal; }

private:
    Engine::Ref<Engine::Label> languageName;
    Engine::Ref<Engine::Image> flagImage;
    LocalizedSprite flagLocal;
    LocalizedText languageLocal;
};

// The settings screen. Its own code is the language chooser; content wires the rest to their owners.
class SettingsPanel : public BasePanel
{
public:
    DESCRIBED(SettingsPanel);

    void Init() override { CreateLanguageButtons(); }
    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;

    void OpenLanguageButtons() { _languagePanelTr->SetActive(true); }
    // One that is not available gives the first.
    void SetLanguage(const Language* language);
    void CreateLanguageButtons();

private:
    void Wake() override;
    void FirstFrame() override { Init(); }

    Engine::AssetRef<GenericPanelRef> _ref;
    Engine::Ref<Engine::Image> _languageButtonBackground;
    Engine::Ref<Engine::Button> _languageButton;
    Engine::Ref<Engine::SceneObject> _buttonsTr;
    Engine::Ref<Engine::SceneObject> _languagePanelTr;
    Engine::Template<LanguageButton> _languageButtonTemplate;
};
}

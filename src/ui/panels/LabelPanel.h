#pragma once

#include "ui/panels/BasePanel.h"

namespace Game
{
// One line that fades in over whatever is on screen, also during a pause, and never takes a touch.
class LabelPanel : public BasePanel
{
public:
    DESCRIBED(LabelPanel);

    void Init() override;
    void SetLabel(std::string text);
    // Hiding empties the text at once.
    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;

private:
    void Wake() override;
    void Teardown() override;
    void PanelReset();

    Engine::Ref<Engine::Label> _labelText;
    Engine::AssetRef<LabelRef> _ref;
    Engine::Ref<Engine::AlphaGroup> _canvasGroup;
};

}

/*
 * Readies the panel for the next hint and sizes its background to the newest bubble.
 */
#include "tutorial/speakers/TutorialMessagePanel.h"

#include "engine/assets/ContentFields.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"

namespace Game
{
DESCRIBE(TutorialMessagePanel)
{
    BASE(Engine::Component);
    FIELDS(imageBlockGo, messagesTr, messagePanelTr, backGroundRtr, textBlockLayoutGroup, contextImage);
    FIELDS(buttonImage, button, buttonText);
}

void TutorialMessagePanel::RemoveAllButtonListeners()
{
    button->Clicked.Clear();
}

void TutorialMessagePanel::ResetPanel()
{
    SwitchActive(false);
    RemoveAllButtonListeners();
}

void TutorialMessagePanel::FitBackground(float bubbleHeight)
{
    // A bubble of 100 with spacing 10 and bottom padding 20 gives 130. A background anchored at
    // -15 is then made 145 high, as subtracting its offset adds 15.
    const float textHeight = bubbleHeight + textBlockLayoutGroup->Spacing + textBlockLayoutGroup->Padding.Bottom;
    backGroundRtr->SetSizeDelta({backGroundRtr->SizeDelta().x, textHeight - backGroundRtr->AnchoredPosition().y});
}
}

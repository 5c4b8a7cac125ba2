/*
 * Asks a question with two buttons and, if wanted, a price, fixed or recalculated on every Update.
 * SetText, SetPanel and SetCost prepare the question before SetVisible shows it. Hiding goes
 * through PanelReset, which removes the price, so a cost has to be set anew for each question.
 */
#include "ui/dialogs/QuestionPanel.h"

#include "engine/assets/ContentFields.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"

namespace Game
{
using namespace Engine;

DESCRIBE(QuestionPanel)
{
    BASE(BasePanel);
    FIELDS(_ref, _acceptButton, _declineButton, _canvasGroup, _costGO, _costImage, _costText, _headerText,
           _descriptionText);
}

DESCRIBE(VisualQuestionPanel)
{
    BASE(QuestionPanel);
    FIELDS(_descriptionImage);
}

void QuestionPanel::Wake()
{
    _ref->Init(this);
    Init();
}

void QuestionPanel::Teardown()
{
    // Stops the tweens on the alpha group, so that none goes on working on it after the panel is
    // torn down.
    Tween::StopAll(_canvasGroup.Get());
}

void QuestionPanel::Init()
{
    SetVisible(false, {}, true);
}

Task<> QuestionPanel::SetVisible(bool visible, Callback callback, bool instant)
{
    if (!visible)
        PanelReset();
    return CanvasGroupeFade(_canvasGroup, visible, std::move(callback), instant);
}

void QuestionPanel::SetText(std::string header, std::string description)
{
    _headerText->Text = std::move(header);
    _descriptionText->Text = std::move(description);
}

void QuestionPanel::SetPanel(Callback cancelAction, Callback acceptAction)
{
    Bind(*_acceptButton, std::move(acceptAction));
    Bind(*_declineButton, std::move(cancelAction));
}

void QuestionPanel::Bind(Button& button, Callback action)
{
    // Without this the previous question's action would run as well. An empty action leaves a
    // button that only closes the panel.
    button.Clicked.Clear();
    button.Clicked.Subscribe(this, [this, action = std::move(action)] {
        if (action)
            action();
        SetVisible(false, [this] { PanelReset(); }, true);
    });
}

void QuestionPanel::PanelReset()
{
    _cost = 0;
    _costImage->Sprite = nullptr;
    SwitchActiveCostGO(false, false);
}

// Leaves the label alone: the next Update writes the price through UpdateCost.
void QuestionPanel::SetCost(GameEngine::LBSlotStateInfo info, int cost, Lazy<Sprite> icon)
{
    SwitchActiveCostGO(true, true);
    _costImage->Sprite = icon;
    _info = std::move(info);
    _cost = cost;
}

void QuestionPanel::SetCost(int cost, Lazy<Sprite> icon)
{
    SwitchActiveCostGO(true, false);
    _costImage->Sprite = icon;
    _cost = cost;
    _costText->Text = " " + std::to_string(cost);
}

void QuestionPanel::SwitchActiveCostGO(bool isActive, bool isRecalc)
{
    _costGO->SetActive(isActive);
    // Recalculation, once on, survives a call with (true, false) and ends only with isActive
    // false. After PanelReset, (true, false) therefore gives a fixed price and (true, true) a
    // followed one.
    _isCostActive = isActive && (_isCostActive || isRecalc);
}

void QuestionPanel::UpdateCost()
{
    if (!_isCostActive)
        return;
    _info.Update();
    // The returned answer is not used; the label shows _cost as it stands after this call.
    GameEngine::CanOpenLootBoxCrystals(_info, _cost);
    _costText->Text = " " + std::to_string(_cost);
}
}

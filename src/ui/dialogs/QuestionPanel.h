#pragma once

#include "engine/assets/Lazy.h"
#include "model/meta/inventory/LBSlotStateInfo.h"
#include "ui/panels/BasePanel.h"

namespace Game
{
struct SMessageBaseData
{
    std::string Title;
    std::string Description;
    std::string Remark;
};

// An accept-or-decline dialog. The caller sets its texts and actions and shows it; a tap runs the action and closes it.
class QuestionPanel : public BasePanel
{
public:
    DESCRIBED(QuestionPanel);

    void Init() override;
    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;

    void SetText(std::string header, std::string description);
    void SetText(const SMessageBaseData& data) { SetText(data.Title, data.Description); }
    // Either may be empty. They replace those of the last question.
    void SetPanel(Callback cancelAction, Callback acceptAction);
    void PanelReset();

    // A price that follows the slot's timer.
    void SetCost(GameEngine::LBSlotStateInfo info, int cost, Engine::Lazy<Engine::Sprite> icon);
    void SetCost(int cost, Engine::Lazy<Engine::Sprite> icon);
    void SwitchActiveCostGO(bool isActive, bool isRecalc);
    void UpdateCost();

private:
    void Wake() override;
    void Update() override { UpdateCost(); }
    void Teardown() override;
    void Bind(Engine::Button& button, Callback action);

    Engine::AssetRef<GenericPanelRef> _ref;
    Engine::Ref<Engine::Button> _acceptButton;
    Engine::Ref<Engine::Button> _declineButton;
    Engine::Ref<Engine::AlphaGroup> _canvasGroup;
    Engine::Ref<Engine::SceneObject> _costGO;
    Engine::Ref<Engine::Image> _costImage;
    Engine::Ref<Engine::Label> _costText;
    Engine::Ref<Engine::Label> _headerText;
    Engine::Ref<Engine::Label> _descriptionText;
    bool _isCostActive = false;
    int _cost = 0;
    GameEngine::LBSlotStateInfo _info;
};

// A question with a picture that the scene gives it.
class VisualQuestionPanel : public QuestionPanel
{
public:
    DESCRIBED(VisualQuestionPanel);

private:
    Engine::Ref<Engine::Image> _descriptionImage;
};
}

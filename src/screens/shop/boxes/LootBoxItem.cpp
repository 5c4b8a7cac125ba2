/*
 * Draws one loot-box slot from a snapshot of its state. SetData stores the snapshot, picks the
 * background, the timer text and the price that fit the state, and leaves the status badge and the
 * box picture to SetStatus and SetSprite. A tap hands the stored snapshot back to the handler. The
 * glow is the one part that runs on between calls: _seq and _isBlinking belong together and are
 * changed only by SetGlowBlinking and GlowReset.
 */
#include "screens/shop/boxes/LootBoxItem.h"

#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "screens/shop/boxes/BoxLook.h"
#include "screens/shop/CommonTexts.h"
#include "ui/localization/CLocalizeDB.h"
#include "ui/text/TimeSpanExtensions.h"

namespace Game
{
using namespace Engine;
using GameEngine::LBSlotState;

namespace
{
constexpr float DigitWidth = 30;
}

DESCRIBE(LootBoxItem)
{
    BASE(Component);
    FIELDS(blinkDownTime, blinkUpTime, blinkDownAlpha, blinkUpAlpha, needColor, defaultColor, closedStatusSprite,
           emptyBackSprite, closedBackSprite, openingBackSprite, openBackSprite, button, backImage, backGlowImage,
           itemImage, closeStatusImage, openNowResourceImage, openingNowLabel, emptyText, openNowCostText, timer,
           statusText, statusLocalData, timeShortCutData);
}

void LootBoxItem::SetData(GameEngine::LBSlotStateInfo info, int index)
{
    _info = std::move(info);
    _index = index;
    emptyText->Owner().SetActive(_info.State == LBSlotState::Empty);
    openingNowLabel->SetActive(_info.State == LBSlotState::Opening);
    // Cleared for every state, since only Closed and Opening write a time below; a card that turns
    // Open would otherwise keep its last countdown.
    timer->Text.clear();

    switch (_info.State)
    {
    case LBSlotState::Empty:
        SetGlowBlinking(false);
        backImage->Sprite = emptyBackSprite;
        break;
    case LBSlotState::NeedToBuy: break;
    case LBSlotState::Closed:
        backImage->Sprite = closedBackSprite;
        timer->Text = ClosedTimeText();
        break;
    case LBSlotState::Opening:
        backImage->Sprite = openingBackSprite;
        timer->Text = TimeSpanExtensions::TimerVisualisation(_info.RemainingTime, DigitWidth, *timeShortCutData);
        ShowOpenNowCost();
        break;
    case LBSlotState::Open:
        backImage->Sprite = openBackSprite;
        // The same Open state comes in again with every refresh; without the flag each call would
        // replace the running fade with a new one.
        if (!_isBlinking)
            SetGlowBlinking(true);
        break;
    }
    SetStatus(_info.State);
    SetSprite(_info);
}

void LootBoxItem::SetSprite(const GameEngine::LBSlotStateInfo& boxInfo)
{
    const auto* visual = BoxVisual(boxInfo);
    // When there is no visual the image is switched off, so the sprite of the box before does not
    // stay on show.
    itemImage->SetEnabled(visual != nullptr);
    if (visual)
        itemImage->Sprite = visual->Sprite;
}

std::string LootBoxItem::ClosedTimeText() const
{
    const auto* visual = BoxVisual(_info);
    const std::string unit = visual ? CLocalizeDB::GetLocalizedTextValue(visual->TimeNameKey) : "";
    // An empty unit, which a missing visual also gives, selects the form with full names;
    // otherwise the rounded time is followed by the box's own unit.
    return unit.empty() ? TimeSpanExtensions::TimerFullNameVisualisation(_info.RemainingTime, DigitWidth)
                        : TimeSpanExtensions::LBOpeningRoundedTime(_info.RemainingTime) + " " + unit;
}

void LootBoxItem::ShowOpenNowCost()
{
    const CostData cost = OpenNowCost(_info);
    openNowCostText->Text = std::to_string(cost.Cost);
    openNowCostText->Color = cost.HaveCurrency ? defaultColor : needColor;
    openNowResourceImage->Sprite = cost.Sprite;
}

void LootBoxItem::SetStatus(LBSlotState state)
{
    const bool closed = state == LBSlotState::Closed;
    closeStatusImage->Sprite = closedStatusSprite;
    closeStatusImage->Owner().SetActive(closed);
    statusText->Owner().SetActive(closed || state == LBSlotState::Open);
    // The text is written in every state, but its label shows only for Closed and Open, so the
    // open text that the other states get stays hidden.
    statusText->Text = (closed ? statusLocalData->ClosedStatus : statusLocalData->OpenStatus).Value();
}

void LootBoxItem::AddButtonHandler(Handler handler)
{
    // Cleared first, so that one tap runs one handler. The lambda reads _info, _index and the
    // position when the tap comes, so a handler set once still gets the slot of the latest
    // SetData.
    button->Clicked.Clear();
    button->Clicked.Subscribe(this,
                              [this, handler = std::move(handler)] { handler(_info, _index, Owner().Position()); });
}

void LootBoxItem::SwitchActive(bool isActive)
{
    // A card that is already on is left alone, because a reset here would stop its glow at each
    // refresh. Every other call resets the glow.
    if (isActive && Owner().IsActiveSelf())
        return;
    GlowReset();
    Owner().SetActive(isActive);
}

void LootBoxItem::SetGlowBlinking(bool isActive)
{
    if (!isActive)
    {
        GlowReset();
        return;
    }
    _isBlinking = true;
    backGlowImage->SetEnabled(true);
    _seq = Sequence(*this)
               .Append(Tweens::Fade(*backGlowImage, blinkDownAlpha, blinkDownTime))
               .Append(Tweens::Fade(*backGlowImage, blinkUpAlpha, blinkUpTime));
    _seq.SetLoops(Tween::Forever);
}

void LootBoxItem::GlowReset()
{
    // Stopped before the alpha is written, or the fade could overwrite the 1.
    _seq.Stop();
    backGlowImage->Color.A = 1;
    backGlowImage->SetEnabled(false);
    _isBlinking = false;
}
}

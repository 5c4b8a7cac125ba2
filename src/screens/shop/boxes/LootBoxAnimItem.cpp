/*
 * Plays the two animations of a loot box being opened: the first brings the box and its cards in,
 * the second hides the cards, moves the box on and reveals its name. Start gives each run a number
 * and a fresh cancellation source, the run's steps share that token, and Finish clears up at the
 * end. SetInstantState cancels a run and puts the parts straight into its end pose. Switching the
 * item off sets everything back for the next box.
 */
#include "screens/shop/boxes/LootBoxAnimItem.h"

#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "screens/shop/boxes/BoxLook.h"
#include "ui/animation/BaseAnimItem.h"

namespace Game
{
using namespace Engine;

DESCRIBE(LootBoxAnimItem)
{
    BASE(Component);
    FIELDS(boxImage, boxNameText, cardsCountText, lootBoxAnimItem, cardsAnimItem, nameAnimItem, basisGlowAnimItem,
           cardsGO, boxData, cardsData, glowAnimData, boxMoveUpData, nameAnimData);
}

void LootBoxAnimItem::Init()
{
    CountText("");
    SwitchActive(false);
}

void LootBoxAnimItem::SwitchActive(bool isActive)
{
    Owner().SetActive(isActive);
    // Switching on just shows the item. The start pose was already set when it was switched off,
    // which Init does once at the beginning.
    if (isActive)
        return;

    Owner().SetLocalPosition(boxData->moveData->startPosition);
    cardsGO->SetActive(false);
    lootBoxAnimItem->AnimReset();
    cardsAnimItem->AnimReset();
    animNumber = EAnimNumber::None;
    lootBoxAnimItem->Owner().SetLocalPosition(Vector3(0));
    nameAnimItem->Owner().SetLocalScale(nameAnimData->startScale);
    basisGlowAnimItem->Owner().SetLocalScale(glowAnimData->scaledata->startScale);
    basisGlowAnimItem->Owner().SetLocalPosition(glowAnimData->moveData->startPosition);
}

void LootBoxAnimItem::SetData(const GameEngine::LBSlotStateInfo& info)
{
    ShowBox(info, *boxImage, *boxNameText);
}

void LootBoxAnimItem::CountText(std::string text)
{
    cardsCountText->Text = std::move(text);
}

// Ends the run in progress, if there is one, before setting up the next. The number returned has
// to be passed to Finish.
int LootBoxAnimItem::Start(EAnimNumber animation)
{
    if (_cts)
        _cts->Cancel();
    animNumber = animation;
    _cts.emplace();
    return ++_run;
}

void LootBoxAnimItem::Finish(int run)
{
    // A cancelled run can still reach its end late. If run 1 gets here after run 2 has started, 1
    // differs from 2 and the source and number of run 2 stay untouched.
    if (run != _run)
        return;
    animNumber = EAnimNumber::None;
    _cts.reset();
}

Task<> LootBoxAnimItem::BoxAnimMoveToActiveDownPosition()
{
    const int run = Start(EAnimNumber::First);
    // Copied, because _cts may be replaced or cleared while this task is waiting.
    const CancellationToken token = _cts->Token();
    const ScaleAnimData& glowScale = *glowAnimData->scaledata;
    const MoveAnimData& glowMove = *glowAnimData->moveData;

    // The steps in one WhenAll run side by side, and the next group waits for all of them: the box
    // appears, then box and glow move, then the cards come.
    co_await WhenAll(lootBoxAnimItem->Fade(*boxData->fadeData, boxData->fadeData->alphaUpDuration, token),
                     lootBoxAnimItem->Bubble(*boxData->scaledata, token));
    co_await WhenAll(
        lootBoxAnimItem->Move(*boxData->moveData, token),
        basisGlowAnimItem->Move(glowMove.destPosition, glowMove.durationTime, glowMove.startPosition, token),
        basisGlowAnimItem->Scale(glowScale, glowScale.scaleUpDuration, token, false, glowScale.upEase));
    co_await CadrsAnim(token);
    Finish(run);
}

Task<> LootBoxAnimItem::CadrsAnim(CancellationToken token)
{
    // If the second animation has cut the first one short, it has already hidden the cards;
    // without this check the old run would show them again.
    if (token.IsCancellationRequested())
        return {};
    cardsGO->SetActive(true);
    return WhenAll(cardsAnimItem->Fade(*cardsData->fadeData, cardsData->fadeData->alphaUpDuration, token),
                   cardsAnimItem->Bubble(*cardsData->scaledata, token));
}

Task<> LootBoxAnimItem::BoxAnimMoveToActiveUpPosition()
{
    const int run = Start(EAnimNumber::Second);
    const CancellationToken token = _cts->Token();
    const ScaleAnimData& glowScale = *glowAnimData->scaledata;
    const MoveAnimData& glowMove = *glowAnimData->moveData;
    cardsGO->SetActive(false);

    // The box sets out from the item's present position, while the glow shrinks from finScale back
    // to startScale. The glow moves back to its start only after that.
    co_await WhenAll(lootBoxAnimItem->Move(boxMoveUpData->destPositionSecond, boxMoveUpData->durationTime,
                                           Owner().LocalPosition(), token, false, boxMoveUpData->ease),
                     basisGlowAnimItem->Scale(glowScale.startScale, glowScale.scaleDownDuration, token,
                                              glowScale.finScale, false, glowScale.downEase));
    co_await basisGlowAnimItem->Move(glowMove.startPosition, glowMove.durationTime, glowMove.destPosition, token);
    co_await lootBoxAnimItem->Bubble(*boxData->scaledata, token);
    // The name comes last; until now it has kept the start scale that SwitchActive gave it.
    co_await nameAnimItem->Scale(*nameAnimData, nameAnimData->scaleUpDuration, token, false, nameAnimData->upEase);
    Finish(run);
}

void LootBoxAnimItem::SetInstantState()
{
    // Finish clears the source, so a run that has already ended, or none at all, leaves nothing to
    // skip.
    if (!_cts)
        return;
    _cts->Cancel();

    // Read first: stopping a step lets the animation's task run to its end within this call.
    const EAnimNumber running = std::exchange(animNumber, EAnimNumber::None);
    if (running == EAnimNumber::First)
    {
        // These values have to match where the first animation ends. A change to its steps needs
        // the same change here, or skipping would leave a different picture from waiting.
        lootBoxAnimItem->SetInstantMove(boxData->moveData->destPosition);
        cardsAnimItem->SetInstantFade(cardsData->fadeData->finAlpha);
        cardsAnimItem->SetInstantScale(cardsData->scaledata->startScale);
        basisGlowAnimItem->SetInstantMove(glowAnimData->moveData->destPosition);
        basisGlowAnimItem->SetInstantScale(glowAnimData->scaledata->finScale);
        cardsGO->SetActive(true);
    }
    else if (running == EAnimNumber::Second)
    {
        // The same holds for the second animation. The cards need no line here, as that run hides
        // them before its first wait.
        nameAnimItem->SetInstantScale(nameAnimData->finScale);
        lootBoxAnimItem->SetInstantMove(boxData->moveData->destPositionSecond);
        basisGlowAnimItem->SetInstantMove(glowAnimData->moveData->startPosition);
        basisGlowAnimItem->SetInstantScale(glowAnimData->scaledata->startScale);
    }
    // Both animations leave the box fully faded in and at its normal scale, so this part is
    // shared.
    lootBoxAnimItem->SetInstantFade(boxData->fadeData->finAlpha);
    lootBoxAnimItem->SetInstantScale(boxData->scaledata->startScale);
}
}

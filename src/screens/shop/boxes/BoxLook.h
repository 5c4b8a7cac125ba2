#pragma once

#include "model/meta/inventory/LBSlotStateInfo.h"
#include "screens/UICurrencyUtils.h"

// What the cards, the dialog and the opening animation all show of a slot.
namespace Game
{
class LootBoxVisualIdWrapper;

// Null for a slot without a box, or a box without a visual.
const LootBoxVisualIdWrapper* BoxVisual(const GameEngine::LBSlotStateInfo& info);
// Without a visual the picture stays.
void ShowBox(const GameEngine::LBSlotStateInfo& info, Engine::Image& picture, Engine::Label& name);
CostData OpenNowCost(const GameEngine::LBSlotStateInfo& info);
}

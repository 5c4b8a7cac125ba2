#pragma once

#include "ui/dialogs/MessagePanel.h"
#include "ui/dialogs/QuestionPanel.h"

namespace Game
{
// The shop's error box, with one wide button. Done when that is tapped; cancelled when the application root goes.
Engine::Task<> ErrorMessageAsync(SMessageBaseData data, std::string buttonText,
                                 Engine::AssetRef<VisualPanelData> visualData = {});
}

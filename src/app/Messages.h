#pragma once

#include "app/Bootstrap.h"
#include "ui/dialogs/MessagePanel.h"

namespace Game::BSExtensions
{
// Shows a message box, and gives the choice that the player tapped.
inline Engine::Task<MessagePanel::ChoicePtr> Run(MessagePanel::MessageOptions options)
{
    return Bootstrap::Instance->MessagePanel().RunMessage(std::move(options));
}
}

#pragma once

namespace Game
{
// Lets content name the components and assets of the tutorial and the story.
void RegisterTutorialTypes();
}

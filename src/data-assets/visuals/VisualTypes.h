#pragma once

namespace Game
{
// Makes the looks, the sounds and the other id assets known to content. A second call does nothing.
void RegisterVisualTypes();
}

#pragma once

namespace Game
{
// Makes every class of designer data known to the asset store. Calling it again does nothing.
void RegisterDataAssetTypes();
}

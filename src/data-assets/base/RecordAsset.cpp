/*
 * Detects an asset that contains itself during unwrapping, and collects validation messages.
 */
#include "data-assets/base/RecordAsset.h"

#include "utility/Errors.h"

namespace Game
{
UnwrapGuard::UnwrapGuard(const Engine::Asset& asset, bool& unwrapping) : _unwrapping(unwrapping)
{
    // Throwing here skips this guard's destructor, so the flag stays set until the outer guard
    // clears it.
    if (unwrapping)
        throw Utility::InvalidOperationException(asset.Place() + ": " + asset.Path() + " contains itself");
    unwrapping = true;
}

bool Report(std::string& sb, std::string_view problem)
{
    sb.append(problem).push_back('\n');
    return true;
}
}

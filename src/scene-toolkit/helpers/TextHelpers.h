#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "engine/widgets/Label.h"
#include "utility/text/CustomFormatter.h"

#include <deque>

namespace Utility::SceneKit
{
// Named number formats, as an asset. Of two entries with one key the later counts.
class Formatter : public WindowedDataAsset
{
public:
    DESCRIBED(Formatter);

    // Built on the first call.
    const CustomFormatter& GetFormatter();
    // The version of the entries that the formatter was built from; 0 until it is built.
    int BuildVersion() const { return _buildVersion; }

private:
    // As the file gives them. Nothing reads _autoRebuild, and the formatter, once built, is never built again.
    int _version = 0;
    bool _autoRebuild = false;
    std::vector<FormatEntry> _formatEntries;
    std::optional<CustomFormatter> _customFormatter;
    int _buildVersion = 0;
};

// Shows the last lines that were added to it, for debugging on a device. It is hidden until the first.
class OnScreenConsole : public Engine::Component
{
public:
    DESCRIBED(OnScreenConsole);

    // Does nothing in a scene without one.
    static void Add(std::string text);

private:
    static constexpr std::size_t _SIZE = 20;
    static inline Engine::Ref<OnScreenConsole> _instance;

    void Wake() override;

    Engine::Ref<Engine::Label> _text;
    std::deque<std::string> _buffer;
};
}

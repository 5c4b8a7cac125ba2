/*
 * Turns an asset's format entries into a formatter on demand, and keeps a rolling on-screen log
 * that static calls can reach.
 */
#include "scene-toolkit/helpers/TextHelpers.h"

#include "engine/assets/ContentFields.h"

namespace Utility::SceneKit
{
DESCRIBE(Formatter)
{
    BASE(WindowedDataAsset);
    FIELDS(_version, _autoRebuild, _formatEntries, _buildVersion);
}

DESCRIBE(OnScreenConsole)
{
    BASE(Engine::Component);
    FIELDS(_text);
}

const CustomFormatter& Formatter::GetFormatter()
{
    if (!_customFormatter)
    {
        // The reference points into the optional, so the rules are filled in place.
        auto& rules = _customFormatter.emplace().FormattingRules;
        for (const FormatEntry& entry : _formatEntries)
            rules[entry.Key] = entry;
        _buildVersion = _version;
    }
    return *_customFormatter;
}

void OnScreenConsole::Wake()
{
    // Set before the object is hidden, so that Add can still find it and switch it on.
    _instance = this;
    Owner().SetActive(false);
}

void OnScreenConsole::Add(std::string text)
{
    if (!_instance)
        return;
    _instance->Owner().SetActive(true);
    std::deque<std::string>& lines = _instance->_buffer;
    if (lines.size() > _SIZE)
        lines.pop_front();
    lines.push_back(std::move(text));

    // The whole text is rebuilt, because the oldest line may have been dropped.
    std::string& shown = _instance->_text->Text;
    shown.clear();
    for (const std::string& line : lines)
        shown += line + '\n';
}
}

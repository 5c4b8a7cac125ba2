/*
 * Collects problems as lines of text: Run remembers the asset under check, Require and Fail put
 * its place and path before the reason, and Add stores the result.
 */
#include "data-assets/checks/ContentReport.h"

namespace Game
{
std::string ContentReport::ToString() const
{
    std::string text;
    // No line break follows the last problem, and an empty report gives an empty string.
    for (const std::string& problem : _problems)
        text += (text.empty() ? "" : "\n") + problem;
    return text;
}

void ContentReport::Add(std::string problem)
{
    // A linear search keeps the problems in the order they were found.
    if (std::ranges::find(_problems, problem) == _problems.end())
        _problems.push_back(std::move(problem));
}

bool ContentReport::Require(bool holds, std::string_view field, std::string_view reason)
{
    if (!holds)
        Fail(std::string(field) + ": " + std::string(reason));
    // Callers use the result to skip steps that need the rule, such as following a reference that
    // is not set.
    return holds;
}

void ContentReport::Fail(std::string_view reason)
{
    // Run must have set the asset first, as it starts out null.
    Add(_asset->Place() + ": " + _asset->Path() + ": " + std::string(reason));
}

void ContentReport::Run(const Engine::Asset& asset, const std::function<void()>& check)
{
    _asset = &asset;
    try
    {
        // A throw ends the check of this asset only; problems it added before stay, and ForEach
        // goes on.
        check();
    }
    catch (const std::exception& error)
    {
        // An unset reference names its own place, which may be an asset further down.
        const std::string_view message = error.what();
        if (message.find(".yaml:") != message.npos)
            Add(error.what());
        else
            Fail(message);
    }
}
}

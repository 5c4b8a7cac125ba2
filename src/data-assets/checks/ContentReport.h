#pragma once

#include "engine/assets/Assets.h"

namespace Game
{
// The problems that checks find in the loaded content, each as "file:line: asset: field: reason".
class ContentReport
{
public:
    // Looks at every loaded asset, or only at those loaded after the first `skipped`: at a file that is read over
    // content which has passed already.
    explicit ContentReport(std::size_t skipped = 0) : _skipped(skipped) {}

    const std::vector<std::string>& Problems() const { return _problems; }
    // One problem to a line.
    std::string ToString() const;

    // A problem that is already listed is not added again.
    void Add(std::string problem);

    // Runs a check on every loaded T. What it throws is one more problem.
    template <class T, class Check>
    void ForEach(Check check)
    {
        // A copy, because a check may load more.
        const auto& loaded = Engine::Assets::Loaded();
        for (Engine::Asset* asset : std::vector(loaded.begin() + std::min(_skipped, loaded.size()), loaded.end()))
            if (T* typed = dynamic_cast<T*>(asset))
                Run(*asset, [&] { check(*typed, *this); });
    }

    // Within ForEach: adds a problem with the asset in hand unless the rule holds. Returns whether it does.
    bool Require(bool holds, std::string_view field, std::string_view reason);

    template <class Reference>
    bool RequireSet(const Reference& reference, std::string_view field)
    {
        return Require(bool(reference), field, "it is not set");
    }

    template <class References>
    void RequireAllSet(const References& references, std::string_view field)
    {
        for (std::size_t i = 0; i < references.size(); ++i)
            RequireSet(references[i], std::string(field) + "[" + std::to_string(i) + "]");
    }

    void RequirePositive(float value, std::string_view field) { Require(value > 0, field, "it must be above 0"); }
    // Adds a problem with the asset in hand as a whole.
    void Fail(std::string_view reason);

private:
    void Run(const Engine::Asset& asset, const std::function<void()>& check);

    std::size_t _skipped;
    std::vector<std::string> _problems;
    const Engine::Asset* _asset = nullptr;
};
}

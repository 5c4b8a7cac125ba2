#pragma once

#include "data-assets/DataAssetTypes.h"
#include "engine/assets/Assets.h"
#include "utility/Log.h"

#include <gmock/gmock.h>

namespace Game
{
// An empty asset store over the game's content, and the errors that are logged meanwhile.
class ContentFixture : public testing::Test
{
protected:
    ContentFixture()
    {
        RegisterDataAssetTypes();
        Engine::Assets::Clear();
        Utility::Log::LOGGERS = {std::make_shared<Sink>(Errors)};
    }
    ~ContentFixture() override { Utility::Log::LOGGERS.clear(); }

    // Makes an asset named `sample`, or `sample2` and so on after the first.
    template <class T>
    T& Make(std::string_view yaml)
    {
        ++_made;
        return Engine::Assets::LoadText<T>("sample" + (_made > 1 ? std::to_string(_made) : ""), yaml);
    }

    // The message of what the action throws; empty if it does not.
    static std::string FailureOf(const std::function<void()>& action)
    {
        try
        {
            action();
            return {};
        }
        catch (const std::exception& error)
        {
            return error.what();
        }
    }

    std::vector<std::string> Errors;

private:
    struct Sink : Utility::ILogger
    {
        explicit Sink(std::vector<std::string>& errors) : Errors(errors) {}
        void T(std::string_view, const void*) override {}
        void W(std::string_view, const void*) override {}
        void E(std::string_view message, const void*) override { Errors.emplace_back(message); }

        std::vector<std::string>& Errors;
    };

    int _made = 0;
};
}

/*
 * Gives each test a conversation panel on a freshly loaded stage and plays it through simulated
 * taps and waits. Show starts a conversation and returns its task once the opening has had time to
 * play; Tap then moves it on, and the task tells whether it has ended.
 */
#pragma once

#include "app/GameTypes.h"
#include "battle-scene/pause/PauseManager.h"
#include "engine/assets/Assets.h"
#include "engine/async/Task.h"
#include "engine/scene/Scene.h"
#include "tools/drive/Driver.h"
#include "tutorial/conversation/ConversationData.h"
#include "tutorial/conversation/InteractionPanel.h"
#include "tutorial/conversation/TutorialPointer.h"
#include "ui/localization/Localization.h"

#include <gmock/gmock.h>

namespace Game
{
// A conversation panel on a stage of its own, over the battle's cameras, speaking English.
class ConversationTest : public testing::Test
{
protected:
    ConversationTest()
    {
        RegisterGameTypes();
        Engine::Assets::SetDocument("stage", R"(
PauseManager: {}
children:
  Cameras: {from: battle/cameras/cameras}
  Conversation: {from: tutorial/panel/conversation}
)");
        Panel = Engine::Scene::Load("stage").GetInChildren<InteractionPanel>();
        Speak("en");
    }

    static void Speak(const std::string& code)
    {
        const Language& language = Engine::Assets::Load<Language>("texts/" + code);
        Localization::SetAvailableLanguages({&language});
        Localization::SetCurrentLanguage(&language);
    }

    Engine::Task<> Show(const std::string& name)
    {
        return Show(Engine::Assets::Load<ConversationData>("tutorial/conversations/" + name));
    }

    Engine::Task<> Show(const ConversationData& conversation)
    {
        const Engine::Task<> run = Panel->CreateConversation(conversation, {});
        // A test that must watch the opening itself calls CreateConversation directly, since this
        // wait would skip past it.
        Driver.Sleep(0.6f);
        return run;
    }

    // The scale and place of the hand, and the scale of its ring.
    struct Hand
    {
        float scale;
        Engine::Vector3 position;
        float ring;
    };

    // Waits before it reads, so calls add up: two calls with 1 sample the hand one and two seconds
    // on. A scale of 0 means the hand is not showing.
    Hand HandAfter(float seconds)
    {
        Driver.Sleep(seconds);
        const Engine::SceneObject& hand = *Panel->Owner().Find("Pointer/Hand");
        return {hand.LocalScale().x, hand.LocalPosition(), hand.Find("Ring")->LocalScale().x};
    }

    TutorialPointer& Pointer() const { return *Panel->Owner().Find("Pointer")->Get<TutorialPointer>(); }

    void Tap()
    {
        Driver.TapAt({30, 30});
        // Two taps closer together than this need Driver.TapAt.
        Driver.Sleep(0.4f);
    }

    // Declared before Panel, so it exists before the constructor body loads the stage and outlives
    // the reference to the panel.
    Drive::Driver Driver;
    Engine::Ref<InteractionPanel> Panel;
};
}

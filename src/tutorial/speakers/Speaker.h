#pragma once

#include "engine/tween/Tween.h"
#include "tutorial/speakers/BaseSource.h"

namespace Game
{
class ChatMessagePanel;

// One side of a dialogue, or one entry of a chat.
class Speaker : public BaseSource
{
public:
    DESCRIBED(Speaker);

    const std::string& NameKey() const;

    // The portrait and the speaker's row in the chat open from no height, the first time only.
    Engine::Task<> ShowSpeakerSmoothly() override;
    Engine::Task<> ShowSpeech(const SpeechData& data) override;

private:
    Engine::Task<> ShowSpeakerPersonSmoothly();
    Engine::Task<> ShowSizeSmoothly();
    Engine::Tween Open(Engine::Box& box) const;
    void ShowTapPrompt(bool shown);

    Engine::Ref<ChatMessagePanel> _messagePanel;
    Engine::Ref<Engine::Box> _personTr;
    Engine::Ref<Engine::Box> _mainLayoutElement;
    // Shown while its lines wait for taps, where nothing else on the screen says so; optional.
    Engine::Ref<Engine::SceneObject> _tapPrompt;
    float chatPersonOpeningTime = 0;
    // Kept once started: the second speech of the same speaker does not open it again.
    std::optional<Engine::Tween> _personSizeAnim;
    std::optional<Engine::Tween> _heightAnim;
};
}

#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "ui/Fwd.h"

namespace Game
{
class InteractionPanel;
class PersonData;
class Replica;
struct ReplicaData;
struct SpeechData;

// Whatever shows a speech: a portrait with the bubbles of its last two lines, or a comic page. All speakers of a
// conversation hear the panel's one tap button, and only the one that is speaking answers it.
class BaseSource : public Engine::Component
{
public:
    DESCRIBED(BaseSource);

    virtual void Init(bool isFullAvatar, const SpeechData& data, InteractionPanel& panel, bool isRight,
                      bool isWaitButton);
    // Speakers that do not open by themselves still take a moment of game time, which a pause holds.
    virtual Engine::Task<> ShowSpeakerSmoothly();
    // Done when the player has confirmed every line. It is cancelled with the panel's conversation.
    virtual Engine::Task<> ShowSpeech(const SpeechData& data) = 0;

    void SwitchActive(bool isActive) { Owner().SetActive(isActive); }

protected:
    virtual void ResetSpeaker() { _running = false; }
    virtual void OnTap();

    void ListenForTaps(InteractionPanel& panel);
    // False, after logging the complaint, when it is showing something already.
    bool BeginShowing(std::string_view complaint = "Show speech already running");
    Replica& CreateReplica(const ReplicaData& data, Engine::SceneObject& parent, std::string name);
    Engine::Task<> WaitForConfirmation();
    void ShowGlow(bool isShown);

    Engine::Template<Replica> replicaTemplate;
    // Each of these is optional, except that a hint without the full portrait is placed by the small one.
    Engine::Ref<Engine::Image> _personAvatar;
    Engine::Ref<Engine::Image> _personAvatarFull;
    Engine::Ref<Engine::Image> _personAvatarHalo;
    Engine::Ref<Engine::Image> _personAvatarGlow;

    bool _running = false;
    bool _continue = false;
    bool _isRight = false;
    bool _isFullAvatar = false;
    bool _isWaitButton = false;
    Engine::AssetRef<PersonData> _personData;
    Engine::Ref<InteractionPanel> _interactionPanel;

private:
    void ShowPortrait();
    void ResetReplicsActive();

    std::vector<Engine::Ref<Replica>> _replics; // the oldest first
};
}

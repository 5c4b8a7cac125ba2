/*
 * Provides what speakers share: the portrait, the bubbles and the wait for a tap. Init sets these
 * up; a derived ShowSpeech then claims the speaker with BeginShowing, adds bubbles through
 * CreateReplica and suspends in WaitForConfirmation. Taps reach that wait through `_continue`,
 * which OnTap sets only while `_running` holds, so a speech has to clear `_running` when it ends.
 */
#include "tutorial/speakers/BaseSource.h"

#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Layout.h"
#include "tutorial/conversation/InteractionPanel.h"
#include "tutorial/speakers/Replica.h"
#include "utility/Log.h"

namespace Game
{
using namespace Engine;

namespace
{
constexpr std::size_t MostBubbles = 2;

void ShowPicture(Ref<Image> image, Lazy<Sprite> picture, bool isShown)
{
    if (!image)
        return;
    image->Sprite = picture;
    image->Owner().SetActive(isShown);
}
}

DESCRIBE(BaseSource)
{
    BASE(Component);
    FIELDS(replicaTemplate, _personAvatar, _personAvatarFull, _personAvatarHalo, _personAvatarGlow);
}

void BaseSource::Init(bool isFullAvatar, const SpeechData& data, InteractionPanel& panel, bool isRight,
                      bool isWaitButton)
{
    _isFullAvatar = isFullAvatar;
    _isRight = isRight;
    _isWaitButton = isWaitButton;
    ListenForTaps(panel);
    _personData = data.speaker->person;
    ShowPortrait();

    // The list is emptied before its bubbles are destroyed, and a bubble that no longer exists is
    // skipped.
    for (const Ref<Replica>& bubble : std::exchange(_replics, {}))
        if (bubble)
            bubble->Owner().Destroy();
    // A virtual call. It frees a speaker whose last speech was cancelled before it could clear
    // `_running`, which BeginShowing would otherwise refuse.
    ResetSpeaker();
}

Engine::Task<> BaseSource::ShowSpeakerSmoothly()
{
    return Engine::Delay(0.001f);
}

void BaseSource::ShowPortrait()
{
    const Lazy<Sprite> halo = _personData->relationLevel ? _personData->relationLevel->chatAvatarHalo : nullptr;
    ShowPicture(_personAvatar, _personData->messageAvatarSprite, !_isFullAvatar);
    ShowPicture(_personAvatarFull, _personData->fullHeightAvatarSprite, _isFullAvatar);
    ShowPicture(_personAvatarHalo, halo, halo && !_isFullAvatar);
    ShowGlow(false);
}

void BaseSource::ShowGlow(bool isShown)
{
    if (_personAvatarGlow)
        _personAvatarGlow->Owner().SetActive(isShown);
}

void BaseSource::ListenForTaps(InteractionPanel& panel)
{
    _interactionPanel = panel;
    // Taken off first, so that a speaker set up twice on one panel hears each tap once. The
    // pointer is to a virtual method, so a tap runs the derived class's OnTap.
    panel.TapButton().Clicked.Unsubscribe(this, &BaseSource::OnTap);
    panel.TapButton().Clicked.Subscribe(this, &BaseSource::OnTap);
}

void BaseSource::OnTap()
{
    if (_running)
        _continue = true;
}

bool BaseSource::BeginShowing(std::string_view complaint)
{
    if (!std::exchange(_running, true))
        return true;
    Utility::Log::E(complaint);
    return false;
}

Replica& BaseSource::CreateReplica(const ReplicaData& data, SceneObject& parent, std::string name)
{
    Replica& bubble = replicaTemplate.Instantiate(&parent);
    bubble.Init();
    // Runs before the new bubble joins the list, so only the older ones lose their name and glow.
    ResetReplicsActive();
    bubble.SetData(data.replicaLocal.Value(), std::move(name));

    _replics.push_back(bubble);
    if (_replics.size() > MostBubbles)
    {
        _replics.front()->Owner().Destroy();
        _replics.erase(_replics.begin());
    }
    Layout::RebuildNow(parent);
    return bubble;
}

void BaseSource::ResetReplicsActive()
{
    for (std::size_t index = 0; index < _replics.size(); ++index)
    {
        _replics[index]->SwitchActive(false);
        _replics[index]->SetTextTransparent(static_cast<float>(index + 1) / static_cast<float>(_replics.size()));
    }
}

Task<> BaseSource::WaitForConfirmation()
{
    // Cleared as the wait begins, so a tap made before this line was shown does not confirm it.
    _continue = false;
    return WaitUntil([this] { return _continue; }, _interactionPanel->ShowingToken());
}
}

#pragma once

#include "engine/audio/Mixer.h"
#include "engine/tween/Tween.h"
#include "ui/panels/BasePanel.h"

namespace Game
{
// A cover that fades the screen out and in, and can pull a group's volume down with it. Reversed half-way, it takes
// only the time for the distance that remains.
class FadePanel : public BasePanel
{
public:
    DESCRIBED(FadePanel);

    // Installed by the audio manager.
    static inline std::function<void(Engine::MixerGroup group, float volume)> SetVolume;

    bool MuteAudio = false;
    // Music or Effects would overwrite the player's own volume.
    Engine::MixerGroup AudioGroup = Engine::MixerGroup::Master;

    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;

private:
    void Wake() override;
    void SetCover(bool present, float alpha);
    void OnFadeStep(float progress);

    Engine::AssetRef<GenericPanelRef> _ref;
    Engine::Ref<Engine::AlphaGroup> _canvasGroup;
    float _progress = 0;
    Engine::Tween _animation;
};
}

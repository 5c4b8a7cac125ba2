/*
 * Directs the scenery by visual id and by mode. The id selects the picture and the star, which
 * change together; the mode selects the pair of movement settings for the two scrolling layers.
 * Warping in changes the scenery and halts the layers, and warping out changes it again and sets
 * them moving. Init comes first, because it stores the id that the later changes fall back on.
 */
#include "battle-scene/backdrop/BackgroundManager.h"

#include "battle-scene/backdrop/Background.h"
#include "battle-scene/backdrop/MainBackground.h"
#include "battle-scene/backdrop/StarVisual.h"
#include "battle-scene/backdrop/WarpVisual.h"
#include "battle-scene/cameras/CameraData.h"
#include "data-assets/audio/AudioRef.h"
#include "data-assets/visuals/BackgroundVisualIdWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/render/Camera.h"
#include "engine/scene/Constraints.h"
#include "utility/Log.h"
#include "utility/text/Format.h"

namespace Game
{
using namespace Engine;

DESCRIBE(BackgroundData)
{
    BASE(Utility::SceneKit::WindowedDataAsset);
    FIELDS(normalFarBackData, cruiserFarBackData, normalCloseBackData, cruiserCloseBackData, WarpInAudio, WarpOutAudio);
}

DESCRIBE(BackgroundManager)
{
    BASE(Component);
    FIELDS(_ref, MainBackground, FarLayerBackground, CloseLayerBackground, warpVisual, sunVisual, _positionConstraint,
           _cameraData, _backgroundData);
}

void BackgroundManager::Wake()
{
    _ref->Init(this);
    // The camera is read once, here, so Camera3D must already hold it when this component wakes.
    _positionConstraint->SetSource(_cameraData->Camera3D->Value->Owner(), 1);
}

void BackgroundManager::Init(int backgroundVisualId)
{
    // Stored before the fade, which may need it as the fallback.
    _defaultId = backgroundVisualId;
    CrossFadeTo(backgroundVisualId, true);
}

const BackgroundVisualIdWrapper* BackgroundManager::GetBackground(int visualId)
{
    return Utility::SceneKit::UIDObjectBase::Find<BackgroundVisualIdWrapper>(visualId);
}

void BackgroundManager::CrossFadeTo(int visualId, bool instant)
{
    const BackgroundVisualIdWrapper* background = GetBackground(visualId);
    // An id of 0 that names no backdrop falls back silently, while any other unknown id is logged
    // first. With a default of 3, both 0 and an unknown 99 end up showing 3.
    if (!background && visualId != 0)
        Utility::Log::E(Utility::Format("Background visual id {0} not found", visualId));
    if (!background)
        background = GetBackground(_defaultId);
    // If the default names nothing either, the current picture and star stay as they are.
    if (!background)
        return;
    MainBackground->CrossFadeTo(*background, instant);
    sunVisual->CrossFadeTo(*background, instant);
}

void BackgroundManager::RunCriuserMode()
{
    RunLayers(*_backgroundData->cruiserFarBackData, *_backgroundData->cruiserCloseBackData);
}

void BackgroundManager::RunNormalMode()
{
    RunLayers(*_backgroundData->normalFarBackData, *_backgroundData->normalCloseBackData);
}

void BackgroundManager::RunLayers(BackgroundMoveData& far, BackgroundMoveData& close)
{
    FarLayerBackground->SetBackData(far);
    CloseLayerBackground->SetBackData(close);
    // A warp in may have left the layers inactive, so choosing a mode also switches them back on.
    SetMovableBackgraunds(true);
}

void BackgroundManager::SetMovableBackgraunds(bool isActive)
{
    CloseLayerBackground->SetActive(isActive);
    FarLayerBackground->SetActive(isActive);
}

Task<> BackgroundManager::WarpIn(int backgroundVisualId)
{
    CrossFadeTo(backgroundVisualId, false);
    _backgroundData->WarpInAudio->Play();
    // The warp holds on to this callback, so it captures a Ref and tests it instead of relying on
    // a bare this. The returned task is the warp's own; neither the fade nor the sound is awaited.
    return warpVisual->Warp(EswitchMode::On, [self = Ref<BackgroundManager>(this)] {
        if (self)
            self->SetMovableBackgraunds(false);
    });
}

Task<> BackgroundManager::WarpOut(int backgroundVisualId, bool isCruiserMode)
{
    CrossFadeTo(backgroundVisualId, false);
    // The layers get their new settings and start moving before the streaks are told to slow down.
    if (isCruiserMode)
        RunCriuserMode();
    else
        RunNormalMode();
    _backgroundData->WarpOutAudio->Play();
    return warpVisual->Warp(EswitchMode::Off);
}
}

/*
 * Enters the interface's components and assets in the engine's type registry, a group to each
 * call, so that content can refer to them.
 */
#include "ui/UiTypes.h"

#include "engine/assets/Assets.h"
#include "ui/animation/BaseAnimItem.h"
#include "ui/animation/RendererGroup.h"
#include "ui/animation/SimplePopup.h"
#include "ui/controls/CostCustomButton.h"
#include "ui/controls/InvisibleGraphics.h"
#include "ui/controls/UIEntityProgressBar.h"
#include "ui/dialogs/Busy.h"
#include "ui/dialogs/MessagePanel.h"
#include "ui/dialogs/QuestionPanel.h"
#include "ui/localization/LocalizationStoredSettings.h"
#include "ui/localization/LocalizedUiText.h"
#include "ui/navigation/HudController.h"
#include "ui/navigation/NavigationCover.h"
#include "ui/navigation/NavigationManager.h"
#include "ui/panels/ChatMessagePanel.h"
#include "ui/panels/FadePanel.h"
#include "ui/panels/LabelPanel.h"
#include "ui/panels/SettingsPanel.h"
#include "ui/text/TimeSpanExtensions.h"

namespace Game
{
// Content can name these types only once this has run, so the call belongs before the loading of
// content that uses them.
void RegisterUiTypes()
{
    Utility::TypeRegistry& types = Engine::Types();
    // These are the sixteen classes that Refs.cpp describes; one added there needs a place here as
    // well. The TypedPanelRef template is left out, being only a step between GenericPanelRef and
    // the panel references.
    types.Add<GenericPanelRef, ArsenalPanelRef, MapPanelRef, PreLevelPanelRef, ResultPanelRef, NavigationManagerRef,
              HudRef, DarkCanvasBlockerRef, QuestionPanelRef, LabelRef, BackgroundManagerRef, ShipUIRef,
              ShipProgressIndicatorRef, TaskPanelRef, PauseButtonRef, PausePanelRef>();
    types.Add<PanelData, PositionData, NavigationManager, NavigationCover, NavigationData, NaviBarData>();
    types.Add<LabelPanel, FadePanel, SettingsPanel, LanguageButton, ChatMessagePanel>();
    types.Add<MessagePanel, VisualMessagePanel, MessagePanelChoice, VisualPanelData, QuestionPanel,
              VisualQuestionPanel>();
    types.Add<BusyBar, DakPanelBusy, DarkCanvasBusy, NoDrawingGraphic, MaskRaycastGraphic, ProxyGraphic>();
    types.Add<BaseCustomButton, CostCustomButton, CostLabel, UIEntityProgressBar, UniversalItemProgressBar>();
    types.Add<BaseAnimItem, SimplePopup, MaskedSimplePopup, RendererGroup>();
    // SMoveAnimData and SScaleAnimData are described too but not listed: they are plain parameter
    // blocks, not assets, and MoveAnimData and ScaleAnimData carry their fields by deriving from
    // them.
    types.Add<MoveAnimData, ScaleAnimData, FadeAnimData, BlinkingData, BaseAnimData, CurveAsset>();
    types.Add<Language, LocalizeDBWrapper, LocalizationStoredSettings, LocalizedUiText, RelationLevel,
              CommonTimerShortCutData>();
}
}

/*
 * Describes the reference assets to the content reader, each adding no fields of its own to the
 * base it names.
 */
#include "ui/Refs.h"

#include "utility/json/Fields.h"

namespace Game
{
// clang-format off
DESCRIBE(GenericPanelRef) { BASE(ComponentRefBase); }
// TypedPanelRef lies between this class and GenericPanelRef, but it has no description and no data
// of its own, so it is passed over.
DESCRIBE(ArsenalPanelRef) { BASE(GenericPanelRef); }
DESCRIBE(MapPanelRef) { BASE(GenericPanelRef); }
DESCRIBE(PreLevelPanelRef) { BASE(GenericPanelRef); }
DESCRIBE(ResultPanelRef) { BASE(GenericPanelRef); }

// From here on the assets do not derive from GenericPanelRef, so none of them fits a field meant
// for any panel.
DESCRIBE(NavigationManagerRef) { BASE(ComponentRefBase); }
DESCRIBE(HudRef) { BASE(ComponentRefBase); }
DESCRIBE(DarkCanvasBlockerRef) { BASE(ComponentRefBase); }
DESCRIBE(QuestionPanelRef) { BASE(ComponentRefBase); }
DESCRIBE(LabelRef) { BASE(ComponentRefBase); }
DESCRIBE(BackgroundManagerRef) { BASE(ComponentRefBase); }
DESCRIBE(ShipUIRef) { BASE(ComponentRefBase); }
DESCRIBE(ShipProgressIndicatorRef) { BASE(ComponentRefBase); }
DESCRIBE(TaskPanelRef) { BASE(ComponentRefBase); }
DESCRIBE(PauseButtonRef) { BASE(ComponentRefBase); }
DESCRIBE(PausePanelRef) { BASE(ComponentRefBase); }
// clang-format on
}

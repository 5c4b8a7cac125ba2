#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "ui/Fwd.h"
#include "utility/time/TimeSpan.h"

namespace Game
{
class CommonTimerShortCutData;

// A small bar with a text that stands among the map's sprites.
class SpriteProgressBar : public Engine::Component
{
public:
    DESCRIBED(SpriteProgressBar);

    // "1 / 3"; or `fullText`, if there is one, once the bar is full.
    void SetProgressValue(int value, int highLimit, const std::string& fullText);
    // The time that is left. The bar fills as it runs out.
    void SetProgressValue(Utility::TimeSpan value, Utility::TimeSpan highLimit);
    // The fill alone. Without a limit it is empty.
    void SetProgress(float value, float limit);

private:
    void Wake() override;
    float CalcWidth(float share) const { return fillDefaultSize.x * share; }
    // Keeps the fill's left edge in place.
    float CalcShift(float width) const { return _fillDefaultScale.x * (width - fillDefaultSize.x) * 0.5f; }

    Engine::Vector2 fillDefaultSize{0};
    Engine::Color DefaultColor;
    Engine::Ref<Engine::SpriteRenderer> _fillRenderer;
    Engine::Ref<Engine::WorldText> ProgressText;
    Engine::AssetRef<CommonTimerShortCutData> timeShortCutData;
    Engine::Vector3 _fillDefaultScale{1};
};
}

#pragma once

#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"
#include "engine/widgets/Widget.h"

namespace Engine
{
// Text in a box. In content the fields of TextStyle and TextEffect stand directly beside Text.
class Label : public Graphic
{
public:
    DESCRIBED(Label);

    std::string Text;
    TextStyle Style;
    TextEffect Effect;

    void SetText(std::string text) { Text = std::move(text); }
    // The room that the text wants, given at most this width.
    Vector2 PreferredSize(float width = std::numeric_limits<float>::infinity()) const;
    const TextLayout& Layout() const;

    void Draw(DrawList& list, float alpha) const override;

private:
    // A result, and what it was worked out from.
    template <class Bound, class Result>
    struct Remembered
    {
        std::optional<std::tuple<std::string, TextStyle, Bound>> From;
        Result Value{};
    };

    mutable Remembered<Rect, TextLayout> _layout;
    mutable Remembered<float, Vector2> _preferred;
};
}

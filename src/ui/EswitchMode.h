#pragma once

#include "utility/Enum.h"

namespace Game
{
// On or off: what a bar, an overlay or the busy cover is told to be.
enum class EswitchMode
{
    On = 0,
    Off = 1
};
ENUM_NAMES(EswitchMode, On, Off)

namespace EswitchModeExtensions
{
constexpr EswitchMode ToSwitchMode(bool flag)
{
    return flag ? EswitchMode::On : EswitchMode::Off;
}
}
using EswitchModeExtensions::ToSwitchMode;
}

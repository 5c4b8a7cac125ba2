#pragma once

#include "utility/Enum.h"

namespace Game
{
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

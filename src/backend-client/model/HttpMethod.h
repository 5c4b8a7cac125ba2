#pragma once

#include "utility/Enum.h"

namespace WebClient
{
enum class HttpMethod
{
    Get,
    Post,
    Put,
    Delete,
    Head,
    Options,
    Patch
};
ENUM_NAMES(HttpMethod, Get, Post, Put, Delete, Head, Options, Patch)
}

#pragma once

#include "utility/Enum.h"

namespace WebClient
{
// The method of an endpoint's row, and of the request that the client makes for it.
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

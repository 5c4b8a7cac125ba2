#pragma once

#include "utility/time/DateTime.h"

namespace WebClient
{
// A cookie of an answer, with its attributes. A request sends only the name and the value.
struct Cookie
{
    // From the value of a Set-Cookie header. Attributes that make no sense are ignored.
    static Cookie Parse(std::string_view header);

    std::string Name;
    std::string Value;
    std::string Path;
    std::string Domain;
    std::string Comment;
    std::string CommentUri;
    bool Discard = false;
    bool Expired = false;
    Utility::DateTime Expires;
    bool HttpOnly = false;
    std::string Port;
    bool Secure = false;
    int Version = 0;
};
}

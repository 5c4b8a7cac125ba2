#pragma once

namespace Utility
{
// Holds a flag set for the length of a scope, however that ends.
class ScopedFlag
{
public:
    explicit ScopedFlag(bool& flag) : _flag(flag) { _flag = true; }
    ScopedFlag(const ScopedFlag&) = delete;
    ~ScopedFlag() { _flag = false; }

private:
    bool& _flag;
};
}

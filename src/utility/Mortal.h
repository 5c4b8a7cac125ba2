#pragma once

#include <cstdint>
#include <memory>

namespace Utility
{
// The base of objects whose life can end while others still point at them: pooled entities and scene objects.
// Events skip the handlers of a life that has ended, and handles to it read as empty.
class Mortal
{
public:
    // Expires when this life ends.
    std::weak_ptr<const void> LifeToken() const
    {
        if (!_token)
            _token = std::make_shared<char>();
        return _token;
    }

    // Tells the lives of a reused object apart.
    std::uint32_t Generation() const { return _generation; }

protected:
    Mortal() = default;
    Mortal(const Mortal&) {}
    Mortal& operator=(const Mortal&) { return *this; }
    ~Mortal() = default;

    void EndLife()
    {
        ++_generation;
        _token.reset();
    }

private:
    mutable std::shared_ptr<char> _token;
    std::uint32_t _generation = 0;
};
}

// Any text as a piece of music or as a sound's recipe, which the content's composers write: the first byte picks which.
// Each is read as the baker reads it before it renders anything, and is taken or refused with the reason; no other
// error escapes, as no other names the file's fault. score.dict holds the words of the two forms.
#include "tools/bake/Score.h"
#include "tools/bake/SoundRecipe.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try
    {
        if (data[0] % 2)
            Bake::SoundRecipe{text};
        else
            Bake::Score{text};
    }
    catch (const std::runtime_error&)
    {
    }
    return 0;
}

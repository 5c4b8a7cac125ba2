#pragma once

#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include <array>
#include <cstdint>
#include <vector>

namespace Engine
{
// The OpenAL format of 16-bit samples in this many channels.
ALenum SampleFormat(int channels);

// Plays a long clip from its file, a stretch at a time: kept whole, a piece of music would take 17 MB, and as much
// again while it was read. It holds the stretches that are queued on one voice, and refills each as it is played.
class ClipStream
{
public:
    ClipStream(const AudioClip& clip, const AudioClip::Layout& layout, bool loop);
    // Its voice must have let go of the buffers.
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    // All that remains is queued already.
    bool IsRead() const { return !Loop && _read >= _layout.Bytes; }

    // Queues the first stretches on the voice.
    void Start(ALuint source);
    // Refills what the voice has played. Once a frame will do.
    void Feed(ALuint source);

    // Read from the start again once the end is queued.
    bool Loop;

private:
    // Together they outlast the frames of a minimized window, which come a few times a second.
    static constexpr int Buffers = 4;
    static constexpr float BufferSeconds = 0.5f;

    // False when nothing is left. A file that cannot be read any further ends the sound there.
    bool Fill(ALuint buffer);
    // False if the file ends or fails first.
    bool ReadAt(std::uint64_t offset, char* into, std::size_t count) const;

    AudioClip::Layout _layout;
    // Not handed on to the programs that the game starts, which would hold it for as long as they run.
    int _file = -1;
    std::uint64_t _read = 0; // bytes after _layout.Start
    std::vector<char> _scratch;
    std::array<ALuint, Buffers> _buffers{};
};
}

/*
 * Streams a clip through a small ring of OpenAL buffers. Start fills and queues them, then Feed,
 * called regularly, takes back those that were played, refills them from the file through Fill and
 * queues them again. The read position and the scratch memory are shared by all the buffers, so
 * they must be filled in the order in which they will be heard.
 */
#include "engine/audio/ClipStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace Engine
{
ALenum SampleFormat(int channels)
{
    return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

ClipStream::ClipStream(const AudioClip& clip, const AudioClip::Layout& layout, bool loop)
    : Loop(loop), _layout(layout), _file(open(clip.File().c_str(), O_RDONLY | O_CLOEXEC))
{
    // At 44100 frames a second, half a second is 22050 frames, or 88200 bytes in stereo.
    const auto frames = static_cast<std::size_t>(std::lround(BufferSeconds * float(layout.Rate)));
    _scratch.resize(std::max<std::size_t>(frames, 1) * 2 * layout.Channels);
    alGenBuffers(Buffers, _buffers.data());
}

ClipStream::~ClipStream()
{
    alDeleteBuffers(Buffers, _buffers.data());
    if (_file >= 0)
        close(_file);
}

bool ClipStream::ReadAt(std::uint64_t offset, char* into, std::size_t count) const
{
    while (count > 0)
    {
        // Reading may stop short or be interrupted by a signal, so it goes on until the count is
        // met. Zero means the end of the file.
        const ssize_t got = pread(_file, into, count, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got;
        offset += static_cast<std::uint64_t>(got);
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

void ClipStream::Start(ALuint source)
{
    for (const ALuint buffer : _buffers)
        if (Fill(buffer))
            alSourceQueueBuffers(source, 1, &buffer);
}

void ClipStream::Feed(ALuint source)
{
    ALint played = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &played);
    for (; played > 0; --played)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        if (Fill(buffer))
            alSourceQueueBuffers(source, 1, &buffer);
    }
    // A frame that came late may have let the queue run dry.
    ALint state = AL_STOPPED;
    ALint queued = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    // A voice that ran out stops by itself and would stay silent although buffers are queued
    // again.
    if (state == AL_STOPPED && queued > 0)
        alSourcePlay(source);
}

bool ClipStream::Fill(ALuint buffer)
{
    std::size_t filled = 0;
    while (filled < _scratch.size() && !IsRead())
    {
        // Only a looping clip gets here at its end. With 100000 bytes and a buffer of 88200, the
        // second filling takes the last 11800 and then 76400 from the start, so the loop has no
        // gap.
        if (_read >= _layout.Bytes)
            _read = 0;
        const auto count =
            static_cast<std::size_t>(std::min<std::uint64_t>(_scratch.size() - filled, _layout.Bytes - _read));
        if (!ReadAt(_layout.Start + _read, _scratch.data() + filled, count))
        {
            // Both are needed for IsRead to hold; otherwise a looping clip would try the file
            // again at the next filling.
            Loop = false;
            _read = _layout.Bytes;
            break;
        }
        filled += count;
        _read += count;
    }
    if (filled == 0)
        return false;
    alBufferData(buffer, SampleFormat(_layout.Channels), _scratch.data(), static_cast<ALsizei>(filled), _layout.Rate);
    return true;
}
}

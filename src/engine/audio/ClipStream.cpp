#include "engine/audio/ClipStream.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
ALenum SampleFormat(int channels)
{
    return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

ClipStream::ClipStream(const AudioClip& clip, const AudioClip::Layout& layout, bool loop)
    : Loop(loop), _layout(layout), _file(clip.File(), std::ios::binary)
{
    const auto frames = static_cast<std::size_t>(std::lround(BufferSeconds * float(layout.Rate)));
    _scratch.resize(std::max<std::size_t>(frames, 1) * 2 * layout.Channels);
    alGenBuffers(Buffers, _buffers.data());
}

ClipStream::~ClipStream()
{
    alDeleteBuffers(Buffers, _buffers.data());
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
    if (state == AL_STOPPED && queued > 0)
        alSourcePlay(source);
}

bool ClipStream::Fill(ALuint buffer)
{
    std::size_t filled = 0;
    while (filled < _scratch.size() && !IsRead())
    {
        if (_read >= _layout.Bytes)
            _read = 0;
        const auto count =
            static_cast<std::size_t>(std::min<std::uint64_t>(_scratch.size() - filled, _layout.Bytes - _read));
        if (!_file.seekg(std::streamoff(_layout.Start + _read)) || !_file.read(_scratch.data() + filled, count))
        {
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

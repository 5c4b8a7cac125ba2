#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace Engine
{
class Texture;
class Window;

// Reads pictures and puts them on the graphics card on a thread of its own, with the window's second context, which
// shares the first one's textures. A screen that asks for its pictures while it is still being set up then finds them
// there in its first frame, instead of spending that frame on them: reading and uploading a large atlas touches
// several megabytes of fresh memory, and on a software renderer that is the slowest part of the frame.
//
// Everything but the thread itself is called on the window's thread. The window must outlive the loader.
class PictureLoader
{
public:
    explicit PictureLoader(const Window& window);
    // Finishes the picture in hand, drops the rest and deletes the uploads that nobody took.
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Queues it, unless it is queued or loaded already. Where the window has no second context, it does nothing.
    void Want(std::shared_ptr<const Texture> texture);
    // The texture's name once it is uploaded, after waiting for it if it is being read or uploaded just now. Zero if it
    // was never wanted, could not be read, or is still waiting its turn: then it is not wanted any more, for the
    // caller loads it itself. Either way the loader forgets it.
    unsigned Take(std::uint64_t id);
    // Wanted and not taken yet, whether it is waiting, loading or loaded.
    bool HasAskedFor(std::uint64_t id) const;

private:
    enum class State
    {
        Waiting,
        Loading,
        Loaded,
        Failed
    };
    struct Entry
    {
        PictureLoader::State State = PictureLoader::State::Waiting;
        unsigned Name = 0;
    };

    void Run();
    // Without a second context: every picture wanted, then or later, is left to the frame.
    void GiveUp();

    const Window& _window;
    mutable std::mutex _lock; // of the rest
    std::condition_variable _changed;
    std::deque<std::shared_ptr<const Texture>> _queue;
    std::unordered_map<std::uint64_t, Entry> _entries; // by Texture::Id
    bool _started = false;
    bool _unavailable = false;
    bool _stopping = false;
    std::thread _thread;
};
}

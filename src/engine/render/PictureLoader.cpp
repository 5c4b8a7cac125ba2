#include "engine/render/PictureLoader.h"

#include "engine/image/Bitmap.h"
#include "engine/platform/Window.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <malloc.h>

namespace Engine
{
PictureLoader::PictureLoader(const Window& window) : _window(window) {}

PictureLoader::~PictureLoader()
{
    {
        const std::lock_guard lock(_lock);
        _stopping = true;
    }
    _changed.notify_all();
    if (_thread.joinable())
        _thread.join();
}

void PictureLoader::Want(std::shared_ptr<const Texture> texture)
{
    if (!texture)
        return;
    const std::lock_guard lock(_lock);
    if (_unavailable || !_entries.try_emplace(texture->Id()).second)
        return;
    _queue.push_back(std::move(texture));
    // The second context is taken up only now: until the first frame has been drawn, that frame's own pictures use it.
    if (!std::exchange(_started, true))
        _thread = std::thread(&PictureLoader::Run, this);
    _changed.notify_all();
}

unsigned PictureLoader::Take(std::uint64_t id)
{
    std::unique_lock lock(_lock);
    const auto found = _entries.find(id);
    if (found == _entries.end())
        return 0;
    if (found->second.State == State::Waiting)
        std::erase_if(_queue, [&](const auto& texture) { return texture->Id() == id; });
    _changed.wait(lock, [&] { return found->second.State != State::Loading; });
    const unsigned name = found->second.State == State::Loaded ? found->second.Name : 0;
    _entries.erase(found);
    return name;
}

bool PictureLoader::HasAskedFor(std::uint64_t id) const
{
    const std::lock_guard lock(_lock);
    const auto found = _entries.find(id);
    return found != _entries.end() && found->second.State != State::Failed;
}

namespace
{
// Its texture's name, or 0 if it cannot be read: that is left for the frame to report, as it would be without the
// loader.
unsigned ReadAndUpload(const Texture& texture)
{
    try
    {
        if (std::vector<Bitmap> levels = texture.LoadPixels(); !levels.empty())
        {
            GraphicsDevice::Pictures pictures;
            pictures.emplace(texture.Id(), GraphicsDevice::Picture{texture.GetSampling(), std::move(levels)});
            GraphicsDevice::Upload(pictures);
            return pictures.begin()->second.Name;
        }
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
}

void PictureLoader::GiveUp()
{
    const std::lock_guard lock(_lock);
    _unavailable = true;
    _queue.clear();
    for (auto& [id, entry] : _entries)
        entry.State = State::Failed;
    _changed.notify_all();
}

void PictureLoader::Run()
{
    const SdlThreadData threadData;

    if (!_window.TakeUpLoader())
    {
        GiveUp();
        return;
    }

    std::unique_lock lock(_lock);
    while (true)
    {
        _changed.wait(lock, [&] { return _stopping || !_queue.empty(); });
        if (_stopping)
            break;
        const std::shared_ptr<const Texture> texture = std::move(_queue.front());
        _queue.pop_front();
        Entry& entry = _entries.at(texture->Id());
        entry.State = State::Loading;
        lock.unlock();

        const unsigned name = ReadAndUpload(*texture);
        lock.lock();
        // Taking waits while a picture loads, so its entry is still there.
        entry.State = name ? State::Loaded : State::Failed;
        entry.Name = name;
        _changed.notify_all();

        // What this thread frees stays in a heap of its own, which the main thread's allocations never reuse: once
        // a batch is done it goes back, or every screen's pictures would add their buffers to the game's memory.
        if (_queue.empty())
        {
            lock.unlock();
            malloc_trim(0);
            lock.lock();
        }
    }

    for (const auto& [id, entry] : _entries)
        GraphicsDevice::Discard(entry.Name);
    _entries.clear();
    lock.unlock();
    _window.LetGoOfLoader();
}
}

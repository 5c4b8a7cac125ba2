#pragma once

#include "utility/pools/ListPool.h"

#include <atomic>
#include <functional>
#include <memory>

namespace GameEngine
{
// How many objects all the class pools have ever made. It stays flat while nothing leaks.
inline std::atomic<std::size_t> PooledObjectsMade;

// The objects of one class. They live as long as the process, at stable addresses, because the battle goes on using
// some after they were returned. The most recently returned is the next handed out.
template <class T>
class ObjectStack
{
public:
    static ObjectStack& Instance()
    {
        static auto* const stack = new ObjectStack;
        return *stack;
    }

    T* Pop()
    {
        const std::lock_guard lock(_lock);
        if (_free.empty())
        {
            ++PooledObjectsMade;
            return _all.emplace_back(std::make_unique<T>()).get();
        }
        T* object = _free.back();
        _free.pop_back();
        return object;
    }

    void Push(T* object)
    {
        const std::lock_guard lock(_lock);
        _free.push_back(object);
    }

private:
    std::mutex _lock;
    std::vector<std::unique_ptr<T>> _all;
    std::vector<T*> _free;
};

// An object that returns itself to its pool, through the action that it was given.
class IPoolableClass
{
public:
    virtual ~IPoolableClass() = default;
    virtual void CreateFromPool(std::function<void()> returnAction) = 0;
    virtual void DestroyToPool() = 0;
};

// Poolable objects: each is told when it is taken, and given the way back to the pool for when it is destroyed.
template <class T>
class ClassPool
{
public:
    static T* Get()
    {
        T* instance = ObjectStack<T>::Instance().Pop();
        static_cast<IPoolableClass*>(instance)->CreateFromPool([instance] { Return(instance); });
        return instance;
    }

    // Reached through the return action that Get hands the object, that is from its own DestroyToPool.
    static void Return(T* poolableClass) { ObjectStack<T>::Instance().Push(poolableClass); }
};

// Plain objects. Nothing is reset: whoever takes one sets every field that it uses.
template <class T>
class SimpleClassPool
{
public:
    static T* Get() { return ObjectStack<T>::Instance().Pop(); }

    static void Return(T* item)
    {
        if (item)
            ObjectStack<T>::Instance().Push(item);
    }
};

template <class T>
void ReturnClass(T* item)
{
    SimpleClassPool<T>::Return(item);
}

// The base of event arguments, which are valid only while the handlers run.
template <class T>
struct PooledEventArgs
{
    static T* Get() { return SimpleClassPool<T>::Get(); }
    void ReturnClass() { SimpleClassPool<T>::Return(static_cast<T*>(this)); }
};

inline void DestroyToPoolExt(IPoolableClass* poolableClass)
{
    if (poolableClass)
        poolableClass->DestroyToPool();
}

// Destroys every item in order and empties the collection. An item may remove itself from it meanwhile.
template <class Collection>
    requires requires(Collection& collection) { collection.clear(); }
void DestroyToPoolExt(Collection& collection)
{
    PooledList<IPoolableClass*> items(collection.size());
    for (IPoolableClass* item : collection)
        items.push_back(item);
    for (IPoolableClass* item : items)
        DestroyToPoolExt(item);
    collection.clear();
}
}

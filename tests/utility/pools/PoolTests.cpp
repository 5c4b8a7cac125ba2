/*
 * Checks which lists, arrays and objects the pools hand out again, and in what state. The tests
 * take something, return it and take again, comparing addresses, sizes or capacities to tell a
 * reused item from a new one. Spark goes the full way of a pooled object: it receives its return
 * action when taken, and calls it after running its callback and ending its life. Picky throws
 * while being taken, which shows what becomes of an object whose setup failed.
 */
#include "utility/Handle.h"
#include "utility/pools/ArrayPool.h"
#include "utility/pools/ClassPool.h"

#include <gmock/gmock.h>

#include <thread>

namespace GameEngine
{
namespace
{
struct Spark : IPoolableClass, Utility::Mortal
{
    std::function<void()> Return;
    std::function<void()> OnDestroyed = [] {};

    void CreateFromPool(std::function<void()> returnAction) override { Return = std::move(returnAction); }

    void DestroyToPool() override
    {
        // The callback is swapped out before it runs, so it runs once and the object's next life
        // starts with the empty one.
        std::exchange(OnDestroyed, [] {})();
        // Life ends before the object goes back: once returned it may belong to another taker, and
        // old handles must be stale by then.
        EndLife();
        Return();
    }
};

// Refuses to be taken while told to.
struct Picky : IPoolableClass
{
    // Static, so it outlasts each object; a test that sets it has to clear it again.
    static inline bool Refuse = false;
    void CreateFromPool(std::function<void()>) override
    {
        if (Refuse)
            throw std::runtime_error("refused");
    }
    void DestroyToPool() override {}
};

TEST(Pools, AListGoesBackToTheClassThatItHasGrownInto)
{
    struct Item
    {
    };
    using Pool = ListPool<Item>;
    auto grown = Pool::Get(10);
    auto small = Pool::Get(15);
    // The list was taken for 10 items but holds 128 when returned, so it must be filed by its
    // present capacity.
    grown.resize(128);
    ReturnList(small);
    ReturnList(grown);

    EXPECT_EQ(Pool::Get(127).capacity(), 127u);
    EXPECT_EQ(Pool::Get(16).capacity(), 16u);
    EXPECT_EQ(Pool::Get().capacity(), 15u);
    const auto reused = Pool::Get(500);
    // The 128 found here is less than the 500 asked for: the size guides the choice of list but
    // does not promise room.
    EXPECT_EQ(reused.capacity(), 128u);
    EXPECT_TRUE(reused.empty());
}

TEST(Pools, ArraysAreReusedOnlyAtTheirExactSizeAndComeBackCleared)
{
    auto array = ArrayPool<int>::Get(3);
    const int* storage = array.data();
    array[1] = 7;
    ReturnArray(array);
    EXPECT_EQ(ArrayPool<int>::Get(2).size(), 2u);
    array = ArrayPool<int>::Get(3);
    EXPECT_EQ(array.data(), storage);
    EXPECT_THAT(array, testing::ElementsAre(0, 0, 0));

    auto grid = Array2Pool<int>::Get({3, 4});
    ReturnArray2(grid);
    // Both shapes have 12 cells, so this fails if grids are matched by cell count alone.
    EXPECT_EQ(Array2Pool<int>::Get({4, 3}).GetSize(), Utility::int2(4, 3));
    EXPECT_THROW(Array2Pool<int>::Get({3, 4})[Utility::int2(3, 0)], Utility::ArgumentOutOfRangeException);
    EXPECT_THROW(ArrayPool<int>::Get(-1), Utility::ArgumentOutOfRangeException);
}

TEST(Pools, TheLastReturnedIsTheNextHandedOut)
{
    using Pool = ListPool<Spark*>;
    auto first = Pool::Get(20);
    auto second = Pool::Get(30);
    const Spark* const* secondStorage = second.data();
    ReturnList(first);
    ReturnList(second);
    // Lists taken for 20 and for 30 serve the same requests, so the one returned last wins,
    // whichever size it was taken for.
    EXPECT_EQ(Pool::Get(20).data(), secondStorage);

    struct Note
    {
        int Text = 0;
    };
    Note* a = SimpleClassPool<Note>::Get();
    Note* b = SimpleClassPool<Note>::Get();
    b->Text = 2;
    ReturnClass(a);
    ReturnClass(b);
    // Null must be ignored. Were it stored, it would be the next one handed out, ahead of b.
    ReturnClass<Note>(nullptr);
    EXPECT_EQ(SimpleClassPool<Note>::Get(), b);
    // Unlike lists and arrays, a simple object comes back with its fields as they were left.
    EXPECT_EQ(b->Text, 2);
    EXPECT_EQ(SimpleClassPool<Note>::Get(), a);
    EXPECT_NE(SimpleClassPool<Note>::Get(), nullptr);
}

TEST(Pools, AHandleDoesNotFollowAnObjectIntoItsNextLife)
{
    Spark* spark = ClassPool<Spark>::Get();
    const Utility::Handle<Spark> handle = spark;
    EXPECT_EQ(handle.Get(), spark);
    DestroyToPoolExt(spark);

    // The address is the same in both lives, so a handle that compared pointers alone would still
    // look valid.
    EXPECT_EQ(ClassPool<Spark>::Get(), spark);
    EXPECT_FALSE(handle);
    EXPECT_THROW(*handle, Utility::NullReferenceException);
}

// An object that refuses to be taken is lost to the pool: it may be half set up, so nobody is handed it again.
TEST(Pools, AnObjectThatFailsToBeTakenIsNotHandedOutAgain)
{
    Picky::Refuse = true;
    EXPECT_THROW(ClassPool<Picky>::Get(), std::runtime_error);
    Picky::Refuse = false;
    Picky* taken = ClassPool<Picky>::Get();
    ClassPool<Picky>::Return(taken);
    Picky::Refuse = true;
    EXPECT_THROW(ClassPool<Picky>::Get(), std::runtime_error);
    Picky::Refuse = false;

    EXPECT_NE(ClassPool<Picky>::Get(), taken);
}

// Nothing in the game takes from a pool off the main thread, but the pools promise that it would be safe: no object is
// ever handed to two takers at once.
TEST(Pools, TakersOnSeveralThreadsNeverShareAnObject)
{
    struct Slot
    {
        std::atomic<int> Holder = -1;
    };
    std::atomic<int> shared = 0;
    std::vector<std::thread> threads;
    for (int taker = 0; taker < 4; ++taker)
        threads.emplace_back([taker, &shared] {
            for (int round = 0; round < 2000; ++round)
            {
                Slot* slot = SimpleClassPool<Slot>::Get();
                // Holder is -1 while nobody has the slot; another value means that a second thread
                // holds it now.
                if (slot->Holder.exchange(taker) != -1)
                    ++shared;
                auto list = ListPool<int>::Get(20);
                list.assign(20, taker);
                std::this_thread::yield();
                if (std::ranges::count(list, taker) != 20)
                    ++shared;
                ReturnList(list);
                // Cleared before the return, since the pool keeps fields as they are and the next
                // taker would count a false clash.
                slot->Holder = -1;
                ReturnClass(slot);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(shared, 0);
}

TEST(Pools, AListIsDestroyedInOrderThoughItsItemsLeaveIt)
{
    std::vector<Spark*> sparks{nullptr};
    std::string order;
    for (const char name : {'a', 'b', 'c'})
    {
        Spark* spark = sparks.emplace_back(ClassPool<Spark>::Get());
        // The loop variables are copied, because they are gone by the time the callback runs.
        spark->OnDestroyed = [&, spark, name] {
            order += name;
            std::erase(sparks, spark);
        };
    }
    DestroyToPoolExt(sparks);
    EXPECT_EQ(order, "abc");
    EXPECT_TRUE(sparks.empty());
}
}
}

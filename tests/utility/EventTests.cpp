/*
 * Checks which handlers an Event calls, and in what order, as handlers come and go and their
 * owners die. The handlers append a letter to one string passed by reference, so the text that
 * Raise returns spells out the calls. Owners derive from Mortal, whose EndLife or destruction ends
 * their subscriptions.
 */
#include "utility/Event.h"

#include <gtest/gtest.h>

namespace Utility
{
namespace
{
struct Listener : Mortal
{
    using Mortal::EndLife;

    void A(std::string& heard) { heard += 'a'; }
    void B(std::string& heard) { heard += 'b'; }
};

using Call = Event<std::string&>;

std::string Raise(const Call& event)
{
    std::string heard;
    event(heard);
    return heard;
}

TEST(Event, TakesAHandlerTwiceAndRemovesTheLaterOne)
{
    Listener listener, other;
    Call event;
    for (const auto method : {&Listener::A, &Listener::B, &Listener::A})
        event.Subscribe(&listener, method);
    // The method matches but the owner does not, so nothing is removed.
    event.Unsubscribe(&other, &Listener::A);
    EXPECT_EQ(Raise(event), "aba");
    event.Unsubscribe(&listener, &Listener::A);
    EXPECT_EQ(Raise(event), "ab");

    // This makes "aba" again; dropping the first A, not the last, leaves "ba".
    event.Sub(SubAction::Subscribe, &listener, &Listener::A);
    event.UnsubscribeFirst(&listener, &Listener::A);
    EXPECT_EQ(Raise(event), "ba");
    event.Sub(SubAction::UnSubscribe, &listener, &Listener::B);
    EXPECT_EQ(Raise(event), "a");
}

TEST(Event, ChangesMadeWhileItIsRaisedCountFromTheNextTime)
{
    Listener listener;
    auto event = std::make_unique<Call>();
    // The token is captured by reference because it gets its value only after the lambda is made;
    // the handler reads it later, during the raising.
    const EventToken token = event->Subscribe([&](std::string&) {
        event->Unsubscribe(token);
        event->Unsubscribe(&listener, &Listener::A);
        // Runs in the second raising and destroys the event in the middle of it. B, next in line,
        // must still be called, so the raising cannot depend on the event object staying alive.
        event->Subscribe([&](std::string&) { event.reset(); });
        event->Subscribe(&listener, &Listener::B);
    });
    event->Subscribe(&listener, &Listener::A);
    EXPECT_EQ(Raise(*event), "a");
    EXPECT_EQ(Raise(*event), "b");
}

TEST(Event, NeverCallsAnOwnerThatHasGoneEvenInTheSameRaising)
{
    Listener pooled;
    auto deleted = std::make_unique<Listener>();
    Call event;
    event.Subscribe([&](std::string&) {
        pooled.EndLife();
        deleted.reset();
    });
    event.Subscribe(&pooled, &Listener::A);
    event.Subscribe(deleted.get(), &Listener::B);
    EXPECT_EQ(Raise(event), "");
    // Only the lambda is left, as it has no owner that could end.
    EXPECT_EQ(event.Count(), 1u);

    Listener gone;
    Call onlyGone;
    onlyGone.Subscribe(&gone, &Listener::A);
    EXPECT_TRUE(onlyGone.HasHandlers());
    gone.EndLife();
    EXPECT_FALSE(onlyGone.HasHandlers());
}

// A copy is another life: neither its end nor its assignment touches the life of the one that it came from.
TEST(Event, ACopiedOwnerLivesAndEndsByItself)
{
    Listener original;
    Call event;
    event.Subscribe(&original, &Listener::A);
    Listener copy = original;
    event.Subscribe(&copy, &Listener::B);
    copy.EndLife();
    EXPECT_EQ(Raise(event), "a");

    Listener assigned;
    event.Subscribe(&assigned, &Listener::B);
    // Assignment leaves the target's own subscription in place and brings over none of the
    // source's, so B is heard once and A falls silent with the original.
    assigned = original;
    original.EndLife();
    EXPECT_EQ(Raise(event), "b");
}
}
}

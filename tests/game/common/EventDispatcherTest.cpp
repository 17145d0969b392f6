/*
 * Exercises the event dispatcher: registration, posting, removal, and changes made while a post is
 * running. The dispatcher is one instance for the whole process, so the fixture destroys it before
 * and after each test and no listener carries over. Listeners, whether lambdas or methods bound to
 * an object, append a name to one shared vector. The contents of that vector after a post
 * therefore show who was called and in which order. Misuse, such as an unknown id, is checked
 * through the warnings left in the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/common/EventDispatcher.h"

namespace {

class EventDispatcherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false, false);
        engine::Log::Clear();
        EventDispatcher::DestroyInstance();
    }
    void TearDown() override { EventDispatcher::DestroyInstance(); }

    // The lambda keeps a copy of the name but a plain pointer to the fixture, so it may run only
    // while the test object lives. TearDown destroys the dispatcher, and with it these listeners,
    // before that ends.
    EventDispatcher::Function Record(const std::string& name) {
        return [this, name](const std::any&) { calls.push_back(name); };
    }
    std::vector<std::string> calls;
};

// Bound to the dispatcher as object plus method. Set calls before the first post, because both
// methods dereference it unchecked.
struct Listener : engine::Object {
    std::vector<std::string>* calls = nullptr;
    std::string name;
    // The tests post 1 and 0, so -1 means OnField has not run yet.
    int lastField = -1;
    void OnField(const std::any& param) {
        lastField = static_cast<int>(EventDispatcher::Unbox<EnumsManager::FieldPlay>(param));
        calls->push_back(name);
    }
    // Takes its argument by value where OnField takes a reference; registration accepts both
    // forms.
    void OnOther(std::any) { calls->push_back(name + ".other"); }
};

TEST_F(EventDispatcherTest, CreatedOnFirstUseAndGoneAfterDestroy) {
    EXPECT_FALSE(EventDispatcher::HasInstance());
    EventDispatcher& d = EventDispatcher::Instance();
    EXPECT_TRUE(EventDispatcher::HasInstance());
    EXPECT_EQ(&d, &EventDispatcher::Instance());
    EventDispatcher::DestroyInstance();
    EXPECT_FALSE(EventDispatcher::HasInstance());
}

TEST_F(EventDispatcherTest, PostCallsListenersOfThatIdInRegistrationOrderWithTheArgument) {
    auto& d = EventDispatcher::Instance();
    d.PostEvent(EventID::NextRound);  // nobody listens: nothing happens
    Listener a, b;
    a.calls = b.calls = &calls;
    a.name = "a";
    b.name = "b";
    // b goes in before a, so the expected order b, lambda, a can come only from registration order
    // and not from the names. The listener on GetCPUField must stay silent.
    d.RegisterListener(EventID::GetPlayerField, {&b, &Listener::OnField});
    d.RegisterListener(EventID::GetPlayerField, Record("lambda"));
    d.RegisterListener(EventID::GetPlayerField, {&a, &Listener::OnField});
    d.RegisterListener(EventID::GetCPUField, Record("cpu"));
    d.PostEvent(EventID::GetPlayerField, EnumsManager::FieldPlay::Right);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "lambda", "a"}));
    EXPECT_EQ(a.lastField, 1);
    // A boxed int reads as the enum too.
    d.PostEvent(EventID::GetPlayerField, 0);
    EXPECT_EQ(a.lastField, 0);
    // A missing argument reads as the default, with a warning.
    d.PostEvent(EventID::GetPlayerField);
    EXPECT_TRUE(engine::Log::Contains("event argument is missing", engine::LogLevel::Warning));
}

TEST_F(EventDispatcherTest, RemoveTakesTheLastRegistrationOfThatCallback) {
    auto& d = EventDispatcher::Instance();
    Listener a, b;
    a.calls = b.calls = &calls;
    a.name = "a";
    b.name = "b";
    d.RegisterListener(EventID::SwitchTab, {&a, &Listener::OnField});
    d.RegisterListener(EventID::SwitchTab, {&b, &Listener::OnField});
    d.RegisterListener(EventID::SwitchTab, {&a, &Listener::OnOther});
    d.RegisterListener(EventID::SwitchTab, {&a, &Listener::OnField});
    d.RegisterListener(EventID::SwitchTab, Record("b2"));

    // The list is a, b, a.other, a, b2 and the fourth entry goes. Had the first one gone, the post
    // would give b, a.other, a, b2 instead.
    d.RemoveListener(EventID::SwitchTab, {&a, &Listener::OnField});
    d.PostEvent(EventID::SwitchTab, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a.other", "b2"}));

    // Same object, other method; other id; never registered: no effect.
    calls.clear();
    d.RemoveListener(EventID::ChooseLevel, {&b, &Listener::OnField});
    Listener c;
    d.RemoveListener(EventID::SwitchTab, {&c, &Listener::OnField});
    // A fresh token matches no entry, so this removal must leave all four in place.
    d.RemoveListener(EventID::SwitchTab, ListenerToken::New());
    d.PostEvent(EventID::SwitchTab, 0);
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(d.ListenerCount(EventID::SwitchTab), 4);
}

TEST_F(EventDispatcherTest, ChangesDuringAPostAreSafe) {
    auto& d = EventDispatcher::Instance();
    // Declared ahead of the lambdas, which capture them by reference. The first lambda reads third
    // only when the post runs, and by then the registration below has filled it in.
    ListenerToken second, third;
    ListenerToken first = d.RegisterListener(EventID::WaitNewSet, [&](const std::any&) {
        calls.push_back("first");
        // Removing a later listener keeps it from this post; removing itself is fine.
        d.RemoveListener(EventID::WaitNewSet, third);
        d.RemoveListener(EventID::WaitNewSet, first);
        // A listener added now waits for the next post.
        d.RegisterListener(EventID::WaitNewSet, Record("added"));
    });
    second = d.RegisterListener(EventID::WaitNewSet, [&](const std::any&) {
        calls.push_back("second");
        // A nested post of another event runs fully inside this one.
        d.PostEvent(EventID::SetPlayerPosition);
    });
    third = d.RegisterListener(EventID::WaitNewSet, Record("third"));
    d.RegisterListener(EventID::SetPlayerPosition, Record("nested"));

    // First post: first runs, drops third and itself and adds a listener, then second runs with
    // nested inside it. Second post: second, nested, added. Two listeners are left on this id:
    // second and added.
    d.PostEvent(EventID::WaitNewSet);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "nested"}));
    calls.clear();
    d.PostEvent(EventID::WaitNewSet);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "nested", "added"}));
    EXPECT_EQ(d.ListenerCount(EventID::WaitNewSet), 2);
}

TEST_F(EventDispatcherTest, ListenerWhoseObjectIsDestroyedIsDropped) {
    auto& d = EventDispatcher::Instance();
    auto* gone = new Listener;
    gone->calls = &calls;
    gone->name = "gone";
    d.RegisterListener(EventID::ChangeGameState, {gone, &Listener::OnOther});
    d.RegisterListener(EventID::ChangeGameState, Record("kept"));
    // The dispatcher still holds the entry at this point. The next post finds the object dead,
    // warns and calls only the lambda, and the count of 1 afterwards shows that the entry was
    // removed, not just skipped.
    delete gone;
    d.PostEvent(EventID::ChangeGameState, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept"}));
    EXPECT_TRUE(engine::Log::Contains("whose object was destroyed", engine::LogLevel::Warning));
    EXPECT_EQ(d.ListenerCount(EventID::ChangeGameState), 1);
}

TEST_F(EventDispatcherTest, UnknownIdIsLoggedAndIgnored) {
    auto& d = EventDispatcher::Instance();
    // Two ids are out of range here: Limit at registration and 99 at the post. The warning looked
    // for names 41, so it stems from the registration.
    d.RegisterListener(EventID::Limit, Record("x"));
    d.PostEvent(static_cast<EventID>(99));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(engine::Log::Contains("unknown event id 41", engine::LogLevel::Warning));
}

}  // namespace

/*
 * Checks how raw key, pointer, text and gamepad events become state that holds for a frame. Events
 * are reported first, BeginFrame then turns what has gathered since the last call into the new
 * frame's state, and the getters read it. Presses, releases and typed text last for one frame,
 * while held keys and pointers stay until released. Input keeps its state in static functions, so
 * the steps of a test build on one another. The choice to show touch controls is different: it
 * follows the events at once.
 */
#include <gtest/gtest.h>

#include "TestProcess.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {
class InputTest : public EngineProcessTest {
  protected:
    // The pointer leads into Input's own list, so the tests look it up afresh after each
    // BeginFrame.
    const Pointer* Find(int id) {
        for (auto& p : Input::Pointers())
            if (p.id == id) return &p;
        return nullptr;
    }
};
}  // namespace

TEST_F(InputTest, KeyPressedThisFrameLastsOneFrame) {
    Input::KeyEvent(Key::Left, true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Left));
    EXPECT_TRUE(Input::GetKey(Key::Left));
    // A frame with no new event ends the press but leaves the key held.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Left));
    EXPECT_TRUE(Input::GetKey(Key::Left));
    Input::KeyEvent(Key::Left, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Left));
    EXPECT_FALSE(Input::GetKey(Key::Left));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(Key::Left));
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesShowBoth) {
    Input::KeyEvent(Key::A, true);
    // Both edges fall between two frames, so the frame must report down and up together with the
    // key not held. Keeping only the final state would lose the tap.
    Input::KeyEvent(Key::A, false);
    Input::PointerEvent(3, {10, 20}, true, false);
    Input::PointerEvent(3, {12, 20}, false, true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::A));
    EXPECT_TRUE(Input::GetKeyUp(Key::A));
    EXPECT_FALSE(Input::GetKey(Key::A));
    const Pointer* p = Find(3);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->pressedThisFrame);
    EXPECT_TRUE(p->releasedThisFrame);
    // The release came at (12, 20), and the latest position wins over that of the press.
    EXPECT_EQ(p->position, Vec2(12, 20));
    Input::BeginFrame();
    // A released pointer stays listed for one frame, so that its release can be seen, and is then
    // dropped.
    EXPECT_EQ(Find(3), nullptr);
    EXPECT_FALSE(Input::GetKeyDown(Key::A));
}

TEST_F(InputTest, AKeyDownKnowsTheDeviceThatPressedItForThatFrameOnly) {
    Input::KeyEvent(Key::Escape, true, InputDevice::Gamepad);
    Input::KeyEvent(Key::Escape, false);
    Input::KeyEvent(Key::Escape, true, InputDevice::Keyboard);  // a second press before the frame
    Input::BeginFrame();
    // With two presses before one frame, the device of the first is the one reported.
    EXPECT_EQ(Input::KeyDownDevice(Key::Escape), InputDevice::Gamepad);
    Input::BeginFrame();
    EXPECT_EQ(Input::KeyDownDevice(Key::Escape), InputDevice::None) << "held, not down";
    Input::KeyEvent(Key::Escape, false);
    Input::BeginFrame();
    Input::KeyEvent(Key::Escape, true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_EQ(Input::KeyDownDevice(Key::Escape), InputDevice::None) << "a press that names no device";
}

TEST_F(InputTest, PointersAreTrackedIndependently) {
    Input::PointerEvent(0, {5, 5}, true, false);
    Input::PointerEvent(1, {100, 100}, true, false);
    Input::PointerMove(1, {110, 100});  // moved before the frame saw it go down
    Input::BeginFrame();
    // Both pointers appear in one frame, and the second already shows its moved position along
    // with the press.
    ASSERT_EQ(Input::Pointers().size(), 2u);
    EXPECT_EQ(Find(1)->position, Vec2(110, 100));
    Input::PointerEvent(0, {6, 6}, false, true);
    Input::PointerMove(1, {120, 100});
    Input::BeginFrame();
    EXPECT_TRUE(Find(0)->releasedThisFrame);
    EXPECT_FALSE(Find(1)->pressedThisFrame);
    // Releasing pointer 0 leaves pointer 1 held, and its press has ended after one frame.
    EXPECT_TRUE(Find(1)->held);
    EXPECT_EQ(Find(1)->position, Vec2(120, 100));
    Input::BeginFrame();
    EXPECT_EQ(Find(0), nullptr);
    EXPECT_NE(Find(1), nullptr);
}

TEST_F(InputTest, TypedTextLastsOneFrameAndListenersSeeTheNewFrame) {
    int calls = 0;
    bool sawPress = false;
    // The listener runs within BeginFrame once the new state is in place. It captures locals by
    // reference, so it must be removed before they go out of scope.
    int id = Input::AddFrameListener([&] {
        ++calls;
        sawPress = !Input::Pointers().empty() && Input::Pointers()[0].pressedThisFrame;
    });
    // The second character takes two bytes in UTF-8 and must come through whole.
    Input::TextEvent("h\xC3\xA9");
    Input::PointerEvent(0, {1, 1}, true, false);
    Input::BeginFrame();
    EXPECT_EQ(Input::TypedText(), "h\xC3\xA9");
    EXPECT_TRUE(sawPress);
    Input::BeginFrame();
    EXPECT_EQ(Input::TypedText(), "");
    Input::RemoveFrameListener(id);
    Input::BeginFrame();
    // Three frames were begun, but the last came after the removal, so only two calls are counted.
    EXPECT_EQ(calls, 2);
}

TEST_F(InputTest, TouchControlsShowOnATouchScreenUntilAKeyOrPadAndAgainAtTheNextTouch) {
    EXPECT_FALSE(Input::TouchControlsWanted()) << "no touch screen";
    // Pointer 0 stands for the mouse in this test and pointer 3 for a finger.
    Input::PointerEvent(0, {10, 10}, true, false);
    EXPECT_FALSE(Input::TouchControlsWanted()) << "the mouse is no touch";
    Input::SetTouchAvailable(true);
    EXPECT_TRUE(Input::TouchControlsWanted());
    struct Case {
        InputDevice device;
        bool wanted;
    };
    for (Case c : {Case{InputDevice::Keyboard, false}, Case{InputDevice::Gamepad, false}}) {
        // The key hides the controls as soon as it is reported, with no frame in between, and the
        // finger below brings them back just as quickly.
        Input::KeyEvent(Key::Left, true, c.device);
        EXPECT_EQ(Input::TouchControlsWanted(), c.wanted);
        Input::KeyEvent(Key::Left, false, c.device);
        Input::PointerEvent(3, {10, 10}, true, false);  // a finger
        EXPECT_TRUE(Input::TouchControlsWanted());
        Input::PointerEvent(3, {10, 10}, false, true);
        // Takes in this round's events so that the next device starts with the key and the finger
        // released.
        Input::BeginFrame();
    }
    // Still true although gamepad and touch events came after the last keyboard key.
    EXPECT_TRUE(Input::KeyboardInUse());
    Input::KeyEvent(Key::Up, true);  // a key of unknown origin (a test, a replay) changes nothing
    EXPECT_TRUE(Input::TouchControlsWanted());
}

TEST_F(InputTest, GamepadsComingAndGoingShowForOneFrame) {
    Input::GamepadEvent(true);
    Input::GamepadEvent(true);
    EXPECT_FALSE(Input::GamepadConnectedThisFrame()) << "seen from the next frame";
    Input::BeginFrame();
    EXPECT_TRUE(Input::GamepadConnectedThisFrame());
    // The two connections arrive before one frame: the flag shows them as one event, while the
    // count keeps both.
    EXPECT_EQ(Input::GamepadCount(), 2);
    // Connecting is enough to make the gamepad the last device; no button was pressed.
    EXPECT_EQ(Input::LastDevice(), InputDevice::Gamepad);
    Input::GamepadEvent(false);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GamepadConnectedThisFrame());
    EXPECT_TRUE(Input::GamepadDisconnectedThisFrame());
    // Only one of the two pads left, so the disconnect flag is set while a pad is still connected.
    EXPECT_EQ(Input::GamepadCount(), 1);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GamepadDisconnectedThisFrame());
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonRow.h"

using namespace engine;

namespace {

class ButtonRowTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        panel = CreateUiObject(Root(), "Panel");
        for (const char* name : {"Home", "Resume", "Again"}) {
            Image* img = ImageAt(*panel, name, {0, 0}, {130, 130});
            auto* b = img->gameObject().AddComponent<Button>();
            b->onClick.AddListener([this, name] { clicks.push_back(name); });
            buttons.push_back(b);
        }
        row = panel->AddComponent<ButtonRow>();
        for (Button* b : buttons) row->buttons.emplace_back(b);
        row->startIndex = 1;
        Tick();
    }
    void Press(Key k, InputDevice from) {
        Input::KeyEvent(k, true, from);
        Tick();
        Input::KeyEvent(k, false, from);
        Tick();
    }
    std::string FocusName() const { return row->Focused() ? row->Focused()->gameObject().name : "none"; }
    bool RingOn(int i) const {
        GameObject* ring = buttons[static_cast<size_t>(i)]->gameObject().FindChild("FocusRing");
        return ring && ring->activeSelf();
    }

    GameObject* panel = nullptr;
    std::vector<Button*> buttons;
    ButtonRow* row = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ButtonRowTest, ArrowsMoveAroundTheRowSkippingButtonsThatCannotBePressed) {
    EXPECT_EQ(FocusName(), "Resume");
    Press(Key::Right, InputDevice::Gamepad);
    EXPECT_EQ(FocusName(), "Again");
    Press(Key::Right, InputDevice::Gamepad);
    EXPECT_EQ(FocusName(), "Home") << "wraps round";

    buttons[2]->interactable = false;
    buttons[1]->gameObject().SetActive(false);
    Press(Key::Left, InputDevice::Keyboard);
    EXPECT_EQ(FocusName(), "Home") << "the only one left";
    buttons[0]->gameObject().SetActive(false);
    Tick();
    EXPECT_EQ(row->Focused(), nullptr);
    Press(Key::Enter, InputDevice::Keyboard);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonRowTest, ConfirmClicksTheFocusedButtonFromAnyKeyboardOrThePadsUpOnly) {
    struct Case {
        Key key;
        InputDevice from;
        bool clicks;
    };
    for (Case c : {Case{Key::Enter, InputDevice::Keyboard, true},
                   Case{Key::Space, InputDevice::Keyboard, true}, Case{Key::Up, InputDevice::Gamepad, true},
                   Case{Key::Up, InputDevice::Keyboard, false}, Case{Key::A, InputDevice::Gamepad, false}}) {
        clicks.clear();
        Press(c.key, c.from);
        EXPECT_EQ(clicks, c.clicks ? std::vector<std::string>{"Resume"} : std::vector<std::string>{})
            << static_cast<int>(c.key);
    }
    // Hidden, the row does nothing; shown again, it starts over.
    Press(Key::Right, InputDevice::Gamepad);
    panel->SetActive(false);
    clicks.clear();
    Press(Key::Enter, InputDevice::Keyboard);
    EXPECT_TRUE(clicks.empty());
    panel->SetActive(true);
    Tick();
    EXPECT_EQ(FocusName(), "Resume");
}

TEST_F(ButtonRowTest, TheRingFollowsTheFocusOnlyAfterAKeyOrAPad) {
    Input::NoteDevice(InputDevice::Touch);
    Tick();
    EXPECT_FALSE(RingOn(1)) << "a touch screen never sees it";
    Press(Key::Right, InputDevice::Gamepad);
    EXPECT_FALSE(RingOn(1));
    EXPECT_TRUE(RingOn(2));
    Input::NoteDevice(InputDevice::Touch);
    Tick();
    EXPECT_FALSE(RingOn(2));
}

}  // namespace

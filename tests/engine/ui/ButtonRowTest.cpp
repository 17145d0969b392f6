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
        float x = -190;
        for (const char* name : {"Home", "Resume", "Again"}) {
            Image* img = ImageAt(*panel, name, {x, 0}, {130, 130});
            x += 190;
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

TEST_F(ButtonRowTest, ArrowsMoveAlongTheRowSkippingButtonsThatCannotBePressed) {
    EXPECT_EQ(FocusName(), "Resume");
    Press(Key::Right, InputDevice::Gamepad);
    EXPECT_EQ(FocusName(), "Again");
    Press(Key::Right, InputDevice::Gamepad);
    EXPECT_EQ(FocusName(), "Again") << "nothing further that way";
    Press(Key::Up, InputDevice::Gamepad);
    EXPECT_EQ(FocusName(), "Again");

    buttons[1]->gameObject().SetActive(false);
    Press(Key::Left, InputDevice::Keyboard);
    EXPECT_EQ(FocusName(), "Home") << "over the hidden one";
    buttons[2]->interactable = false;
    Press(Key::Right, InputDevice::Keyboard);
    EXPECT_EQ(FocusName(), "Home") << "the only one left";
    buttons[0]->gameObject().SetActive(false);
    Tick();
    EXPECT_EQ(row->Focused(), nullptr);
    Press(Key::Enter, InputDevice::Keyboard);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonRowTest, ConfirmClicksTheFocusedButtonFromTheKeyboardOrThePadsSouthButton) {
    struct Case {
        Key key;
        InputDevice from;
        bool clicks;
    };
    for (Case c :
         {Case{Key::Enter, InputDevice::Keyboard, true}, Case{Key::Space, InputDevice::Keyboard, true},
          Case{Key::Enter, InputDevice::Gamepad, true}, Case{Key::Up, InputDevice::Gamepad, false},
          Case{Key::Up, InputDevice::Keyboard, false}, Case{Key::A, InputDevice::Gamepad, false}}) {
        clicks.clear();
        Press(c.key, c.from);
        EXPECT_EQ(clicks, c.clicks ? std::vector<std::string>{"Resume"} : std::vector<std::string>{})
            << static_cast<int>(c.key);
    }
    // The south button presses jump (up) and confirm in one go: it clicks where the focus is.
    buttons.push_back(ImageAt(*panel, "Above", {0, 200}, {130, 130})->gameObject().AddComponent<Button>());
    row->buttons.emplace_back(buttons.back());
    clicks.clear();
    Input::KeyEvent(Key::Up, true, InputDevice::Gamepad);
    Press(Key::Enter, InputDevice::Gamepad);
    Input::KeyEvent(Key::Up, false, InputDevice::Gamepad);
    EXPECT_EQ(clicks, std::vector<std::string>{"Resume"});
    EXPECT_EQ(FocusName(), "Resume");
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

TEST_F(ButtonRowTest, AStartButtonSwitchedOffForAMomentIsWaitedForUntilThePlayerMoves) {
    row->startButton = buttons[2];
    buttons[2]->interactable = false;  // a screen still drawing itself
    panel->SetActive(false);
    panel->SetActive(true);
    Tick();
    EXPECT_EQ(row->Focused(), nullptr) << "not the button beside it";
    Press(Key::Enter, InputDevice::Keyboard);
    EXPECT_TRUE(clicks.empty());
    buttons[2]->interactable = true;
    Tick();
    EXPECT_EQ(FocusName(), "Again");

    // Moved meanwhile, the focus stays where the player put it.
    buttons[2]->interactable = false;
    panel->SetActive(false);
    panel->SetActive(true);
    Press(Key::Left, InputDevice::Keyboard);
    EXPECT_EQ(FocusName(), "Resume");
    buttons[2]->interactable = true;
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

    // A mouse click after the keys hides it too, until the next key.
    Press(Key::Left, InputDevice::Keyboard);
    EXPECT_TRUE(RingOn(1));
    Down(0, {100, 100});
    Tick();
    Up(0, {100, 100});
    Tick();
    EXPECT_FALSE(RingOn(1));
    Press(Key::Right, InputDevice::Keyboard);
    EXPECT_TRUE(RingOn(2));
}

// A 3 x 3 grid of square buttons 200 apart, named by row and column ("a1" top left), with a wide
// button under it and a small one tucked inside the wide one's corner.
class SpatialGridTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const std::string name{static_cast<char>('a' + r), static_cast<char>('1' + c)};
                Add(name, {(c - 1) * 200.f, (1 - r) * 200.f}, {120, 120});
            }
        Add("wide", {0, -400}, {600, 200});
        Add("badge", {250, -430}, {60, 40});
        Tick();
    }
    Button* Add(const std::string& name, Vec2 pos, Vec2 size) {
        Button* b = ImageAt(Root(), "B", pos, size)->gameObject().AddComponent<Button>();
        b->gameObject().name = name;
        all.push_back(b);
        return b;
    }
    Button* Get(const std::string& name) const {
        for (Button* b : all)
            if (b->gameObject().name == name) return b;
        return nullptr;
    }
    std::string NearestName(const std::string& from, ButtonRow::Direction d) const {
        Button* b = ButtonRow::Nearest(*Get(from), d, all);
        return b ? b->gameObject().name : "none";
    }
    std::vector<Button*> all;
};

TEST_F(SpatialGridTest, TheFocusGoesToTheNearestPressableButtonThatWay) {
    using D = ButtonRow::Direction;
    Get("b3")->gameObject().SetActive(false);
    Get("a2")->interactable = false;
    struct Case {
        const char* from;
        D direction;
        const char* expected;
    };
    for (Case c : {
             Case{"b2", D::Left, "b1"},
             Case{"b2", D::Down, "c2"},
             Case{"b2", D::Right, "a3"},  // b3 is hidden: the nearest of the column beyond it
             Case{"b2", D::Up, "a1"},     // a2 cannot be pressed; a1 and a3 tie, the first wins
             Case{"b1", D::Left, "none"},
             Case{"a3", D::Up, "none"},
             Case{"a3", D::Down, "c3"},  // past the hidden b3
             Case{"c1", D::Down, "wide"},
             Case{"c3", D::Down, "badge"},  // nearer across than the wide one's middle
             Case{"wide", D::Up, "c2"},
             Case{"wide", D::Right, "badge"},  // inside it, but well right of its middle
             Case{"wide", D::Down, "none"},
             Case{"badge", D::Left, "wide"},
             Case{"c1", D::Right, "c2"},
         }) {
        EXPECT_EQ(NearestName(c.from, c.direction), c.expected)
            << c.from << " going " << static_cast<int>(c.direction);
    }
}

// Two panels, each with its own row: the upper one takes the keys while it shows.
class PanelStackTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        lower = Panel("Lower", {"Play", "Shop", "Cup"});
        upper = Panel("Upper", {"Easy", "Normal", "Hard"});
        upper->gameObject().SetActive(false);
        Tick();
    }
    ButtonRow* Panel(const char* name, std::vector<const char*> names) {
        GameObject* panel = &Element(Root(), name, {0, 0}, {1000, 400})->gameObject();
        float x = -300;
        for (const char* n : names) {
            auto* b = ImageAt(*panel, n, {x, 0}, {200, 120})->gameObject().AddComponent<Button>();
            b->onClick.AddListener([this, n] { clicks.push_back(n); });
            x += 300;
        }
        auto* row = panel->AddComponent<ButtonRow>();
        row->collect = true;  // no list: the buttons under it, the middle one first
        return row;
    }
    void Press(Key k) {
        Input::KeyEvent(k, true, InputDevice::Keyboard);
        Tick();
        Input::KeyEvent(k, false, InputDevice::Keyboard);
        Tick();
    }
    static std::string Name(const ButtonRow* row) {
        return row->Focused() ? row->Focused()->gameObject().name : "none";
    }

    ButtonRow* lower = nullptr;
    ButtonRow* upper = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(PanelStackTest, AnOpeningPanelTakesTheFocusAndGivesItBackWhereItWasWhenItCloses) {
    EXPECT_EQ(Name(lower), "Shop");
    Press(Key::Right);
    EXPECT_EQ(Name(lower), "Cup");

    // The confirm that opens a panel is not a confirm in that panel too.
    lower->Focused()->onClick.AddListener([this] { upper->gameObject().SetActive(true); });
    Press(Key::Enter);
    EXPECT_EQ(clicks, std::vector<std::string>{"Cup"});
    EXPECT_EQ(ButtonRow::Top(), upper);
    EXPECT_EQ(Name(upper), "Normal");
    Press(Key::Left);
    EXPECT_EQ(Name(upper), "Easy");
    EXPECT_EQ(Name(lower), "Cup") << "the panel below keeps still";

    // Closed by its own button: the Enter that closed it does not press the one below.
    upper->Focused()->onClick.AddListener([this] { upper->gameObject().SetActive(false); });
    clicks.clear();
    Press(Key::Enter);
    EXPECT_EQ(clicks, std::vector<std::string>{"Easy"});
    EXPECT_EQ(ButtonRow::Top(), lower);
    EXPECT_EQ(Name(lower), "Cup");
    Press(Key::Left);
    EXPECT_EQ(Name(lower), "Shop");

    // Opened again, it starts over; the ring shows on the top panel only.
    upper->gameObject().SetActive(true);
    Press(Key::Right);
    EXPECT_EQ(Name(upper), "Hard");
    EXPECT_FALSE(lower->Focused()->gameObject().FindChild("FocusRing")->activeSelf());
    EXPECT_TRUE(upper->Focused()->gameObject().FindChild("FocusRing")->activeSelf());
}

TEST_F(PanelStackTest, ACollectingRowFindsButtonsAddedLaterButNotThoseOfAPanelWithinIt) {
    GameObject& panel = lower->gameObject();
    GameObject* inner = &Element(panel, "Inner", {0, 150}, {200, 100})->gameObject();
    ImageAt(*inner, "InnerButton", {0, 0}, {100, 60})->gameObject().AddComponent<Button>();
    inner->AddComponent<ButtonRow>()->SetEnabled(false);  // shown, but its row is not on
    Tick();
    Press(Key::Up);
    EXPECT_EQ(Name(lower), "Shop") << "the inner panel's button is not this row's";

    ImageAt(panel, "Late", {0, -150}, {200, 120})->gameObject().AddComponent<Button>();
    Press(Key::Down);
    EXPECT_EQ(Name(lower), "Late");
}

}  // namespace

/*
 * Drives a text field through simulated pointer, key and text events and checks its text, its
 * focus and the events it raises. SetUp builds the field with its text and placeholder, plus a
 * second image to press on. The helpers feed input and then run a Tick, after which the results
 * are read. A test has to click the field first, since unfocused typing is ignored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
class InputFieldTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        Image* box = ImageAt(Root(), "Name", {0, 0}, {400, 80});
        field = box->gameObject().AddComponent<InputField>();
        field->textComponent =
            Element(box->gameObject(), "Text", {}, {400, 80})->gameObject().AddComponent<Text>();
        field->placeholder =
            Element(box->gameObject(), "Hint", {}, {400, 80})->gameObject().AddComponent<Text>();
        // Both listeners write into the fixture, so tests can compare the exact sequence of events
        // and not just the final text.
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        ImageAt(Root(), "Elsewhere", {0, -300}, {100, 100});
        Tick();
    }
    // Press and release fall within one frame, at the centre of the box.
    void ClickField() {
        Down(0, {960, 540});
        Up(0, {960, 540});
        Tick();
    }
    void Type(const std::string& s) {
        Input::TextEvent(s);
        Tick();
    }
    // The parameter type is qualified because this method's own name hides the enum inside the
    // class. Key::Backspace still works in the tests, as a lookup before :: ignores functions.
    void Key(engine::Key k) {
        Input::KeyEvent(k, true);
        Input::KeyEvent(k, false);
        Tick();
    }

    InputField* field = nullptr;
    std::vector<std::string> changes, ended;
};
}  // namespace

TEST_F(InputFieldTest, TypingAppendsAndBackspaceRemovesOneUtf8Character) {
    Type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->placeholder->enabled());
    ClickField();
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::TextInputWanted());
    EXPECT_FALSE(field->placeholder->enabled());
    Type("Jos\xC3\xA9");  // "José"
    Type("!");
    EXPECT_EQ(field->text(), "Jos\xC3\xA9!");
    Key(Key::Backspace);
    Key(Key::Backspace);  // the two bytes of "é" go together
    EXPECT_EQ(field->text(), "Jos");
    EXPECT_EQ(changes, (std::vector<std::string>{"Jos\xC3\xA9", "Jos\xC3\xA9!", "Jos\xC3\xA9", "Jos"}));
    Key(Key::Backspace);
    Key(Key::Backspace);
    Key(Key::Backspace);
    Key(Key::Backspace);  // on an empty text: nothing, no change event
    EXPECT_EQ(field->text(), "");
    // Four changes so far plus one each for removing s, o and J; the fourth press adds none.
    EXPECT_EQ(changes.size(), 7u);
    EXPECT_TRUE(ended.empty());
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersAndSkipsControls) {
    field->characterLimit = 3;
    ClickField();
    Type(
        "a\t\xC3\xA9\xE2\x82\xAC"
        "x");  // a, tab, é, €, x
    // Three characters in six bytes. The tab is dropped without using up a place, and x would be
    // the fourth.
    EXPECT_EQ(field->text(), "a\xC3\xA9\xE2\x82\xAC");
    field->SetText("abcdef");
    EXPECT_EQ(field->text(), "abc");
}

TEST_F(InputFieldTest, EnterOrAPressElsewhereEndsEditing) {
    ClickField();
    Type("Ann");
    Key(Key::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::TextInputWanted());
    EXPECT_EQ(ended, (std::vector<std::string>{"Ann"}));
    Type("x");
    // Editing has ended, so the x is lost. The text stays, and the next session appends to it,
    // giving "Anna".
    EXPECT_EQ(field->text(), "Ann");

    ClickField();
    Type("a");
    // The press alone ends editing, before any release. Elsewhere is centred at y 540 - 300 = 240.
    Down(1, {960, 240});  // the other image
    Tick();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Ann", "Anna"}));
    // Pressing on the field itself while editing keeps the focus.
    Up(1, {960, 240});
    // The first click takes the focus back, the second lands while editing and must not raise
    // another end event.
    ClickField();
    ClickField();
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(ended.size(), 2u);
}

// Hiding the field (or unloading its scene) ends editing without calling listeners that the same
// teardown may already have freed.
TEST_F(InputFieldTest, HidingTheFieldDropsFocusQuietly) {
    ClickField();
    Type("Bo");
    field->gameObject().SetActive(false);
    // Checked without a Tick: the focus has to go at once, within SetActive.
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::TextInputWanted());
    EXPECT_TRUE(ended.empty());
    Type("b");
    EXPECT_EQ(field->text(), "Bo");
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
// Records the pointer events an object receives.
PointerEvents* Listen(Image* img, std::vector<std::string>& log, const std::string& name, bool click = true) {
    auto* pe = img->gameObject().AddComponent<PointerEvents>();
    pe->onPointerDown.AddListener([&log, name](const PointerEventData& e) {
        log.push_back(name + " down " + std::to_string(e.pointerId));
    });
    pe->onPointerUp.AddListener([&log, name](const PointerEventData& e) {
        log.push_back(name + " up " + std::to_string(e.pointerId));
    });
    if (click) pe->onPointerClick.AddListener([&log, name] { log.push_back(name + " click"); });
    return pe;
}
using Log = std::vector<std::string>;
}  // namespace

using PointerRoutingTest = UiFixture;

TEST_F(PointerRoutingTest, TopmostHitWinsAmongSiblingsNestedAndCanvases) {
    Log log;
    Image* back = ImageAt(Root(), "Back", {0, 0}, {400, 400});
    Image* child = ImageAt(back->gameObject(), "Child", {-100, 0}, {100, 100});
    Image* front = ImageAt(Root(), "Front", {100, 0}, {100, 100});
    Listen(back, log, "back");
    Listen(child, log, "child");
    Listen(front, log, "front");
    Canvas* popup = Canvas::Create("Popup", 10);  // created later but also sorted above
    Image* dialog = ImageAt(popup->gameObject(), "Dialog", {0, 150}, {100, 100});
    Listen(dialog, log, "dialog");
    ImageAt(Root(), "Cover", {0, 150}, {100, 100});  // lower canvas: loses to the dialog

    Down(1, {860, 540});   // child over its parent
    Down(2, {1060, 540});  // later sibling over the earlier one's area
    Down(3, {960, 540});   // only the back panel
    Down(4, {960, 690});   // dialog's canvas sorts above
    Tick();
    EXPECT_EQ(log, (Log{"child down 1", "front down 2", "back down 3", "dialog down 4"}));
    EXPECT_EQ(ui.Raycast(canvas->CanvasToScreen({10, 10})), nullptr);
}

TEST_F(PointerRoutingTest, ClickNeedsDownAndUpOverTheSameTarget) {
    Log log;
    Listen(ImageAt(Root(), "A", {-100, 0}, {100, 100}), log, "a");
    Listen(ImageAt(Root(), "B", {100, 0}, {100, 100}), log, "b");

    Down(0, {860, 540});
    Tick();
    Up(0, {1060, 540});  // dragged onto B: A's up, no click anywhere
    Tick();
    Down(0, {860, 540});
    Up(0, {860, 540});  // down and up between two frames
    Tick();
    Down(0, {860, 540});
    Tick();
    Up(0, {10, 10});  // released over nothing
    Tick();
    EXPECT_EQ(log, (Log{"a down 0", "a up 0", "a down 0", "a up 0", "a click", "a down 0", "a up 0"}));
}

// Holding left with one finger and jump with another is normal play.
TEST_F(PointerRoutingTest, PointersAreIndependent) {
    Log log;
    Listen(ImageAt(Root(), "Left", {-800, -400}, {150, 150}), log, "left", false);
    Listen(ImageAt(Root(), "Jump", {800, -400}, {150, 150}), log, "jump", false);
    Down(1, {160, 140});
    Tick();
    Down(2, {1760, 140});
    Tick();
    Up(1, {160, 140});
    Tick();
    Tick();
    Up(2, {1760, 140});
    Tick();
    EXPECT_EQ(log, (Log{"left down 1", "jump down 2", "left up 1", "jump up 2"}));
}

TEST_F(PointerRoutingTest, ButtonListenersRunInOrderAndTextChildBubblesToButton) {
    Image* img = ImageAt(Root(), "Btn", {0, 0}, {300, 100});
    auto* button = img->gameObject().AddComponent<Button>();
    auto* label = Element(img->gameObject(), "Label", {0, 0}, {300, 100})->gameObject().AddComponent<Text>();
    label->text = "PLAY";
    std::vector<int> calls;
    button->onClick.AddListener([&] { calls.push_back(1); });
    auto second = button->onClick.AddListener([&] { calls.push_back(2); });
    // A listener that removes another mid-call does not disturb this click.
    button->onClick.AddListener([&] {
        calls.push_back(3);
        button->onClick.RemoveListener(second);
    });
    Down(0, {960, 540});
    Up(0, {960, 540});
    Tick();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    Down(0, {960, 540});
    Up(0, {960, 540});
    Tick();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 1, 3}));
}

TEST_F(PointerRoutingTest, NonInteractableButtonIgnoresPointersAndLooksDisabled) {
    Log log;
    Image* panel = ImageAt(Root(), "Panel", {0, 0}, {600, 600});
    Listen(panel, log, "panel");
    Image* img = ImageAt(panel->gameObject(), "Skill", {0, 0}, {100, 100});
    auto* button = img->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->interactable = false;
    Down(0, {960, 540});
    Up(0, {960, 540});
    Tick();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.empty());  // nor does it pass the click to the panel behind
    EXPECT_EQ(img->tint(), button->disabledColor);

    button->interactable = true;
    Down(0, {960, 540});
    Tick();
    EXPECT_EQ(img->tint(), button->pressedColor);  // held
    Up(0, {960, 540});
    Tick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(img->tint(), button->normalColor);
}

TEST_F(PointerRoutingTest, ScaledParentHitsOnlyItsScaledArea) {
    Log log;
    Image* content = ImageAt(Root(), "Content", {0, 0}, {400, 400});
    Listen(content, log, "content");
    content->transform().SetLocalScale({0.5f, 0.5f, 1});
    Down(1, {960 + 150, 540});  // inside the laid-out rect, outside the scaled one
    Down(2, {960 + 90, 540});
    Tick();
    EXPECT_EQ(log, (Log{"content down 2"}));
    content->transform().SetLocalScale({0, 0, 1});  // a panel opening from nothing
    EXPECT_EQ(ui.Raycast(canvas->CanvasToScreen({960, 540})), nullptr);
}

TEST_F(PointerRoutingTest, InactiveAndDisabledReceiveNothing) {
    Log log;
    Image* a = ImageAt(Root(), "A", {-100, 0}, {100, 100});
    Listen(a, log, "a");
    a->gameObject().SetActive(false);
    Image* b = ImageAt(Root(), "B", {100, 0}, {100, 100});
    Listen(b, log, "b")->SetEnabled(false);
    Image* c = ImageAt(Root(), "C", {300, 0}, {100, 100});
    Listen(c, log, "c");
    c->SetEnabled(false);  // no raycast target left on C
    Down(0, {860, 540});
    Down(1, {1060, 540});
    Down(2, {1260, 540});
    Tick();
    EXPECT_TRUE(log.empty());
}

// Handlers hide controls and destroy objects in the middle of routing.
TEST_F(PointerRoutingTest, HandlersChangingTheTreeDuringRoutingAreSafe) {
    Log log;
    Image* a = ImageAt(Root(), "A", {-100, 0}, {100, 100});
    Image* b = ImageAt(Root(), "B", {100, 0}, {100, 100});
    Listen(b, log, "b");
    auto* pa = a->gameObject().AddComponent<PointerEvents>();
    pa->onPointerDown.AddListener([&] {
        log.push_back("a down");
        b->gameObject().SetActive(false);
        Destroy(&a->gameObject());
    });
    pa->onPointerUp.AddListener([&] { log.push_back("a up"); });
    Down(1, {860, 540});
    Down(2, {1060, 540});  // B is gone by the time this pointer is routed
    Tick();
    b->gameObject().SetActive(true);
    Up(1, {860, 540});
    Up(2, {1060, 540});
    Tick();
    EXPECT_EQ(log, (Log{"a down"}));
    EXPECT_EQ(Root().FindChild("A"), nullptr);
}

/*
 * Follows a panel through opening and closing: whether its object is active, how far its content
 * has scaled between 0 and 1, and how many taps were counted. The sound manager is added in SetUp
 * because opening and closing play a tap. Time is advanced by Seconds, and some checks run with
 * timeScale 0 to show that the animation uses unscaled time.
 */
#include "ShellFixture.h"

namespace {

class UIControllerTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        AddSoundManager();
    }
    float ContentScale(UIController* p) { return p->panelContent->transform().localScale().x; }
};

TEST_F(UIControllerTest, ClosingWithoutContentHidesAtOnce) {
    auto* panel = AddPanel("Plain", false, true);
    int before = Taps();
    panel->ClosePanel();
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(Taps(), before + 1);
}

TEST_F(UIControllerTest, ClosingWithContentHidesOnlyAfterTheAnimationEvenWhilePaused) {
    for (float timeScale : {1.f, 0.f}) {
        auto* panel = AddPanel("Panel", true, true);
        engine::Time::timeScale = timeScale;
        panel->ClosePanel();
        // The close has to end between 0.25 s and 0.35 s: the object is still active at the first
        // check and is hidden, with its content at scale 0, at the second.
        Seconds(0.25f);
        EXPECT_TRUE(panel->gameObject().activeSelf()) << timeScale;
        EXPECT_GT(ContentScale(panel), 0.f);
        Seconds(0.1f);
        EXPECT_FALSE(panel->gameObject().activeSelf()) << timeScale;
        EXPECT_FLOAT_EQ(ContentScale(panel), 0.f);
    }
}

TEST_F(UIControllerTest, OpeningGrowsTheContentFromNothingOnUnscaledTime) {
    auto* panel = AddPanel("Panel", true, false);
    engine::Time::timeScale = 0;
    int before = Taps();
    panel->OpenPanel();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ContentScale(panel), 0.f);
    EXPECT_EQ(Taps(), before + 1);
    Seconds(0.15f);
    EXPECT_GT(ContentScale(panel), 0.f);
    EXPECT_LT(ContentScale(panel), 1.f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(ContentScale(panel), 1.f);
}

TEST_F(UIControllerTest, ReopeningWhileClosingKeepsThePanelOpen) {
    auto* panel = AddPanel("Panel", true, true);
    panel->ClosePanel();
    Seconds(0.1f);
    panel->OpenPanel();
    // Long enough for the interrupted close to have reached its end, so a leftover hide would show
    // up here as an inactive panel.
    Seconds(0.5f);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ContentScale(panel), 1.f);
}

TEST_F(UIControllerTest, SetActiveTogglesOnlyTheContentQuietly) {
    auto* panel = AddPanel("Panel", true, true);
    int before = Taps();
    panel->SetActive(false);
    EXPECT_FALSE(panel->panelContent->activeSelf());
    EXPECT_TRUE(panel->gameObject().activeSelf());
    panel->SetActive(true);
    EXPECT_TRUE(panel->panelContent->activeSelf());
    EXPECT_EQ(Taps(), before);
}

}  // namespace

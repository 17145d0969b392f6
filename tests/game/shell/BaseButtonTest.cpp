/*
 * Runs buttons in a live scene and checks the press animation at chosen moments, the click path
 * from sound through action to listeners, and the event a tab posts. AddButton sets the scale
 * before it adds the component and then runs a frame, because the button reads the signs of its
 * scale when it first starts. Animation tests depend on that order, while the click tests call
 * Click directly and count the recorded sounds.
 */
#include "ShellFixture.h"
#include "game/shell/BaseButton.h"
#include "game/shell/TabButtonBase.h"

namespace {

class BaseButtonTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        AddSoundManager();
    }
    template <class T = BaseButton>
    T* AddButton(engine::Vec3 scale = {1, 1, 1}) {
        engine::GameObject* go = scene->CreateGameObject("Button");
        go->transform().SetLocalScale(scale);
        auto* b = go->AddComponent<T>();
        Frames(1);  // first start reads the scale's signs
        return b;
    }
    static engine::Vec3 Scale(BaseButton* b) { return b->transform().localScale(); }
};

TEST_F(BaseButtonTest, PressAnimationSpringsBackTwiceAndIgnoresPressesWhileRunning) {
    BaseButton* b = AddButton();
    b->PlayAnim();
    EXPECT_FALSE(b->m_FinishedAnim);
    EXPECT_FLOAT_EQ(Scale(b).x, 0.8f);
    Seconds(0.05f);
    float midway = Scale(b).x;
    EXPECT_GT(midway, 0.8f);
    EXPECT_LT(midway, 1.f);

    b->PlayAnim();  // ignored: it would restart from 0.8
    EXPECT_FLOAT_EQ(Scale(b).x, midway);

    Seconds(0.07f);  // the second pass restarts from the squashed scale
    // At 0.05 + 0.07 = 0.12 s the second pass has begun, so the scale is smaller than it was
    // midway through the first.
    EXPECT_LT(Scale(b).x, midway);
    EXPECT_FALSE(b->m_FinishedAnim);
    Seconds(0.1f);
    EXPECT_TRUE(b->m_FinishedAnim);
    EXPECT_FLOAT_EQ(Scale(b).x, 1.f);
    EXPECT_FLOAT_EQ(Scale(b).y, 1.f);
}

TEST_F(BaseButtonTest, MirroredButtonAnimatesOnItsOwnSideAndOnUnscaledTime) {
    BaseButton* b = AddButton({-1, 1, 1});
    EXPECT_EQ(b->m_SignScaleX, -1);
    EXPECT_EQ(b->m_SignScaleY, 1);
    // Stops scaled time, so the animation can finish below only if it runs on unscaled time.
    engine::Time::timeScale = 0;
    b->PlayAnim();
    EXPECT_FLOAT_EQ(Scale(b).x, -0.8f);
    EXPECT_FLOAT_EQ(Scale(b).y, 0.8f);
    Seconds(0.25f);
    EXPECT_TRUE(b->m_FinishedAnim);
    EXPECT_FLOAT_EQ(Scale(b).x, -1.f);
}

TEST_F(BaseButtonTest, ClickPlaysItsSoundThenActsThenCallsListeners) {
    struct Recording : BaseButton {
        std::vector<std::string>* log = nullptr;
        void Action() override { log->push_back("action"); }
    };
    std::vector<std::string> log;
    auto* b = AddButton<Recording>();
    b->log = &log;
    b->onClick.AddListener([&] { log.push_back("listener"); });
    b->Click();
    EXPECT_EQ(silent->CountOneShots("click"), 0);  // no clip of its own: silent
    b->m_SoundClick = Clip("click");
    b->Click();
    EXPECT_EQ(silent->CountOneShots("click"), 1);
    // Two clicks give two pairs in the same order: a missing clip skips the sound, not the action
    // or the listeners.
    EXPECT_EQ(log, (std::vector<std::string>{"action", "listener", "action", "listener"}));

    b->interactable = false;
    // The pointer path respects interactable, so the log keeps its four entries.
    b->OnPointerClick({});
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(BaseButtonTest, TabPostsItsCategoryWithATap) {
    auto* tab = AddButton<TabButtonBase>();
    tab->type = ElementType::Shoes;
    std::vector<int> received;
    EventDispatcher::Instance().RegisterListener(
        EventID::SwitchTab, [&](const std::any& a) { received.push_back(std::any_cast<int>(a)); });
    int before = Taps();
    tab->Click();
    // The category travels as a plain int, Shoes being 3; std::any_cast<int> would throw on the
    // enum type.
    EXPECT_EQ(received, std::vector<int>{3});
    EXPECT_EQ(Taps(), before + 1);
}

}  // namespace

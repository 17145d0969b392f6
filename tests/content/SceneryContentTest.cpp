/*
 * Builds the catalogue's stadiums and the home screen in a headless engine, ticks them and checks
 * what moves or changes. The tests sample the scene, let some game time pass and sample again, so
 * crowds, drifting scenery, confetti and logo stars are judged by their objects' state rather than
 * by rendered images. The fixture owns the engine and the UI system, and both are set up before a
 * scene is built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestProcess.h"
#include "content/CatalogueLoader.h"
#include "content/HomeScene.h"
#include "content/Stadium.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "game/shell/AudienceByStadium.h"
#include "game/shell/MovementGameObject.h"
#include "game/shell/ParticleDestroy.h"
#include "game/shell/ShowStarsAtLogo.h"

namespace {

using engine::GameObject;

// The catalogue's real stadiums and the real home screen, headless at 60 frames per second.
class SceneryContentTest : public GameProcessTest {
  protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        engine = std::make_unique<engine::Engine>();
        ui.Install(*engine);
        engine::TweenManager::Install(*engine);
    }
    void TearDown() override {
        // Members are destroyed in reverse order, which would take ui first; resetting here lets
        // the engine go while ui still exists.
        engine.reset();
        GameProcessTest::TearDown();
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest tick: 0.1 s gives 6 ticks and 2.1 s gives 126, even if
        // the float product lands just below.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine->Tick(1.f / 60);
    }
    static nlohmann::json Stadiums() {
        auto j = nlohmann::json::parse(engine::Assets::ReadText(CATALOGUE_FILE));
        return j["stadiums"]["items"];
    }
    // Everything that draws a picture under `root`, path by object.
    static std::vector<std::string> Pictures(const GameObject& root) {
        std::vector<engine::SpriteRenderer*> all;
        root.GetComponentsInChildren(all);
        std::vector<std::string> out;
        // A renderer without a sprite adds an empty string, so entries keep their positions and
        // two samples can be compared.
        for (auto* sr : all) out.push_back(sr->sprite ? sr->sprite->path : "");
        return out;
    }
    static std::vector<float> DrifterX(const GameObject& root) {
        std::vector<MovementGameObject*> all;
        root.GetComponentsInChildren(all);
        std::vector<float> out;
        for (auto* d : all) out.push_back(d->transform().position().x);
        return out;
    }

    std::unique_ptr<engine::Engine> engine;
    engine::UiSystem ui;
};

TEST_F(SceneryContentTest, EveryStadiumsCrowdSwapsLooksAndItsSkyDrifts) {
    const nlohmann::json items = Stadiums();
    ASSERT_GE(items.size(), 3u);
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i].value("name", ""));
        engine->sceneManager().CreateLiveScene("Stadium" + std::to_string(i));
        GameObject* stadium = BuildStadiumTemplate(items[i])->Instantiate();
        // The reference turns false once its object is destroyed, which the last check of the loop
        // relies on; a raw pointer would dangle.
        engine::Ref<GameObject> confetti(stadium->FindChild("Confetti"));
        EXPECT_TRUE(confetti) << "a match opens with confetti";
        Seconds(0.1f);

        auto* crowd = stadium->GetComponent<AudienceByStadium>();
        ASSERT_NE(crowd, nullptr);
        ASSERT_EQ(crowd->groupAudience.size(), 4u);
        const auto& colors = items[i]["crowd"]["colors"];
        // RandomColor() is used as the index of the colour the crowd already wears, so it must not
        // draw a new one on each call.
        const engine::Color shirts = engine::Color::FromHex(
            colors[static_cast<size_t>(crowd->RandomColor())].get<std::string>().c_str());
        for (const Audience& a : crowd->groupAudience) {
            ASSERT_EQ(a.audience->children().size(), 2u);
            EXPECT_EQ(a.audience->children()[1]->GetComponent<engine::SpriteRenderer>()->color, shirts);
        }
        // The renderer keeps the picture of the static layers at the bottom: nothing that moves
        // may be drawn among them (under the pitch).
        std::vector<engine::Renderable*> drawn;
        stadium->GetComponentsInChildren(drawn, true);
        // Found in a pass of its own, because a moving renderer may come before the pitch in the
        // list.
        int pitchOrder = 0;
        for (auto* r : drawn)
            if (r->gameObject().name == "Pitch") pitchOrder = r->sortingOrder;
        for (auto* r : drawn) {
            if (!r->isStatic) {
                EXPECT_GT(r->sortingOrder, pitchOrder) << r->gameObject().name;
            }
        }

        const std::vector<std::string> before = Pictures(*stadium);
        const std::vector<float> xs = DrifterX(*stadium);
        EXPECT_GE(xs.size(), 2u);
        // 126 ticks, just past the 2 s swap.
        Seconds(2.1f);
        EXPECT_NE(Pictures(*stadium), before) << "the crowd changes its look every 2 s";
        const std::vector<float> later = DrifterX(*stadium);
        // Equal sizes keep the index into later within range. After that each drifter must have
        // moved, not just one of them.
        ASSERT_EQ(later.size(), xs.size());
        for (size_t k = 0; k < xs.size(); ++k) EXPECT_NE(later[k], xs[k]);
        Seconds(5.f);
        EXPECT_FALSE(confetti) << "the confetti goes once it has fallen";
    }
}

TEST_F(SceneryContentTest, TheMenuBackdropIsTheFirstStadiumAliveWithTwinklesAtTheLogo) {
    engine->sceneManager().RegisterScene("Home", BuildHomeScene);
    engine->sceneManager().LoadScene("Home");
    Seconds(0.1f);
    engine::Scene* home = engine->sceneManager().activeScene();
    ASSERT_NE(home, nullptr);
    GameObject* backdrop = home->Find("Stadium");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_NE(backdrop->GetComponentInChildren<AudienceByStadium>(), nullptr);
    EXPECT_EQ(backdrop->FindDescendant("Confetti"), nullptr) << "no opening on the menu";
    std::vector<float> xs = DrifterX(*backdrop);
    EXPECT_FALSE(xs.empty());

    GameObject* logo = home->Find("Logo");
    ASSERT_NE(logo, nullptr);
    auto* stars = logo->GetComponent<ShowStarsAtLogo>();
    ASSERT_NE(stars, nullptr);
    bool lit = false;
    // 120 ticks are two seconds; the loop stops early at the first lit star.
    for (int i = 0; i < 120 && !lit; ++i) {
        engine->Tick(1.f / 60);
        for (auto& s : stars->m_Stars) lit = lit || (s && s->activeSelf());
    }
    EXPECT_TRUE(lit) << "a star lights up within two seconds";
    // Whole lists are compared, so one drifter that moved is enough here.
    EXPECT_NE(DrifterX(*backdrop), xs);
}

}  // namespace

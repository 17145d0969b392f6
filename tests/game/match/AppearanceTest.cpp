/*
 * Checks how the characters are dressed and how their shoes move: mirroring by side, head and shoe
 * sprites, the shoe's effect and its tilt. Some tests load the whole game, and there the stored
 * selection must be written before LoadGame because the skin catalogues read it when they are
 * created. The others open an empty live scene and call SetInfo or RotateShoe directly on a bare
 * object, so that one rule can be tried over a table of cases.
 */
#include <cmath>

#include "MatchFixture.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Image.h"
#include "game/collection/DataCommon.h"
#include "game/collection/HeadSkinManager.h"
#include "game/collection/ShoeSkinManager.h"
#include "game/match/CharacterSkin.h"
#include "game/match/Head.h"
#include "game/match/PanelIntro.h"
#include "game/match/Shoe.h"

namespace {

using Field = EnumsManager::FieldPlay;
using Dir = EnumsManager::MoveDirection;

class AppearanceTest : public MatchTest {
  protected:
    // The stored selection the catalogues read at creation.
    static void Equip(const char* key, int index) {
        // Equip("DataShoes", 5) stores {"Index":5,"Data":[{}]}, a selected index with a single
        // empty entry as its data.
        engine::Prefs::Get().SetString(key, "{\"Index\":" + std::to_string(index) + ",\"Data\":[{}]}");
    }
    static HeadSkinManager* Heads() { return DataCommon::s_Instance()->GetSkinByType<HeadSkinManager>(); }
    static ShoeSkinManager* Shoes() { return DataCommon::s_Instance()->GetSkinByType<ShoeSkinManager>(); }
    static CharacterSkin* Skin(engine::GameObject* go) { return go->GetComponent<CharacterSkin>(); }
    // The object that RotateShoe turns, so the tilt is read here and not on the shoe's sprite.
    static engine::GameObject* Pivot(engine::GameObject* go) { return Skin(go)->rootShoe.get(); }
};

TEST_F(AppearanceTest, LeftSideCharacterIsMirroredAndTheRightOneIsNot) {
    SetMode(GameMode::Tournament);
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        engine::Prefs::Get().SetInt(GameConfig::DATA_PLAYER_FIELD, side);
        LoadGame();
        engine::GameObject* human = &player()->gameObject();
        // Side 0 puts the human on the left and side 1 on the right, so the same two checks cover
        // both characters in both places.
        engine::GameObject* left = side == 0 ? human : cpuObject();
        engine::GameObject* right = side == 0 ? cpuObject() : human;
        EXPECT_LT(left->transform().localScale().x, 0.f);
        EXPECT_GT(right->transform().localScale().x, 0.f);
    }
}

TEST_F(AppearanceTest, EachCharacterWearsItsHeadAndShoeAndTheIntroShowsThem) {
    Equip("DataCharacter", 3);
    Equip("DataShoes", 5);
    LoadGame();
    Frames(1);
    // Stops here if the stored selection was not taken up, since the sprite checks below would
    // then compare the wrong entries.
    ASSERT_EQ(Heads()->CurrentIndex(), 3);
    ASSERT_EQ(Shoes()->CurrentIndex(), 5);
    // The CPU must not wear the human's choice, otherwise the two could not be told apart.
    EXPECT_NE(gc()->cpuHeadIndex, 3);
    EXPECT_NE(gc()->cpuShoeIndex, 5);

    CharacterSkin* mine = Skin(&player()->gameObject());
    CharacterSkin* theirs = Skin(cpuObject());
    EXPECT_FALSE(mine->isCpu);
    EXPECT_TRUE(theirs->isCpu);
    EXPECT_EQ(mine->head->head->sprite, Heads()->GetData(3)->Head());
    EXPECT_EQ(mine->shoe->shoe->sprite, Shoes()->GetData(5)->Shoe());
    EXPECT_EQ(theirs->head->head->sprite, Heads()->GetData(gc()->cpuHeadIndex)->Head());
    EXPECT_EQ(theirs->shoe->shoe->sprite, Shoes()->GetData(gc()->cpuShoeIndex)->Shoe());
    EXPECT_NE(theirs->head->head->sprite, mine->head->head->sprite);

    auto* intro = static_cast<PanelIntro*>(hud()->panelsGamePlay.panelIntro.get());
    // The field value doubles as the index into the two intro slots, so 1 - p is the opponent's.
    const int p = static_cast<int>(gc()->playerField);
    EXPECT_EQ(intro->playerIntro[p].head->sprite, Heads()->GetData(3)->Head());
    EXPECT_EQ(intro->playerIntro[1 - p].head->sprite, Heads()->GetData(gc()->cpuHeadIndex)->Head());
}

TEST_F(AppearanceTest, ShoeEffectNeedsBothATemplateAndAnAnchor) {
    rt->engine.sceneManager().CreateLiveScene("Shoes");
    auto effect = engine::Prefab::Make("Sparks", [](engine::GameObject&) {});
    struct Case {
        bool withEffect, withAnchor, shows;
    };
    for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false},
                          Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.withEffect << c.withAnchor);
        // Empties the log for this case, so the last check proves that a missing template or
        // anchor is skipped without a message.
        engine::Log::Clear();
        engine::GameObject* go = rt->engine.CreateGameObject("Shoe");
        auto* shoe = go->AddComponent<Shoe>();
        shoe->shoe = go->AddComponent<engine::SpriteRenderer>();
        if (c.withAnchor) {
            engine::GameObject* anchor = go->CreateChild("EffectPos");
            anchor->transform().SetLocalPosition({-0.4f, -0.2f});
            shoe->effectPos = anchor;
        }
        // Counted after the anchor has been added, so any increase can only be the effect. With
        // both parts present the count goes from 1 to 2, otherwise it stays.
        const size_t children = go->children().size();
        shoe->SetInfo(nullptr, c.withEffect ? effect : nullptr, Field::Right);
        EXPECT_EQ(shoe->fieldPlay, 1);
        EXPECT_EQ(static_cast<bool>(shoe->effectShoe), c.shows);
        EXPECT_EQ(go->children().size(), children + (c.shows ? 1 : 0));
        if (c.shows) {
            EXPECT_TRUE(shoe->effectShoe->activeSelf());
            EXPECT_EQ(shoe->effectShoe->transform().position(), shoe->effectPos->transform().position());
        }
        EXPECT_TRUE(engine::Log::Entries().empty());
    }
}

TEST_F(AppearanceTest, ShoeTiltFollowsSideAndDirection) {
    rt->engine.sceneManager().CreateLiveScene("Tilt");
    struct Case {
        Field field;
        Dir dir;
        float local;  // expected local z, or NAN when the world rotation is checked
        float world;
    };
    const float nan = std::nanf("");
    // The left character is mirrored, so a local turn of 10 appears on screen as -10. Left side
    // with Dir::Right therefore leans the same way as right side with Dir::Right, which is checked
    // as -10 in world terms.
    for (const Case& c : {Case{Field::Left, Dir::Right, 10, nan}, Case{Field::Left, Dir::Left, -10, nan},
                          Case{Field::Right, Dir::Right, nan, -10}, Case{Field::Right, Dir::Left, nan, 10},
                          Case{Field::Left, Dir::Stop, 0, nan}, Case{Field::Right, Dir::Stop, 0, nan}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.field) << "/" << static_cast<int>(c.dir));
        engine::GameObject* go = rt->engine.CreateGameObject("Character");
        if (c.field == Field::Left) go->transform().SetLocalScale({-1, 1, 1});  // as dressed
        auto* skin = go->AddComponent<CharacterSkin>();
        skin->rootShoe = go->CreateChild("RootShoe");
        // Starts from a tilt of 4 so that Stop has to bring it back to 0, and so that a turn added
        // to the old angle, giving 14 instead of 10, would fail.
        skin->rootShoe->transform().SetLocalEulerAngles({0, 0, 4});
        skin->RotateShoe(c.field, c.dir);
        // NaN equals nothing, not even itself, so the unused column has to be detected with isnan.
        if (!std::isnan(c.local)) {
            EXPECT_NEAR(skin->rootShoe->transform().localEulerAngles().z, c.local, 1e-4f);
        }
        if (!std::isnan(c.world)) {
            EXPECT_NEAR(skin->rootShoe->transform().rotation(), c.world, 1e-4f);
        }
    }
}

TEST_F(AppearanceTest, OnlyTheHumanTiltsItsShoe) {
    StartMatch();
    ParkCharacters(-2.f);
    hud()->HandlePointerRightDown();
    auto* cpu = cpuObject()->GetComponent<CharacterControl>();
    // Gives the CPU the same direction as the human, so a missing tilt cannot be put down to a
    // missing direction.
    cpu->property.direction = Dir::Right;
    Frames(5);
    EXPECT_EQ(player()->property.direction, Dir::Right);
    // Read locally on the left and in world terms on the right, as in the table of the tilt test.
    // The sign depends on the side, so the check takes the absolute value.
    const float humanTilt = gc()->playerField == Field::Left
                                ? Pivot(&player()->gameObject())->transform().localEulerAngles().z
                                : Pivot(&player()->gameObject())->transform().rotation();
    EXPECT_NEAR(std::abs(humanTilt), 10.f, 1e-3f);
    EXPECT_EQ(Pivot(cpuObject())->transform().localEulerAngles().z, 0.f);
    hud()->HandlePointerRightUp();
    // Releasing the button must bring the shoe back to 0 within two frames.
    Frames(2);
    EXPECT_EQ(Pivot(&player()->gameObject())->transform().localEulerAngles().z, 0.f);
}

}  // namespace

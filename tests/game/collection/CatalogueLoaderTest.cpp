/*
 * Checks that BuildDataCommon turns catalogue text into a DataCommon registry with five
 * catalogues: skills, stadiums, heads, shoes and balls. The shipped file must load without
 * complaint and name existing art, while damaged text must still give a catalogue that can be
 * played. The fixture passes template builders that record the JSON they are handed, so the tests
 * see what the loader asked for. Saved progress matters throughout: it is kept per catalogue key
 * and matched by position, so a bad item is defaulted in place and not dropped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "CollectionFixture.h"
#include "content/CatalogueLoader.h"
#include "engine/core/Assets.h"
#include "game/collection/BallManager.h"
#include "game/collection/DataCommon.h"
#include "game/collection/HeadSkinManager.h"
#include "game/collection/ShoeSkinManager.h"
#include "game/collection/SkillManager.h"
#include "game/collection/StadiumManager.h"
#include "game/common/GameConfig.h"

using collectiontest::CollectionTest;
using nlohmann::json;

namespace {

// Counts the template requests and answers each with a named template.
class CatalogueLoaderTest : public CollectionTest {
  protected:
    // The builders write to this fixture's vectors, so they must not be called after it is gone.
    // Stadium templates are numbered by request, the first being "Stadium1"; effect templates are
    // named after their "particle" text.
    CatalogueTemplates Templates() {
        CatalogueTemplates t;
        t.stadium = [this](const json& item) {
            stadiumItems.push_back(item);
            return engine::Prefab::Make("Stadium" + std::to_string(stadiumItems.size()),
                                        [](engine::GameObject&) {});
        };
        t.shoeEffect = [this](const json& effect) {
            effects.push_back(effect.value("particle", ""));
            return engine::Prefab::Make("Effect_" + effects.back(), [](engine::GameObject&) {});
        };
        return t;
    }
    // Each call makes a fresh object for the registry, so a test can build several and see which
    // one remains.
    DataCommon* Build(const std::string& text) {
        return BuildDataCommon(*Make("DataCommon"), text, Templates());
    }

    std::vector<json> stadiumItems;
    std::vector<std::string> effects;
};

template <class T>
T& Catalogue(DataCommon* common) {
    T* found = common->GetSkinByType<T>();
    EXPECT_NE(found, nullptr);
    return *found;
}

TEST_F(CatalogueLoaderTest, TheShippedCatalogueKeepsTheSizesTheGameRelies) {
    std::string text = engine::Assets::ReadText(CATALOGUE_FILE);
    ASSERT_FALSE(text.empty());
    DataCommon* common = Build(text);
    // Has to be checked along with the sizes: a broken file is replaced by defaults that also hold
    // 8 skills, 10 heads and 9 shoes, so the sizes alone could hide the failure.
    EXPECT_FALSE(engine::Log::Contains("CatalogueLoader", engine::LogLevel::Warning));
    EXPECT_FALSE(engine::Log::Contains("CatalogueLoader", engine::LogLevel::Error));

    auto& skills = Catalogue<SkillManager>(common);
    auto& stadiums = Catalogue<StadiumManager>(common);
    auto& heads = Catalogue<HeadSkinManager>(common);
    auto& shoes = Catalogue<ShoeSkinManager>(common);
    auto& balls = Catalogue<BallManager>(common);
    // Exact sizes are required for skills, heads and shoes, while balls and stadiums just need a
    // minimum and can grow.
    EXPECT_EQ(skills.Length(), 8);
    EXPECT_EQ(heads.Length(), GameConfig::AMOUNT_CHARACTER);
    EXPECT_EQ(shoes.Length(), GameConfig::AMOUNT_SHOES);
    EXPECT_GE(balls.Length(), 4);
    EXPECT_GE(stadiums.Length(), 3);
    EXPECT_GE(common->listAvatar.size(), 8u);
    ASSERT_GE(common->rewardTournament.size(), 3u);
    // Each reward must be higher than the one before it.
    EXPECT_LT(common->rewardTournament[0], common->rewardTournament[1]);
    EXPECT_LT(common->rewardTournament[1], common->rewardTournament[2]);
    ASSERT_EQ(common->characterPos.size(), 2u);
    EXPECT_LT(common->characterPos[0].x, 0.f);  // indexed by FieldPlay: Left first
    EXPECT_GT(common->characterPos[1].x, 0.f);

    // A set drops duplicates, so a size of 5 proves that no two catalogues save under the same key
    // and overwrite each other's progress. The heads' key is also fixed by name, since a new name
    // would no longer find the records already stored.
    std::set<std::string> keys{skills.KeySaveUnlock(), stadiums.KeySaveUnlock(), heads.KeySaveUnlock(),
                               shoes.KeySaveUnlock(), balls.KeySaveUnlock()};
    EXPECT_EQ(keys.size(), 5u);
    EXPECT_EQ(heads.KeySaveUnlock(), "DataCharacter");

    // The first of each kind is owned, free and equipped, so a new player can play at once; every
    // item has a name, a price and its pictures.
    auto checkKind = [](auto& catalogue, auto ownPicture) {
        EXPECT_TRUE(catalogue.IsUnlocked(0)) << catalogue.KeySaveUnlock();
        EXPECT_EQ(catalogue.GetData(0)->Price(), 0) << catalogue.KeySaveUnlock();
        EXPECT_EQ(catalogue.CurrentIndex(), 0) << catalogue.KeySaveUnlock();
        for (int i = 0; i < catalogue.Length(); ++i) {
            auto* item = catalogue.GetData(i);
            SCOPED_TRACE(catalogue.KeySaveUnlock() + " " + std::to_string(i));
            EXPECT_FALSE(item->Name().empty());
            EXPECT_FALSE(item->Description().empty());
            EXPECT_TRUE(item->Icon());
            EXPECT_TRUE(ownPicture(*item));
            // Items after the first may be free if they start unlocked, but a locked one needs a
            // price above zero.
            if (i > 0 && !item->IsUnlocked()) {
                EXPECT_GT(item->Price(), 0);
            }
        }
    };
    checkKind(skills, [](const SkillData& d) { return d.Skill() != nullptr; });
    checkKind(stadiums, [](const StadiumData& d) { return d.Preview() && d.Stadium(); });
    checkKind(heads, [](const HeadData& d) { return d.Head() != nullptr; });
    checkKind(shoes, [](const ShoeData& d) { return d.Shoe() != nullptr; });
    checkKind(balls, [](const BallData& d) { return d.Ball() != nullptr; });
    // Pins one head to its position: inserting an item before it would shift the saved unlocks of
    // those behind it.
    EXPECT_EQ(heads.GetData(7)->Name(), "King Leo");

    // Stadium items reach the template builder whole; only shoes with an effect ask for one.
    ASSERT_EQ(stadiumItems.size(), static_cast<size_t>(stadiums.Length()));
    for (const json& item : stadiumItems)
        for (const char* layer : {"sky", "stands", "pitch", "crowd"})
            EXPECT_TRUE(item.contains(layer)) << layer;
    // The list holds one entry for each request, in order, so it also shows that shoes without an
    // effect did not call the builder.
    EXPECT_EQ(effects, (std::vector<std::string>{"flame", "ice", "lightning", "galaxy", "sparkle"}));
    EXPECT_FALSE(shoes.GetData(0)->Effect());
    EXPECT_EQ(shoes.GetData(3)->Effect()->name(), "Effect_flame");
    // The shoe turns about its ankle.
    EXPECT_FLOAT_EQ(shoes.GetData(0)->Shoe()->pivot.x, 0.76f);
}

// Every "art/..." string of the file names a file that exists; folders still being drawn are skipped.
TEST(ShippedCatalogue, EveryReferencedArtFileExists) {
    // With `false` as the last argument the parser does not throw; it returns a discarded value,
    // which the next line tests for.
    auto doc = json::parse(engine::Assets::ReadText(CATALOGUE_FILE), nullptr, false);
    ASSERT_FALSE(doc.is_discarded());
    std::set<std::string> paths;
    // A lambda cannot name itself, so it is passed to itself as `self` for the recursion.
    auto walk = [&](auto&& self, const json& j) -> void {
        // rfind with position 0 can match at the start alone, which makes it a prefix test.
        // Iterating a JSON object gives its values, so keys are not collected. The set keeps a
        // path used twice from being checked twice.
        if (j.is_string() && j.get<std::string>().rfind("art/", 0) == 0) paths.insert(j.get<std::string>());
        if (j.is_structured())
            for (const json& child : j) self(self, child);
    };
    walk(walk, doc);
    ASSERT_FALSE(paths.empty());
    std::set<std::string> missingFolders;
    for (const std::string& path : paths) {
        std::filesystem::path full = engine::Assets::Path(path);
        // A missing folder is noted and passed over, but a missing file in a folder that exists is
        // a failure.
        if (!std::filesystem::is_directory(full.parent_path())) {
            missingFolders.insert(full.parent_path().string());
            continue;
        }
        EXPECT_TRUE(std::filesystem::is_regular_file(full)) << path;
    }
    // Done after the loop, so the files in existing folders have all been checked before the test
    // reports itself as skipped.
    if (!missingFolders.empty()) {
        std::string list;
        for (const auto& f : missingFolders) list += " " + f;
        GTEST_SKIP() << "art not drawn yet, not checked:" << list;
    }
}

TEST_F(CatalogueLoaderTest, FieldsAreFilledBeforeTheCataloguesLoadTheirRecords) {
    // If a catalogue loaded before it was configured, the configured index and flags would win.
    Store().SetString("DataShoes", R"({"Index":4,"Data":[{"m_IsUnlocked":true},{"m_IsUnlocked":true}]})");
    DataCommon* common = Build(engine::Assets::ReadText(CATALOGUE_FILE));
    auto& shoes = Catalogue<ShoeSkinManager>(common);
    EXPECT_TRUE(shoes.created());
    EXPECT_EQ(shoes.CurrentIndex(), 4);
    EXPECT_TRUE(shoes.IsUnlocked(1));
    EXPECT_EQ(DataCommon::s_Instance(), common);

    // A registry brought by a later scene goes, with its catalogues; the first one stays.
    DataCommon* later = Build(engine::Assets::ReadText(CATALOGUE_FILE));
    // The later registry is removed by the time this frame has run, which is why the count of shoe
    // catalogues is taken afterwards and must be one.
    Frames(1);
    EXPECT_EQ(DataCommon::s_Instance(), common);
    EXPECT_EQ(m_Engine->FindObjectsOfType<ShoeSkinManager>().size(), 1u);
    (void)later;
}

TEST_F(CatalogueLoaderTest, AMissingOrBrokenFileGivesAPlayableDefaultCatalogue) {
    // Three ways to be unusable: no text at all, text that is not JSON, and valid JSON whose top
    // level is an array instead of an object.
    for (const char* text : {"", "{not json", "[1, 2]"}) {
        SCOPED_TRACE(text);
        engine::Log::Clear();
        // The template names count the recorded items, so clearing them makes the single default
        // stadium "Stadium1" in each round.
        stadiumItems.clear();
        DataCommon* common = Build(text);
        EXPECT_TRUE(engine::Log::Contains("the catalogue is missing or malformed", engine::LogLevel::Error));
        auto& heads = Catalogue<HeadSkinManager>(common);
        // Default art is numbered by position, so the tenth head uses head_9. Just the first head
        // starts unlocked of the two tested here, which leaves a new player something to wear.
        EXPECT_EQ(heads.Length(), 10);
        EXPECT_EQ(heads.KeySaveUnlock(), "DataCharacter");
        EXPECT_EQ(heads.GetData(9)->Head()->path, "art/heads/head_9.svg");
        EXPECT_TRUE(heads.IsUnlocked(0));
        EXPECT_FALSE(heads.IsUnlocked(1));
        EXPECT_EQ(Catalogue<ShoeSkinManager>(common).Length(), 9);
        EXPECT_EQ(Catalogue<SkillManager>(common).Length(), 8);
        // Balls and stadiums fall back to a single item, enough to start a match.
        EXPECT_EQ(Catalogue<BallManager>(common).Length(), 1);
        EXPECT_EQ(Catalogue<StadiumManager>(common).Length(), 1);
        ASSERT_EQ(stadiumItems.size(), 1u);
        EXPECT_EQ(stadiumItems[0]["sky"], "art/stadiums/stadium_0_sky.svg");
        EXPECT_EQ(Catalogue<StadiumManager>(common).GetData(0)->Stadium()->name(), "Stadium1");
        EXPECT_EQ(common->listAvatar.size(), 8u);
        EXPECT_EQ(common->rewardTournament.size(), 3u);
        EXPECT_EQ(common->characterPos[0], engine::Vec3(-7.2f, -2.0f, 0.f));
        EXPECT_EQ(common->characterPos[1], engine::Vec3(7.2f, -2.0f, 0.f));
    }
}

TEST_F(CatalogueLoaderTest, BrokenFieldsAreLoggedAndDefaultedInPlace) {
    // Nearly every field is wrong in its own way, mixed with a few good ones, to show that one bad
    // value does not spoil its neighbours.
    const char* text = R"({
      "heads": {"key": "", "index": "two", "items": [
        {"price": 100, "name": "Ok", "unlocked": true,
         "head": {"path": "art/heads/head_0.svg", "pixelsPerUnit": 200, "pivot": [0.25, 0.75]}},
        7,
        {"price": "cheap", "name": 3, "icon": 12, "unlocked": "yes", "head": {"pivot": [0, 0]}}
      ]},
      "shoes": {"key": "Boots", "items": [{"shoe": "s.svg", "effect": "flame"}, {"effect": {"particle": "ice"}}]},
      "balls": {"key": "Boots", "items": []},
      "avatars": ["a.svg", "", {"path": "b.svg", "pixelsPerUnit": -1}],
      "rewardTournament": [50, 80],
      "characterPos": [[-1, -2]]
    })";
    // Left without builders, so stadium and effect templates cannot be made and have to come out
    // empty instead of failing.
    CatalogueTemplates noTemplates;
    DataCommon* common = BuildDataCommon(*Make("DataCommon"), text, noTemplates);

    auto& heads = Catalogue<HeadSkinManager>(common);
    // An empty key would leave the heads without a usable name for their record, so the default
    // key is taken, and the text "two" as index becomes 0.
    EXPECT_EQ(heads.KeySaveUnlock(), "DataCharacter");
    EXPECT_EQ(heads.CurrentIndex(), 0);
    // A broken item keeps its place, since stored progress is matched by position.
    ASSERT_EQ(heads.Length(), 3);
    EXPECT_EQ(heads.GetData(0)->Price(), 100);
    EXPECT_TRUE(heads.IsUnlocked(0));
    EXPECT_FLOAT_EQ(heads.GetData(0)->Head()->pixelsPerUnit, 200.f);
    EXPECT_EQ(heads.GetData(0)->Head()->pivot, engine::Vec2(0.25f, 0.75f));
    EXPECT_EQ(heads.GetData(1)->Price(), 0);
    EXPECT_FALSE(heads.IsUnlocked(1));
    // This item is wrong field by field: a text as price gives 0, a number as name gives an empty
    // name, "yes" does not count as unlocked, and a head without a path gives no sprite.
    const HeadData& broken = *heads.GetData(2);
    EXPECT_EQ(broken.Price(), 0);
    EXPECT_EQ(broken.Name(), "");
    EXPECT_FALSE(broken.IsUnlocked());
    EXPECT_FALSE(broken.Icon());
    EXPECT_FALSE(broken.Head());
    EXPECT_TRUE(engine::Log::Contains("heads[1] is not an object", engine::LogLevel::Warning));
    EXPECT_TRUE(engine::Log::Contains("heads[2]: \"price\" has the wrong type", engine::LogLevel::Warning));
    EXPECT_TRUE(engine::Log::Contains("heads: 3 items where the game expects 10", engine::LogLevel::Warning));

    // Effects without a builder, or not given as an object, leave the shoe plain.
    auto& shoes = Catalogue<ShoeSkinManager>(common);
    // A sprite may be given as a bare path instead of an object. The first shoe's effect is plain
    // text and the second's is an object with no builder to serve it, so both stay without one.
    EXPECT_EQ(shoes.GetData(0)->Shoe()->path, "s.svg");
    EXPECT_FALSE(shoes.GetData(0)->Effect());
    EXPECT_FALSE(shoes.GetData(1)->Effect());
    EXPECT_TRUE(engine::Log::Contains("two catalogues share a key", engine::LogLevel::Warning));
    EXPECT_EQ(Catalogue<BallManager>(common).Length(), 1);  // an empty list falls back
    EXPECT_EQ(Catalogue<StadiumManager>(common).GetData(0)->Stadium(), nullptr);

    // Avatars keep their places as well: the empty path in the middle leaves a null entry, and a
    // scale of -1 falls back to 100 while the path beside it is kept.
    ASSERT_EQ(common->listAvatar.size(), 3u);
    EXPECT_EQ(common->listAvatar[0]->path, "a.svg");
    EXPECT_EQ(common->listAvatar[1], nullptr);
    EXPECT_FLOAT_EQ(common->listAvatar[2]->pixelsPerUnit, 100.f);
    // Two rewards where three are needed: the last one given is repeated, so 50, 80 becomes 50,
    // 80, 80. The missing second position is filled in too.
    EXPECT_EQ(common->rewardTournament, (std::vector<int>{50, 80, 80}));
    EXPECT_EQ(common->characterPos.size(), 2u);
}

}  // namespace

namespace {

// Numbers the game computes with are range-checked, and every message names the file: a negative
// price used to pay the buyer.
TEST_F(CatalogueLoaderTest, OutOfRangeNumbersNameTheFileAndFallBack) {
    // The numbers have the right type but not a usable size. 1e39 does not even fit a float, while
    // 1e38 and 2147483647 do fit their types and must still be refused.
    const char* text = R"({
      "heads": {"items": [{"price": -500, "head": {"path": "h.svg", "pixelsPerUnit": 1e39, "pivot": [1e30, 0.5]}}]},
      "rewardTournament": [100, -5, 2147483647],
      "characterPos": [[-4, -2, 0], [1e38, -2]]
    })";
    CatalogueTemplates noTemplates;
    DataCommon* common = BuildDataCommon(*Make("DataCommon"), text, noTemplates);
    auto& heads = Catalogue<HeadSkinManager>(common);
    EXPECT_EQ(heads.GetData(0)->Price(), 0);
    EXPECT_FLOAT_EQ(heads.GetData(0)->Head()->pixelsPerUnit, 100.f);
    // The pivot is replaced by the centre when one of its parts is out of range.
    EXPECT_EQ(heads.GetData(0)->Head()->pivot, engine::Vec2(0.5f, 0.5f));
    // A reward out of range takes the default of its own position, 250 and 600 here, unlike a
    // missing one, which repeats the last value.
    EXPECT_EQ(common->rewardTournament, (std::vector<int>{100, 250, 600}));
    // The bad x makes the whole position fall back to the default for the right side.
    EXPECT_EQ(common->characterPos[1], engine::Vec3(7.2f, -2.0f, 0.f));
    // Each message must name the file, the place in it and the field, so that someone editing the
    // catalogue can find the entry from the log alone.
    for (const char* said : {"heads[0]: \"price\" is -500, outside the allowed range 0 to 999999999",
                             "rewardTournament[1]: \"coins\" is -5", "characterPos[1]: \"x\"",
                             "heads[0].head: \"pixelsPerUnit\""})
        EXPECT_TRUE(
            engine::Log::Contains(std::string("data/catalogue.json: ") + said, engine::LogLevel::Warning))
            << said;
}

}  // namespace

/*
 * Checks how a catalogue merges its configured items with its stored record, how a purchase moves
 * coins and flags, and what the written JSON looks like. A test usually puts a record in the store
 * and then builds the catalogue, which loads it once construction ends; building another one in
 * the same test plays the part of a restart. The configured list decides which items exist, while
 * the record supplies owned flags by position and the selected index. The fixture's `purchases`
 * shows whether a purchase was announced and which balance was stored at that moment.
 */
#include <gtest/gtest.h>

#include <string>

#include "CollectionFixture.h"
#include "game/collection/BallManager.h"
#include "game/collection/DataCommon.h"
#include "game/collection/HeadSkinManager.h"
#include "game/collection/ShoeSkinManager.h"
#include "game/collection/SkillManager.h"
#include "game/collection/StadiumManager.h"
#include "game/collection/Wallet.h"
#include "game/common/GameConfig.h"

using collectiontest::CollectionTest;

namespace {

constexpr const char* KEY = "DataCharacter";

// Four heads: 0 and 1 owned, 2 and 3 locked at 100 and 250; item 2 selected. Built in one scope,
// so the catalogue loads its stored record only once it is configured, as in the scene.
class SkinBaseTest : public CollectionTest {
  protected:
    // May be called repeatedly in one test: each call makes a new object that reads whatever the
    // store holds under the key by then, while earlier catalogues stay alive with their own state.
    HeadSkinManager* MakeHeads() {
        engine::Engine::ConstructionScope scope;
        auto* heads = Make("registry")->AddComponent<HeadSkinManager>();
        heads->SetKeySaveUnlock(KEY);
        heads->SetCurrentIndex(2);
        const int prices[] = {0, 50, 100, 250};
        for (int i = 0; i < 4; ++i) {
            HeadData item(prices[i], "Head " + std::to_string(i), "", engine::MakeSprite("icon.svg"), i < 2);
            item.SetHead(engine::MakeSprite("head_" + std::to_string(i) + ".svg"));
            heads->AddData(std::move(item));
        }
        return heads;
    }
    // Copies the flags in list order, so one comparison covers the whole catalogue and shows which
    // position differs.
    static std::vector<bool> Flags(const HeadSkinManager& heads) {
        std::vector<bool> flags;
        for (const auto& item : heads.ListData()) flags.push_back(item->IsUnlocked());
        return flags;
    }
    const std::vector<bool> CONFIGURED{true, true, false, false};
};

TEST_F(SkinBaseTest, FirstStartShowsTheConfiguredStateAndAnEmptyWallet) {
    HeadSkinManager* heads = MakeHeads();
    EXPECT_TRUE(heads->created());
    EXPECT_EQ(Flags(*heads), CONFIGURED);
    EXPECT_EQ(heads->CurrentIndex(), 2);
    EXPECT_EQ(Wallet::LoadTotalCoin(), 0);
    heads->FillData("");
    EXPECT_EQ(Flags(*heads), CONFIGURED);
    EXPECT_EQ(heads->CurrentIndex(), 2);
    EXPECT_FALSE(Store().HasKey(KEY));  // loading writes nothing
}

TEST_F(SkinBaseTest, StoredFlagsApplyByPositionAndTheIndexOnlyWithItems) {
    struct Case {
        const char* stored;
        std::vector<bool> flags;
        int index;
    };
    // An element without the flag leaves its item as configured: in the case with an empty second
    // element, item 1 stays owned, item 2 becomes owned from the third element, and item 3, which
    // has no element, stays locked.
    const Case cases[] = {
        // More stored elements than items: the extras are ignored, the index taken.
        {R"({"Index":3,"Data":[{"m_IsUnlocked":false},{"m_IsUnlocked":true},{"m_IsUnlocked":true},
            {"m_IsUnlocked":true},{"m_IsUnlocked":true},{"m_IsUnlocked":false}]})",
         {false, true, true, true},
         3},
        // Fewer: the items beyond keep their configured flag.
        {R"({"Index":0,"Data":[{"m_IsUnlocked":true},{"m_IsUnlocked":false}]})",
         {true, false, false, false},
         0},
        // An empty list changes nothing, not even the index.
        {R"({"Index":1,"Data":[]})", CONFIGURED, 2},
        {R"({"Index":1})", CONFIGURED, 2},
        // Only the flag and the index are read; the configured content wins.
        {R"({"Index":1,"Data":[{"m_Price":999,"m_Name":"x","m_IsUnlocked":true},{},{"m_IsUnlocked":true}]})",
         {true, true, true, false},
         1},
        // An index out of range stays selected.
        {R"({"Index":17,"Data":[{"m_IsUnlocked":true}]})", CONFIGURED, 17},
        {R"({"Index":-4,"Data":[{"m_IsUnlocked":true}]})", CONFIGURED, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written before the catalogue is built, because the record is read as construction ends.
        Store().SetString(KEY, c.stored);
        HeadSkinManager* heads = MakeHeads();
        EXPECT_EQ(Flags(*heads), c.flags);
        EXPECT_EQ(heads->CurrentIndex(), c.index);
    }
}

TEST_F(SkinBaseTest, AnUnreadableRecordKeepsTheConfiguredStateAndIsLogged) {
    // One wrong type anywhere rejects the whole record, not just the element that holds it. In the
    // case with the text "False" the index 1 is not taken, although it is valid by itself. The
    // last index does not fit a 32-bit int, and its flag would lock item 0, so a record applied in
    // part would show.
    const char* cases[] = {
        "not json",
        "[]",
        R"({"Index":"1","Data":[{"m_IsUnlocked":true}]})",
        R"({"Index":1,"Data":{"m_IsUnlocked":true}})",
        R"({"Index":1,"Data":[true]})",
        R"({"Index":1,"Data":[{"m_IsUnlocked":true},{"m_IsUnlocked":"False"}]})",
        R"({"Index":5000000000,"Data":[{"m_IsUnlocked":false}]})",
    };
    for (const char* stored : cases) {
        SCOPED_TRACE(stored);
        // Cleared for each record, so the warning found below belongs to this one and not to an
        // earlier case.
        engine::Log::Clear();
        Store().SetString(KEY, stored);
        HeadSkinManager* heads = MakeHeads();
        EXPECT_EQ(Flags(*heads), CONFIGURED);
        EXPECT_EQ(heads->CurrentIndex(), 2);
        EXPECT_TRUE(engine::Log::Contains("\"DataCharacter\" cannot be read", engine::LogLevel::Warning));
    }
}

TEST_F(SkinBaseTest, LookupsOutsideTheListGiveItemZero) {
    HeadSkinManager* heads = MakeHeads();
    HeadData* first = heads->ListData()[0].get();
    // One below the list, one just past its end and one far outside. They count as unlocked
    // because item 0, which answers for them, is owned.
    for (int index : {-1, 4, 100}) {
        EXPECT_EQ(heads->GetData(index), first) << index;
        EXPECT_TRUE(heads->IsUnlocked(index)) << index;
    }
    EXPECT_EQ(heads->GetData(3), heads->ListData()[3].get());
    EXPECT_FALSE(heads->IsUnlocked(3));
    EXPECT_EQ(heads->Length(), 4);
    EXPECT_EQ(heads->Data()[3], heads->GetData(3));

    // Selecting out of range is stored as given and saves nothing.
    heads->SetCurrentIndex(9);
    EXPECT_EQ(heads->CurrentIndex(), 9);
    // The index stays 9 while the data falls back to item 0, so code that needs the position of
    // the current item cannot rely on CurrentIndex() being inside the list.
    EXPECT_EQ(heads->CurrentData(), first);
    EXPECT_FALSE(Store().HasKey(KEY));

    // An empty catalogue answers nothing rather than crashing.
    engine::Engine::ConstructionScope scope;
    auto* empty = Make("empty")->AddComponent<BallManager>();
    EXPECT_EQ(empty->GetData(0), nullptr);
    EXPECT_FALSE(empty->IsUnlocked(0));
    // There is no item 0 to fall back on here, so the call must neither announce a purchase nor
    // move the index.
    empty->SetUnlock(0);
    EXPECT_EQ(empty->CurrentIndex(), 0);
    EXPECT_TRUE(purchases.empty());
}

TEST_F(SkinBaseTest, BuyingAtExactlyTheBalancePostsZeroBeforeWritingItAndSaves) {
    HeadSkinManager* heads = MakeHeads();
    // Exactly the price of item 3, so the comparison has to let an equal balance through.
    Wallet::SaveCoin(250);
    heads->SetUnlock(3);
    ASSERT_EQ(purchases.size(), 1u);
    // The event carries the balance that remains, 250 - 250 = 0, and not the price or the item's
    // index.
    EXPECT_EQ(purchases[0].posted, 0);
    EXPECT_EQ(purchases[0].storedAtPost, 250);  // the listener still saw the old balance
    EXPECT_EQ(Wallet::LoadTotalCoin(), 0);
    EXPECT_TRUE(heads->IsUnlocked(3));
    EXPECT_EQ(heads->CurrentIndex(), 3);

    // The purchase reached the store: a fresh catalogue comes up owning and wearing it.
    HeadSkinManager* reloaded = MakeHeads();
    // Item 3 is configured as locked and index 2 as selected, so both differences can come just
    // from the saved record.
    EXPECT_EQ(Flags(*reloaded), (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(reloaded->CurrentIndex(), 3);
}

TEST_F(SkinBaseTest, WhatCannotBeBoughtOnlyMovesTheSelection) {
    struct Case {
        int index;
        int balance;
    };
    // Too expensive by one coin; already owned (with money to spare); an index outside the list,
    // which stands for item 0, already owned.
    for (Case c : {Case{3, 249}, Case{1, 1000}, Case{7, 1000}}) {
        SCOPED_TRACE(c.index);
        HeadSkinManager* heads = MakeHeads();
        // Starts without a record, so the key check at the end tells whether this call saved
        // anything.
        Store().DeleteKey(KEY);
        Wallet::SaveCoin(c.balance);
        heads->SetUnlock(c.index);
        // The selection follows the request even when nothing is bought, and even for 7, which
        // lies outside the four items.
        EXPECT_EQ(heads->CurrentIndex(), c.index);
        EXPECT_EQ(Flags(*heads), CONFIGURED);
        EXPECT_EQ(Wallet::LoadTotalCoin(), c.balance);
        EXPECT_FALSE(Store().HasKey(KEY));
        EXPECT_TRUE(purchases.empty());
    }
}

TEST_F(SkinBaseTest, AddSubCoinNeverGoesBelowZero) {
    struct Case {
        int balance, change, expected;
    };
    // A withdrawal larger than the balance is refused whole: 999 - 1000 leaves 999, not 0, while
    // 1000 - 1000 is allowed. The last sum, 2147484000, exceeds the largest 32-bit int,
    // 2147483647, so it has to be limited to the maximum without being computed in an int first.
    const Case cases[] = {
        {1000, -1000, 0}, {999, -1000, 999}, {0, -1, 0},
        {0, 40, 40},      {10, 0, 10},       {2147483000, 1000, GameConfig::MAX_COIN},
    };
    for (Case c : cases) {
        Wallet::SaveCoin(c.balance);
        Wallet::AddSubCoin(c.change);
        EXPECT_EQ(Wallet::LoadTotalCoin(), c.expected) << c.balance << " + " << c.change;
    }
    Wallet::SaveCoin(-5);  // stored as given
    EXPECT_EQ(Store().GetInt("DataTotalCoin"), -5);
}

TEST_F(SkinBaseTest, PausingSavesAndResumingReloads) {
    HeadSkinManager* heads = MakeHeads();
    Frames(1);
    heads->SetCurrentIndex(1);
    m_Engine->SetApplicationPaused(true);
    // The index is the first member of the record, so the first ten characters hold it completely
    // as long as it has one digit.
    EXPECT_EQ(Store().GetString(KEY).substr(0, 10), R"({"Index":1)");
    // Whatever the store says when the app comes back is what the catalogue shows.
    Store().SetString(
        KEY, R"({"Index":0,"Data":[{"m_IsUnlocked":true},{"m_IsUnlocked":true},{"m_IsUnlocked":true}]})");
    m_Engine->SetApplicationPaused(false);
    EXPECT_EQ(heads->CurrentIndex(), 0);
    // The record lists three items, so the fourth keeps the flag it had, which is locked.
    EXPECT_EQ(Flags(*heads), (std::vector<bool>{true, true, true, false}));
}

// The stored record of each kind: "Index" then "Data", each element's fields in declaration order.
TEST_F(SkinBaseTest, StoredRecordNamesItsMembersInDeclarationOrder) {
    // Stays open for the whole test, so the catalogues can be given their keys and items while
    // they are still under construction.
    engine::Engine::ConstructionScope scope;
    engine::GameObject* go = Make("kinds");
    auto icon = engine::MakeSprite("art/icon.svg");

    auto* shoes = go->AddComponent<ShoeSkinManager>();
    shoes->SetKeySaveUnlock("DataShoes");
    shoes->SetCurrentIndex(1);
    // The quotes in the description check that text is escaped in the record.
    ShoeData plain(0, "Classic", "Plain \"black\"", icon, true);
    plain.SetShoe(engine::MakeSprite("art/shoes/shoe_0.svg"));
    shoes->AddData(plain);
    ShoeData flame(600, "Flame", "", nullptr, false);
    // A prefab is recorded by its name alone, so the function that builds it can be empty.
    flame.SetEffect(engine::Prefab::Make("FlameEffect", [](engine::GameObject&) {}));
    shoes->AddData(flame);
    shoes->Save();
    // Compared as exact text, because member order and spacing are part of what is checked. A
    // missing sprite or effect is written as null and not left out.
    EXPECT_EQ(
        Store().GetString("DataShoes"),
        R"({"Index":1,"Data":[)"
        R"({"m_Price":0,"m_Name":"Classic","m_Description":"Plain \"black\"","m_Icon":{"path":"art/icon.svg"},)"
        R"("m_IsUnlocked":true,"m_Shoe":{"path":"art/shoes/shoe_0.svg"},"m_Effect":null},)"
        R"({"m_Price":600,"m_Name":"Flame","m_Description":"","m_Icon":null,"m_IsUnlocked":false,)"
        R"("m_Shoe":null,"m_Effect":{"name":"FlameEffect"}}]})");

    // Gives the names that follow the five shared by the kinds: price, name, description, icon and
    // unlocked flag. The ordered parser is needed because the default JSON object sorts its keys,
    // which would hide the order in the store. A record with fewer than five fields would break
    // the offset.
    auto ownFields = [](const std::string& text) {
        auto doc = nlohmann::ordered_json::parse(text);
        std::vector<std::string> names;
        for (auto& [name, value] : doc["Data"][0].items()) names.push_back(name);
        return std::vector<std::string>(names.begin() + 5, names.end());
    };
    // Saves one default item under a key of its own, so that a catalogue's record does not replace
    // that of another kind.
    auto saveOne = [&](auto* catalogue, auto item, const char* key) {
        catalogue->SetKeySaveUnlock(key);
        catalogue->AddData(std::move(item));
        catalogue->Save();
        return ownFields(Store().GetString(key));
    };
    EXPECT_EQ(saveOne(go->AddComponent<SkillManager>(), SkillData(), "k1"),
              (std::vector<std::string>{"m_Skill"}));
    EXPECT_EQ(saveOne(go->AddComponent<StadiumManager>(), StadiumData(), "k2"),
              (std::vector<std::string>{"m_Stadium", "m_Preview"}));
    EXPECT_EQ(saveOne(go->AddComponent<HeadSkinManager>(), HeadData(), "k3"),
              (std::vector<std::string>{"m_Head"}));
    EXPECT_EQ(saveOne(go->AddComponent<BallManager>(), BallData(), "k4"),
              (std::vector<std::string>{"m_Ball"}));
}

TEST_F(SkinBaseTest, RegistryFindsTheFirstCatalogueOfAClass) {
    engine::GameObject* go = Make("registry");
    auto* common = go->AddComponent<DataCommon>();
    auto* first = go->AddComponent<HeadSkinManager>();
    auto* second = go->AddComponent<HeadSkinManager>();
    auto* balls = go->AddComponent<BallManager>();
    // The balls come first here although they were added last, so the lookup has to go by class.
    // Of the two head catalogues, the earlier entry wins.
    common->listSkins = {balls, first, second};
    EXPECT_EQ(common->GetSkinByType<HeadSkinManager>(), first);
    EXPECT_EQ(common->GetSkinByType<BallManager>(), balls);
    EXPECT_EQ(common->GetSkinByType<ShoeSkinManager>(), nullptr);
    EXPECT_EQ(DataCommon::s_Instance(), common);
    // A destroyed catalogue counts as none; the next of its class answers.
    engine::Destroy(first);
    // Destruction is completed by running a frame. The list is left as it is, so the lookup itself
    // has to pass over the dead entry.
    Frames(1);
    EXPECT_EQ(common->GetSkinByType<HeadSkinManager>(), second);
}

}  // namespace

namespace {

// A broken or older catalogue file with fewer items used to erase the purchases beyond its end at
// the next focus loss, for good.
TEST_F(SkinBaseTest, AShorterCatalogueKeepsTheStoredPurchasesBeyondItsEnd) {
    // Four stored items meet a catalogue of two. Item 1 is stored as locked although the full
    // catalogue configures it as owned, so the final flags show that the record decided them.
    Store().SetString(KEY, R"({"Index":3,"Data":[{"m_IsUnlocked":true},{"m_IsUnlocked":false},)"
                           R"({"m_IsUnlocked":true},{"m_IsUnlocked":true,"m_Price":250}]})");
    HeadSkinManager* shorter = nullptr;
    {
        // The inner block closes the scope, so the short catalogue loads the record once its two
        // items are in place.
        engine::Engine::ConstructionScope scope;
        shorter = Make("short")->AddComponent<HeadSkinManager>();
        shorter->SetKeySaveUnlock(KEY);
        shorter->AddData(HeadData(0, "Head 0", "", nullptr, true));
        shorter->AddData(HeadData(50, "Head 1", "", nullptr, false));
    }
    Frames(1);
    // Pausing makes the short catalogue save. It has to carry over the stored elements 2 and 3,
    // for which it has no items, and the index 3, which lies outside its own list.
    m_Engine->SetApplicationPaused(true);
    shorter->gameObject().SetActive(false);

    HeadSkinManager* full = MakeHeads();
    Frames(1);
    // Items 2 and 3 are locked in the configuration, so their owned flags can have come just from
    // the elements that survived the save.
    EXPECT_EQ(Flags(*full), (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(full->CurrentIndex(), 3);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/json/Json.h"

using namespace engine;

namespace {

enum class Side { Left = 0, Right = 1 };
enum class Sparse { A = 0, B = 7 };

struct Slot {
    Sparse roundType = Sparse::A;
    int index = 0;
    std::string name;
    bool isMyPlayer = false;
    bool operator==(const Slot&) const = default;
};
PITCHSIDE_JSON_RECORD(Slot, roundType, index, name, isMyPlayer)

// Member order differs from alphabetical on purpose.
struct Bracket {
    std::string zeta = "z";
    Side side = Side::Left;
    float ratio = 0.f;
    Slot slot;
    std::vector<int> scores;
    std::vector<Slot> slots;
    bool alpha = false;
    bool operator==(const Bracket&) const = default;
};
PITCHSIDE_JSON_RECORD(Bracket, zeta, side, ratio, slot, scores, slots, alpha)

struct ListSkills {
    std::vector<int> listSkillChoosed;
};
PITCHSIDE_JSON_RECORD(ListSkills, listSkillChoosed)

// Private fields and a class template, the shape of a catalogue record.
template <class T>
class Catalogue {
  public:
    Catalogue() = default;
    Catalogue(int index, std::vector<T> data) : Index(index), Data(std::move(data)) {}
    bool operator==(const Catalogue&) const = default;

  private:
    int Index = 0;
    std::vector<T> Data;
    PITCHSIDE_JSON_FRIEND(Catalogue, Index, Data)
};

class JsonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false, false);
        Log::Clear();
    }
};

TEST_F(JsonTest, RecordTextKeepsDeclarationOrderEnumsAsIntsNestedAndLists) {
    Bracket b;
    b.zeta = "final";
    b.side = Side::Right;
    b.ratio = 0.1f;
    b.slot = {Sparse::B, 3, "Cpu", true};
    b.scores = {3, 1};
    b.slots = {{Sparse::A, 0, "a", false}, {Sparse::B, 1, "b", true}};
    b.alpha = true;
    const std::string text = json::ToJson(b);
    EXPECT_EQ(text,
              "{\"zeta\":\"final\",\"side\":1,\"ratio\":0.1,"
              "\"slot\":{\"roundType\":7,\"index\":3,\"name\":\"Cpu\",\"isMyPlayer\":true},"
              "\"scores\":[3,1],"
              "\"slots\":[{\"roundType\":0,\"index\":0,\"name\":\"a\",\"isMyPlayer\":false},"
              "{\"roundType\":7,\"index\":1,\"name\":\"b\",\"isMyPlayer\":true}],"
              "\"alpha\":true}");
    EXPECT_EQ(json::FromJson<Bracket>(text), b);

    EXPECT_EQ(json::ToJson(ListSkills{{0, 6, 5}}), "{\"listSkillChoosed\":[0,6,5]}");
    EXPECT_EQ(json::ToJson(ListSkills{}), "{\"listSkillChoosed\":[]}");

    Catalogue<Slot> c(2, {{Sparse::A, 5, "x", false}});
    EXPECT_EQ(json::ToJson(c),
              "{\"Index\":2,\"Data\":[{\"roundType\":0,\"index\":5,\"name\":\"x\",\"isMyPlayer\":false}]}");
    EXPECT_EQ(json::FromJson<Catalogue<Slot>>(json::ToJson(c)), c);
}

TEST_F(JsonTest, TopLevelEnumAndScalarsRoundTrip) {
    EXPECT_EQ(json::ToJson(Side::Right), "1");
    EXPECT_EQ(json::FromJson<Side>("1"), Side::Right);
    EXPECT_EQ(json::FromJson<Side>(json::ToJson(Side::Left)), Side::Left);
    EXPECT_EQ(json::FromJson<Side>("\"Right\""), std::nullopt);
    EXPECT_EQ(json::FromJson<int>(" 42 "), 42);
    EXPECT_EQ(json::FromJson<std::vector<int>>("[1,2]"), (std::vector<int>{1, 2}));
    // Floats read back bit for bit.
    for (float f : {0.1f, 1199.75f, -3.4e38f, 1e-45f, 16777217.f})
        EXPECT_EQ(json::FromJson<float>(json::ToJson(f)), f);
}

TEST_F(JsonTest, AbsentMembersKeepDefaultsUnknownOnesAreIgnored) {
    auto b = json::FromJson<Bracket>("{\"side\":1,\"extra\":{\"deep\":[1]},\"slot\":{\"index\":4}}");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->zeta, "z");
    EXPECT_EQ(b->side, Side::Right);
    EXPECT_EQ(b->slot.index, 4);
    EXPECT_EQ(b->slot.name, "");
    EXPECT_TRUE(b->scores.empty());
    EXPECT_TRUE(json::FromJson<Bracket>("{}"));
}

TEST_F(JsonTest, MalformedOrMistypedTextParsesNothing) {
    struct Case {
        const char* text;
        const char* logged;  // null: nothing to report
    };
    const Case cases[] = {
        {"", nullptr},
        {"{", "malformed"},
        {"{\"zeta\":\"a\",}", "malformed"},
        {"{\"zeta\":\"a\"} trailing", "malformed"},
        {"[1,2]", "the document"},
        {"null", "the document"},
        {"\"text\"", "the document"},
        {"{\"zeta\":5}", "member zeta"},
        {"{\"side\":\"1\"}", "member side"},
        {"{\"side\":1.5}", "member side"},
        {"{\"side\":3000000000}", "member side"},
        {"{\"alpha\":1}", "member alpha"},
        {"{\"ratio\":\"0.5\"}", "member ratio"},
        {"{\"slot\":[]}", "member slot"},
        {"{\"slot\":{\"isMyPlayer\":\"true\"}}", "member slot.isMyPlayer"},
        {"{\"scores\":[1,\"2\"]}", "member scores[1]"},
        {"{\"slots\":[{},{\"index\":null}]}", "member slots[1].index"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Log::Clear();
        EXPECT_EQ(json::FromJson<Bracket>(c.text), std::nullopt);
        if (c.logged)
            EXPECT_TRUE(Log::Contains(c.logged, LogLevel::Warning));
        else
            EXPECT_TRUE(Log::Entries().empty());
    }
}

TEST_F(JsonTest, TextThatJsonCannotHoldDoesNotThrow) {
    Bracket b;
    b.zeta = "bad \xff utf8";
    b.ratio = std::nanf("");
    std::string text;
    ASSERT_NO_THROW(text = json::ToJson(b));
    auto back = json::FromJson<Bracket>(text);
    ASSERT_TRUE(back);
    // NaN has no JSON form: written as null, read as the default.
    EXPECT_EQ(back->ratio, 0.f);
    EXPECT_NE(back->zeta.find("bad "), std::string::npos);
}

TEST_F(JsonTest, ParseReadsAnyDocument) {
    auto doc = json::Parse("{\"data\":[{\"id\":1}],\"version\":2}");
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->contains("data"));
    EXPECT_TRUE((*doc)["data"].is_array());
    EXPECT_EQ(json::Parse("{\"data\":"), std::nullopt);
    EXPECT_TRUE(Log::Contains("JSON: malformed document", LogLevel::Warning));
    EXPECT_EQ(json::Parse(""), std::nullopt);
}

}  // namespace

/*
 * Turns the catalogue's JSON text into a DataCommon and five item catalogues, all placed as
 * components on one game object. BuildDataCommon parses the text, then runs FillCatalogue once per
 * kind with a small lambda for that kind's own fields, and lastly reads positions, avatars and
 * rewards. Bad input does not stop the load: each reader logs a warning and falls back to a
 * default, for a single value, an item or a whole section. Item order is kept even for broken
 * entries, because stored progress depends on position.
 */
#include "content/CatalogueLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <sstream>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/collection/BallManager.h"
#include "game/collection/DataCommon.h"
#include "game/collection/HeadSkinManager.h"
#include "game/collection/ShoeSkinManager.h"
#include "game/collection/SkillManager.h"
#include "game/collection/StadiumManager.h"
#include "game/common/GameConfig.h"

using nlohmann::json;

namespace {

void Warn(const std::string& text) {
    engine::Log::Warning(std::string("CatalogueLoader: ") + CATALOGUE_FILE + ": " + text);
}

// A number the game does arithmetic with: outside lo..hi (or not finite) it is reported with its
// range and replaced by `fallback`.
template <class V>
V InRange(V value, V lo, V hi, V fallback, const std::string& where, const char* name) {
    // Both limits are allowed. The finite test refuses the infinity that ToFloat returns for
    // oversized numbers. A price of -5 with limits starting at 0 is logged and becomes the
    // fallback.
    if (std::isfinite(static_cast<double>(value)) && value >= lo && value <= hi) return value;
    std::ostringstream text;
    text << where << ": " << '"' << name << "\" is " << value << ", outside the allowed range " << lo
         << " to " << hi << "; using " << fallback;
    Warn(text.str());
    return fallback;
}

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

using engine::json::ReadInt;

// A JSON number as a float; one too big for a float reads as infinity (a plain cast would be
// undefined), which the range checks then refuse.
float ToFloat(const json& j) {
    const double d = j.get<double>();
    if (std::isfinite(d) && std::abs(d) > std::numeric_limits<float>::max())
        return d > 0 ? INFINITY : -INFINITY;
    return static_cast<float>(d);
}

// An optional member: an absent or null one keeps `out`, a wrong one keeps it and is logged.
template <class V>
void Member(const json& object, const char* name, V& out, const std::string& where) {
    // `out` must already hold the default when this is called, since an absent, null or mistyped
    // member leaves the caller's value as the result.
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return;
    bool ok = false;
    // The branch is chosen at compile time from the type of `out`. A type not listed here would
    // still compile, but each value present would be reported as wrong, so a new field type needs
    // its own branch.
    if constexpr (std::is_same_v<V, int>) {
        ok = ReadInt(*it, out);
    } else if constexpr (std::is_same_v<V, bool>) {
        ok = it->is_boolean();
        if (ok) out = it->template get<bool>();
    } else if constexpr (std::is_same_v<V, std::string>) {
        ok = it->is_string();
        if (ok) out = it->template get<std::string>();
    } else if constexpr (std::is_same_v<V, float>) {
        // Whole numbers count too, so 100 and 100.0 are both accepted for a float.
        ok = it->is_number();
        if (ok) out = ToFloat(*it);
    }
    if (!ok) Warn(where + ": " + Quote(name) + " has the wrong type; using the default");
}

engine::SpriteRef PictureMember(const json& object, const char* name, const std::string& where) {
    auto it = object.find(name);
    // Absence is normal and stays silent. A null member goes on to CataloguePicture, which also
    // gives no picture without a warning.
    if (it == object.end()) return nullptr;
    return CataloguePicture(*it, where + "." + name);
}

// One kind of catalogue: its section, default key, the size the game relies on (0: none) and
// where its conventional art lives, for the defaults.
struct Kind {
    const char* section;
    const char* defaultKey;
    // A mismatch with this count is only logged, and the items are kept as read. `defaultCount` is
    // how many items are made up when the file offers no usable list.
    int requiredCount;
    int defaultCount;
    const char* pictureMember;  // the kind's own picture, also the icon of a default item
    const char* artPattern;     // "{}" stands for the item's index
};

constexpr int HEAD_COUNT = GameConfig::AMOUNT_CHARACTER;
constexpr int SHOE_COUNT = GameConfig::AMOUNT_SHOES;
constexpr int SKILL_COUNT = 8;  // one per TypeSkill
constexpr Kind SKILLS{"skills", "DataSkill", SKILL_COUNT, SKILL_COUNT, "skill", "art/skills/skill_{}.svg"};
// No fixed size for stadiums or balls: the file may list any number, and one default item stands
// in when it lists none.
constexpr Kind STADIUMS{"stadiums", "DataStadium", 0, 1, "preview", "art/stadiums/stadium_{}_stands.svg"};
constexpr Kind HEADS{"heads", "DataCharacter", HEAD_COUNT, HEAD_COUNT, "head", "art/heads/head_{}.svg"};
constexpr Kind SHOES{"shoes", "DataShoes", SHOE_COUNT, SHOE_COUNT, "shoe", "art/shoes/shoe_{}.svg"};
constexpr Kind BALLS{"balls", "DataBall", 0, 1, "ball", "art/balls/ball_{}.svg"};

std::string ArtPath(const char* pattern, int i) {
    std::string s = pattern;
    // The pattern must contain "{}", otherwise replace would throw. Only the first is replaced:
    // "art/heads/head_{}.svg" with 3 gives "art/heads/head_3.svg".
    auto at = s.find("{}");
    return s.replace(at, 2, std::to_string(i));
}

// The stand-in item of a kind when the file has none: its conventional art, free, owned only
// for the first item.
json DefaultItem(const Kind& kind, int i) {
    std::string picture = ArtPath(kind.artPattern, i);
    // Has the same shape as an item from the file, so it passes through the same readers and
    // checks. The one picture serves as both the icon and the kind's own picture.
    json item = {{"price", 0}, {"icon", picture}, {"unlocked", i == 0}, {kind.pictureMember, picture}};
    // Compared as string_view so the text is compared; two plain char pointers would compare
    // addresses.
    if (std::string_view(kind.section) == STADIUMS.section) {
        std::string base = "art/stadiums/stadium_" + std::to_string(i);
        item["sky"] = base + "_sky.svg";
        item["stands"] = base + "_stands.svg";
        // The JSON library turns a braced list into an object only if each element is a pair
        // starting with a string. So the outer list becomes an object, while {0.5, 1.0} stays an
        // array, as the pivot reader expects.
        item["pitch"] = {{"path", base + "_pitch.svg"}, {"pivot", {0.5, 1.0}}, {"position", {0.0, -3.2}}};
    }
    return item;
}

template <class T>
void ReadCommon(const json& item, T& out, const std::string& where) {
    int price = 0;
    std::string name, description;
    bool unlocked = false;
    Member(item, "price", price, where);
    // A negative price would pay the buyer.
    price = InRange(price, 0, GameConfig::MAX_COIN, 0, where, "price");
    Member(item, "name", name, where);
    Member(item, "description", description, where);
    Member(item, "unlocked", unlocked, where);
    out.SetPrice(price);
    out.SetName(std::move(name));
    out.SetDescription(std::move(description));
    // An item without an icon gets a null sprite; the kind's own picture is not used in its place.
    out.SetIcon(PictureMember(item, "icon", where));
    out.SetIsUnlocked(unlocked);
}

// Reads one section into its catalogue. `readOwn` fills the kind's own fields of one item.
template <class Manager, class Item, class ReadOwn>
void FillCatalogue(Manager& catalogue, const json& root, const Kind& kind, ReadOwn readOwn) {
    std::string section = kind.section;
    const json* node = nullptr;
    // `node` stays null when the section is unusable, and that alone leads to the default key,
    // index and items below. It points into `root`, so `root` must not change meanwhile.
    if (auto it = root.find(section); it != root.end() && it->is_object())
        node = &*it;
    else
        Warn(Quote(section) + " is missing or not an object; using the default " + section);

    std::string key = kind.defaultKey;
    int index = 0;
    // Starts as JSON null, which serves below as the mark for "no usable list".
    json items;
    if (node) {
        Member(*node, "key", key, section);
        // Member accepts an empty string, as its type is right, so an empty key has to be caught
        // here; the key is what tells this catalogue's saved progress from the others'.
        if (key.empty()) {
            Warn(section + ": the key is empty; using " + Quote(kind.defaultKey));
            key = kind.defaultKey;
        }
        Member(*node, "index", index, section);
        if (auto it = node->find("items"); it != node->end() && it->is_array() && !it->empty())
            items = *it;
        else
            Warn(section + ": \"items\" is missing, empty or not a list; using the default items");
    }
    // Reached with null both when the section is missing and when only its list is. In the second
    // case the key and index read from the file are still used.
    if (items.is_null()) {
        items = json::array();
        for (int i = 0; i < kind.defaultCount; ++i) items.push_back(DefaultItem(kind, i));
    }

    catalogue.SetKeySaveUnlock(key);
    catalogue.SetCurrentIndex(index);
    for (size_t i = 0; i < items.size(); ++i) {
        std::string where = section + "[" + std::to_string(i) + "]";
        const json& entry = items[i];
        // A fresh item for each entry, so nothing carries over from the one before, and an entry
        // that is not an object is added with its initial values.
        Item item;
        // A broken item still takes its place: stored progress is matched by position.
        if (!entry.is_object()) {
            Warn(where + " is not an object; using an empty item");
        } else {
            ReadCommon(entry, item, where);
            readOwn(entry, item, where);
        }
        catalogue.AddData(std::move(item));
    }
    // The default lists of these kinds already have the required size, so a warning here means the
    // file's own list is too short or too long.
    if (kind.requiredCount > 0 && catalogue.Length() != kind.requiredCount)
        Warn(section + ": " + std::to_string(catalogue.Length()) + " items where the game expects " +
             std::to_string(kind.requiredCount));
}

std::vector<int> ReadRewards(const json& root) {
    static const std::vector<int> DEFAULTS{100, 250, 600};
    auto it = root.find("rewardTournament");
    if (it == root.end() || !it->is_array()) {
        Warn("\"rewardTournament\" is missing or not a list; using the defaults");
        return DEFAULTS;
    }
    std::vector<int> rewards;
    for (const json& v : *it) {
        int coins = 0;
        // A value of the wrong type discards the whole list, while an int out of range is replaced
        // on its own just below.
        if (!ReadInt(v, coins)) {
            Warn("\"rewardTournament\" holds something other than an int; using the defaults");
            return DEFAULTS;
        }
        const size_t i = rewards.size();
        // The fallback is the default at the same position, and 600 from the third entry on. So
        // [100, -5] becomes 100, 250 here.
        rewards.push_back(InRange(coins, 0, GameConfig::MAX_COIN, DEFAULTS[std::min(i, DEFAULTS.size() - 1)],
                                  "rewardTournament[" + std::to_string(i) + "]", "coins"));
    }
    // Must come before the padding below, which reads the last entry and needs at least one.
    if (rewards.empty()) {
        Warn("\"rewardTournament\" is empty; using the defaults");
        return DEFAULTS;
    }
    // The tournament result reads entries 0 to 2.
    if (rewards.size() < DEFAULTS.size()) {
        Warn("\"rewardTournament\" has fewer than 3 entries; the missing ones repeat the last");
        // Continuing the example, 100, 250 becomes 100, 250, 250. Longer lists keep their extra
        // entries.
        rewards.resize(DEFAULTS.size(), rewards.back());
    }
    return rewards;
}

std::vector<engine::Vec3> ReadPositions(const json& root) {
    const std::vector<engine::Vec3> defaults{{-7.2f, -2.0f, 0.f}, {7.2f, -2.0f, 0.f}};
    auto it = root.find("characterPos");
    std::vector<engine::Vec3> positions;
    if (it != root.end() && it->is_array()) {
        for (const json& p : *it) {
            // Accepts [x, y] or [x, y, z] with numbers only. A single bad entry empties the list,
            // and the size check at the end then restores both defaults, so read and default
            // positions are never mixed this way.
            if (!p.is_array() || p.size() < 2 || p.size() > 3 ||
                !std::all_of(p.begin(), p.end(), [](const json& c) { return c.is_number(); })) {
                positions.clear();
                break;
            }
            const size_t i = positions.size();
            // The index is capped because a list with too many entries is read to its end before
            // the size check refuses it.
            const engine::Vec3 fallback = defaults[std::min(i, defaults.size() - 1)];
            const std::string where = "characterPos[" + std::to_string(i) + "]";
            // An out-of-range coordinate is replaced by itself, unlike a malformed entry. With
            // [-7.2, 80] first in the list, y falls back to -2 and the missing z is 0, giving
            // (-7.2, -2, 0).
            positions.push_back({InRange(ToFloat(p[0]), -50.f, 50.f, fallback.x, where, "x"),
                                 InRange(ToFloat(p[1]), -50.f, 50.f, fallback.y, where, "y"),
                                 p.size() > 2 ? InRange(ToFloat(p[2]), -50.f, 50.f, 0.f, where, "z") : 0.f});
        }
    }
    // One position per side, indexed by FieldPlay.
    if (positions.size() != defaults.size()) {
        Warn("\"characterPos\" must hold two [x, y, z] positions; using the defaults");
        return defaults;
    }
    return positions;
}

std::vector<engine::SpriteRef> ReadAvatars(const json& root) {
    std::vector<engine::SpriteRef> avatars;
    auto it = root.find("avatars");
    if (it == root.end() || !it->is_array() || it->empty()) {
        Warn("\"avatars\" is missing, empty or not a list; using the default avatars");
        for (int i = 0; i < 8; ++i)
            avatars.push_back(engine::MakeSprite(ArtPath("art/avatars/avatar_{}.svg", i)));
        return avatars;
    }
    // An entry without a usable picture is kept as a null sprite, so later avatars keep their
    // index. The count checked below therefore includes such entries.
    for (size_t i = 0; i < it->size(); ++i)
        avatars.push_back(CataloguePicture((*it)[i], "avatars[" + std::to_string(i) + "]"));
    // A tournament bracket shows eight different avatars.
    if (avatars.size() < 8) Warn("\"avatars\" has fewer than the 8 a tournament needs");
    return avatars;
}

}  // namespace

// Accepts null, a path, or an object with a path and optional scale and pivot. Null and an empty
// path mean "no picture" and pass silently; any other shape is logged and also gives null, so
// callers must expect a null sprite.
engine::SpriteRef CataloguePicture(const json& entry, const std::string& where) {
    if (entry.is_null()) return nullptr;
    if (entry.is_string()) {
        auto path = entry.get<std::string>();
        return path.empty() ? nullptr : engine::MakeSprite(path);
    }
    // The order matters: `contains` comes before the lookup, because indexing a const JSON object
    // with a missing key is undefined.
    if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string()) {
        Warn(where + ": a picture is a path or an object with a \"path\"; none used");
        return nullptr;
    }
    auto path = entry["path"].get<std::string>();
    if (path.empty()) return nullptr;
    float pixelsPerUnit = 100;
    Member(entry, "pixelsPerUnit", pixelsPerUnit, where);
    // The lower limit keeps zero and negative scales out. A refused value becomes 100, the same as
    // when the member is absent.
    pixelsPerUnit = InRange(pixelsPerUnit, 0.01f, 100000.f, 100.f, where, "pixelsPerUnit");
    engine::Vec2 pivot{0.5f, 0.5f};
    if (auto it = entry.find("pivot"); it != entry.end()) {
        // Components may lie outside 0..1, up to 10 either way, which puts the pivot outside the
        // picture. Each is checked separately: [0, 20] becomes (0, 0.5). A null pivot is logged
        // here, unlike a null optional member.
        if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
            pivot = {InRange(ToFloat((*it)[0]), -10.f, 10.f, 0.5f, where, "pivot[0]"),
                     InRange(ToFloat((*it)[1]), -10.f, 10.f, 0.5f, where, "pivot[1]")};
        else
            Warn(where + ": \"pivot\" must be [x, y]; using the centre");
    }
    return engine::MakeSprite(path, pixelsPerUnit, pivot);
}

// Adds the components to `into`, fills them, and returns the DataCommon that ties them together.
// Both template functions are optional: without them, stadium items get no stadium object and
// shoes no effect, with no warning.
DataCommon* BuildDataCommon(engine::GameObject& into, const std::string& catalogueJsonText,
                            const CatalogueTemplates& templates) {
    // Starting from an empty object means a failed parse needs no special path: each reader finds
    // its section missing and supplies its defaults. A valid document that is not an object, such
    // as a list, is treated the same way.
    json root = json::object();
    if (auto doc = engine::json::Parse(catalogueJsonText); doc && doc->is_object())
        root = std::move(*doc);
    else
        engine::Log::Error(std::string("CatalogueLoader: the catalogue is missing or malformed (") +
                           CATALOGUE_FILE + "); using the default catalogue");

    // Nothing is created until every field is filled.
    engine::Engine::ConstructionScope scope;
    auto* common = into.AddComponent<DataCommon>();
    auto* skills = into.AddComponent<SkillManager>();
    auto* stadiums = into.AddComponent<StadiumManager>();
    auto* heads = into.AddComponent<HeadSkinManager>();
    auto* shoes = into.AddComponent<ShoeSkinManager>();
    auto* balls = into.AddComponent<BallManager>();

    FillCatalogue<SkillManager, SkillData>(*skills, root, SKILLS,
                                           [](const json& item, SkillData& out, const std::string& where) {
                                               out.SetSkill(PictureMember(item, "skill", where));
                                           });
    FillCatalogue<StadiumManager, StadiumData>(
        *stadiums, root, STADIUMS, [&](const json& item, StadiumData& out, const std::string& where) {
            out.SetPreview(PictureMember(item, "preview", where));
            // The template receives the whole item, so it can read members this loader does not
            // look at, such as the sky, stands and pitch of a default stadium.
            if (templates.stadium) out.SetStadium(templates.stadium(item));
        });
    FillCatalogue<HeadSkinManager, HeadData>(*heads, root, HEADS,
                                             [](const json& item, HeadData& out, const std::string& where) {
                                                 out.SetHead(PictureMember(item, "head", where));
                                             });
    FillCatalogue<ShoeSkinManager, ShoeData>(
        *shoes, root, SHOES, [&](const json& item, ShoeData& out, const std::string& where) {
            out.SetShoe(PictureMember(item, "shoe", where));
            auto effect = item.find("effect");
            // An absent or null effect is an ordinary shoe without one. Leaving early skips
            // nothing else, since the shared fields and the shoe picture are already set.
            if (effect == item.end() || effect->is_null()) return;
            if (!effect->is_object()) {
                Warn(where + ": \"effect\" is not an object; the shoe has no effect");
                return;
            }
            if (templates.shoeEffect) out.SetEffect(templates.shoeEffect(*effect));
        });
    FillCatalogue<BallManager, BallData>(*balls, root, BALLS,
                                         [](const json& item, BallData& out, const std::string& where) {
                                             out.SetBall(PictureMember(item, "ball", where));
                                         });

    // A set drops duplicates, so fewer than five entries means a shared key: two catalogues both
    // using "DataBall" leave four. The keys are used as they are; only a warning is given.
    std::set<std::string> keys{skills->KeySaveUnlock(), stadiums->KeySaveUnlock(), heads->KeySaveUnlock(),
                               shoes->KeySaveUnlock(), balls->KeySaveUnlock()};
    if (keys.size() != 5) Warn("two catalogues share a key; they will overwrite each other's progress");

    // Filled last, when the five catalogues hold their items.
    common->listSkins = {skills, stadiums, heads, shoes, balls};
    common->characterPos = ReadPositions(root);
    common->listAvatar = ReadAvatars(root);
    common->rewardTournament = ReadRewards(root);
    // The construction scope ends on return, so the caller gets a DataCommon whose fields and
    // catalogues are already filled.
    return common;
}

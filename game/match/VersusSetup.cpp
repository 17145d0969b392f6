/*
 * Turns stored text into a set-up the catalogues can back, and steps through the items a side may
 * wear. Parse reads the three catalogues once, builds the defaults from them, then checks the left
 * side before the right, because the right's fallback head follows from the head the left ends up
 * with. Save writes the same JSON that Load hands to Parse.
 */
#include "game/match/VersusSetup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/collection/DataCommon.h"
#include "game/collection/HeadSkinManager.h"
#include "game/collection/ShoeSkinManager.h"
#include "game/collection/SkillManager.h"
#include "game/common/Enums.h"
#include "game/common/GameConfig.h"

namespace {

// What the rules need of one catalogue: its size, its unlocked flags, its selection.
struct Catalogue {
    // Stays 0 when the catalogue is missing; Fits then refuses every index and NextWearable
    // returns its start.
    int length = 0;
    int current = 0;
    std::vector<bool> unlocked;

    template <class Manager>
    static Catalogue Of() {
        Catalogue c;
        auto* data = DataCommon::s_Instance();
        auto* m = data ? data->GetSkinByType<Manager>() : nullptr;
        if (!m) return c;
        c.length = m->Length();
        // A selection outside the catalogue, such as -1 or one equal to the length, becomes 0.
        c.current = m->CurrentIndex() >= 0 && m->CurrentIndex() < c.length ? m->CurrentIndex() : 0;
        for (int i = 0; i < c.length; ++i) c.unlocked.push_back(m->IsUnlocked(i));
        return c;
    }
    // `guest`: the items below it may be worn without being owned (the right side).
    bool Fits(int index, bool owned, int guest = 0) const {
        // The range test comes first, so the unlocked flags are not read out of bounds, even for a
        // guest index.
        return index >= 0 && index < length &&
               (!owned || index < guest || unlocked[static_cast<size_t>(index)]);
    }
    // The item `step` places on from `from` in catalogue order, going round, that may be worn;
    // `from` itself when there is no other.
    int NextWearable(int from, int step, int guest) const {
        for (int moved = 1; moved < length; ++moved) {
            // The remainder keeps its sign in C++, hence the added length: with 5 items, from 0
            // and step -1, the first try is (-1 + 5) % 5 = 4. Steps of 1 or -1 reach each other
            // item once.
            const int i = ((from + step * moved) % length + length) % length;
            if (Fits(i, true, guest)) return i;
        }
        return from;
    }
    // Empty when nothing is owned, so a default side can start with no skill.
    std::vector<int> FirstOwned() const {
        for (int i = 0; i < length; ++i)
            if (unlocked[static_cast<size_t>(i)]) return {i};
        return {};
    }
};

struct Catalogues {
    Catalogue heads = Catalogue::Of<HeadSkinManager>();
    Catalogue shoes = Catalogue::Of<ShoeSkinManager>();
    Catalogue skills = Catalogue::Of<SkillManager>();
};

void Bad(const std::string& what) {
    engine::Log::Warning("VersusSetup: " + what);
}

VersusSetup DefaultsFrom(const Catalogues& c) {
    VersusSetup s;
    s.left.head = c.heads.current;
    s.left.shoe = c.shoes.current;
    s.right.head =
        c.heads.length > 0 ? c.heads.NextWearable(s.left.head, 1, VersusSetup::RIGHT_GUEST_HEADS) : 0;
    s.right.shoe = s.left.shoe;
    s.left.skills = s.right.skills = c.skills.FirstOwned();
    return s;
}

// Keeps the skills that exist (and are owned, where asked), each once, three at most.
std::vector<int> CheckSkills(const std::vector<int>& stored, const Catalogue& skills, bool owned,
                             const char* side) {
    std::vector<int> kept;
    // With no skill catalogue the enum sets the range, and ownership is not tested.
    const int known = skills.length > 0 ? skills.length : static_cast<int>(TypeSkill::SkillGoalSmall) + 1;
    for (int id : stored) {
        const bool fits = skills.length > 0 ? skills.Fits(id, owned) : id >= 0 && id < known;
        // A stored 2, 2, 0 keeps 2, 0 when both fit; once the limit is reached, later ids are
        // dropped even if valid.
        if (!fits || std::find(kept.begin(), kept.end(), id) != kept.end() ||
            static_cast<int>(kept.size()) >= GameConfig::MAX_SKILL_CHOOSE) {
            Bad(std::string(side) + " skill " + std::to_string(id) + " cannot be used, left out");
            continue;
        }
        kept.push_back(id);
    }
    return kept;
}

}  // namespace

VersusSetup VersusSetup::Defaults() {
    return DefaultsFrom(Catalogues());
}

VersusSetup VersusSetup::Parse(const std::string& text, bool owned) {
    const Catalogues c;
    const VersusSetup defaults = DefaultsFrom(c);
    if (text.empty()) {
        engine::Log::Info("VersusSetup: nothing stored, both sides take the defaults");
        return defaults;
    }
    auto parsed = engine::json::FromJson<VersusSetup>(text);
    // Parsed a second time as a plain document, because the record alone cannot tell an absent
    // skills list from an empty one.
    auto doc = engine::json::Parse(text);
    if (!parsed || !doc || !doc->is_object()) {
        Bad("\"" + text + "\" is not a set-up, both sides take the defaults");
        return defaults;
    }
    VersusSetup s = *parsed;
    auto check = [&](VersusSide& side, const VersusSide& fallback, const char* name, bool guest) {
        // With an empty catalogue every head fails here and becomes 0.
        if (!c.heads.Fits(side.head, owned, guest ? RIGHT_GUEST_HEADS : 0)) {
            Bad(std::string(name) + " head " + std::to_string(side.head) + " cannot be worn, using " +
                std::to_string(fallback.head));
            side.head = fallback.head;
        }
        if (!c.shoes.Fits(side.shoe, owned, guest ? RIGHT_GUEST_SHOES : 0)) {
            Bad(std::string(name) + " shoe " + std::to_string(side.shoe) + " cannot be worn, using " +
                std::to_string(fallback.shoe));
            side.shoe = fallback.shoe;
        }
        // An empty list that is present stays empty, as a choice of no skills; only an absent one
        // takes the default.
        const auto member = doc->find(name);
        if (member == doc->end() || !member->is_object() || !member->contains("skills")) {
            Bad(std::string(name) + " side has no skills stored, using the default");
            side.skills = fallback.skills;
        } else {
            side.skills = CheckSkills(side.skills, c.skills, owned, name);
        }
    };
    check(s.left, defaults.left, "left", false);
    // The right side's default head differs from the left side's as it now stands.
    VersusSide right = defaults.right;
    // If the left side was stored with a valid head 3, the right's fallback is the first wearable
    // head after 3, not after the selected one.
    if (c.heads.length > 0) right.head = c.heads.NextWearable(s.left.head, 1, RIGHT_GUEST_HEADS);
    check(s.right, right, "right", true);
    return s;
}

int VersusSetup::NextHead(int index, int step, bool right) {
    // Reads the catalogue afresh, so an item unlocked since the last call is offered.
    return Catalogue::Of<HeadSkinManager>().NextWearable(index, step, right ? RIGHT_GUEST_HEADS : 0);
}

int VersusSetup::NextShoe(int index, int step, bool right) {
    return Catalogue::Of<ShoeSkinManager>().NextWearable(index, step, right ? RIGHT_GUEST_SHOES : 0);
}

VersusSetup VersusSetup::Load(bool owned) {
    return Parse(engine::Prefs::Get().GetString(GameConfig::DATA_VERSUS_SETUP), owned);
}

void VersusSetup::Save() const {
    engine::Prefs::Get().SetString(GameConfig::DATA_VERSUS_SETUP, ToJson());
}

std::string VersusSetup::ToJson() const {
    return engine::json::ToJson(*this);
}

#include "content/MatchTuning.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <variant>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace {
using Json = nlohmann::json;

// One number of the file: where it lives ("ball.radius"), the field it fills and the values the
// match can live with. A value outside (or of the wrong type) is reported with the file, the
// field and the range, and the field keeps its shipped default. The ranges keep the physics
// engine away from what it cannot take (a negative damping, a zero-sized shape) and the match
// away from what never ends (a ball that floats, a bounce that gains energy).
struct Field {
    const char* path;
    std::variant<float MatchTuning::*, engine::Vec2 MatchTuning::*, engine::Vec3 MatchTuning::*> member;
    float lo, hi;                // every component of a vector
    float loY = NAN, hiY = NAN;  // a vector's second component, when its range differs
};

const std::vector<Field>& Fields() {
    using T = MatchTuning;
    static const std::vector<Field> fields = {
        {"camera.width", &T::cameraWidth, 1, 100},
        {"camera.belowPosY", &T::cameraBelowY, -100, 100},
        // Gravity must pull down, or the ball never comes back.
        {"physics.gravity", &T::gravity, -20, 20, -100, -0.5f},
        {"pitch.groundY", &T::groundY, -50, 50},
        {"pitch.halfWidth", &T::halfWidth, 2, 100},
        {"pitch.ceilingY", &T::ceilingY, -50, 100},
        {"pitch.characterCeilingY", &T::characterCeilingY, -50, 100},
        {"pitch.friction", &T::groundFriction, 0, 10},
        {"pitch.wallBounciness", &T::wallBounciness, 0, 1},
        {"goal.centerX", &T::goalCenterX, 0, 100},
        {"goal.lineX", &T::goalLineX, 0.5f, 100},
        {"goal.height", &T::goalHeight, 0.5f, 50},
        {"goal.mouthInset", &T::mouthInset, 0, 10},
        {"goal.crossbarThickness", &T::crossbarThickness, 0.01f, 5},
        {"goal.crossbarTilt", &T::crossbarTilt, -45, 45},
        {"ball.start", &T::ballStart, -100, 100},
        {"ball.radius", &T::ballRadius, 0.05f, 3},
        {"ball.mass", &T::ballMass, 0.01f, 1000},
        {"ball.gravityScale", &T::ballGravityScale, 0.05f, 20},
        {"ball.bounciness", &T::ballBounciness, 0, 1},
        {"ball.friction", &T::ballFriction, 0, 10},
        {"ball.linearDamping", &T::ballLinearDamping, 0, 100},
        {"ball.angularDamping", &T::ballAngularDamping, 0, 100},
        {"ball.trail.time", &T::trailTime, 0, 10},
        {"ball.trail.width", &T::trailWidth, 0, 10},
        {"character.headRadius", &T::headRadius, 0.05f, 5},
        {"character.footRadius", &T::footRadius, 0.05f, 5},
        {"character.footOffset", &T::footOffset, -5, 5},
        {"character.mass", &T::characterMass, 0.01f, 1000},
        {"character.gravityScale", &T::characterGravityScale, 0.05f, 20},
        {"character.friction", &T::characterFriction, 0, 10},
        {"character.playerMoveSpeed", &T::playerMoveSpeed, 0.1f, 100},
        {"character.playerJumpForce", &T::playerJumpForce, 0, 1000},
        {"character.rootShoeOffset", &T::rootShoeOffset, -5, 5},
        {"character.shoe.size", &T::shoeSize, 0.01f, 5},
        {"character.shoe.offset", &T::shoeOffset, -5, 5},
        {"autopilot.weak.reactivity", &T::pilotWeakReactivity, 0, 2},
        {"autopilot.weak.aimError", &T::pilotWeakAimError, 0, 5},
        {"autopilot.weak.reactionDelay", &T::pilotWeakReactionDelay, 0, 2},
        {"autopilot.weak.anticipation", &T::pilotWeakAnticipation, 0, 2},
        {"autopilot.default.reactivity", &T::pilotDefaultReactivity, 0, 2},
        {"autopilot.default.aimError", &T::pilotDefaultAimError, 0, 5},
        {"autopilot.default.reactionDelay", &T::pilotDefaultReactionDelay, 0, 2},
        {"autopilot.default.anticipation", &T::pilotDefaultAnticipation, 0, 2},
        {"autopilot.strong.reactivity", &T::pilotStrongReactivity, 0, 2},
        {"autopilot.strong.aimError", &T::pilotStrongAimError, 0, 5},
        {"autopilot.strong.reactionDelay", &T::pilotStrongReactionDelay, 0, 2},
        {"autopilot.strong.anticipation", &T::pilotStrongAnticipation, 0, 2},
    };
    return fields;
}

std::string Number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string Range(float lo, float hi) {
    return Number(lo) + " to " + Number(hi);
}

class Reader {
  public:
    explicit Reader(std::string file) : m_File(std::move(file)) {}

    void Warn(const std::string& path, const std::string& what) const {
        engine::Log::Warning(m_File + ": \"" + path + "\" " + what);
    }

    // The value at a dotted path; null when any part is absent.
    static const Json* Find(const Json& doc, const std::string& path) {
        const Json* node = &doc;
        size_t from = 0;
        while (true) {
            size_t dot = path.find('.', from);
            std::string key = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
            if (!node->is_object()) return nullptr;
            auto it = node->find(key);
            if (it == node->end()) return nullptr;
            node = &*it;
            if (dot == std::string::npos) return node;
            from = dot + 1;
        }
    }

    // One number, checked; false leaves `out` as it was.
    bool Number(const Field& f, const Json& j, float lo, float hi, float& out, const char* part = "") const {
        const std::string where = std::string(f.path) + part;
        if (!j.is_number()) {
            Warn(where, "is not a number; using the default");
            return false;
        }
        const double v = j.get<double>();
        if (!std::isfinite(v) || v < lo || v > hi) {
            Warn(where,
                 "is " + j.dump() + ", outside the allowed range " + Range(lo, hi) + "; using the default");
            return false;
        }
        out = static_cast<float>(v);
        return true;
    }

    // [x, y]: both components or neither.
    bool Pair(const Field& f, const Json& j, engine::Vec2& out) const {
        if (!j.is_array() || j.size() != 2) {
            Warn(f.path, "is not a pair [x, y]; using the default");
            return false;
        }
        const float loY = std::isnan(f.loY) ? f.lo : f.loY, hiY = std::isnan(f.hiY) ? f.hi : f.hiY;
        engine::Vec2 v = out;
        if (!Number(f, j[0], f.lo, f.hi, v.x, "[0]") || !Number(f, j[1], loY, hiY, v.y, "[1]")) return false;
        out = v;
        return true;
    }

    void Read(const Field& f, const Json& doc, MatchTuning& t) const {
        const Json* j = Find(doc, f.path);
        if (!j) return;  // absent: the default, silently
        std::visit(
            [&](auto member) {
                auto& field = t.*member;
                using V = std::decay_t<decltype(field)>;
                if constexpr (std::is_same_v<V, float>) {
                    Number(f, *j, f.lo, f.hi, field);
                } else if constexpr (std::is_same_v<V, engine::Vec2>) {
                    Pair(f, *j, field);
                } else {
                    engine::Vec2 v{field.x, field.y};
                    if (Pair(f, *j, v)) field = {v.x, v.y, field.z};
                }
            },
            f.member);
    }

    // Names a key no field reads (a typo would otherwise pass in silence).
    void WarnUnknown(const Json& node, const std::string& prefix, const std::set<std::string>& known) const {
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string path = prefix.empty() ? it.key() : prefix + "." + it.key();
            if (path == "comment") continue;
            if (known.count(path)) continue;
            if (it->is_object()) {
                bool section = false;
                for (const auto& k : known) section = section || k.rfind(path + ".", 0) == 0;
                if (section) {
                    WarnUnknown(*it, path, known);
                    continue;
                }
            }
            Warn(path, "is not a tuning value; ignored");
        }
    }

  private:
    std::string m_File;
};

// Values that are each fine but not together: the geometry falls back to the shipped one as a
// whole, since mixing half of each would be as broken.
void CheckTogether(MatchTuning& t, const Reader& reader) {
    const MatchTuning shipped;
    auto ballFits = [&] {
        // The ball has to get into the goal's mouth, which is the depth behind the mouth line by
        // the height under the crossbar.
        const float depth = t.halfWidth - t.goalLineX - t.mouthInset, height = t.goalHeight - 0.12f;
        return depth >= 2 * t.ballRadius && height >= 2 * t.ballRadius && t.goalCenterX < t.halfWidth + 2 &&
               t.ceilingY >= t.groundY + t.goalHeight + 1;
    };
    if (!ballFits()) {
        reader.Warn("pitch",
                    "and \"goal\" do not fit together (a goal the ball cannot enter, outside the pitch or "
                    "above the ceiling); using the default pitch and goals");
        t.groundY = shipped.groundY;
        t.halfWidth = shipped.halfWidth;
        t.ceilingY = shipped.ceilingY;
        t.goalCenterX = shipped.goalCenterX;
        t.goalLineX = shipped.goalLineX;
        t.goalHeight = shipped.goalHeight;
        t.mouthInset = shipped.mouthInset;
        if (!ballFits()) {
            reader.Warn("ball.radius", "is too big for the goals; using the default");
            t.ballRadius = shipped.ballRadius;
        }
    }
    // Room for the highest jump under the characters' roof, and no roof above the ball's.
    if (t.characterCeilingY < t.groundY + 7 || t.characterCeilingY > t.ceilingY) {
        reader.Warn("pitch.characterCeilingY",
                    "leaves the characters no room to jump or is above the ceiling; using the default");
        // Never above the ball's ceiling, even where that leaves less room than asked.
        t.characterCeilingY = std::min(std::max(shipped.characterCeilingY, t.groundY + 7), t.ceilingY);
    }
    const engine::Vec3 start = t.ballStart;
    if (std::abs(start.x) > t.halfWidth - t.ballRadius || start.y < t.groundY + t.ballRadius ||
        start.y > t.ceilingY - t.ballRadius) {
        reader.Warn("ball.start", "is outside the pitch; using the default");
        t.ballStart = shipped.ballStart;
    }
}

}  // namespace

MatchTuning MatchTuning::Load(const std::string& assetPath) {
    return Parse(engine::Assets::ReadText(assetPath), assetPath);
}

MatchTuning MatchTuning::Parse(const std::string& text, const std::string& file) {
    MatchTuning t;
    auto doc = engine::json::Parse(text);
    if (!doc || !doc->is_object()) {
        engine::Log::Warning(file + ": unreadable, using the built-in values");
        return t;
    }
    Reader reader(file);
    std::set<std::string> known;
    for (const Field& f : Fields()) {
        reader.Read(f, *doc, t);
        known.insert(f.path);
    }
    reader.WarnUnknown(*doc, "", known);

    CheckTogether(t, reader);
    return t;
}

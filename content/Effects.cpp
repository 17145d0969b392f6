/*
 * Turns named JSON presets into emitter settings and wraps such settings in templates that can be
 * instantiated. The named functions (HitSpark, ShoeTrail and the rest) go through Preset, which
 * looks in the document cached by Presets and lets Apply write the fields over a default
 * ParticleConfig. Apply works through a preset's base before the preset itself, so the more
 * specific value wins. A bad field costs a warning and leaves that field as it was, while the
 * others still apply.
 */
#include "content/Effects.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SortingLayers.h"

namespace effects {
using engine::Color;
using engine::ParticleConfig;
using Json = nlohmann::json;

namespace {
constexpr const char* PRESETS_FILE = "data/particles.json";

// The static is filled by the lambda on the first call and kept for the run. A failed read is kept
// too, as an empty object, so its warning appears once and later lookups find no preset.
const Json& Presets() {
    static const Json presets = [] {
        std::string text = engine::Assets::ReadText(PRESETS_FILE);
        // With exceptions switched off by the last argument, a syntax error gives a discarded
        // value, which the next line tests.
        Json j = Json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            engine::Log::Warning(std::string("particle presets: ") + PRESETS_FILE +
                                 " is missing or not a JSON object; effects use the emitter's defaults");
            return Json::object();
        }
        return j;
    }();
    return presets;
}

void Warn(const std::string& preset, const std::string& field, const char* expected) {
    engine::Log::Warning("particle preset \"" + preset + "\": " + field + " should be " + expected +
                         ", ignored");
}

// Returns false for any other shape and leaves `out` untouched, so the caller's colour survives a
// bad entry. A string counts as read whatever it holds; its text is not checked here.
bool ReadColor(const Json& v, Color& out) {
    if (v.is_string()) {
        out = Color::FromHex(v.get<std::string>().c_str());
        return true;
    }
    if (v.is_array() && v.size() == 4) {
        // All four parts are checked before any is converted, since get<float>() throws on a
        // string or an object.
        for (const Json& c : v)
            if (!c.is_number()) return false;
        out = Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>());
        return true;
    }
    return false;
}

// Applies the fields of one preset over `c`, its base first.
void Apply(const Json& all, const std::string& name, ParticleConfig& c, int depth) {
    auto it = all.find(name);
    if (it == all.end() || !it->is_object()) {
        engine::Log::Warning("particle preset \"" + name + "\" not found; using the emitter's defaults");
        return;
    }
    const Json& p = *it;
    // The base is applied first and this preset's own fields land on top. The depth limit also
    // ends a loop of bases: a preset naming itself runs at depths 0 to 8, nine passes, and is then
    // stopped with a warning.
    if (auto b = p.find("base"); b != p.end()) {
        if (!b->is_string())
            Warn(name, "base", "a preset name");
        else if (depth >= 8)
            engine::Log::Warning("particle preset \"" + name + "\": bases nest too deep, base ignored");
        else
            Apply(all, b->get<std::string>(), c, depth + 1);
    }
    // T follows the field's own type, so one lambda serves whole-number and floating fields. A
    // missing key is silent and keeps what the base or the default gave.
    auto number = [&](const char* key, auto& field) {
        using T = std::remove_reference_t<decltype(field)>;
        auto f = p.find(key);
        if (f == p.end()) return;
        if (!f->is_number()) {
            Warn(name, key, "a number");
            return;
        }
        // A value the field cannot hold would be undefined to convert: it is refused instead.
        const double v = f->get<double>();
        // lowest() is used because min() of a floating type is its smallest positive value, which
        // would refuse zero and negatives.
        if (std::isfinite(v) && v >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
            v <= static_cast<double>(std::numeric_limits<T>::max()))
            field = static_cast<T>(v);
        else
            Warn(name, key, "a number the field can hold");
    };
    auto flag = [&](const char* key, bool& field) {
        auto f = p.find(key);
        if (f == p.end()) return;
        if (f->is_boolean())
            field = f->get<bool>();
        else
            Warn(name, key, "true or false");
    };
    auto color = [&](const char* key, Color& field) {
        auto f = p.find(key);
        if (f != p.end() && !ReadColor(*f, field)) Warn(name, key, "\"#rrggbb\" or [r, g, b, a]");
    };
    number("burstCount", c.burstCount);
    number("ratePerSecond", c.ratePerSecond);
    number("duration", c.duration);
    flag("looping", c.looping);
    number("lifetimeMin", c.lifetimeMin);
    number("lifetimeMax", c.lifetimeMax);
    number("startSpeedMin", c.startSpeedMin);
    number("startSpeedMax", c.startSpeedMax);
    number("angle", c.angle);
    number("spread", c.spread);
    // Gravity is replaced as a pair: a bad x or y leaves both as they were.
    if (auto f = p.find("gravity"); f != p.end()) {
        if (f->is_array() && f->size() == 2 && (*f)[0].is_number() && (*f)[1].is_number())
            c.gravity = {(*f)[0].get<float>(), (*f)[1].get<float>()};
        else
            Warn(name, "gravity", "[x, y]");
    }
    number("startSize", c.startSize);
    number("endSize", c.endSize);
    color("startColor", c.startColor);
    color("endColor", c.endColor);
    if (auto f = p.find("sprite"); f != p.end()) {
        if (f->is_string())
            c.sprite = engine::MakeSprite(f->get<std::string>());
        else
            Warn(name, "sprite", "an art path");
    }
    flag("playOnEnable", c.playOnEnable);
    flag("disableObjectWhenDone", c.disableObjectWhenDone);
    number("maxParticles", c.maxParticles);
}
}  // namespace

bool HasPreset(const std::string& name) {
    return Presets().contains(name);
}

ParticleConfig Preset(const std::string& name) {
    return PresetIn(Presets(), name);
}

// Starts from the emitter's defaults. A document that is not an object gives just those, without a
// log line.
ParticleConfig PresetIn(const nlohmann::json& presets, const std::string& name) {
    ParticleConfig c;
    if (presets.is_object()) Apply(presets, name, c, 0);
    return c;
}

ParticleConfig HitSpark() {
    return Preset("hit_spark");
}
ParticleConfig GroundDust() {
    return Preset("ground_dust");
}
ParticleConfig IceShards() {
    return Preset("ice_shards");
}
ParticleConfig JumpDust() {
    return Preset("jump_dust");
}

// The given colour replaces both of the preset's colours. The end keeps the same red, green and
// blue with alpha 0, so a spark fades out without changing hue.
ParticleConfig Firework(Color color) {
    ParticleConfig c = Preset("firework");
    c.startColor = color;
    c.endColor = Color(color.r, color.g, color.b, 0);
    return c;
}

// Asking HasPreset first avoids the not-found warning: an unknown kind "comet" looks for
// shoe_trail_comet, misses, and quietly uses shoe_trail_sparkle.
ParticleConfig ShoeTrail(const std::string& kind) {
    const std::string name = "shoe_trail_" + kind;
    return Preset(HasPreset(name) ? name : "shoe_trail_sparkle");
}

ParticleConfig GoalMagic(bool large) {
    return Preset(large ? "goal_magic_large" : "goal_magic_small");
}
ParticleConfig SizeGlow(bool giant) {
    return Preset(giant ? "size_glow_giant" : "size_glow_miniature");
}
ParticleConfig ShotFlame() {
    return Preset("shot_flame");
}
ParticleConfig SkillStars() {
    return Preset("skill_stars");
}

// The config and order are captured by value, so the template stays usable after the caller's
// copies are gone. Looping, playing on enable and switching off when done come from the config;
// nothing here overrides them.
engine::PrefabRef Burst(const std::string& name, ParticleConfig config, int sortingOrder) {
    return engine::Prefab::Make(name, [config, sortingOrder](engine::GameObject& go) {
        auto* e = go.AddComponent<engine::ParticleEmitter>();
        e->config = config;
        e->sortingLayer = engine::SortingLayers::EFFECTS;
        e->sortingOrder = sortingOrder;
    });
}

}  // namespace effects

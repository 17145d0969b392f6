/*
 * Turns the JSON text of an animation state machine into a shared, read-only controller and keeps
 * successfully loaded ones in a cache keyed by asset path. Load consults the cache, reads the text
 * and hands it to Parse, which uses a Parser to build the clips first and the layers after them,
 * because states store indices into the finished clip list. Faulty tracks, keys, states and
 * transitions are logged and dropped, while text that is not a JSON object or has no layers yields
 * null and is not cached.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Carries the source name so that each warning says which file it came from.
struct Parser {
    std::string source;

    void Warn(const std::string& what) const { Log::Warning("animation " + source + ": " + what); }

    // A missing key and a value of the wrong type both give the fallback without a warning, so a
    // state with "speed": "2" runs at the default 1.
    static float Num(const json& j, const char* key, float fallback) {
        auto it = j.find(key);
        return it != j.end() && it->is_number() ? it->get<float>() : fallback;
    }
    static std::string Str(const json& j, const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    }

    // [x, y] or [x, y, z]; a single number fills every component (uniform scale).
    bool Vector(const json& v, Vec3& out, int& components) const {
        if (v.is_number()) {
            float f = v.get<float>();
            out = {f, f, f};
            components = 3;
            return true;
        }
        if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
        for (const auto& e : v)
            if (!e.is_number()) return false;
        out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.f};
        components = static_cast<int>(v.size());
        return true;
    }

    bool Track(const json& j, const std::string& clip, AnimTrack& out) const {
        static const std::map<std::string, AnimProperty> kProps = {
            {"localPosition", AnimProperty::LocalPosition},
            {"localRotation", AnimProperty::LocalRotation},
            {"localScale", AnimProperty::LocalScale},
            {"sprite", AnimProperty::Sprite}};
        if (!j.is_object()) {
            Warn("clip \"" + clip + "\": a track is not an object; skipped");
            return false;
        }
        auto prop = kProps.find(Str(j, "property"));
        if (prop == kProps.end()) {
            Warn("clip \"" + clip + "\": unknown property \"" + Str(j, "property") + "\"; track skipped");
            return false;
        }
        out.path = Str(j, "path");
        out.property = prop->second;
        auto keys = j.find("keys");
        if (keys == j.end() || !keys->is_array() || keys->empty()) {
            Warn("clip \"" + clip + "\": track without keys; skipped");
            return false;
        }
        // Starts at the maximum and is lowered by good vector keys, so the track ends with the
        // smallest count: one [x, y] among [x, y, z] keys makes it 2. Rotation and sprite tracks
        // keep 3.
        int components = 3;
        for (const auto& k : *keys) {
            AnimKey key;
            key.time = std::max(0.f, k.is_object() ? Num(k, "time", 0) : 0);
            bool ok = k.is_object();
            if (ok && out.property == AnimProperty::Sprite) {
                key.sprite = Str(k, "sprite");
                ok = !key.sprite.empty();
            } else if (ok && out.property == AnimProperty::LocalRotation) {
                auto v = k.find("value");
                ok = v != k.end() && v->is_number();
                if (ok) key.value = {0, 0, v->get<float>()};
            } else if (ok) {
                auto v = k.find("value");
                int n = 3;
                ok = v != k.end() && Vector(*v, key.value, n);
                components = std::min(components, n);
            }
            if (!ok) {
                Warn("clip \"" + clip + "\": bad key in a " + prop->first + " track; key skipped");
                continue;
            }
            out.keys.push_back(std::move(key));
        }
        out.components = components;
        // Clip takes the last key's time as the end of the track, so the keys must be in time
        // order. The stable sort keeps keys with equal times in file order.
        std::stable_sort(out.keys.begin(), out.keys.end(),
                         [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
        // All keys may have been rejected; refusing the empty track is what lets Clip call
        // keys.back().
        return !out.keys.empty();
    }

    AnimationClip Clip(const std::string& name, const json& j) const {
        AnimationClip clip;
        clip.name = name;
        clip.loop = j.value("loop", false);
        float last = 0;
        if (auto tracks = j.find("tracks"); tracks != j.end() && tracks->is_array())
            for (const auto& t : *tracks) {
                AnimTrack track;
                if (!Track(t, name, track)) continue;
                last = std::max(last, track.keys.back().time);
                clip.tracks.push_back(std::move(track));
            }
        // Without a length the latest key time of the kept tracks is used: tracks ending at 0.2
        // and 0.3 give 0.3. An explicit length wins even when it is shorter, and a negative one
        // becomes 0.
        clip.length = std::max(0.f, Num(j, "length", last));
        return clip;
    }

    // States are read before the transitions and the default, since both are checked with
    // layer.Find. The controller must already hold its clips.
    AnimatorLayer Layer(const json& j, const AnimatorController& c, size_t index) const {
        AnimatorLayer layer;
        layer.name = Str(j, "name");
        if (layer.name.empty()) layer.name = "Layer " + std::to_string(index);
        if (auto states = j.find("states"); states != j.end() && states->is_array())
            for (const auto& s : *states) {
                AnimatorState st;
                st.name = s.is_object() ? Str(s, "name") : "";
                if (st.name.empty()) {
                    Warn("layer \"" + layer.name + "\": a state without a name; skipped");
                    continue;
                }
                std::string clip = Str(s, "clip");
                // The name is resolved to an index once, here. Without a match st.clip keeps its
                // -1 and the state stays in the layer, animating nothing.
                for (size_t i = 0; i < c.clips.size(); ++i)
                    if (c.clips[i].name == clip) st.clip = static_cast<int>(i);
                if (st.clip < 0 && !clip.empty()) Warn("state \"" + st.name + "\": no clip \"" + clip + "\"");
                st.speed = Num(s, "speed", 1);
                st.next = Str(s, "next");
                st.exitTime = std::max(0.f, Num(s, "exitTime", 1));
                layer.states.push_back(std::move(st));
            }
        // Runs after all states are in, so next may name a state listed later. A bad name is only
        // reported; the state keeps it.
        for (const auto& st : layer.states)
            if (!st.next.empty() && layer.Find(st.next) < 0)
                Warn("state \"" + st.name + "\": next state \"" + st.next + "\" does not exist");
        if (auto trs = j.find("transitions"); trs != j.end() && trs->is_array())
            for (const auto& t : *trs) {
                AnimatorTransition tr;
                tr.from = t.is_object() ? Str(t, "from") : "";
                // An empty from means any state, so leaving it out has the same effect as "Any" or
                // "*", and a state called "Any" cannot be singled out here.
                if (tr.from == "Any" || tr.from == "*") tr.from.clear();
                tr.to = t.is_object() ? Str(t, "to") : "";
                tr.trigger = t.is_object() ? Str(t, "trigger") : "";
                if (tr.trigger.empty() || layer.Find(tr.to) < 0 ||
                    (!tr.from.empty() && layer.Find(tr.from) < 0)) {
                    Warn("layer \"" + layer.name +
                         "\": transition needs a trigger and existing states; skipped");
                    continue;
                }
                layer.transitions.push_back(std::move(tr));
            }
        layer.defaultState = Str(j, "default");
        // A missing or unknown default falls back to the first state; a layer without states ends
        // up with an empty name.
        if (layer.Find(layer.defaultState) < 0) {
            if (!layer.defaultState.empty())
                Warn("default state \"" + layer.defaultState + "\" does not exist");
            layer.defaultState = layer.states.empty() ? "" : layer.states.front().name;
        }
        return layer;
    }
};

}  // namespace

// With duplicate names the first state wins.
int AnimatorLayer::Find(const std::string& state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& text,
                                                                    const std::string& source) {
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("animation " + source + ": not a JSON object");
        return nullptr;
    }
    Parser p{source};
    auto c = std::make_shared<AnimatorController>();
    c->name = source;
    if (auto clips = root.find("clips"); clips != root.end() && clips->is_object())
        for (auto it = clips->begin(); it != clips->end(); ++it) {
            if (!it->is_object()) {
                p.Warn("clip \"" + it.key() + "\" is not an object; skipped");
                continue;
            }
            // The json object iterates in key order, so clip indices follow the sorted names, not
            // the order in the file.
            c->clips.push_back(p.Clip(it.key(), *it));
        }
    auto layers = root.find("layers");
    if (layers == root.end() || !layers->is_array() || layers->empty()) {
        Log::Error("animation " + source + ": no layers");
        return nullptr;
    }
    for (size_t i = 0; i < layers->size(); ++i) c->layers.push_back(p.Layer((*layers)[i], *c, i));
    return c;
}

namespace {
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}
}  // namespace

// Controllers still held by callers stay alive through their shared_ptr.
void AnimatorController::ClearCache() {
    Cache().clear();
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& assetPath) {
    auto& cache = Cache();
    if (auto it = cache.find(assetPath); it != cache.end()) return it->second;
    std::string text = Assets::ReadText(assetPath);
    // An empty file is treated like an unreadable one.
    if (text.empty()) {
        Log::Error("animation " + assetPath + ": cannot be read");
        return nullptr;
    }
    auto c = Parse(text, assetPath);
    if (c) cache[assetPath] = c;  // failures are not kept: a fixed file loads next time
    return c;
}

}  // namespace engine

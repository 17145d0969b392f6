/*
 * Runs one state per layer and writes the state's clip into transforms and sprites. An update goes
 * through the layers in index order: a pending trigger may switch the state, time advances, a
 * finished clip may lead into the next state, and the clip is sampled. Play, OnEnable, triggers
 * and exits all change state through Enter, which resets the layer's time and samples at once. The
 * layers share one trigger list, and where two of them animate the same property the later layer's
 * value stays.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {
const std::string kNoState;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_Controller = std::move(controller);
    m_Layers.assign(m_Controller ? m_Controller->layers.size() : 0, {});
    // Bindings are indexed by the controller's clips and tracks, so those of the previous
    // controller would not match the new one.
    m_Bindings.clear();
    if (m_Controller)
        for (const auto& clip : m_Controller->clips) m_Bindings.emplace_back(clip.tracks.size());
    // Not sampled yet: the children it animates may not be built.
    for (int i = 0; i < static_cast<int>(m_Layers.size()); ++i)
        m_Layers[i].state = m_Controller->layers[i].Find(m_Controller->layers[i].defaultState);
}

bool Animator::LoadController(const std::string& assetPath) {
    auto c = AnimatorController::Load(assetPath);
    if (!c) return false;
    SetController(std::move(c));
    return true;
}

// Triggers set before enabling are dropped, and since Enter samples at once, the default pose is
// applied without waiting for an update.
void Animator::OnEnable() {
    if (!m_Controller) return;
    m_Triggers.clear();
    for (int i = 0; i < static_cast<int>(m_Layers.size()); ++i)
        Enter(i, m_Controller->layers[i].Find(m_Controller->layers[i].defaultState), 0);
}

bool Animator::ValidLayer(int layer, const char* what) const {
    if (layer >= 0 && layer < static_cast<int>(m_Layers.size())) return true;
    Log::Warning("Animator on \"" + gameObject().name + "\": " + what + " on missing layer " +
                 std::to_string(layer));
    return false;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (!m_Controller) {
        Log::Warning("Animator on \"" + gameObject().name + "\": Play(\"" + stateName +
                     "\") without a controller");
        return;
    }
    if (!ValidLayer(layer, "Play")) return;
    int state = m_Controller->layers[layer].Find(stateName);
    if (state < 0) {
        Log::Warning("Animator on \"" + gameObject().name + "\": no state \"" + stateName + "\"");
        return;
    }
    const AnimationClip* clip = m_Controller->Clip(m_Controller->layers[layer].states[state].clip);
    double length = clip ? clip->length : 0;
    // On a 2 second clip a share of 0.2 starts at 0.4 s. Negative shares start at 0; shares above
    // 1 are kept, so a looping clip wraps and another holds its last pose.
    Enter(layer, state, std::max(0.f, normalizedTime) * length);
}

// A name is held once, so setting it twice before an update causes one transition, not two.
void Animator::SetTrigger(const std::string& name) {
    if (std::find(m_Triggers.begin(), m_Triggers.end(), name) == m_Triggers.end()) m_Triggers.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
    std::erase(m_Triggers, name);
}

// Gives null when the layer has no valid state (index -1), which callers treat as nothing to play.
const AnimatorState* Animator::State(int layer) const {
    if (!m_Controller || layer < 0 || layer >= static_cast<int>(m_Layers.size())) return nullptr;
    int s = m_Layers[layer].state;
    const auto& states = m_Controller->layers[layer].states;
    return s >= 0 && s < static_cast<int>(states.size()) ? &states[s] : nullptr;
}

const std::string& Animator::CurrentStateName(int layer) const {
    const AnimatorState* s = State(layer);
    return s ? s->name : kNoState;
}

bool Animator::IsCurrentState(const std::string& name, int layer) const {
    const AnimatorState* s = State(layer);
    return s && s->name == name;
}

float Animator::NormalizedTime(int layer) const {
    const AnimatorState* s = State(layer);
    const AnimationClip* clip = s ? m_Controller->Clip(s->clip) : nullptr;
    if (!clip || clip->length <= 0) return 0;
    // The layer's time is neither wrapped nor clamped, so a 1 second clip that does not loop reads
    // 3 after three seconds in its state.
    return static_cast<float>(m_Layers[layer].time / clip->length);
}

void Animator::Enter(int layer, int state, double time) {
    LayerState& ls = m_Layers[layer];
    ls.state = state;
    ls.time = time;
    // Cleared so that the end of the clip is reported again, even when the same state is
    // restarted.
    ls.ended = false;
    if (const AnimatorState* s = State(layer))
        if (s->clip >= 0)
            for (auto& b : m_Bindings[s->clip]) b.shownSprite = -1;  // show the clip's sprite again
    Sample(layer);
}

void Animator::Update(float dt) {
    if (!m_Controller) return;
    for (int li = 0; li < static_cast<int>(m_Layers.size()); ++li) {
        const AnimatorLayer& layer = m_Controller->layers[li];
        // Triggers: transitions from any state first, then those from the current one.
        if (!m_Triggers.empty())
            for (int pass = 0; pass < 2; ++pass) {
                bool taken = false;
                // The first listed transition whose trigger is pending wins, whatever order the
                // triggers were set in. A layer takes one transition per update at most.
                for (const auto& tr : layer.transitions) {
                    bool fromHere = pass == 0 ? tr.from.empty() : tr.from == CurrentStateName(li);
                    // Without a current state the name is empty and would match an any-state
                    // transition in the second pass, so those are skipped there.
                    if (!fromHere || (pass == 1 && tr.from.empty())) continue;
                    auto it = std::find(m_Triggers.begin(), m_Triggers.end(), tr.trigger);
                    if (it == m_Triggers.end()) continue;
                    // Taken off the shared list, so a layer with a higher index no longer sees
                    // this trigger. Triggers that match nothing stay pending.
                    m_Triggers.erase(it);
                    Enter(li, layer.Find(tr.to), 0);
                    taken = true;
                    break;
                }
                if (taken) break;
            }
        // Read after the triggers, so a state entered just now already advances by this frame's
        // dt.
        const AnimatorState* st = State(li);
        if (!st) continue;
        LayerState& ls = m_Layers[li];
        ls.time += static_cast<double>(dt) * speed * st->speed;
        // A negative speed plays backwards and stops at the start instead of wrapping.
        if (ls.time < 0) ls.time = 0;
        const AnimationClip* clip = m_Controller->Clip(st->clip);
        double length = clip ? clip->length : 0;
        bool loops = clip && clip->loop && length > 0;
        // exitTime is a share of the length: 0.5 on a 2 second clip ends it at 1 s. A state
        // without a clip has length 0 and ends on its first update. A looping clip never ends
        // here, so its state leaves only by a trigger or Play.
        if (!loops && !ls.ended && ls.time >= st->exitTime * length) {
            ls.ended = true;
            std::string name = st->name;
            if (onClipEnd) onClipEnd(li, name);
            // The callback may have called Play. Another state, or the same one restarted with
            // `ended` cleared, must not be overridden by the automatic exit.
            if (State(li) == st && ls.ended && !st->next.empty()) {
                // Into the next state with the time left over from this frame.
                double overflow = ls.time - st->exitTime * length;
                // With an end at 1 s and the time at 1.02, the next state starts at 0.02. Only one
                // exit is followed per update; if the overflow also passes the next state's end,
                // that is handled on the following update.
                Enter(li, layer.Find(st->next), overflow);
            }
        }
        Sample(li);
    }
}

// Walks the path one child name at a time and caches the result for as long as the object lives.
// Empty parts are skipped, so an empty path gives the animated object itself.
GameObject* Animator::Bind(Binding& b, const std::string& path) {
    if (b.resolved) {
        if (GameObject* go = b.object.get()) return go;
        b.resolved = false;  // the bound object was destroyed: look again
    }
    GameObject* go = &gameObject();
    size_t start = 0;
    while (go && start < path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part(path.data() + start,
                              (slash == std::string::npos ? path.size() : slash) - start);
        if (!part.empty()) go = go->FindChild(part);
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    if (!go) {
        // Warns once per binding, but the search is repeated on each sample, so a child added
        // later is still picked up.
        if (!b.warned)
            Log::Warning("Animator on \"" + gameObject().name + "\": no child \"" + path + "\" to animate");
        b.warned = true;
        return nullptr;
    }
    b.object = go;
    b.resolved = true;
    return go;
}

void Animator::ShowSprite(GameObject& go, const std::string& path) {
    if (spriteSetter) {
        spriteSetter(go, path);
        return;
    }
    auto* sr = go.GetComponent<SpriteRenderer>();
    if (!sr) {
        Log::Warning("Animator on \"" + gameObject().name + "\": sprite key for \"" + go.name +
                     "\", which has no SpriteRenderer");
        return;
    }
    // Cached by path, so returning to a picture does not build its sprite again. A renderer
    // without a sprite falls back to 100 pixels per unit and a centred pivot.
    SpriteRef& cached = m_Sprites[path];
    if (!cached) {
        float ppu = sr->sprite ? sr->sprite->pixelsPerUnit : 100;
        Vec2 pivot = sr->sprite ? sr->sprite->pivot : Vec2{0.5f, 0.5f};
        cached = MakeSprite(path, ppu, pivot);
    }
    sr->sprite = cached;
}

void Animator::Sample(int layer) {
    const AnimatorState* st = State(layer);
    const AnimationClip* clip = st ? m_Controller->Clip(st->clip) : nullptr;
    if (!clip) return;
    double t = m_Layers[layer].time;
    // A 2 second loop at 5 s is sampled at 1 s; a clip that does not loop holds its last pose once
    // its time is past the end.
    if (clip->loop && clip->length > 0)
        t = std::fmod(t, static_cast<double>(clip->length));
    else
        t = std::min(t, static_cast<double>(clip->length));
    float ft = static_cast<float>(t);
    auto& bindings = m_Bindings[st->clip];
    for (size_t i = 0; i < clip->tracks.size(); ++i) {
        const AnimTrack& track = clip->tracks[i];
        GameObject* go = Bind(bindings[i], track.path);
        if (!go) continue;
        Transform& tr = go->transform();
        switch (track.property) {
            case AnimProperty::LocalPosition:
            case AnimProperty::LocalScale: {
                Vec3 v = track.Sample(ft);
                bool pos = track.property == AnimProperty::LocalPosition;
                // Tracks given as [x, y] keep the object's current z, so its depth or z scale is
                // not reset to the key's.
                if (track.components < 3) v.z = pos ? tr.localPosition().z : tr.localScale().z;
                pos ? tr.SetLocalPosition(v) : tr.SetLocalScale(v);
                break;
            }
            case AnimProperty::LocalRotation: {
                // Only z is animated; the x and y angles are read back and kept.
                Vec3 e = tr.localEulerAngles();
                e.z = track.Sample(ft).z;
                tr.SetLocalEulerAngles(e);
                break;
            }
            case AnimProperty::Sprite: {
                int k = track.SpriteKeyAt(ft);
                // The sprite is set only when the key changes, so a picture put there by other
                // code stays until the next key or until the clip is entered again.
                if (k >= 0 && k != bindings[i].shownSprite) {
                    bindings[i].shownSprite = k;
                    ShowSprite(*go, track.keys[k].sprite);
                }
                break;
            }
        }
    }
}

}  // namespace engine

/*
 * Drives the engine's tweens: Create puts a core in a numbered slot, Update moves it along with
 * GoTo, and Compact frees it once it is dead. Handles reach a core by slot and serial through
 * Resolve, so they can outlive it. Kill only marks a core; its memory goes when an update ends
 * with m_Updating back at 0. That counter also sends tweens made by callbacks to m_Added, leaving
 * m_Active unchanged while it is walked.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

TweenManager* g_Current = nullptr;
uint32_t g_Serial = 0;  // across managers, so a stale handle never finds a newer tween

}  // namespace

TweenManager::~TweenManager() {
    if (g_Current == this) g_Current = nullptr;
}

TweenManager& TweenManager::Install(Engine& engine) {
    if (g_Current && g_Current->m_Engine == &engine) return *g_Current;
    // The frame hook owns the manager, so it lives exactly as long as the engine's frame.
    std::shared_ptr<TweenManager> manager(new TweenManager(engine));
    engine.hooks().tweens.push_back([manager] { manager->Update(); });
    g_Current = manager.get();
    return *manager;
}

TweenManager* TweenManager::Current() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    if (g_Current && g_Current->m_Engine == e) return g_Current;
    return &Install(*e);
}

// Slots are reused, so the serial decides: once slot 3 passes from serial 7 to serial 8, a handle
// holding (3, 7) gets null.
TweenCore* TweenManager::Resolve(uint32_t slot, uint32_t serial) const {
    if (slot == 0 || slot >= m_Slots.size()) return nullptr;
    TweenCore* c = m_Slots[slot].get();
    return c && c->serial == serial ? c : nullptr;
}

TweenCore& TweenManager::Create(TweenKind kind) {
    uint32_t slot;
    if (!m_FreeSlots.empty()) {
        slot = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    } else {
        // The first tween also adds the empty slot 0, so it lands in slot 1.
        if (m_Slots.empty()) m_Slots.emplace_back();
        slot = static_cast<uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
    }
    m_Slots[slot] = std::make_unique<TweenCore>();
    TweenCore& c = *m_Slots[slot];
    c.kind = kind;
    c.slot = slot;
    c.serial = ++g_Serial;
    c.createdFrame = Time::frameCount;
    if (kind == TweenKind::Sequence || kind == TweenKind::ShakeRotation) c.ease = Ease::Linear;
    (m_Updating > 0 ? m_Added : m_Active).push_back(&c);
    if (m_Updating > 0) c.fresh = false;  // first played next frame, by that frame's time
    return c;
}

// The child stays in its top-level list for now: Update skips it by its nested flag and the next
// Compact drops it without freeing it.
bool TweenManager::Nest(TweenCore& sequence, TweenCore& child) {
    if (&sequence == &child || child.nested || child.started || child.dead) {
        Log::Warning("tween: only a fresh tween can go into a sequence");
        return false;
    }
    if (sequence.started || sequence.nested) {
        Log::Warning("tween: a sequence takes tweens only before it starts playing and before it is nested");
        return false;
    }
    if (child.loops < 0) {
        Log::Warning("tween: endless loops inside a sequence play once");
        child.loops = 1;
    }
    child.nested = true;  // from now on the sequence drives it
    return true;
}

void TweenManager::Kill(TweenCore& core, bool complete) {
    if (core.dead) return;
    if (complete && !core.TargetGone()) {
        // Raised around GoTo so that an Update called from a callback cannot reach Compact and
        // free this core while it is still in use.
        ++m_Updating;
        // An endless tween has an infinite FullDuration, so it is cut to one loop to have an end
        // to jump to.
        if (core.loops < 0) core.loops = 1;
        core.fresh = false;
        core.paused = false;
        core.elapsed = core.FullDuration();
        core.GoTo(core.elapsed, true);
        --m_Updating;
    }
    core.dead = true;  // freed at the end of the next update: a callback may still hold it
}

// A sequence that matches counts as one and its entries are not searched; otherwise matching
// children are killed one by one and the sequence itself is not marked dead.
int TweenManager::KillTweensOf(const GameObject* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    auto visit = [&](auto&& self, TweenCore* c) -> void {
        if (c->dead) return;
        if (c->hasTarget && c->target.get() == target) {
            Kill(*c, complete);
            ++n;
            return;
        }
        for (auto& e : c->entries)
            if (e.tween) self(self, e.tween);
    };
    for (auto* list : {&m_Active, &m_Added})
        for (size_t i = 0; i < list->size(); ++i)
            if (!(*list)[i]->nested) visit(visit, (*list)[i]);
    return n;
}

void TweenManager::KillAll(bool complete) {
    for (auto* list : {&m_Active, &m_Added})
        for (size_t i = 0; i < list->size(); ++i)
            if (!(*list)[i]->nested) Kill(*(*list)[i], complete);
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (auto* list : {&m_Active, &m_Added})
        for (TweenCore* c : *list) n += !c->dead && !c->nested;
    return n;
}

void TweenManager::Update() {
    Update(Time::deltaTime, Time::unscaledDeltaTime);
}

void TweenManager::Update(float gameDelta, float unscaledDelta) {
    ++m_Updating;
    for (size_t i = 0, n = m_Active.size(); i < n; ++i) {
        TweenCore* c = m_Active[i];
        if (c->dead || c->nested || c->paused) continue;
        double step = c->unscaled ? unscaledDelta : gameDelta;
        // Made earlier this frame: it starts now and advances from the next frame, so a tween of
        // one second ends on the same frame as a one-second wait started beside it.
        if (c->fresh && c->createdFrame == Time::frameCount) step = 0;
        c->fresh = false;
        c->elapsed += step;
        c->GoTo(c->elapsed, true);
        if (c->completed) c->dead = true;
    }
    --m_Updating;
    if (m_Updating == 0) Compact();
}

void TweenManager::Compact() {
    std::vector<TweenCore*> dead;
    auto sweep = [&](std::vector<TweenCore*>& list) {
        std::erase_if(list, [&](TweenCore* c) {
            // Tested before dead: a killed child is still freed through its sequence's entries,
            // and freeing it here too would release its slot twice.
            if (c->nested) return true;  // owned by its sequence now
            if (c->dead) dead.push_back(c);
            return c->dead;
        });
    };
    sweep(m_Active);
    sweep(m_Added);
    m_Active.insert(m_Active.end(), m_Added.begin(), m_Added.end());
    m_Added.clear();
    // Freed only after both sweeps, since freeing a sequence destroys children that a list may
    // still have pointed to.
    for (TweenCore* c : dead) Free(c);
}

void TweenManager::Free(TweenCore* core) {
    for (auto& e : core->entries)
        if (e.tween) Free(e.tween);
    // Copied first, because the reset destroys the core that holds it.
    uint32_t slot = core->slot;
    m_Slots[slot].reset();
    m_FreeSlots.push_back(slot);
}

}  // namespace engine

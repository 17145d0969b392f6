/*
 * Keeps ready-made copies of prefabs and hands them out by type. OnCreate publishes the instance
 * and has Init fill a table indexed by type; GetFreeObject then finds an inactive copy or clones a
 * new one, places it and sets its active state.
 */
#include "game/shell/PoolManager.h"

void PoolManager::OnCreate() {
    Instance = this;
    Init();
}

void PoolManager::Init() {
    if (m_Initialized) return;
    m_PoolObject.clear();
    m_PoolObject.resize(kTableSize);
    for (const auto& pools : poolsList) {
        for (const auto& target : pools.targetObject) {
            int type = static_cast<int>(target.type);
            if (type == 0 || type < 0 || type >= kTableSize || m_PoolObject[type]) continue;  // first wins
            auto pool = std::make_unique<PoolObjectList>();
            // The cap matches the fixed number of slots: a total of 80 makes 50 copies.
            int total = std::min(target.total, MAX_POOL_PER_OBJ);
            for (int i = 0; target.prefab && i < total; ++i)
                pool->list[i] = target.prefab->Instantiate(&gameObject(), false);
            // A missing prefab or a negative total gives an amount of 0, and such a pool stays
            // empty because there is nothing to clone.
            pool->amount = target.prefab ? std::max(total, 0) : 0;
            m_PoolObject[type] = std::move(pool);
        }
    }
    m_Initialized = true;
}

PoolObjectList* PoolManager::GetListObjectByType(PoolObjectType type) {
    int t = static_cast<int>(type);
    // Before Init the table is empty, so any type yields null here.
    if (t < 0 || t >= static_cast<int>(m_PoolObject.size())) return nullptr;
    return m_PoolObject[t].get();
}

// Finding an object does not reserve it: until the caller activates it, a second call can return
// the same one.
engine::GameObject* PoolManager::GetFreeObjectByType(PoolObjectType type, bool autoSpawn) {
    PoolObjectList* pool = GetListObjectByType(type);
    if (!pool) return nullptr;
    for (int i = 0; i < pool->amount; ++i)
        if (engine::GameObject* go = pool->list[i].get(); go && !go->activeInHierarchy()) return go;
    // Growth clones slot 0, so it needs at least one copy and a free slot; a pool with 50 copies
    // in use returns null.
    if (!autoSpawn || pool->amount >= MAX_POOL_PER_OBJ || pool->amount == 0) return nullptr;
    engine::GameObject* first = pool->list[0].get();
    if (!first) return nullptr;
    engine::GameObject* copy = engine::CloneObject(*first, &gameObject());
    if (!copy) return nullptr;
    // The clone is handed out inactive, just like an object found by the search above.
    copy->SetActive(false);
    pool->list[pool->amount++] = copy;
    return copy;
}

engine::GameObject* PoolManager::GetFreeObject(PoolObjectType type, engine::Vec3 pos, bool isActive,
                                               bool autoSpawn) {
    engine::GameObject* go = GetFreeObjectByType(type, autoSpawn);
    if (!go) return nullptr;
    // Placed before it is activated, so that anything running on activation already sees the new
    // position.
    go->transform().SetPosition(pos);
    go->SetActive(isActive);
    return go;
}

void PoolManager::ResetAll() {
    for (auto& pool : m_PoolObject)
        if (pool)
            for (auto& slot : pool->list)
                if (engine::GameObject* go = slot.get()) go->SetActive(false);
}

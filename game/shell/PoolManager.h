#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "game/common/Enums.h"

struct PoolTargetObject {
    std::string name;  // a label only
    int total = 0;     // copies made at start, at most MAX_POOL_PER_OBJ
    engine::PrefabRef prefab;
    PoolObjectType type = PoolObjectType::NoPool;
};

struct PoolsList {
    std::string name;  // a label only
    std::vector<PoolTargetObject> targetObject;
};

struct PoolObjectList {
    static constexpr int kSlots = 50;
    std::array<engine::Ref<engine::GameObject>, kSlots> list{};
    int amount = 0;
    PoolObjectList() = default;
    PoolObjectList(std::array<engine::Ref<engine::GameObject>, kSlots> l, int a) : list(l), amount(a) {}
};

// Reusable effect objects of the match scene. An object is free while inactive: its user gives it
// back by deactivating it. The pool never tracks users.
class PoolManager : public engine::Component {
  public:
    std::vector<PoolsList> poolsList;
    static constexpr int MAX_POOL_PER_OBJ = 50;
    static inline engine::Ref<PoolManager> Instance;

    void OnCreate() override;

    engine::GameObject* GetFreeObject(PoolObjectType type, engine::Vec3 pos, bool isActive = true,
                                      bool autoSpawn = true);
    engine::GameObject* GetFreeObjectByType(PoolObjectType type, bool autoSpawn = true);
    PoolObjectList* GetListObjectByType(PoolObjectType type);
    void ResetAll();
    void Init();
    bool initialized() const { return m_Initialized; }

  private:
    static constexpr int kTableSize = static_cast<int>(PoolObjectType::Limit);
    std::vector<std::unique_ptr<PoolObjectList>> m_PoolObject;
    bool m_Initialized = false;
};

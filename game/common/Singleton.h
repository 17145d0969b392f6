#pragma once
#include "engine/core/Engine.h"

// A component class with one reachable instance. A later copy destroys its whole object when it is
// created; an instance whose object has been destroyed counts as none.
template <class T>
class Singleton : public engine::Component {
  public:
    // The registered instance, looked up among the loaded scenes' active objects when none is.
    static T* s_Instance() {
        if (!s_instance) {
            if (engine::Engine* e = engine::Engine::Current()) s_instance = e->FindObjectOfType<T>();
        }
        return s_instance.get();
    }
    static void SetInstance(T* instance) { s_instance = instance; }
    static bool s_InstanceExists() { return static_cast<bool>(s_instance); }

    void OnCreate() override {
        T* self = static_cast<T*>(this);
        if (s_instance && s_instance.get() != self) {
            engine::Destroy(&gameObject());
            m_IsDuplicate = true;
            return;
        }
        s_instance = self;
    }

  protected:
    // Set when this copy lost to an earlier instance and is being destroyed.
    bool m_IsDuplicate = false;

  private:
    static inline engine::Ref<T> s_instance;
};

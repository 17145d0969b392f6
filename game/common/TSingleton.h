#pragma once
#include "engine/core/Engine.h"

#include <vector>

enum class SingletonType { Persistent = 0, Single = 1 };

// Every TSingleton class that has had an instance, so that one call forgets them all.
class SingletonClasses {
  public:
    static void Add(void (*reset)()) {
        for (auto* r : Resets())
            if (r == reset) return;
        Resets().push_back(reset);
    }
    static void ResetAll() {
        for (auto* r : Resets()) r();
    }

  private:
    static std::vector<void (*)()>& Resets() {
        static std::vector<void (*)()> resets;
        return resets;
    }
};

// A singleton whose kind is chosen per instance in the scene data: Single instances belong to their
// scene, Persistent ones survive scene loads. The class remembers the kind of its latest instance.
template <class T>
class TSingleton : public engine::Component {
  public:
    SingletonType m_Type = SingletonType::Single;

    static T* Instance() {
        if (!m_Instance) {
            if (engine::Engine* e = engine::Engine::Current()) {
                m_Instance = e->FindObjectOfType<T>();
                if (m_Instance && m_TypeRef == SingletonType::Persistent)
                    engine::DontDestroyOnLoad(&m_Instance->gameObject());
            }
        }
        return m_Instance.get();
    }
    static SingletonType TypeRef() { return m_TypeRef; }

    void OnCreate() override {
        T* self = static_cast<T*>(this);
        SingletonClasses::Add(&TSingleton::ResetClassState);
        m_TypeRef = m_Type;
        if (!m_Instance) {
            m_Instance = self;
            if (m_TypeRef == SingletonType::Persistent) engine::DontDestroyOnLoad(&gameObject());
        } else if (m_Instance.get() != self) {
            engine::Destroy(&gameObject());
        }
    }
    void OnDestroy() override {
        if (m_Instance.get() == static_cast<T*>(this)) m_Instance.reset();
    }

    // Tests reset the class-wide state between runs.
    static void ResetClassState() {
        m_Instance.reset();
        m_TypeRef = SingletonType::Persistent;
    }

  private:
    static inline engine::Ref<T> m_Instance;
    // Reads Persistent until the first instance of the class has been created.
    static inline SingletonType m_TypeRef = SingletonType::Persistent;
};

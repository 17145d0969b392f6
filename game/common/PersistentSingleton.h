#pragma once
#include "game/common/Singleton.h"

// A singleton whose first instance survives every scene load.
template <class T>
class PersistentSingleton : public Singleton<T> {
  public:
    void OnCreate() override {
        Singleton<T>::OnCreate();
        engine::DontDestroyOnLoad(&this->gameObject());
    }
};

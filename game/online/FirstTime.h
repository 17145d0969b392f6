#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/task/FrameTask.h"

// Registers this installation once with the maker's promotion server. The attempt is marked before
// it is sent, so a failed one is logged and never made again.
class FirstTime : public engine::Component {
  public:
    static constexpr const char* KEY_FIRST_TIME = "FirstTime";
    static constexpr const char* REGISTRATION_PATH = "/velmora/service/TWZ/orbitfield";

    static inline FirstTime* Instance = nullptr;
    int add_id = 0;             // the app's id at the promotion server (a setting)
    std::string promotionHost;  // base address of the promotion server (a setting)

    void OnCreate() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void OnStart() override;

  private:
    engine::FrameTask IEUpload();
};

#pragma once

namespace FSMTemplate {

// Which loop runs a state's work while it is current.
enum class StateType {
    None = 0,
    Internal = 1,  // fired by internal transitions only
    Update = 2,
    FixedUpdate = 3,
    CollisionEnter = 4,    // declared; never run
    CollisionTrigger = 5,  // declared; never run
};

enum class StateProcess { Enable = 0, Running = 1, Disable = 2 };

// None stands for "no transition".
enum class StateID {
    None = 0,
    FreePlay = 1,
    ChaseBall = 2,
    Defense = 3,
    TakeField = 4,
    Jump = 5,
    Kick = 6,
    SkillShoot = 7,
};

}  // namespace FSMTemplate

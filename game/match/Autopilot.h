#pragma once
#include <deque>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

class InputControl;
class PlayerControl;

// How well the autopilot plays: it stands in for players of different skill.
enum class PilotStrength { Weak = 0, Default = 1, Strong = 2 };

struct AutopilotStrength {
    // 0..2: how often it re-reads the play, how far it leads the ball, how rarely a jump comes late.
    // More is not better: above 1 it is a novice's eagerness, chasing every bounce and overrunning
    // the ball.
    float reactivity = 0.75f;
    float aimError = 0.f;  // units: how far off its chosen spot it may run, drawn at each re-read
    // Seconds: it plays the ball where it was this long ago. Late, it runs into the ball harder,
    // which a slow CPU cannot answer but a quick one punishes.
    float reactionDelay = 0.f;
    float anticipation = 0.f;  // seconds: how far ahead it reads the ball's fall (0: a straight-line guess)
};

// Plays the human's side like a decent player: gets behind the ball, heads it when it drops near,
// kicks it forwards when it is at the feet. It presses the same controls a player would, through
// the input component, so the match cannot tell it from a person. Used by the simulation and the
// demo mode. It fires the skills the match screen offers, each when its button is ready, a few
// seconds apart.
class Autopilot : public engine::Component {
  public:
    // The three strengths, filled by the scene; Use picks one into `current`.
    AutopilotStrength strengths[3];
    AutopilotStrength current;

    void Use(PilotStrength strength);
    // Where a ball in free flight is `ahead` seconds on, or where it comes down to floorY if that
    // is sooner: how a player who reads the fall sees it.
    static engine::Vec2 FallingBall(engine::Vec2 pos, engine::Vec2 vel, float gravityScale, float damping,
                                    float floorY, float ahead);

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

  private:
    void Hold(bool left, bool right, bool jump);
    void UseSkills(float dt);

    // The ball as seen reactionDelay seconds ago (now, without a delay).
    void SeenBall(engine::Vec2 pos, engine::Vec2 vel, engine::Vec2& seenPos, engine::Vec2& seenVel);
    struct BallSample {
        double t;
        engine::Vec2 pos, vel;
    };
    std::deque<BallSample> m_Seen;
    engine::Ref<InputControl> m_Input;
    engine::Ref<PlayerControl> m_Player;
    bool m_Left = false, m_Right = false, m_Jump = false;
    float m_KickCooldown = 0;
    float m_ThinkTimer = 0;
    float m_TargetOffset = 0.9f;
    float m_AimOffset = 0.f;
    float m_SkillTimer = -1;  // until the next skill; drawn on first use
    // Its own draws: a replay of its match, played without it, draws the same for everyone else.
    engine::RandomStream m_Random;
};

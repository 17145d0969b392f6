#pragma once
#include <string>

#include "engine/core/Math.h"

// The match scene's numbers, read from assets/data/match.json; every value has a default so a
// missing or broken file still gives a playable match. A value of the wrong type or outside its
// range is logged with the file, the field and the range, and keeps its default.
struct MatchTuning {
    engine::Vec2 gravity{0, -9.81f};
    float cameraWidth = 19.2f;
    float cameraBelowY = -4.36f;

    float groundY = -3.2f;
    float halfWidth = 10.5f;  // the back walls' faces, clear behind the CPU's defending spot (9)
    float ceilingY = 7.5f;
    // A roof for the characters only, low enough to keep their heads in sight: a ball squeezed
    // under a shoe can throw a character far higher than any jump.
    float characterCeilingY = 6.0f;
    float groundFriction = 0.6f;
    float wallBounciness = 0.3f;  // the walls behind the goals: a character bounced off is free again

    float goalCenterX = 9.7f;  // the goal's picture centre, from the middle of the pitch
    float goalLineX = 8.9f;    // the front post: just behind the CPU standing on its spot
    float goalHeight = 4.f;    // underside of the crossbar above the ground
    float mouthInset = 0.2f;   // how far behind the line a ball has to go to count
    float crossbarThickness = 0.18f;
    float crossbarTilt = 4.f;  // degrees, sloping towards the pitch so nothing rests on it

    engine::Vec3 ballStart{0, 3.f, 0};  // above any jump, so nobody reaches it before the whistle
    float ballRadius = 0.3f;
    float ballMass = 1.3f;
    float ballGravityScale = 1.6f;
    float ballBounciness = 0.8f;
    float ballFriction = 0.4f;
    float ballLinearDamping = 0.3f;
    float ballAngularDamping = 0.4f;
    float trailTime = 0.25f;
    float trailWidth = 0.45f;

    float headRadius = 0.78f;
    float footRadius = 0.3f;
    engine::Vec2 footOffset{0.05f, -0.8f};
    float characterMass = 4.f;
    float characterGravityScale = 3.f;
    float characterFriction = 0.25f;
    float playerMoveSpeed = 6.f;
    float playerJumpForce = 12.f;
    engine::Vec2 shoeSize{0.75f, 0.3f};
    engine::Vec2 shoeOffset{-0.18f, -0.02f};
    engine::Vec2 rootShoeOffset{0.1f, -0.86f};

    // The autopilot's three strengths (weak, default, strong).
    float pilotWeakReactivity = 1.4f, pilotWeakAimError = 0.f, pilotWeakReactionDelay = 0.1f,
          pilotWeakAnticipation = 0.f;
    float pilotDefaultReactivity = 0.75f, pilotDefaultAimError = 0.f, pilotDefaultReactionDelay = 0.f,
          pilotDefaultAnticipation = 0.f;
    float pilotStrongReactivity = 0.75f, pilotStrongAimError = 0.f, pilotStrongReactionDelay = 0.f,
          pilotStrongAnticipation = 0.4f;

    static MatchTuning Load(const std::string& assetPath = "data/match.json");
    // The same from the file's text; `file` names it in the log.
    static MatchTuning Parse(const std::string& text, const std::string& file);
};

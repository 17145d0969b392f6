#include "content/MatchTuning.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace {
using Json = nlohmann::json;

void Read(const Json& j, const char* key, float& out) {
    if (auto it = j.find(key); it != j.end() && it->is_number()) out = it->get<float>();
}
void Read(const Json& j, const char* key, engine::Vec2& out) {
    if (auto it = j.find(key); it != j.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() &&
                               (*it)[1].is_number())
        out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}
void Read(const Json& j, const char* key, engine::Vec3& out) {
    engine::Vec2 v{out.x, out.y};
    Read(j, key, v);
    out = {v.x, v.y, out.z};
}
const Json& Section(const Json& j, const char* key) {
    static const Json empty = Json::object();
    auto it = j.find(key);
    return it != j.end() && it->is_object() ? *it : empty;
}
}  // namespace

MatchTuning MatchTuning::Load(const std::string& assetPath) {
    MatchTuning t;
    auto doc = engine::json::Parse(engine::Assets::ReadText(assetPath));
    if (!doc || !doc->is_object()) {
        engine::Log::Warning("match tuning: " + assetPath + " unreadable, using built-in values");
        return t;
    }
    const Json& camera = Section(*doc, "camera");
    Read(camera, "width", t.cameraWidth);
    Read(camera, "belowPosY", t.cameraBelowY);
    Read(Section(*doc, "physics"), "gravity", t.gravity);
    const Json& pitch = Section(*doc, "pitch");
    Read(pitch, "groundY", t.groundY);
    Read(pitch, "halfWidth", t.halfWidth);
    Read(pitch, "ceilingY", t.ceilingY);
    Read(pitch, "friction", t.groundFriction);
    const Json& goal = Section(*doc, "goal");
    Read(goal, "centerX", t.goalCenterX);
    Read(goal, "lineX", t.goalLineX);
    Read(goal, "height", t.goalHeight);
    Read(goal, "mouthInset", t.mouthInset);
    Read(goal, "crossbarThickness", t.crossbarThickness);
    Read(goal, "crossbarTilt", t.crossbarTilt);
    const Json& ball = Section(*doc, "ball");
    Read(ball, "start", t.ballStart);
    Read(ball, "radius", t.ballRadius);
    Read(ball, "mass", t.ballMass);
    Read(ball, "gravityScale", t.ballGravityScale);
    Read(ball, "bounciness", t.ballBounciness);
    Read(ball, "friction", t.ballFriction);
    Read(ball, "linearDamping", t.ballLinearDamping);
    Read(ball, "angularDamping", t.ballAngularDamping);
    const Json& trail = Section(ball, "trail");
    Read(trail, "time", t.trailTime);
    Read(trail, "width", t.trailWidth);
    const Json& ch = Section(*doc, "character");
    Read(ch, "headRadius", t.headRadius);
    Read(ch, "footRadius", t.footRadius);
    Read(ch, "footOffset", t.footOffset);
    Read(ch, "mass", t.characterMass);
    Read(ch, "gravityScale", t.characterGravityScale);
    Read(ch, "friction", t.characterFriction);
    Read(ch, "playerMoveSpeed", t.playerMoveSpeed);
    Read(ch, "playerJumpForce", t.playerJumpForce);
    Read(ch, "rootShoeOffset", t.rootShoeOffset);
    const Json& shoe = Section(ch, "shoe");
    Read(shoe, "size", t.shoeSize);
    Read(shoe, "offset", t.shoeOffset);
    return t;
}

/*
 * Builds the whole match scene in code: pitch, goals, characters, ball, effect pool, camera and
 * HUD, then links them by pointer. BuildGameScene sets the order, with the layer rules first, then
 * the world objects, and last the skill manager and HUD, which need pointers to what came before.
 * World measures come mostly from one MatchTuning that is passed to each world builder. The left
 * side lies at negative x, and mirrored parts are made by one routine with a sign for the side.
 * Pieces that belong to a later moment, such as panels and skill effects, are built now and kept
 * switched off.
 */
#include "content/GameScene.h"

#include <algorithm>

#include "content/Adverts.h"
#include "content/CommonObjects.h"
#include "content/Effects.h"
#include "content/MatchTuning.h"
#include "content/Scenery.h"
#include "content/TournamentPanels.h"
#include "engine/anim/Animator.h"
#include "engine/input/InputBindings.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/GameConfig.h"
#include "game/cpu/FsmCpu.h"
#include "game/match/Autopilot.h"
#include "game/match/BallController.h"
#include "game/match/BallRescue.h"
#include "game/match/CharacterSkin.h"
#include "game/match/GameController.h"
#include "game/match/GamePlayUI.h"
#include "game/match/Head.h"
#include "game/match/InputControl.h"
#include "game/match/KeysHint.h"
#include "game/match/MatchReplay.h"
#include "game/match/Movement.h"
#include "game/match/PanelEffect.h"
#include "game/match/PanelIntro.h"
#include "game/match/PanelPause.h"
#include "game/match/PanelResult.h"
#include "game/match/PlayerControl.h"
#include "game/match/ReplayHud.h"
#include "game/match/Shoe.h"
#include "game/match/ShowCharacterResult.h"
#include "game/shell/PoolManager.h"
#include "game/shell/ResizeCamera.h"
#include "game/skills/ButtonUseSkill.h"
#include "game/skills/CharacterSkillManager.h"
#include "game/skills/GoalPos.h"

using namespace engine;
using Field = EnumsManager::FieldPlay;

namespace {

// ---- world ---------------------------------------------------------------------------------

GameObject* WorldSprite(GameObject& parent, const std::string& name, const std::string& path, Vec2 pivot,
                        int layer, int order, float ppu = 100) {
    // `pivot` is the point of the picture that sits on the object's position, as a fraction of its
    // size, and `ppu` sets its size: 100 pixels span one world unit at the default.
    GameObject* go = parent.CreateChild(name);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = MakeSprite(path, ppu, pivot);
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return go;
}

// Shared by SetupLayers and the CharacterCeiling box in BuildGameScene. Both must use the same
// name, or the low ceiling would lose its collision rules.
constexpr const char* CHARACTER_ROOF_LAYER = "CharacterRoof";

// Sets which layers pass through each other. The rules go by layer, so an object built later gets
// them simply by being put on the right one.
void SetupLayers() {
    int ball = Layers::NameToLayer(GameConfig::LAYER_BALL);
    int player = Layers::NameToLayer(GameConfig::LAYER_CHARACTER);
    int shoe = Layers::NameToLayer(GameConfig::LAYER_SHOE);
    int goal = Layers::NameToLayer("Goal");
    int def = Layers::NameToLayer("Default");
    // The swinging shoe and the goal mouths only ever meet the ball.
    for (int other : {player, shoe, goal, def}) {
        // The ball is left out of the list on purpose. Shoe against shoe and goal against goal are
        // in it, so two kicking feet pass through each other.
        Physics2D::IgnoreLayerCollision(shoe, other, true);
        Physics2D::IgnoreLayerCollision(goal, other, true);
    }
    // The characters' own roof meets nothing else.
    int roof = Layers::NameToLayer(CHARACTER_ROOF_LAYER);
    // The player layer is missing from this list, which is what leaves the roof able to stop
    // characters.
    for (int other : {ball, shoe, goal, def, roof}) Physics2D::IgnoreLayerCollision(roof, other, true);
    // The ball's three wanted pairs are set outright, so they hold whatever the collision settings
    // were before this call.
    Physics2D::IgnoreLayerCollision(shoe, ball, false);
    Physics2D::IgnoreLayerCollision(goal, ball, false);
    Physics2D::IgnoreLayerCollision(ball, player, false);
}

// `size` is the full width and height and `center` its middle. The ground, 10 high and centred 5
// below groundY, therefore has its surface exactly at groundY. No rigid body is added, as these
// boxes never move.
GameObject* StaticBox(Scene& scene, const std::string& name, const std::string& tag, Vec2 center, Vec2 size,
                      float friction = 0.4f, float bounciness = 0) {
    GameObject* go = scene.CreateGameObject(name);
    go->tag = tag;
    go->transform().SetPosition(center);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetFriction(friction);
    box->SetBounciness(bounciness);
    return go;
}

// Builds one goal with its net, crossbar, skill sparkles and back wall, and returns the GoalPos
// that other objects use to reach it. Positions are worked out as for the right side and
// multiplied by `s`, so the two goals are mirror images and a change here moves both.
GoalPos* BuildGoal(Scene& scene, const MatchTuning& t, Field side) {
    const float s = side == Field::Left ? -1.f : 1.f;
    const bool left = side == Field::Left;
    const Vec2 base{s * t.goalCenterX, t.groundY};
    // `back` is the inner face of the wall behind the goal: that box is 0.5 wide and centred 0.25
    // further out, so it begins exactly at halfWidth.
    const float back = t.halfWidth, line = t.goalLineX;

    // The goal itself: its mouth is an ordinary collider a little behind the line, met by the
    // ball only; it scales with the goal skills.
    GameObject* goal = scene.CreateGameObject(left ? GameConfig::GOAL_LEFT : GameConfig::GOAL_RIGHT);
    goal->layer = Layers::NameToLayer("Goal");
    goal->transform().SetPosition(base);
    auto* pos = goal->AddComponent<GoalPos>();
    pos->fieldGoal = side;
    // A larger inset puts the mouth deeper behind the line, so the ball has to travel further in
    // before it touches it.
    const float mouthFront = line + t.mouthInset;
    const float mouthHeight = t.goalHeight - 0.12f;
    auto* mouth = goal->AddComponent<BoxCollider2D>();
    mouth->SetSize({back - mouthFront, mouthHeight});
    // The offset is measured from the goal's own position, hence the subtraction. With back 9,
    // mouthFront 8 and goalCenterX 8.2 the box is 1 wide and offset by 0.3, so its middle is at
    // 8.5, halfway between front and back. Half the height as y stands it on the ground.
    mouth->SetOffset({s * ((back + mouthFront) * 0.5f - t.goalCenterX), mouthHeight * 0.5f});
    // The net picture is drawn 3.6 tall with its front post 0.96 in front of its centre: it is
    // stretched to put that post on the goal line and its bar at the goal's height.
    const float netScaleX = std::max(0.2f, (t.goalCenterX - t.goalLineX) / 0.96f);
    GameObject* art =
        WorldSprite(*goal, "Net", "art/pitch/goal.svg", {0.5f, 0.f}, SortingLayers::FOREGROUND, 0);
    // The picture is used unflipped for the left goal and turned round for the right one.
    art->GetComponent<SpriteRenderer>()->flipX = !left;
    // A goal 3.6 high gives a height scale of 1. The width scale is 1 when the goal's centre is
    // 0.96 behind the line, and the floor of 0.2 keeps it positive even if the tuning puts the
    // line at or behind the centre.
    art->transform().SetLocalScale({netScaleX, t.goalHeight / 3.6f, 1});
    GameObject* shadow =
        WorldSprite(*goal, "Shadow", "art/pitch/goal_shadow.svg", {0.5f, 0.5f}, SortingLayers::DEFAULT, -5);
    // The shadow takes the net's width scale but not its height scale, because it lies flat on the
    // ground.
    shadow->transform().SetLocalScale({netScaleX, 1, 1});

    // The crossbar and roof: a separate object that follows the goal, sloping to the pitch.
    // Only the ball meets it: a character on the roof of a goal could never jump off again.
    // Its pivot sits a little above the ground, where the goal skills' own height factors for it
    // keep it on top of the grown or shrunk net.
    GameObject* bar = scene.CreateGameObject(left ? GameConfig::TOP_GOAL_LEFT : GameConfig::TOP_GOAL_RIGHT);
    bar->layer = Layers::NameToLayer("Goal");
    const float barPivotY = 0.58f;
    bar->transform().SetPosition(base + Vec2{0, barPivotY});
    auto* box = bar->AddComponent<BoxCollider2D>();
    const float barFront = line - 0.1f;
    // The box reaches 0.1 past barFront at one end and 0.1 past the wall's face at the other. The
    // overlap with the wall leaves no gap at the back for the ball to drop into.
    box->SetSize({back - barFront + 0.2f, t.crossbarThickness});
    // Taking barPivotY off again cancels the raised pivot. With goalHeight 3.6 and thickness 0.2
    // the offset is 3.12, which puts the middle 3.7 above the ground and the underside, before the
    // tilt, at 3.6, level with the goal.
    box->SetOffset({s * ((back + barFront) * 0.5f - t.goalCenterX),
                    t.goalHeight + t.crossbarThickness * 0.5f - barPivotY});
    // The sign turns the tilt round with the side, so both roofs slope towards the pitch rather
    // than the same way.
    box->SetAngle(s * t.crossbarTilt);
    box->SetBounciness(0.3f);
    // The bar is not a child of the goal, so scaling the goal does not carry it along. GoalPos
    // needs this pointer to move it.
    pos->posGoal2 = bar;

    // Sparkles over the mouth when a goal skill grows or shrinks it.
    for (bool large : {true, false}) {
        // The spot belongs to the scene and not to the goal, so the sparkles keep their size while
        // the goal is being scaled. It sits 0.6 towards the pitch from the goal's centre, at half
        // its height.
        GameObject* spot = scene.CreateGameObject(large ? "GoalLargeSpot" : "GoalSmallSpot");
        spot->transform().SetPosition(base + Vec2{s * -0.6f, t.goalHeight * 0.5f});
        GameObject* fx = effects::Burst(large ? "GoalLargeFx" : "GoalSmallFx", effects::GoalMagic(large))
                             ->Instantiate(spot, false);
        (large ? pos->effectGoalLarge : pos->effectGoalSmall) = fx;
    }

    // The wall behind the goal stops characters and ball alike.
    StaticBox(scene, left ? "WallLeft" : "WallRight", GameConfig::GOAL_BORDER, {s * (back + 0.25f), 3.f},
              {0.5f, 16.f}, 0.f, t.wallBounciness);
    return pos;
}

// Both characters share the body, looks and effects built here; they differ in name, tag, starting
// side and the control component added near the end. Callers can rely on a PlayerControl and an
// InputControl when `cpu` is false, and on an FsmCpu when it is true.
engine::GameObject* BuildCharacter(Scene& scene, const MatchTuning& t, bool cpu) {
    GameObject* go = scene.CreateGameObject(cpu ? GameConfig::CPU_NAME : "Player");
    go->tag = cpu ? GameConfig::CPU_TAG : "Player";
    go->layer = Layers::NameToLayer(GameConfig::LAYER_CHARACTER);
    go->transform().SetPosition({cpu ? 4.5f : -4.5f, t.groundY + 1.1f});
    auto* rb = go->AddComponent<RigidBody2D>();
    // Without this, friction on the round colliders would roll the whole character over, head and
    // shoe included.
    rb->SetFixedRotation(true);
    rb->SetMass(t.characterMass);
    rb->SetGravityScale(t.characterGravityScale);
    // Two circles on one body: the head is centred on the character's position, and the foot sits
    // at footOffset from it.
    auto* headCol = go->AddComponent<CircleCollider2D>();
    headCol->SetRadius(t.headRadius);
    headCol->SetFriction(t.characterFriction);
    auto* footCol = go->AddComponent<CircleCollider2D>();
    footCol->SetRadius(t.footRadius);
    footCol->SetOffset(t.footOffset);
    footCol->SetFriction(t.characterFriction);

    // Looks: head, and the shoe on a pivot (tilt) and a swing (the kick animation).
    GameObject* headGo =
        WorldSprite(*go, "Head", "art/heads/head_0.svg", {0.5f, 0.5f}, SortingLayers::DEFAULT, 2);
    auto* head = headGo->AddComponent<Head>();
    head->head = headGo->GetComponent<SpriteRenderer>();
    // The two parents split the work: RootShoe places and tilts the shoe, Swing carries the kick.
    // Each can turn without overwriting the other's rotation.
    GameObject* root = go->CreateChild("RootShoe");
    root->transform().SetLocalPosition(t.rootShoeOffset);
    GameObject* swing = root->CreateChild("Swing");
    // The off-centre pivot, 0.76 across and 0.91 up, is the point of the picture that hangs on the
    // swing, so a kick turns the shoe about a spot near its top.
    GameObject* shoeGo =
        WorldSprite(*swing, "Shoe", "art/shoes/shoe_0.svg", {0.76f, 0.91f}, SortingLayers::DEFAULT, 3, 110);
    // With its own layer the shoe follows the rules of SetupLayers and meets the ball, but not the
    // body it hangs on.
    shoeGo->layer = Layers::NameToLayer(GameConfig::LAYER_SHOE);
    // The shoe has a body of its own so that it can strike the ball. Being kinematic, it is moved
    // by its transform, that is by the animation, and a heavy ball cannot push it back.
    auto* shoeBody = shoeGo->AddComponent<RigidBody2D>();
    shoeBody->SetBodyType(BodyType2D::Kinematic);
    shoeBody->kinematicFollowsTransform = true;
    auto* shoeBox = shoeGo->AddComponent<BoxCollider2D>();
    shoeBox->SetSize(t.shoeSize);
    shoeBox->SetOffset(t.shoeOffset);
    auto* shoe = shoeGo->AddComponent<Shoe>();
    shoe->shoe = shoeGo->GetComponent<SpriteRenderer>();
    // The anchor is a child of the shoe, so whatever is attached to it moves with the kick.
    GameObject* fxAnchor = shoeGo->CreateChild("EffectPos");
    fxAnchor->transform().SetLocalPosition({-0.4f, -0.2f});
    shoe->effectPos = fxAnchor;

    auto* anim = go->AddComponent<Animator>();
    anim->LoadController("anim/character.json");
    auto* skin = go->AddComponent<CharacterSkin>();
    // The skin reaches the parts through these pointers, which is why the head, shoe, pivot and
    // animator are all made before it is filled.
    skin->head = head;
    skin->shoe = shoe;
    skin->rootShoe = root;
    skin->myAnim = anim;

    // A child of the character at a point below its centre, so the dust is placed at the feet
    // wherever it stands.
    GameObject* jumpFx = effects::Burst("JumpDust", effects::JumpDust())->Instantiate(go, false);
    jumpFx->transform().SetLocalPosition({0, -1.0f});

    // Skill looks: the ice block, the size glows, the armed shot's flame at the foot, and the skill
    // icon that pops over the head.
    GameObject* ice =
        WorldSprite(*go, "IceBlock", "art/effects/ice_block.svg", {0.5f, 0.5f}, SortingLayers::DEFAULT, 6);
    ice->SetActive(false);
    GameObject* giantFx = effects::Burst("GiantGlow", effects::SizeGlow(true), 1)->Instantiate(go, false);
    GameObject* miniFx = effects::Burst("MiniatureGlow", effects::SizeGlow(false), 1)->Instantiate(go, false);
    GameObject* armedFx = effects::Burst("ShotArmed", effects::ShotFlame(), 1)->Instantiate(go, false);
    armedFx->transform().SetLocalPosition({-0.45f, -0.95f});
    GameObject* useFx = effects::Burst("SkillStars", effects::SkillStars(), 2)->Instantiate(go, false);
    // The same point above the head as the icon's anchor below, so the stars appear behind the
    // icon. If one is moved, move the other with it.
    useFx->transform().SetLocalPosition({0, t.headRadius + 1.7f});
    // The icon pops to half its size: its anchor makes that big enough to read on a phone.
    GameObject* iconAnchor = go->CreateChild("SkillIconAnchor");
    iconAnchor->transform().SetLocalPosition({0, t.headRadius + 1.7f});
    // Half of 2.2 shows the icon at 1.1 times its drawn size. The scale sits on the anchor because
    // the icon's own scale is the animated one.
    iconAnchor->transform().SetLocalScale({2.2f, 2.2f, 1});
    GameObject* icon = WorldSprite(*iconAnchor, "SkillIcon", "art/skills/skill_0.svg", {0.5f, 0.5f},
                                   SortingLayers::EFFECTS, 5);
    // It starts at no size and switched off, ready to grow from nothing.
    icon->transform().SetLocalScale({0, 0, 0});
    icon->SetActive(false);

    go->AddComponent<Movement>();
    // Both branches set this base pointer, so the effect links at the end are written once for
    // player and CPU.
    CharacterControl* control = nullptr;
    if (cpu) {
        auto* fsm = go->AddComponent<FsmCpu>();
        fsm->data = CpuData::Generated();
        fsm->head = headGo;
        control = fsm;
    } else {
        auto* player = go->AddComponent<PlayerControl>();
        auto* input = go->AddComponent<InputControl>();
        input->playerControl = player;
        // The pivot lies 0.04 above the picture's bottom edge, so the marker's lower end sits just
        // over the head and the rest rises from there.
        GameObject* arrow = WorldSprite(*go, "Arrow", "art/effects/arrow_marker.svg", {0.5f, 0.04f},
                                        SortingLayers::FOREGROUND, 5);
        arrow->transform().SetLocalPosition({0, t.headRadius + 0.35f});
        arrow->SetActive(false);
        player->arrow = arrow;
        // The CPU side does not get these two values here. In versus BuildGameScene gives them to
        // it as well, so both people run and jump alike.
        player->property.moveSpeed = t.playerMoveSpeed;
        player->property.jumpForce = t.playerJumpForce;
        auto* pilot = go->AddComponent<Autopilot>();
        // Slots 0, 1 and 2 are weak, default and strong. The four values go in the order
        // reactivity, aim error, reaction delay, anticipation; swapping two would still compile.
        pilot->strengths[0] = {t.pilotWeakReactivity, t.pilotWeakAimError, t.pilotWeakReactionDelay,
                               t.pilotWeakAnticipation};
        pilot->strengths[1] = {t.pilotDefaultReactivity, t.pilotDefaultAimError, t.pilotDefaultReactionDelay,
                               t.pilotDefaultAnticipation};
        pilot->strengths[2] = {t.pilotStrongReactivity, t.pilotStrongAimError, t.pilotStrongReactionDelay,
                               t.pilotStrongAnticipation};
        // The strength is chosen after all three slots are filled. The component then stays
        // disabled, leaving the character to its player until something enables it.
        pilot->Use(PilotStrength::Default);
        pilot->SetEnabled(false);
        control = player;
    }
    // Links used by both kinds of control. An effect added to the character has to be linked here
    // too, or its control has no way to reach it.
    control->shoe = shoe;
    control->objEffectJump = jumpFx;
    control->objEffectFreeze = ice;
    control->objEffectGiantPlayer = giantFx;
    control->objEffectMiniature = miniFx;
    control->objEffectProgressShootSkill = armedFx;
    control->objEffectUseSkill = useFx;
    control->mySpriteSkillAvatar = icon->GetComponent<SpriteRenderer>();
    return go;
}

// Builds the ball with its body, trail, sprites for the skill shot and the ice, and the rescue
// component. The effects are children, so they travel with the ball.
BallController* BuildBall(Scene& scene, const MatchTuning& t) {
    GameObject* go = scene.CreateGameObject("Ball");
    go->tag = GameConfig::BALL;
    go->layer = Layers::NameToLayer(GameConfig::LAYER_BALL);
    go->transform().SetPosition(t.ballStart);
    auto* rb = go->AddComponent<RigidBody2D>();
    rb->SetMass(t.ballMass);
    rb->SetGravityScale(t.ballGravityScale);
    rb->SetLinearDamping(t.ballLinearDamping);
    rb->SetAngularDamping(t.ballAngularDamping);
    // Continuous collision: without it a hard shot could pass through the thin crossbar or the
    // shoe between two physics steps.
    rb->SetBullet(true);
    auto* col = go->AddComponent<CircleCollider2D>();
    col->SetRadius(t.ballRadius);
    col->SetBounciness(t.ballBounciness);
    col->SetFriction(t.ballFriction);
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = t.trailTime;
    trail->startWidth = t.trailWidth;
    // The trail narrows to nothing and its alpha runs from 0.55 to 0, so it has no visible end.
    trail->endWidth = 0;
    trail->startColor = Color(1, 1, 1, 0.55f);
    trail->endColor = Color(1, 1, 1, 0);
    trail->sortingLayer = SortingLayers::DEFAULT;
    // Within the default layer the drawing order is trail 8, shot glow 9, ball 10, ice 11: the
    // glow stays behind the ball and the ice covers it.
    trail->sortingOrder = 8;
    // For a radius of 0.3 the figure below is 60 / 0.6 = 100 pixels per unit, so the 60 px picture
    // spans 0.6 units, one diameter. A change of ballRadius thus resizes picture and collider
    // together.
    auto* sprite = go->AddComponent<SpriteRenderer>();
    // The ball art is 60 px across: as many pixels per unit as make it the collider's size.
    sprite->sprite = MakeSprite("art/balls/ball_0.svg", 60.f / (2 * t.ballRadius));
    sprite->sortingLayer = SortingLayers::DEFAULT;
    sprite->sortingOrder = 10;
    auto* ball = go->AddComponent<BallController>();
    // The same value as the starting transform, kept by the controller as the place to put the
    // ball back to.
    ball->ballStartingPosition = t.ballStart;
    ball->rb = rb;
    ball->ball = sprite;
    ball->trailRenderer = trail;
    ball->colliderBall = col;
    GameObject* shot =
        WorldSprite(*go, "ShotGlow", "art/effects/shot_glow.svg", {0.5f, 0.5f}, SortingLayers::DEFAULT, 9);
    GameObject* shotTrail = effects::Burst("ShotTrail", effects::ShotFlame(), 7)->Instantiate(shot, false);
    FaceTheFlight(*shotTrail, *rb);
    // The trail is switched on while its parent is switched off on the next line, so switching the
    // glow on later shows both at once.
    shotTrail->SetActive(true);
    shot->SetActive(false);
    ball->effectShootSkill = shot;
    GameObject* ice =
        WorldSprite(*go, "IceBall", "art/effects/ice_ball.svg", {0.5f, 0.5f}, SortingLayers::DEFAULT, 11);
    ice->SetActive(false);
    ball->effectFreezeBall = ice;
    auto* rescue = go->AddComponent<BallRescue>();
    rescue->ball = ball;
    // Left, bottom, width and height, with a margin round the pitch. For groundY -3 and ceilingY 7
    // the box starts at -3.6 and is 11.6 high, so it ends at 8, one unit above the ceiling. It
    // must stay larger than the playing area, or a ball in normal play would count as outside.
    rescue->bounds = {-t.halfWidth - 1.f, t.groundY - 0.6f, 2 * t.halfWidth + 2.f,
                      t.ceilingY - t.groundY + 1.6f};
    return ball;
}

// Fills the pool with the short effects that the match asks for by PoolObjectType. An effect is
// found by that type, so a new one needs its own entry here.
void BuildPool(Scene& scene) {
    GameObject* go = scene.CreateGameObject("Pool");
    auto* pool = go->AddComponent<PoolManager>();
    PoolsList effectsList;
    effectsList.name = "Effects";
    // The ice shards appear twice because the end of an ice skill and the end of a freeze are
    // separate types. They share a look, but have objects of their own.
    effectsList.targetObject = {
        {"Hit", 6, effects::Burst("HitSpark", effects::HitSpark(), 2), PoolObjectType::HitEffect},
        {"BallHitOther", 6, effects::Burst("GroundDust", effects::GroundDust()),
         PoolObjectType::EffectBallHitOther},
        {"IceEnd", 2, effects::Burst("IceShards", effects::IceShards()), PoolObjectType::EffectSkillIceEnd},
        {"FreezeEnd", 2, effects::Burst("IceShards", effects::IceShards()), PoolObjectType::FreezeOppsEnd},
        {"Firework", 6, effects::Burst("Firework", effects::Firework(Color::FromHex("#ffd54a")), 5),
         PoolObjectType::FireWorkEffect},
    };
    pool->poolsList.push_back(std::move(effectsList));
}

// ---- HUD -----------------------------------------------------------------------------------

GameObject* Ui(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    // Both anchors are the same point, so the object keeps its size on any screen, and `pos` is
    // the distance from that point to the object's centre. The scoreboard, 180 high at -100 from
    // the top, thus covers 10 to 190 below the edge.
    GameObject* go = CreateUiObject(parent, name);
    auto* rt = go->GetComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
}

// An empty path leaves the image without a sprite, either because a picture is set later, as for
// avatars and icons, or because a plain tinted plate is wanted.
Image* UiImage(GameObject& parent, const std::string& name, const std::string& path, Vec2 anchor, Vec2 pos,
               Vec2 size) {
    GameObject* go = Ui(parent, name, anchor, pos, size);
    auto* img = go->AddComponent<Image>();
    if (!path.empty()) img->sprite = MakeSprite(path);
    return img;
}

Text* UiText(GameObject& parent, const std::string& name, const std::string& s, Vec2 anchor, Vec2 pos,
             Vec2 size, float fontSize, Color color = Color::White()) {
    GameObject* go = Ui(parent, name, anchor, pos, size);
    auto* txt = go->AddComponent<Text>();
    txt->text = s;
    txt->fontSize = fontSize;
    txt->color = color;
    txt->outlineColor = Color(0.1f, 0.12f, 0.2f, 1);
    txt->outlineWidth = 3;
    // Text takes no pointer input; otherwise a label would catch the press meant for the button
    // beneath it.
    txt->raycastTarget = false;
    return txt;
}

// The image and the button share one object, and the label is a child as large as the button. The
// font is 0.36 of the height, so a button 100 high gets size 36. An empty label adds no text, for
// buttons that carry an icon.
Button* UiButton(GameObject& parent, const std::string& name, const std::string& path,
                 const std::string& label, Vec2 anchor, Vec2 pos, Vec2 size, std::function<void()> onClick) {
    Image* img = UiImage(parent, name, path, anchor, pos, size);
    auto* b = img->gameObject().AddComponent<Button>();
    b->onClick.AddListener(std::move(onClick));
    if (!label.empty()) UiText(img->gameObject(), "Label", label, {0.5f, 0.5f}, {0, 4}, size, size.y * 0.36f);
    return b;
}

GameObject* Stretch(GameObject& parent, const std::string& name) {
    GameObject* go = CreateUiObject(parent, name);
    go->GetComponent<RectTransform>()->StretchToParent();
    return go;
}

// A panel: a full-screen object (dimming what is behind it) holding a content object that the
// open and close animations scale.
template <class P>
P* UiPanel(GameObject& parent, const std::string& name, bool dim, Vec2 contentSize, const std::string& art) {
    GameObject* go = Stretch(parent, name);
    if (dim) go->AddComponent<Image>()->color = Color(0, 0, 0, 0.45f);
    auto* panel = go->AddComponent<P>();
    GameObject* content = Ui(*go, "Content", {0.5f, 0.5f}, {0, 0}, contentSize);
    if (!art.empty()) content->AddComponent<Image>()->sprite = MakeSprite(art);
    panel->panelContent = content;
    // Panels begin closed. The callers go on filling the content while the panel is off.
    go->SetActive(false);
    return panel;
}

// Press and release are bound together because the handlers set and clear a held state: with the
// press alone a character would keep running after the finger lifts.
void BindHold(GameObject& control, std::function<void()> down, std::function<void()> up) {
    auto* ev = control.AddComponent<PointerEvents>();
    ev->onPointerDown.AddListener(std::move(down));
    ev->onPointerUp.AddListener(std::move(up));
}

// One row of three skill buttons. Each carries its icon, the cooldown shadow and the key that
// presses it (as its side's map has it), shown once a keyboard is used.
void BuildSkillRow(GameObject& hud, GamePlayUI& ui, bool second, bool versus) {
    // The second row is the first one mirrored at the opposite corner. Being 560 wide and centred
    // 470 from its edge, it covers 190 to 750 from that side.
    GameObject* skillRow = Ui(hud, second ? "SkillButtonsSecond" : "SkillButtons", {second ? 1.f : 0.f, 1.f},
                              {second ? -470.f : 470.f, -270}, {560, 180});
    using engine::Key;
    // In versus the left side plays on the second map and the right side on the arrows' own keys.
    static constexpr Key ONE_PLAYER[3] = {Key::Num1, Key::Num2, Key::Num3};
    static constexpr Key VERSUS_LEFT[3] = {Key::Skill1_2, Key::Skill2_2, Key::Skill3_2};
    static constexpr Key VERSUS_RIGHT[3] = {Key::VersusSkill1, Key::VersusSkill2, Key::VersusSkill3};
    // The second row is tested first, as it exists in versus alone. The left row then takes the
    // versus keys or the digits, according to the mode.
    const Key* keys = second ? VERSUS_RIGHT : versus ? VERSUS_LEFT : ONE_PLAYER;
    // This map supplies the printed labels. It has to match the key table chosen above, or a badge
    // would show a key that does not press its button.
    const InputBindings& map = versus && !second ? InputBindings::CurrentSecond() : InputBindings::Current();
    for (int i = 0; i < 3; ++i) {
        // (i - 1) * 180 puts the centres at -180, 0 and 180. Buttons 160 wide leave gaps of 20.
        Image* back = UiImage(*skillRow, "Skill" + std::to_string(i + 1),
                              second ? "art/ui/button_round_orange.svg" : "art/ui/button_round_blue.svg",
                              {0.5f, 0.5f}, {(i - 1) * 180.f, 0}, {160, 160});
        auto* button = back->gameObject().AddComponent<Button>();
        auto* skill = back->gameObject().AddComponent<ButtonUseSkill>();
        skill->thisButton = button;
        skill->iconSkill = UiImage(back->gameObject(), "Icon", "", {0.5f, 0.5f}, {0, 0}, {128, 128});
        // The icon, the shadow and the badge lie over the button, so none of them may take the
        // press.
        skill->iconSkill->raycastTarget = false;
        skill->iconSkill->preserveAspect = true;
        Image* shade = UiImage(back->gameObject(), "Shadow", "art/ui/button_round.svg", {0.5f, 0.5f}, {0, 0},
                               {160, 160});
        shade->color = Color(0.05f, 0.07f, 0.15f, 0.7f);
        // A pie-shaped cover that starts at the top. Its fill begins at 0 and the object is off,
        // so the button looks ready until a cooldown starts.
        shade->type = Image::Type::Filled;
        shade->fillMethod = Image::FillMethod::Radial360;
        shade->fillOrigin = Image::Origin360Top;
        shade->fillAmount = 0;
        shade->raycastTarget = false;
        shade->gameObject().SetActive(false);
        skill->shadow = shade;
        // The badge sits on the upper corner nearer the middle of the screen, in the other side's
        // colour so that it stands out from its button.
        Image* badge = UiImage(back->gameObject(), "Key",
                               second ? "art/ui/button_round_blue.svg" : "art/ui/button_round_orange.svg",
                               {second ? 0.f : 1.f, 1.f}, {second ? 14.f : -14.f, -14}, {56, 56});
        badge->raycastTarget = false;
        // The key as the player's map has it (a rebound "F5" or "Space" gets a smaller font).
        std::string label = map.Label((second ? "versusskill" : "skill") + std::to_string(i + 1));
        // An unbound skill in the left row falls back to its number. The right row has no such
        // fallback, and its badge stays blank.
        if (label.empty() && !second) label = std::to_string(i + 1);
        UiText(badge->gameObject(), "Label", label, {0.5f, 0.5f}, {0, 2}, {56, 56},
               label.size() > 1 ? 22.f : 36.f);
        // The badge is off until the button learns that a keyboard is in use, through `keyHint`.
        badge->gameObject().SetActive(false);
        skill->keyHint = &badge->gameObject();
        skill->hotKey = keys[i];
        // The listener holds a Ref and tests it at each click, so a click that comes after the
        // component is gone does nothing.
        Ref<ButtonUseSkill> ref(skill);
        button->onClick.AddListener([ref] {
            if (auto* b = ref.get()) b->UseSkill();
        });
        back->gameObject().SetActive(false);
        // Tells the button whose skill it fires: the left character's, or the right one's in
        // versus.
        skill->isMySkill = !second;
        (second ? ui.groupButtonSkillsSecond : ui.groupButtonSkills).push_back(skill);
    }
}

// Builds the canvas with the scoreboard, touch controls, replay badge, skill rows and panels, and
// stores the parts that change during play in `ui`. GamePlayUI finds them through those fields
// alone, so a field left unset here stays unset for the match. `versus` adds the second skill row.
void BuildHud(Scene& scene, GamePlayUI& ui, InputControl* input, bool versus) {
    GameObject* canvasGo = scene.CreateGameObject("HUD");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>()->sortingOrder = 0;
    GameObject& canvas = *canvasGo;
    ui.inputControlPlayer = input;
    Ref<GamePlayUI> hud(&ui);
    // Makes a click handler from a GamePlayUI method. The Ref is tested when the handler runs, so
    // an event arriving after the UI object is gone is ignored. The buttons below that act on the
    // match get their handlers from it.
    auto call = [hud](void (GamePlayUI::*fn)()) {
        return [hud, fn] {
            if (auto* u = hud.get()) (u->*fn)();
        };
    };

    // Head-up display: scoreboard with the clock, side slots, pause, golden-goal banner.
    GameObject* panelHud = Stretch(canvas, "PanelHUD");
    ui.panelsGamePlay.panelHUD = panelHud;
    const Vec2 top{0.5f, 1.f};
    Image* board = UiImage(*panelHud, "ScoreBoard", "art/ui/score_board.svg", top, {0, -100}, {720, 180});
    // Index 0 is the left side and 1 the right, as in the avatar, intro and result arrays filled
    // further down.
    ui.textScore[0] = UiText(board->gameObject(), "ScoreLeft", "0", {0.5f, 0.5f}, {-204, -4}, {150, 110}, 84);
    ui.textScore[1] = UiText(board->gameObject(), "ScoreRight", "0", {0.5f, 0.5f}, {204, -4}, {150, 110}, 84);
    GameObject* clockFace =
        &UiImage(board->gameObject(), "ClockFace", "art/ui/clock_bg.svg", {0.5f, 0.5f}, {0, -2}, {150, 150})
             ->gameObject();
    // The ring lies exactly over the clock face and starts empty; the clock shows time by changing
    // its fillAmount through `timeCountDown`.
    Image* ring =
        UiImage(board->gameObject(), "ClockRing", "art/ui/clock_ring.svg", {0.5f, 0.5f}, {0, -2}, {150, 150});
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = Image::Origin360Top;
    ring->fillAmount = 0;
    ui.timeCountDown = ring;
    ui.timeText = UiText(board->gameObject(), "Time", "60", {0.5f, 0.5f}, {0, -2}, {120, 80}, 52);

    // Sized before the loop, since indexing does not make a vector grow.
    ui.infoPlayer.resize(2);
    for (int side = 0; side < 2; ++side) {
        // Each side hangs from its own top corner, and the sign turns the offsets inwards: the
        // avatar is 95 from the left edge for side 0 and 95 from the right edge for side 1.
        const float sx = side == 0 ? 1.f : -1.f;
        const Vec2 corner{side == 0 ? 0.f : 1.f, 1.f};
        UiImage(*panelHud, side == 0 ? "FrameLeft" : "FrameRight", "art/ui/avatar_frame.svg", corner,
                {sx * 95, -95}, {150, 150});
        ui.infoPlayer[side].avatarPlayer = UiImage(*panelHud, side == 0 ? "AvatarLeft" : "AvatarRight", "",
                                                   corner, {sx * 95, -95}, {104, 104});
        UiImage(*panelHud, side == 0 ? "PlateLeft" : "PlateRight", "art/ui/name_plate.svg", corner,
                {sx * 330, -95}, {300, 68});
        ui.infoPlayer[side].textNamePlayer = UiText(*panelHud, side == 0 ? "NameLeft" : "NameRight", "",
                                                    corner, {sx * 330, -95}, {280, 60}, 36);
    }
    // The pointer is kept because the replay display further down needs this button too.
    Button* pauseButton = UiButton(*panelHud, "Pause", "art/ui/button_pause.svg", "", top, {0, -240},
                                   {110, 110}, call(&GamePlayUI::ButtonPause));
    Image* golden =
        UiImage(*panelHud, "GoldenGoal", "art/ui/banner_golden_goal.svg", {0.5f, 0.5f}, {0, 120}, {900, 405});
    // The banner lies over the pitch without blocking touches. It stays active at scale 0, so
    // showing it is a matter of scaling it up.
    golden->raycastTarget = false;
    golden->transform().SetLocalScale({0, 0, 0});
    ui.textGoldenGoal = &golden->gameObject();

    // On-screen controls: run left and right, jump, kick. Held controls set flags; kick clicks.
    GameObject* controls = Stretch(canvas, "Controls");
    ui.panelsGamePlay.panelButtonsController = controls;
    const Vec2 bl{0, 0}, br{1, 0};
    Image* left = UiImage(*controls, "Left", "art/ui/button_left.svg", bl, {150, 150}, {210, 210});
    BindHold(left->gameObject(), call(&GamePlayUI::HandlePointerLeftDown),
             call(&GamePlayUI::HandlePointerLeftUp));
    Image* right = UiImage(*controls, "Right", "art/ui/button_right.svg", bl, {390, 150}, {210, 210});
    BindHold(right->gameObject(), call(&GamePlayUI::HandlePointerRightDown),
             call(&GamePlayUI::HandlePointerRightUp));
    Image* jump = UiImage(*controls, "Jump", "art/ui/button_jump.svg", br, {-390, 150}, {210, 210});
    BindHold(jump->gameObject(), call(&GamePlayUI::HandlePointerJumpDown),
             call(&GamePlayUI::handlePointerJumpUp));
    Image* kick = UiImage(*controls, "Kick", "art/ui/button_kick.svg", br, {-150, 150}, {210, 210});
    // Kick is the one control with both kinds of handler: press and release like the others, and a
    // click that calls ButtonKick. The click is added to the PointerEvents that BindHold has just
    // created, so it must come after this call.
    BindHold(kick->gameObject(), call(&GamePlayUI::HandlePointerKickDown),
             call(&GamePlayUI::HandlePointerKickUp));
    kick->gameObject().GetComponent<PointerEvents>()->onPointerClick.AddListener(
        call(&GamePlayUI::ButtonKick));

    // A replay: its badge and fast-forward, bottom middle where the controls are not.
    GameObject* replayBadge = Ui(canvas, "ReplayBadge", {0.5f, 0.f}, {0, 120}, {560, 130});
    replayBadge->AddComponent<Image>()->sprite = MakeSprite("art/ui/name_plate.svg");
    UiText(*replayBadge, "Label", "REPLAY", {0.f, 0.5f}, {170, 0}, {300, 100}, 60, Color::FromHex("#ffd54a"));
    // The component sits on the canvas object rather than on the badge. The badge is switched off
    // below, and a component on it would be switched off with it.
    auto* replayHud = canvasGo->AddComponent<ReplayHud>();
    Ref<ReplayHud> replayRef(replayHud);
    Button* fast = UiButton(*replayBadge, "FastForward", "art/ui/button_round_orange.svg", "", {1.f, 0.5f},
                            {-90, 0}, {120, 120}, [replayRef] {
                                if (auto* r = replayRef.get()) r->ButtonFastForward();
                            });
    // The button is made without a label and gets one here, because UiButton does not return its
    // text and ReplayHud needs the pointer to change it.
    replayHud->fastLabel = UiText(fast->gameObject(), "Label", ">>", {0.5f, 0.5f}, {0, 4}, {120, 120}, 52);
    replayHud->badge = replayBadge;
    replayHud->pauseButton = &pauseButton->gameObject();
    replayBadge->SetActive(false);

    // Skill buttons, top left beside a grown goal, out of the way of the play near the ground;
    // hidden until the chosen skills fill them; in versus the second player's row mirrors them at
    // the top right. Part of the HUD, so they go with it when the result opens.
    BuildSkillRow(*panelHud, ui, false, versus);
    if (versus) BuildSkillRow(*panelHud, ui, true, versus);
    // "+10" of the extra time: starts under the clock and flies into it.
    Text* timeFx = UiText(*clockFace, "TimeEffect", "+10", {0.5f, 0.5f}, {0, -170}, {200, 90}, 64,
                          Color::FromHex("#7dff8a"));
    timeFx->gameObject().SetActive(false);
    ui.txtTimeEffect = timeFx;

    // Intro: the two heads facing each other.
    auto* intro = UiPanel<PanelIntro>(canvas, "PanelIntro", true, {1400, 560}, "");
    GameObject& introContent = *intro->panelContent;
    for (int side = 0; side < 2; ++side) {
        Image* head = UiImage(introContent, side == 0 ? "HeadLeft" : "HeadRight", "", {0.5f, 0.5f},
                              {side == 0 ? -380.f : 380.f, 0}, {420, 420});
        head->preserveAspect = true;
        if (side == 0) head->transform().SetLocalScale({-1, 1, 1});  // faces the middle
        intro->playerIntro[side].head = head;
    }
    UiText(introContent, "Versus", "VS", {0.5f, 0.5f}, {0, 0}, {300, 200}, 160, Color::FromHex("#ffd54a"));
    AddPanelStars(introContent, {{-150, 150}, {160, 120}, {-120, -140}, {140, -150}}, 90, false);
    // The keys, for a desktop player's first match: under the scoreboard, clear of the play.
    Image* keysPlate = UiImage(canvas, "KeysHint", "", top, {0, -345}, {1180, 68});
    keysPlate->color = Color(0.06f, 0.08f, 0.16f, 0.72f);
    keysPlate->raycastTarget = false;
    // The plate hangs on the canvas, not in the intro's content, so the panel's scaling does not
    // touch it and it can stay once the intro closes. The intro gets a pointer in order to show
    // it.
    auto* keysHint = keysPlate->gameObject().AddComponent<KeysHint>();
    keysHint->keysText = UiText(keysPlate->gameObject(), "Keys", "", {0.5f, 0.5f}, {0, 2}, {1160, 64}, 38);
    keysPlate->gameObject().SetActive(false);
    intro->keysHint = keysHint;

    // Goal celebration: banner; fireworks go off over the pitch.
    auto* celebration = UiPanel<PanelEffect>(canvas, "PanelEffect", false, {1000, 450}, "");
    // The banner ignores touches, as it covers the middle of the screen while the celebration
    // runs.
    Image* banner = UiImage(*celebration->panelContent, "Banner", "art/ui/banner_goal.svg", {0.5f, 0.5f},
                            {0, 60}, {1000, 450});
    banner->raycastTarget = false;
    celebration->imageGoal = &banner->gameObject();
    // These are world positions, unlike the canvas units around them: two spots at the sides and a
    // higher one in the middle. The anchors are scene objects, so the fireworks go off in the
    // stadium and not on the HUD.
    for (Vec2 p : {Vec2{-5.5f, 3.5f}, Vec2{5.5f, 3.5f}, Vec2{0, 4.5f}}) {
        GameObject* anchor = scene.CreateGameObject("FireworkSpot");
        anchor->transform().SetPosition(p);
        celebration->effectsPosition.push_back(anchor);
    }

    // Pause.
    auto* pause = UiPanel<PanelPause>(canvas, "PanelPause", true, {600, 400}, "art/ui/panel_small.svg");
    GameObject& pc = *pause->panelContent;
    UiText(pc, "Title", "PAUSED", {0.5f, 1.f}, {0, -62}, {560, 90}, 64);
    Button* resume = UiButton(pc, "Resume", "art/ui/button_round_green.svg", "", {0.5f, 0.5f}, {0, -30},
                              {150, 150}, call(&GamePlayUI::ButtonResume));
    // The icons in this panel are siblings laid over their buttons, so they must let the press
    // through.
    UiImage(pc, "ResumeIcon", "art/ui/icon_play.svg", {0.5f, 0.5f}, {0, -30}, {80, 80})->raycastTarget =
        false;
    Button* home = UiButton(pc, "Home", "art/ui/button_round_blue.svg", "", {0.5f, 0.5f}, {-190, -30},
                            {130, 130}, call(&GamePlayUI::ButtonHome));
    UiImage(pc, "HomeIcon", "art/ui/icon_home.svg", {0.5f, 0.5f}, {-190, -30}, {70, 70})->raycastTarget =
        false;
    Button* again = UiButton(pc, "Again", "art/ui/button_round_orange.svg", "", {0.5f, 0.5f}, {190, -30},
                             {130, 130}, call(&GamePlayUI::ButtonPlayAgain));
    // A pad-only player reaches the three buttons too, starting on resume.
    AddButtonRow(pc, {home, resume, again}, 1);
    UiImage(pc, "AgainIcon", "art/ui/icon_replay.svg", {0.5f, 0.5f}, {190, -30}, {70, 70})->raycastTarget =
        false;
    // A native advert under the buttons while the match is paused.
    AddNativeAd(pause->gameObject(), {0, -405});
    ui.panelsGamePlay.panelPause = pause;

    // Result.
    auto* result = UiPanel<PanelResult>(canvas, "PanelResult", true, {1000, 700}, "art/ui/panel.svg");
    GameObject& rc = *result->panelContent;
    // No picture yet: one of the three sprites in `resultText` is set once the outcome is known.
    ui.imageResult = UiImage(rc, "Outcome", "", {0.5f, 1.f}, {0, -20}, {560, 252});
    ui.imageResult->raycastTarget = false;
    // Shares the top of the panel with the outcome picture and starts hidden, as it is meant for
    // versus.
    ui.versusWinnerText =
        UiText(rc, "Winner", "", {0.5f, 1.f}, {0, -110}, {700, 120}, 88, Color::FromHex("#ffd54a"));
    ui.versusWinnerText->gameObject().SetActive(false);
    AddPanelStars(rc, {{-330, 250}, {320, 270}, {-250, 140}, {260, 150}, {0, 300}}, 80, true);
    // The order is win, lose, draw. Code that picks a banner by index depends on it.
    ui.resultText = {MakeSprite("art/ui/banner_win.svg"), MakeSprite("art/ui/banner_lose.svg"),
                     MakeSprite("art/ui/banner_draw.svg")};
    for (int side = 0; side < 2; ++side) {
        const float sx = side == 0 ? -1.f : 1.f;
        GameObject* slot =
            Ui(rc, side == 0 ? "SlotLeft" : "SlotRight", {0.5f, 0.5f}, {sx * 250, 10}, {300, 300});
        auto* show = slot->AddComponent<ShowCharacterResult>();
        // The loop's side number becomes the Field value, so the first slot has to be the left
        // one.
        show->field = static_cast<Field>(side);
        show->headPlayer = UiImage(*slot, "Head", "", {0.5f, 0.5f}, {0, 40}, {190, 190});
        show->headPlayer->preserveAspect = true;
        // The left head is mirrored so that the two face each other, as in the intro.
        if (side == 0) show->headPlayer->transform().SetLocalScale({-1, 1, 1});
        show->textName = UiText(*slot, "Name", "", {0.5f, 0.5f}, {0, -90}, {300, 56}, 36);
        // The sign puts the score on the inner side of its slot: the left slot at -250 plus 150
        // gives -100, the right one at 250 minus 150 gives 100. The two numbers stand next to each
        // other in the middle.
        show->score = UiText(*slot, "Score", "0", {0.5f, 0.5f}, {sx * -150, 40}, {120, 120}, 96,
                             Color::FromHex("#ffd54a"));
        ui.playerResult[side] = show;
    }
    GameObject* coinBoard = Ui(rc, "CoinBoard", {0.5f, 0.f}, {0, 200}, {360, 80});
    coinBoard->AddComponent<Image>()->sprite = MakeSprite("art/ui/name_plate.svg");
    UiImage(*coinBoard, "Coin", "art/ui/icon_coin.svg", {0, 0.5f}, {10, 0}, {80, 80});
    // The UI and the coin counter both point to this one text, so the number the UI sets is the
    // one the counter then changes.
    Text* total = UiText(*coinBoard, "Total", "0", {0.5f, 0.5f}, {30, 0}, {240, 64}, 44);
    ui.totalCoinText = total;
    ui.boardCoinTrans = coinBoard;
    Text* reward =
        UiText(rc, "Reward", "+0", {0.5f, 0.f}, {280, 200}, {200, 64}, 44, Color::FromHex("#ffd54a"));
    // The reward is linked twice, as a text to write to and as an object to move.
    ui.rewardText = reward;
    ui.rewardCoinTrans = &reward->gameObject();
    Text* sub = UiText(rc, "Counting", "", {0.5f, 0.f}, {280, 260}, {200, 50}, 34, Color::FromHex("#fff6b0"));
    sub->gameObject().SetActive(false);
    // The counter lives on the panel's content and is handed to the result panel, which starts it.
    auto* counter = rc.AddComponent<EffectAddCoin>();
    counter->textAddCoin = total;
    counter->textSubCoin = sub;
    result->effectAddCoin = counter;
    // One burst serves both the panel and the UI. It borrows the hit spark's preset, so a change
    // to that preset shows here as well.
    GameObject* coinBurst = effects::Burst("CoinBurst", effects::HitSpark())->Instantiate(&rc, false);
    result->psCoinAdd = coinBurst;
    ui.psCoinAddTrans = coinBurst;
    // The three button groups stand on the same spot, 90 above the panel's bottom edge, because
    // one of them is meant to show at a time.
    GameObject* oneMatch = Ui(rc, "OneMatchButtons", {0.5f, 0.f}, {0, 90}, {900, 140});
    // Buttons join this list in the order they are built: home, again, shop, watch again, next,
    // versus home, versus again. Inserting one in between shifts the positions of those after it.
    ui.btnInResultpanel.push_back(UiButton(*oneMatch, "Home", "art/ui/button_wide_blue.svg", "HOME",
                                           {0.5f, 0.5f}, {-290, 0}, {260, 100},
                                           call(&GamePlayUI::ButtonHome)));
    Button* playAgain = UiButton(*oneMatch, "Again", "art/ui/button_wide_green.svg", "PLAY AGAIN",
                                 {0.5f, 0.5f}, {0, 0}, {300, 110}, call(&GamePlayUI::ButtonPlayAgain));
    ui.btnInResultpanel.push_back(playAgain);
    ui.btnInResultpanel.push_back(UiButton(*oneMatch, "Shop", "art/ui/button_wide_orange.svg", "SHOP",
                                           {0.5f, 0.5f}, {290, 0}, {260, 100},
                                           call(&GamePlayUI::ButtonShop)));
    // Placed 112 above the row's middle and off to the left, clear of the coin board. As a child
    // of the one-match group it appears in that mode alone.
    ui.btnInResultpanel.push_back(UiButton(*oneMatch, "WatchAgain", "art/ui/button_wide_blue.svg",
                                           "WATCH AGAIN", {0.5f, 0.5f}, {-352, 112}, {232, 76},
                                           call(&GamePlayUI::ButtonWatchAgain)));
    GameObject* tournament = Ui(rc, "TournamentButtons", {0.5f, 0.f}, {0, 90}, {900, 140});
    Button* next = UiButton(*tournament, "Next", "art/ui/button_wide_green.svg", "NEXT", {0.5f, 0.5f}, {0, 0},
                            {300, 110}, call(&GamePlayUI::ButtonNextTournament));
    ui.btnInResultpanel.push_back(next);
    GameObject* versusButtons = Ui(rc, "VersusButtons", {0.5f, 0.f}, {0, 90}, {900, 140});
    ui.btnInResultpanel.push_back(UiButton(*versusButtons, "Home", "art/ui/button_wide_blue.svg", "HOME",
                                           {0.5f, 0.5f}, {-170, 0}, {260, 100},
                                           call(&GamePlayUI::ButtonHome)));
    Button* versusAgain = UiButton(*versusButtons, "Again", "art/ui/button_wide_green.svg", "PLAY AGAIN",
                                   {0.5f, 0.5f}, {170, 0}, {300, 110}, call(&GamePlayUI::ButtonPlayAgain));
    ui.btnInResultpanel.push_back(versusAgain);
    // The order is one match, tournament, versus, and must stay in step with the code that picks a
    // group by index.
    result->groupButton = {oneMatch, tournament, versusButtons};
    // A pad-only player leaves the result too, the focus starting on playing on. The result opens
    // by itself: a jump still pressed at the whistle is not a click.
    AddFocusRow(*oneMatch, playAgain, 0.6f);
    AddFocusRow(*tournament, next, 0.6f);
    AddFocusRow(*versusButtons, versusAgain, 0.6f);
    ui.panelsGamePlay.panelResult = result;
    BuildTournamentResult(canvas, ui);

    intro->gameObject().SetActive(false);
    // The panels are handed over once their content is complete.
    ui.panelsGamePlay.panelIntro = intro;
    ui.panelsGamePlay.panelEffect = celebration;
}

}  // namespace

// Assembles the match. A builder returns the pointer the next step needs, so the goals, characters
// and ball come before the skill manager and the HUD.
void BuildGameScene(Scene& scene) {
    AddPersistentObjects(scene);
    // First of the match's objects: it seeds the match before anything draws, and its frame
    // comes first among them.
    scene.CreateGameObject("MatchReplay")->AddComponent<MatchReplay>();
    // Loaded once and passed by const reference, so the goals, the walls, the ball and the camera
    // are laid out from the same numbers.
    const MatchTuning t = MatchTuning::Load();
    Physics2D::SetGravity(t.gravity);
    // Done before the first collider exists, so no object starts out under other collision rules.
    SetupLayers();

    GameObject* cam = scene.CreateGameObject("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color::FromHex("#7ec8f0");
    auto* fit = cam->AddComponent<ResizeCamera>();
    fit->myCamera = camera;
    fit->width = t.cameraWidth;
    fit->belowposY = t.cameraBelowY;
    // The orthographic size is half the visible height. A cameraWidth of 16 on a 16:9 screen gives
    // 16 / 1.778 * 0.5 = 4.5, so 9 units are seen from top to bottom. ResizeCamera gets the width
    // itself to fit other screens.
    camera->orthographicSize = t.cameraWidth / (16.f / 9.f) * 0.5f;

    // An empty parent: the stadium's own objects are placed under it later, through the game
    // controller.
    GameObject* stadium = scene.CreateGameObject("Stadium");
    GameObject* controllerGo = scene.CreateGameObject("GameController");
    auto* gc = controllerGo->AddComponent<GameController>();
    gc->stadiumParent = stadium;

    // A deep ground: whatever presses the ball into it, the way out is up.
    StaticBox(scene, "Ground", GameConfig::FIELD_TAG, {0, t.groundY - 5.f}, {30.f, 10.f}, t.groundFriction);
    // Both ceilings are 1 thick and centred half a unit up, so their undersides lie at the tuned
    // heights. The first stops the ball; the second, on the roof layer, stops characters and lets
    // the ball fly through. Neither has friction, so nothing clings to them.
    StaticBox(scene, "Ceiling", "Wall", {0, t.ceilingY + 0.5f}, {30.f, 1.f}, 0.f);
    StaticBox(scene, "CharacterCeiling", "Wall", {0, t.characterCeilingY + 0.5f}, {30.f, 1.f}, 0.f)->layer =
        Layers::NameToLayer(CHARACTER_ROOF_LAYER);
    gc->goalLeft = BuildGoal(scene, t, Field::Left);
    gc->goalRight = BuildGoal(scene, t, Field::Right);

    BuildPool(scene);
    GameObject* player = BuildCharacter(scene, t, false);
    GameObject* cpu = BuildCharacter(scene, t, true);
    BallController* ball = BuildBall(scene, t);
    // Never null here: the character built with `cpu` set has this component.
    auto* fsm = cpu->GetComponent<FsmCpu>();
    // The two are linked after both exist, since the CPU is built second and its brain needs the
    // player to watch.
    fsm->player = player->GetComponent<PlayerControl>();
    if (GameConfig::GetGameMode() == GameMode::Versus) {
        // Two at one keyboard: the first player on the second map, the other side's character
        // on the arrows at a human's pace instead of the CPU's brain.
        player->GetComponent<InputControl>()->keyMap = InputControl::KeyMap::Second;
        auto* second = cpu->AddComponent<InputControl>();
        // The input drives the CPU side's control through the general `character` field; the left
        // player's own InputControl uses `playerControl` instead.
        second->character = fsm;
        second->keyMap = InputControl::KeyMap::Arrows;
        // The brain gets the pointer to the second person's input, by which it can tell that a
        // human is playing this side.
        fsm->secondPlayer = second;
        fsm->property.moveSpeed = t.playerMoveSpeed;
        fsm->property.jumpForce = t.playerJumpForce;
    }
    // Set in versus too, as the character on the right needs the ball whoever steers it.
    fsm->ball = &ball->gameObject();
    auto* skills = scene.CreateGameObject("CharacterSkillManager")->AddComponent<CharacterSkillManager>();
    skills->player = player->GetComponent<PlayerControl>();
    skills->cpu = fsm;
    // Left first, then right, the same order as the sides elsewhere. The goals have to be built by
    // now.
    skills->goalHolder = {gc->goalLeft, gc->goalRight};
    skills->ball = ball;

    // GamePlayUI has an object of its own apart from the HUD canvas, so hiding parts of the canvas
    // does not stop the component. The HUD comes last because it needs the player's input.
    GameObject* hudGo = scene.CreateGameObject("GamePlayUI");
    auto* ui = hudGo->AddComponent<GamePlayUI>();
    BuildHud(scene, *ui, player->GetComponent<InputControl>(), GameConfig::GetGameMode() == GameMode::Versus);
}

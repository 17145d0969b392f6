/*
 * Turns a stadium's catalogue entry into a plain description, and that description into scene
 * objects: the crowd, the sky's moving pictures and the opening confetti. Reading and building are
 * separate steps, so one description, which building does not change, can serve several stadiums.
 * The readers drop unusable entries and fall back to defaults, and the builders rely on that,
 * taking the first look or frame without checking again. The rest dresses the home screen, the
 * logo and the panels with a backdrop and stars, and turns a flight effect along its body's
 * movement.
 */
#include "content/Scenery.h"

#include <array>
#include <string>
#include <vector>

#include "content/CatalogueLoader.h"
#include "content/Effects.h"
#include "content/Stadium.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/match/AnimationStar.h"
#include "game/shell/AnimPlay.h"
#include "game/shell/AudienceByStadium.h"
#include "game/shell/AudienceData.h"
#include "game/shell/EffectRotateToVelocity.h"
#include "game/shell/MapObject.h"
#include "game/shell/MovementGameObject.h"
#include "game/shell/ParticleDestroy.h"
#include "game/shell/ResizeCamera.h"
#include "game/shell/RotateZ.h"
#include "game/shell/ShowStarsAtLogo.h"

using engine::Color;
using engine::GameObject;
using engine::SpriteRef;
using engine::Vec2;
using Json = nlohmann::json;

namespace {

// Sorting orders in the stadium's background layer: sky 0, stands 10, crowd 20.., pitch 60. These
// bottom layers are static, so the renderer keeps their picture (redrawn only when the crowd
// swaps looks); what moves all the time comes after them, in the sky above the roof and still
// behind the play.
constexpr int ORDER_CROWD = 20;
// Rays lie lowest in the sky, then twinkles, then drifters, with confetti in front of them; all
// stay above the pitch's 60.
constexpr int ORDER_RAYS = 70;
constexpr int ORDER_TWINKLES = 71;
constexpr int ORDER_DRIFTERS = 72;  // clouds and what flies by
constexpr int ORDER_CONFETTI = 80;
// Wide enough that the widest drifter (the towed banner) leaves the view before it wraps.
constexpr float DRIFT_BOUND = 13.f;

// One flip-book shared by the stadium's twinkles and the stars around the logo.
const std::vector<std::string> SPARKLE_FRAMES = {"art/effects/sparkle_0.svg", "art/effects/sparkle_1.svg",
                                                 "art/effects/sparkle_2.svg", "art/effects/sparkle_3.svg",
                                                 "art/effects/sparkle_4.svg"};

// A missing key and a value of another type are treated alike: both give the fallback.
float Number(const Json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

Color ReadColor(const Json& j, Color fallback) {
    return j.is_string() ? Color::FromHex(j.get<std::string>().c_str()) : fallback;
}

// Entries that are not strings are skipped, so the result can be shorter than the list; anything
// but an array gives no colours.
std::vector<Color> ReadColors(const Json& j) {
    std::vector<Color> out;
    if (j.is_array())
        for (const Json& c : j)
            if (c.is_string()) out.push_back(Color::FromHex(c.get<std::string>().c_str()));
    return out;
}

// A picture that cannot be resolved is left out, so the frames that remain are usable without a
// check.
std::vector<SpriteRef> ReadPictures(const Json& j, const std::string& where) {
    std::vector<SpriteRef> out;
    if (j.is_array())
        for (const Json& p : j)
            if (SpriteRef s = CataloguePicture(p, where)) out.push_back(std::move(s));
    return out;
}

}  // namespace

// The values here are the defaults for keys a catalogue entry leaves out. At least one of picture
// and frames has to be set before it is built.
struct SceneryDrifter {
    SpriteRef picture;
    std::vector<SpriteRef> frames;  // a looping flip-book (wings), when given
    float frameSeconds = 0.2f;
    Vec2 at{};
    float scale = 1;
    float speed = 0.2f;
    bool right = true;
    std::array<float, 2> range{-DRIFT_BOUND, DRIFT_BOUND};
    Color color = Color::White();
};

struct ScenerySpinner {
    SpriteRef picture;
    Vec2 at{};
    float scale = 1;
    float speed = 5;
    Color color = Color::White();
};

// What a stadium's entry says, with no scene objects in it. An empty list means that part is not
// built.
struct StadiumScenery {
    // Crowd.
    std::vector<GroupsAudienceSprite> groups;
    std::vector<Audience> positions;  // the group per position; objects come at build
    // Runs parallel to positions: entry i is the place of positions[i], so the two must grow
    // together.
    std::vector<Vec2> positionAt;
    std::vector<Color> colors;
    float changeSeconds = 2;
    // Sky.
    std::vector<SceneryDrifter> drifters;
    std::vector<SceneryDrifter> decorations;  // one of them, or none, flies by
    std::vector<ScenerySpinner> spinners;
    std::vector<Vec2> twinkles;
    float twinkleScale = 0.4f;
    float twinkleMin = 0.3f, twinkleMax = 1.2f;
    // Opening.
    std::vector<Color> confetti;
    Vec2 confettiAt{0, 1.5f};
    float confettiSeconds = 5;
};

namespace {

// Anything but an object gives a drifter with neither picture nor frames, which ReadDrifters then
// drops.
SceneryDrifter ReadDrifter(const Json& j, const std::string& where) {
    SceneryDrifter d;
    if (!j.is_object()) return d;
    d.picture = CataloguePicture(j.value("picture", Json()), where);
    d.frames = ReadPictures(j.value("frames", Json()), where);
    d.frameSeconds = Number(j, "frameSeconds", d.frameSeconds);
    d.at = ReadVec2(j.value("at", Json()), d.at);
    d.scale = Number(j, "scale", d.scale);
    d.speed = Number(j, "speed", d.speed);
    d.right = j.value("right", true);
    // The current default is the fallback, so a missing range passes the test unchanged. A range
    // of [5, -5] or [3, 3] fails it and leaves -13 to 13.
    Vec2 range = ReadVec2(j.value("range", Json()), {d.range[0], d.range[1]});
    if (range.x < range.y)
        d.range = {range.x, range.y};
    else
        engine::Log::Warning(where + ": a drift range runs left to right; the default is used");
    d.color = ReadColor(j.value("color", Json()), d.color);
    return d;
}

std::vector<SceneryDrifter> ReadDrifters(const Json& j, const std::string& where) {
    std::vector<SceneryDrifter> out;
    if (j.is_array())
        for (const Json& d : j) {
            SceneryDrifter drifter = ReadDrifter(d, where);
            // Keeps the rule BuildDrifter depends on: without a picture there is at least one
            // frame to show.
            if (drifter.picture || !drifter.frames.empty()) out.push_back(std::move(drifter));
        }
    return out;
}

// Reads groups of looks, each look a stack of layers. The groups must come before the positions,
// whose group numbers are checked against the ones kept.
void ReadCrowd(const Json& crowd, const std::string& name, StadiumScenery& out) {
    if (!crowd.is_object()) return;
    const std::string where = "stadium \"" + name + "\" crowd";
    // By default the pivot is the middle of the bottom edge, so a position tells where the picture
    // stands, not its centre.
    const Vec2 pivot = ReadVec2(crowd.value("pivot", Json()), {0.5f, 0.f});
    for (const Json& group : crowd.value("groups", Json::array())) {
        GroupsAudienceSprite g;
        if (group.is_array())
            for (const Json& look : group) {
                AudienceSprite s;
                if (look.is_array())
                    for (const Json& layer : look)
                        if (layer.is_string() && !layer.get<std::string>().empty())
                            s.layer.push_back(engine::MakeSprite(layer.get<std::string>(), 100, pivot));
                // An empty look is dropped, so each look that is kept has at least one layer.
                if (!s.layer.empty()) g.audienceSprites.push_back(std::move(s));
            }
        // Dropped groups take no number: if the second of three has no look, the third becomes
        // group 1. A kept group has at least one look, which the builder counts on.
        if (g.audienceSprites.empty())
            engine::Log::Warning(where + ": a group without any look");
        else
            out.groups.push_back(std::move(g));
    }
    for (const Json& p : crowd.value("positions", Json::array())) {
        if (!p.is_object()) continue;
        int group = p.value("group", 0);
        // With two groups, a position asking for group 5 gets group 0. Should there be no groups
        // at all, even 0 is not valid, and the builder skips the crowd for that reason.
        if (group < 0 || group >= static_cast<int>(out.groups.size())) {
            engine::Log::Warning(where + ": group " + std::to_string(group) +
                                 " does not exist; group 0 is used");
            group = 0;
        }
        out.positions.push_back({group, nullptr});
        out.positionAt.push_back(ReadVec2(p.value("at", Json()), {0, 0}));
    }
    out.colors = ReadColors(crowd.value("colors", Json()));
    out.changeSeconds = Number(crowd, "changeSeconds", out.changeSeconds);
}

// Makes a child with a picture in the background layer. The position is relative to the parent,
// and the renderer is returned so callers can scale it or add components to its object.
engine::SpriteRenderer* Sprite(GameObject& parent, const char* name, SpriteRef sprite, Vec2 at, int order,
                               Color color = Color::White()) {
    GameObject* go = parent.CreateChild(name);
    go->transform().SetLocalPosition(at);
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = std::move(sprite);
    sr->color = color;
    sr->sortingLayer = engine::SortingLayers::BACKGROUND;
    sr->sortingOrder = order;
    return sr;
}

GameObject* BuildDrifter(GameObject& parent, const SceneryDrifter& d, int order) {
    // The front frame stands in when there is no picture; this needs a drifter that passed
    // ReadDrifters.
    SpriteRef first = d.picture ? d.picture : d.frames.front();
    auto* sr = Sprite(parent, "Drifter", first, d.at, order, d.color);
    GameObject& go = sr->gameObject();
    // The art faces right: a drifter going left is mirrored.
    go.transform().SetLocalScale({d.right ? d.scale : -d.scale, d.scale, 1});
    auto* drift = go.AddComponent<MovementGameObject>();
    drift->speed = d.speed;
    drift->isMoveRight = d.right;
    drift->rangeLimit = d.range;
    // A single frame has nothing to flip through, so it stays a still picture.
    if (d.frames.size() >= 2) {
        auto* book = go.AddComponent<AnimPlay>();
        book->listSprite = d.frames;
        book->speedFrame = d.frameSeconds;
        book->isLoop = true;
        book->spriteRender = sr;
    }
    return &go;
}

// Confetti in a few colours, thrown up over the stands; the object goes once it has fallen.
void BuildConfetti(GameObject& parent, const StadiumScenery& s) {
    GameObject* go = parent.CreateChild("Confetti");
    go->transform().SetLocalPosition(s.confettiAt);
    for (const Color& c : s.confetti) {
        auto* e = go->CreateChild("Colour")->AddComponent<engine::ParticleEmitter>();
        // The preset supplies everything but the colours, which makes one emitter per colour
        // necessary.
        e->config = effects::Preset("confetti");
        e->config.startColor = c;
        // The end colour is the same with alpha 0, so a piece fades out without changing its hue.
        e->config.endColor = {c.r, c.g, c.b, 0};
        e->sortingLayer = engine::SortingLayers::BACKGROUND;
        e->sortingOrder = ORDER_CONFETTI;
    }
    go->AddComponent<ParticleDestroy>()->time = s.confettiSeconds;
}

}  // namespace

// Takes the first two elements and ignores others. A list that is too short, or has something
// other than a number in either place, gives the whole fallback, never half of it.
Vec2 ReadVec2(const Json& j, Vec2 fallback) {
    if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number())
        return {j[0].get<float>(), j[1].get<float>()};
    return fallback;
}

// Returns a description whatever it is given: an entry that is not an object gives the defaults
// with empty lists, so callers need no null check.
std::shared_ptr<const StadiumScenery> ReadStadiumScenery(const Json& item) {
    auto s = std::make_shared<StadiumScenery>();
    if (!item.is_object()) return s;
    const std::string name = item.value("name", std::string("Stadium"));
    ReadCrowd(item.value("crowd", Json()), name, *s);
    const Json ambient = item.value("ambient", Json());
    // The crowd has been read by now, so an entry without ambient scenery still has its
    // spectators.
    if (!ambient.is_object()) return s;
    const std::string where = "stadium \"" + name + "\" scenery";
    s->drifters = ReadDrifters(ambient.value("drifters", Json()), where);
    s->decorations = ReadDrifters(ambient.value("decorations", Json()), where);
    for (const Json& j : ambient.value("spinners", Json::array())) {
        if (!j.is_object()) continue;
        ScenerySpinner sp;
        sp.picture = CataloguePicture(j.value("picture", Json()), where);
        // A spinner without a picture has nothing to show and is skipped, unlike a missing number,
        // which takes its default.
        if (!sp.picture) continue;
        sp.at = ReadVec2(j.value("at", Json()), sp.at);
        sp.scale = Number(j, "scale", sp.scale);
        sp.speed = Number(j, "speed", sp.speed);
        sp.color = ReadColor(j.value("color", Json()), sp.color);
        s->spinners.push_back(sp);
    }
    const Json twinkles = ambient.value("twinkles", Json());
    if (twinkles.is_object()) {
        // A point that cannot be read is not skipped: its twinkle lands at the centre.
        for (const Json& p : twinkles.value("at", Json::array())) s->twinkles.push_back(ReadVec2(p, {0, 0}));
        s->twinkleScale = Number(twinkles, "scale", s->twinkleScale);
        s->twinkleMin = Number(twinkles, "minSeconds", s->twinkleMin);
        s->twinkleMax = Number(twinkles, "maxSeconds", s->twinkleMax);
    }
    const Json confetti = ambient.value("confetti", Json());
    if (confetti.is_object()) {
        // The colours decide whether there is any confetti; a place and a time alone produce none.
        s->confetti = ReadColors(confetti.value("colors", Json()));
        s->confettiAt = ReadVec2(confetti.value("at", Json()), s->confettiAt);
        s->confettiSeconds = Number(confetti, "seconds", s->confettiSeconds);
    }
    return s;
}

// Adds the scenery as children of the stadium. The crowd needs both groups and positions; the
// opening flag matters to the confetti alone.
void BuildStadiumScenery(GameObject& stadium, const StadiumScenery& s, bool opening) {
    // Crowd: each position a strip of layers (the full-colour one, then its shirts), the look
    // swapped by the crowd component; the data sits on its own object so that a second copy
    // (which removes itself) never takes the stadium with it.
    if (!s.groups.empty() && !s.positions.empty()) {
        auto* data = stadium.CreateChild("AudienceData")->AddComponent<AudienceData>();
        data->groupAudienceSprite = s.groups;
        data->audienceColor = s.colors;
        auto* crowd = stadium.AddComponent<AudienceByStadium>();
        crowd->m_TimeMinChangeSprite = s.changeSeconds;
        // The order counts on across all positions, so later ones are drawn in front of earlier
        // ones. With two layers each, 20 positions use 20 to 59; more would reach the pitch's 60.
        int order = ORDER_CROWD;
        for (size_t i = 0; i < s.positions.size(); ++i) {
            GameObject* pos = stadium.CreateChild("Crowd");
            pos->transform().SetLocalPosition(s.positionAt[i]);
            // The first look is the one shown until the crowd component swaps it, and it also
            // fixes how many layer objects the position has.
            const auto& look = s.groups[static_cast<size_t>(s.positions[i].idGroup)].audienceSprites.front();
            for (size_t k = 0; k < look.layer.size(); ++k)
                Sprite(*pos, k % 2 ? "Shirts" : "Look", look.layer[k], {0, 0}, order++)->isStatic = true;
            // The new object goes into the component's list, not into the description, whose own
            // object entries stay null so that it can be built from again.
            crowd->groupAudience.push_back({s.positions[i].idGroup, pos});
        }
    }

    GameObject* sky = stadium.CreateChild("Ambient");
    for (const ScenerySpinner& sp : s.spinners) {
        auto* sr = Sprite(*sky, "Rays", sp.picture, sp.at, ORDER_RAYS, sp.color);
        sr->transform().SetLocalScale({sp.scale, sp.scale, 1});
        sr->gameObject().AddComponent<RotateZ>()->speed = sp.speed;
    }
    if (!s.twinkles.empty()) {
        std::vector<SpriteRef> frames;
        for (const std::string& f : SPARKLE_FRAMES) frames.push_back(engine::MakeSprite(f));
        auto* stars = sky->AddComponent<ShowStarsAtLogo>();
        stars->m_MinTime = s.twinkleMin;
        stars->m_MaxTime = s.twinkleMax;
        for (Vec2 at : s.twinkles) {
            auto* sr = Sprite(*sky, "Twinkle", frames.front(), at, ORDER_TWINKLES);
            sr->transform().SetLocalScale({s.twinkleScale, s.twinkleScale, 1});
            auto* book = sr->gameObject().AddComponent<AnimPlay>();
            book->listSprite = frames;
            // Five frames at 0.09 seconds make a twinkle last about 0.45 seconds.
            book->speedFrame = 0.09f;
            book->isHideOnEnd = true;
            book->spriteRender = sr;
            // It starts hidden and its flip-book hides it again at the end, so a twinkle is seen
            // only while it plays.
            sr->gameObject().SetActive(false);
            stars->m_Stars.push_back(&sr->gameObject());
        }
    }
    // Drifters and decorations share one order, as both belong in the same depth of sky.
    int order = ORDER_DRIFTERS;
    for (const SceneryDrifter& d : s.drifters) BuildDrifter(*sky, d, order);
    if (!s.decorations.empty()) {
        auto* chance = sky->AddComponent<MapObject>();
        for (const SceneryDrifter& d : s.decorations) {
            GameObject* go = BuildDrifter(*sky, d, order);
            // Switched off until the component holding the list picks one, otherwise all the
            // decorations would fly by at once.
            go->SetActive(false);
            chance->listParticle.push_back(go);
        }
    }
    // Hung on the stadium itself, not on the sky object, and it removes only its own object when
    // its time is up.
    if (opening && !s.confetti.empty()) BuildConfetti(stadium, s);
}

// Fits the menu's camera to the screen, if there is a camera, and puts the catalogue's first
// stadium behind the menu.
void BuildHomeStadium(GameObject& camera, GameObject& backdrop) {
    if (auto* cam = camera.GetComponent<engine::Camera>()) {
        auto* fit = camera.AddComponent<ResizeCamera>();
        fit->myCamera = cam;
    }
    // Parsing with exceptions off turns broken text into a value that is not an object, so the
    // lookups below are skipped and the item stays null.
    const Json catalogue = Json::parse(engine::Assets::ReadText(CATALOGUE_FILE), nullptr, false);
    Json item;
    if (catalogue.is_object())
        if (auto st = catalogue.find("stadiums"); st != catalogue.end() && st->is_object())
            if (auto items = st->find("items"); items != st->end() && items->is_array() && !items->empty())
                item = items->front();
    engine::PrefabRef stadium = BuildStadiumBackdropTemplate(item);
    // With no template the menu goes on without a backdrop; the only trace is the warning.
    if (!stadium) {
        engine::Log::Warning("home: the catalogue has no stadium to show behind the menu");
        return;
    }
    stadium->Instantiate(&backdrop);
}

void AddLogoStars(GameObject& logo) {
    // Around the shield and the ribbon of the 720 x 512 title, in the logo's own units.
    const Vec2 spots[] = {{-250, 170}, {240, 190},   {-330, -40}, {335, -30},
                          {-40, 235},  {-170, -205}, {190, -200}, {110, 60}};
    // Matched to the spots by index, so a spot added above needs a size here too.
    const float sizes[] = {90, 110, 70, 80, 100, 70, 85, 60};
    std::vector<SpriteRef> frames;
    for (const std::string& f : SPARKLE_FRAMES) frames.push_back(engine::MakeSprite(f));
    auto* stars = logo.AddComponent<ShowStarsAtLogo>();
    stars->m_MinTime = 0.25f;
    stars->m_MaxTime = 0.9f;
    for (size_t i = 0; i < std::size(spots); ++i) {
        GameObject* go = engine::CreateUiObject(logo, "Star");
        auto* rt = go->GetComponent<engine::RectTransform>();
        rt->anchoredPosition = spots[i];
        rt->sizeDelta = {sizes[i], sizes[i]};
        auto* img = go->AddComponent<engine::Image>();
        img->sprite = frames.front();
        img->raycastTarget = false;
        auto* book = go->AddComponent<AnimPlay>();
        book->listSprite = frames;
        // The frames run slightly faster than in the stadium: 5 * 0.08 makes 0.4 seconds for each
        // star.
        book->speedFrame = 0.08f;
        book->isHideOnEnd = true;
        book->image = img;
        auto* spin = go->AddComponent<RotateZ>();
        spin->speed = 120;
        spin->randomDirect = true;
        // Hidden until its turn, like the stadium's twinkles, or all eight would show at once.
        go->SetActive(false);
        stars->m_Stars.push_back(go);
    }
}

// Without keepTwinkling no star component is added and the pointer stays null, so each star has
// just its own animation.
void AddPanelStars(GameObject& content, const std::vector<Vec2>& positions, float size, bool keepTwinkling) {
    ShowStarsAtLogo* stars = keepTwinkling ? content.AddComponent<ShowStarsAtLogo>() : nullptr;
    if (stars) {
        stars->m_MinTime = 0.35f;
        stars->m_MaxTime = 0.8f;
    }
    for (size_t i = 0; i < positions.size(); ++i) {
        GameObject* go = engine::CreateUiObject(content, "Star");
        auto* rt = go->GetComponent<engine::RectTransform>();
        rt->anchoredPosition = positions[i];
        // Every second star is three quarters of the size: with 80 they go 80, 60, 80, 60.
        const float s = size * (i % 2 ? 0.75f : 1.f);
        rt->sizeDelta = {s, s};
        go->transform().SetLocalScale({0, 0, 1});  // pops up from nothing
        auto* img = go->AddComponent<engine::Image>();
        img->sprite = engine::MakeSprite("art/effects/star.svg");
        img->raycastTarget = false;
        auto* star = go->AddComponent<AnimationStar>();
        star->m_EndValueScale = {1, 1, 1};
        // Neighbours turn opposite ways, half a turn each, so the row does not move as one.
        star->m_EndValueRotate = {0, 0, i % 2 ? -180.f : 180.f};
        star->m_TimeShow = 0.35f;
        // These stars stay active, unlike the logo's: they are hidden by their zero scale until
        // their own animation enlarges them.
        if (stars) stars->m_Stars.push_back(go);
    }
}

// The effect has to be turned by the body it belongs to, so the caller passes both. An effect
// without an emitter is still turned; only the emission angle is left out.
void FaceTheFlight(GameObject& effect, engine::RigidBody2D& body) {
    effect.AddComponent<EffectRotateToVelocity>()->myRigidbody2D = &body;
    // Facing the flight, the flame streams out behind the ball.
    if (auto* e = effect.GetComponent<engine::ParticleEmitter>()) e->config.angle = 180;
}

/*
 * Sets up a duel scene and picks, builds and dresses its arena. addToScene creates the backdrop,
 * sun, clouds, walls and score texts along with the component; start later reads the match
 * settings from the manager and applies them in a fixed order. RandomMap carries the arena choice
 * between the steps: -1 stands for the survival arena, other values are indexes that go through
 * the template table. Both heads are frozen during the set-up and stay so until StartBattle
 * releases them.
 */
#include "game/core/game_begin.h"

#include <functional>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/area_effector2d.h"
#include "engine/physics/point_effector2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/arena/arena_builder.h"
#include "game/arena/limite_de_la_map.h"
#include "game/core/game_manager.h"
#include "game/fighter/skin_marker.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kFreezeAll = engine::RigidbodyConstraints2D::FreezeAll;

// Index -> template number, the set-up's pairing (index 21 is "Random" and has no row).
constexpr int kTemplateOfIndex[32] = {1,  2,  3,  4,  5,  16, 7,  8,  9,  10, 11, 12, 13, 17, 15, 6,
                                      14, 18, 19, 20, 21, 0,  22, 23, 24, 25, 26, 27, 28, 29, 31, 30};

// Entry i names template i + 1. The same strings are the keys the constructor hands to
// ArenaBuilder and the labels in inspect, so their order has to match the numbers in the table
// above.
const char* const kMapFieldNames[31] = {"Map1",  "Map2",  "Map3",  "Map4",  "Map5",  "Map6",  "Map7",  "Map8",
                                        "Map9",  "Map10", "Map11", "Map12", "Map13", "Map14", "Map15", "Map16",
                                        "Map17", "Map18", "Map19", "Map20", "Map21", "Map22", "Map23", "Map24",
                                        "Map25", "Map26", "Map27", "Map28", "Map29", "Map30", "Map31"};

// Visits a parent before its children, so a change made to the parent is in place when the
// callback reaches them.
void forEachObject(GameObject& o, const std::function<void(GameObject&)>& fn) {
    fn(o);
    // Copy: the callback may reparent nothing, but be safe against edits of the child list.
    const auto children = o.children();
    for (GameObject* c : children) forEachObject(*c, fn);
}

// Compares squared distance to (0, 0, 0, 1), so channels may be off by about 0.00001. Black with
// alpha 0 gives 1 and is not a match.
bool isOpaqueBlack(Color c) {
    const float dr = c.r, dg = c.g, db = c.b, da = c.a - 1.0f;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void tint(GameObject* o, Color c) {
    if (!o) return;
    if (auto* r = o->getComponent<engine::Renderer>()) r->color = c;
}

void setText(GameObject* o, int value) {
    if (!o) return;
    if (auto* t = o->getComponent<engine::TextMesh>()) t->text = std::to_string(value);
}

engine::Rigidbody2D* bodyOf(engine::Scene& scene, std::string_view name) {
    GameObject* o = scene.find(name);
    return o ? o->getComponent<engine::Rigidbody2D>() : nullptr;
}

}  // namespace

GameBegin::GameBegin() {
    for (int i = 0; i < 31; ++i) Map[static_cast<std::size_t>(i)] = ArenaBuilder::fileForTemplate(kMapFieldNames[i]);
}

// Returns 0 for an index outside 0 to 31 and for 21, and buildArena takes 0 as nothing to build.
// Index 5 gives template 16, whose file is Map[15].
int GameBegin::templateForIndex(int index) { return index >= 0 && index < 32 ? kTemplateOfIndex[index] : 0; }

std::vector<std::string> GameBegin::arenaFiles() {
    std::vector<std::string> files;
    // A throwaway instance supplies the file names its constructor fills in, so the list follows
    // the defaults and not what a scene may have changed. The survival arena comes last.
    const GameBegin defaults;
    for (const auto& f : defaults.Map) files.push_back(f);
    files.push_back(defaults.SurvivalMap);
    return files;
}

std::uint32_t GameBegin::mergeSecondFighterMask(std::uint32_t mask) {
    constexpr std::pair<int, int> moves[] = {{8, 11}, {9, 12}, {18, 19}};
    // No target bit is also a source, so the order of the moves does not matter. Bits 8, 9 and 18
    // (0x40300) become 11, 12 and 19 (0x81800); a target bit that was already set stays set, and
    // other bits are untouched.
    for (auto [from, to] : moves) {
        if (mask & (1u << from)) {
            mask &= ~(1u << from);
            mask |= 1u << to;
        }
    }
    return mask;
}

// Undoes the freeze that start puts on both heads; until it is called they stay held in place.
void GameBegin::StartBattle() {
    if (rbjoueur1) rbjoueur1->setConstraints(engine::RigidbodyConstraints2D::None);
    if (rbjoueur2) rbjoueur2->setConstraints(engine::RigidbodyConstraints2D::None);
}

// Runs from addToScene and again from start. Only null references are filled, so the second pass
// picks up objects added in between without replacing earlier choices.
void GameBegin::resolveMissingReferences() {
    engine::Scene& s = scene();
    auto fill = [&](engine::Ref<GameObject>& ref, std::string_view name) {
        if (!ref) ref = s.find(name);
    };
    fill(Player1, "Perso");
    fill(Player2, "Perso 2");
    if (!rbjoueur1) rbjoueur1 = bodyOf(s, "Tete");
    if (!rbjoueur2) rbjoueur2 = bodyOf(s, "Tete (3)");
    fill(JoystickToErase, "Left Joystick");
    fill(JoystickDroiteToErase, "Right Joystick");
    // Must follow the lookup of the right joystick, which is the default base; the moving piece
    // then defaults to the first child of that base.
    if (!Joystick1Base) Joystick1Base = JoystickDroiteToErase.get();
    if (!JoystickMoove && Joystick1Base && !Joystick1Base->children().empty())
        JoystickMoove = Joystick1Base->children().front();
    // The bars stay inactive until start switches them on, so they are searched with findAll and
    // its extra flag, unlike the other objects here.
    if (!BarreGauche) BarreGauche = s.findAll("BarreGauche", true).empty() ? nullptr : s.findAll("BarreGauche", true).front();
    if (!BarreDroite) BarreDroite = s.findAll("BarreDroite", true).empty() ? nullptr : s.findAll("BarreDroite", true).front();
    fill(ScoreGauche, "ScoreGauche");
    fill(ScoreDroite, "ScoreDroite");
}

// With two players both sticks stay as they are. A lone player keeps one: the left stick for a
// left user, otherwise the right one, recoloured. SkinChoose must already be set, as in the two
// methods that follow.
void GameBegin::setUpJoysticks() {
    Skirmish::GameManager& gm = *SkinChoose;
    if (!gm.OnePlayer) return;
    if (gm.LeftUser) {
        if (JoystickDroiteToErase) JoystickDroiteToErase->setActive(false);
    } else {
        if (JoystickToErase) JoystickToErase->setActive(false);
        tint(Joystick1Base.get(), Color{0, 0, 1, 1});
        tint(JoystickMoove.get(), Color{0, 1, 1, 0.3f});
    }
}

void GameBegin::prepareSurvival() {
    Skirmish::GameManager& gm = *SkinChoose;
    if (!gm.Survival) return;
    // Runs before chooseArena, which uses this lower bound: with -1 a random survival draw can
    // also land on the survival arena.
    TotalMap = 0;
    minMap = -1;
    if (gm.TwoPlayerSurvival) {
        TwoPLayer = scene().find("Perso 2");
        // Both fighters move onto the first fighter's layers; the second fighter's effectors then
        // push what used to be the second fighter's layers.
        const auto roots = scene().roots();
        for (GameObject* root : roots) {
            forEachObject(*root, [](GameObject& o) {
                // The layer changes are 11 to 8, 12 to 9 and 19 to 18. The else-if chain gives
                // each object one change at most, and effector masks are rewritten only on objects
                // that leave layer 12, so effectors already on layer 9 keep theirs.
                if (o.layer() == 11) {
                    o.setLayer(8);
                } else if (o.layer() == 12) {
                    for (auto* e : o.getComponents<engine::AreaEffector2D>())
                        e->setColliderMask(mergeSecondFighterMask(e->colliderMask()));
                    for (auto* e : o.getComponents<engine::PointEffector2D>())
                        e->setColliderMask(mergeSecondFighterMask(e->colliderMask()));
                    o.setLayer(9);
                } else if (o.layer() == 19) {
                    o.setLayer(18);
                }
            });
        }
    } else if (GameObject* second = scene().find("Perso 2")) {
        second->setActive(false);
    }
}

// Index 21 asks for a random draw. Outside survival a map of 5 sets RandomMap to 5 and returns
// before the draw; in survival any selection except 21 gives -1, the survival arena.
void GameBegin::chooseArena() {
    Skirmish::GameManager& gm = *SkinChoose;
    if (!gm.Survival) {
        MapSelection = gm.map;
        if (MapSelection != 21) RandomMap = gm.map;
    } else if (MapSelection != 21) {
        TotalMap = 0;
        minMap = -1;
        RandomMap = -1;
    }
    if (MapSelection != 21) return;
    RandomMap = drawRandomArena(gm.HealthBar, minMap);
}

int GameBegin::drawRandomArena(bool healthBar, int minMap) {
    // 22 is a health-bar arena and 31 one without, so each is kept to its variant.
    int drawn = 0;
    // Unwanted values are drawn again instead of being shifted, so the remaining arenas keep equal
    // chances. The upper bound of 30 keeps 31 out of health-bar rounds; the other branch allows 31
    // and rejects 22. The lower bound must leave at least one allowed value, or the loop cannot
    // end.
    if (healthBar) {
        do {
            drawn = engine::Random::rangeInclusive(minMap, 30);
        } while (drawn == 21);
    } else {
        do {
            drawn = engine::Random::rangeInclusive(minMap, 31);
            engine::Log::write("Random Sans HP");
        } while (drawn == 21 || drawn == 22);
    }
    return drawn;
}

// Alpha is forced to 1, so the backdrop is opaque whatever alpha the arena's colours carry.
void GameBegin::setBackdrop(Color start, Color end) {
    if (!SwordCharge) return;
    SwordCharge->startColor = start.withAlpha(1);
    SwordCharge->endColor = end.withAlpha(1);
}

void GameBegin::applyOutline(GameObject* player, bool outline, Color skin) {
    if (!player) return;
    // The outline sprites are the renderers of the objects marked Articulation.
    std::vector<engine::SpriteRenderer*> outlines;
    for (auto* marker : player->getComponentsInChildren<Articulation>())
        if (auto* r = marker->getComponent<engine::SpriteRenderer>()) outlines.push_back(r);
    // With outlines on, the sprites keep their colour unless the skin is opaque black, where white
    // keeps them visible. With outlines off, the marked objects are destroyed whole, along with
    // anything else attached to them.
    if (outline) {
        if (isOpaqueBlack(skin))
            for (auto* r : outlines) r->color = Color::white();
    } else {
        for (auto* r : outlines) scene().destroy(r->gameObject());
    }
}

void GameBegin::buildArena(int index) {
    const int number = templateForIndex(index);
    // Leaves before any change to the scene, so an index without a template keeps the sky, walls
    // and fighters as they were.
    if (number == 0) return;
    const ArenaInfo info = ArenaBuilder::info(Map[static_cast<std::size_t>(number - 1)]);
    if (info.sky == ArenaSky::Clouds && NuageSystem) NuageSystem->setActive(true);
    setBackdrop(info.backdropStart, info.backdropEnd);
    if (GameObject* bg = SwordCharge ? &SwordCharge->gameObject() : Background.get()) {
        if (info.hasBackdropScale) bg->transform().setLocalScale(info.backdropScale);
        if (info.hasBackdropPosition) bg->transform().setPosition(info.backdropPosition);
    }
    // An index outside the wall list means that no wall is shifted. The distance is turned by the
    // wall's own rotation first, so it follows that wall's up direction and not the world's.
    if (info.wallShiftIndex >= 0 && info.wallShiftIndex < static_cast<int>(LimiteDeLaMap.size())) {
        if (GameObject* wall = LimiteDeLaMap[static_cast<std::size_t>(info.wallShiftIndex)].get()) {
            engine::Transform& t = wall->transform();
            t.translate(Vec3{t.transformDirection({0, info.wallShiftUp}), 0});
        }
    }
    if (!info.wallsActive)
        for (auto& w : LimiteDeLaMap)
            if (w) w->setActive(false);
    arena_ = &ArenaBuilder::build(scene(), info.file);
    // Each arena says where its fighters stand; the (still frozen) ragdolls are carried there whole.
    GameObject* fighters[2] = {Player1.get(), Player2.get()};
    for (int i = 0; i < 2; ++i) {
        if (!fighters[i]) continue;
        engine::Transform& t = fighters[i]->transform();
        // Moves by the difference to the spawn point, leaving z alone: a root at (2, 1) with a
        // spawn at (-6, 3) is shifted by (-8, 2). Shifting the root takes the whole body along in
        // its current pose.
        t.translate(Vec3{info.spawns[i] - t.position().xy(), 0});
    }
    if (info.sky == ArenaSky::CloudsAndSun || info.sky == ArenaSky::Set) {
        if (NuageSystem) NuageSystem->setActive(true);
        if (Soleil) Soleil->setActive(true);
    }
    if (info.sky == ArenaSky::Set && Soleil) {
        // Only this sky moves the sun, by up to 5 units each way. From the position makeSun gives
        // it, (13, 15), it ends between 8 and 18 across and between 10 and 20 up.
        const float u = engine::Random::range(-5.0f, 5.0f);
        const float v = engine::Random::range(-5.0f, 5.0f);
        Soleil->transform().translate(Vec3{u, v, 0});
    }
}

void GameBegin::start() {
    resolveMissingReferences();
    // 1. The controller.
    if (GameObject* gmObject = scene().find("GameManager")) SkinChoose = gmObject->getComponent<Skirmish::GameManager>();
    if (!SkinChoose) SkinChoose = Skirmish::GameManager::instance.get();
    if (!SkinChoose) return;  // a duel scene always has one; without it there is no match to set up
    Skirmish::GameManager& gm = *SkinChoose;

    // The helpers from here on dereference SkinChoose without a test, so they have to stay below
    // the null check.
    setUpJoysticks();                                           // 2
    prepareSurvival();                                          // 3
    // Freezing comes before the arena is built and the fighters are carried to their spawns, so
    // physics cannot pull the heads away meanwhile.
    if (rbjoueur1) rbjoueur1->setConstraints(kFreezeAll);       // 4
    if (rbjoueur2) rbjoueur2->setConstraints(kFreezeAll);
    chooseArena();                                              // 5

    // The survival arena has its own backdrop and file and no side walls, and it skips the health
    // bars and score. A scale of 420 makes the backdrop seven times as tall as the 60 it was built
    // with.
    if (RandomMap == -1) {                                      // 6
        setBackdrop({0.333f, 0.333f, 0.333f, 1}, {1, 1, 1, 1});
        if (GameObject* bg = SwordCharge ? &SwordCharge->gameObject() : Background.get())
            bg->transform().setLocalScale({5, 420, 1});
        for (auto& w : LimiteDeLaMap)
            if (w) w->setActive(false);
        arena_ = &ArenaBuilder::build(scene(), SurvivalMap);
    } else {
        if (gm.HealthBar) {
            if (BarreDroite) BarreDroite->setActive(true);
            if (BarreGauche) BarreGauche->setActive(true);
        }
        // The totals are the ones endgame raises at each round end, so the score carries over when
        // the scene loads again.
        setText(ScoreGauche.get(), gm.GaucheVictory);
        setText(ScoreDroite.get(), gm.DroiteVictory);
    }

    applyOutline(Player1.get(), gm.Outline1, gm.skinColor);    // 7
    applyOutline(Player2.get(), gm.Outline2, gm.skinColor2);

    if (RandomMap != -1) buildArena(RandomMap);                 // 8
}

void GameBegin::inspect(engine::Inspector& in) {
    in.field("rbjoueur1", rbjoueur1);
    in.field("rbjoueur2", rbjoueur2);
    in.field("count", count);
    in.field("MapSelection", MapSelection);
    in.field("RandomMap", RandomMap);
    in.field("Background", Background);
    in.field("SwordCharge", SwordCharge);
    in.field("TotalMap", TotalMap);
    in.field("minMap", minMap);
    in.field("SurvivalMap", SurvivalMap);
    for (int i = 0; i < 31; ++i) in.field(kMapFieldNames[i], Map[static_cast<std::size_t>(i)]);
    in.field("NuageSystem", NuageSystem);
    in.field("Soleil", Soleil);
    in.field("SkinChoose", SkinChoose);
    in.field("JoystickToErase", JoystickToErase);
    in.field("JoystickDroiteToErase", JoystickDroiteToErase);
    in.field("Joystick1Base", Joystick1Base);
    in.field("JoystickMoove", JoystickMoove);
    in.field("BarreGauche", BarreGauche);
    in.field("BarreDroite", BarreDroite);
    static const char* const wallNames[] = {"LimiteDeLaMap[0]", "LimiteDeLaMap[1]", "LimiteDeLaMap[2]",
                                            "LimiteDeLaMap[3]", "LimiteDeLaMap[4]", "LimiteDeLaMap[5]"};
    // The labels are fixed strings for six walls, so the loop stops at whichever is smaller, the
    // wall count or six; further walls would not be listed.
    for (std::size_t i = 0; i < LimiteDeLaMap.size() && i < 6; ++i) in.field(wallNames[i], LimiteDeLaMap[i]);
    in.field("TwoPLayer", TwoPLayer);
    in.field("Player1", Player1);
    in.field("Player2", Player2);
    in.field("ScoreGauche", ScoreGauche);
    in.field("ScoreDroite", ScoreDroite);
}

// ---------------------------------------------------------------- scene set-up

namespace {

GameObject& makeBackdrop(engine::Scene& scene) {
    GameObject& bg = scene.createObject("Background");
    bg.transform().setLocalPosition({0, 6, 30});
    bg.transform().setLocalScale({5, 60, 1});
    auto& line = bg.addComponent<engine::LineRenderer>();
    // Local space so the object's scale sizes it: a vertical band from the top (start colour) down.
    line.useWorldSpace = false;
    line.roundCaps = false;
    // The ends are multiplied by the object's scale: with y scale 60 and centre 6, the band runs
    // from 36 down to -24.
    line.setPositions({{0, 0.5f}, {0, -0.5f}});
    line.startWidth = line.endWidth = 2.4f;
    line.setSortingLayerName("Background");
    // Lowest order of the three sky pieces, so the sun at -900 and the clouds at -850 draw over
    // it.
    line.sortingOrder = -1000;
    return bg;
}

GameObject& makeSun(engine::Scene& scene) {
    GameObject& sun = scene.createObject("Soleil");
    sun.transform().setLocalPosition({13, 15, 29});
    engine::Sprite s;
    // Two wide, faint circles go in before the solid disc, so the glow lies behind it.
    engine::SpritePart glow;
    glow.shape = engine::SpriteShape::Circle;
    glow.size = {7, 7};
    glow.color = Color{1, 0.95f, 0.6f, 0.18f};
    glow.detail = true;
    s.add(glow);
    glow.size = {5, 5};
    glow.color = Color{1, 0.92f, 0.55f, 0.3f};
    s.add(glow);
    engine::SpritePart disc;
    disc.shape = engine::SpriteShape::Circle;
    disc.size = {3.2f, 3.2f};
    disc.color = Color::rgb(255, 214, 90);
    disc.outlineWidth = 0.14f;
    disc.outlineColor = Color::rgb(235, 150, 40);
    s.add(disc);
    auto& r = sun.addComponent<engine::SpriteRenderer>(std::move(s));
    r.setSortingLayerName("Background");
    r.sortingOrder = -900;
    // Stays hidden until buildArena meets a sky that uses the sun.
    sun.setActive(false);
    return sun;
}

GameObject& makeClouds(engine::Scene& scene) {
    GameObject& clouds = scene.createObject("NuageSystem");
    clouds.transform().setLocalPosition({0, 13, 28});
    auto& ps = clouds.addComponent<engine::ParticleSystem>();
    // At 0.35 particles a second and a life of up to 90 seconds, about 32 are alive at once, so
    // this cap is not reached.
    ps.maxParticles = 48;
    ps.looping = true;
    ps.playOnAwake = true;
    ps.rateOverTime = 0.35f;
    ps.startSpeed = {0.25f, 0.6f};
    ps.startLifetime = {60, 90};
    ps.startSize = {2.0f, 3.6f};
    ps.endSize = 1.0f;
    ps.direction = 0;
    ps.spread = 6;
    ps.emitRadius = 30;
    ps.startColor = Color{1, 1, 1, 0.75f};
    ps.startColorAlt = Color{0.95f, 0.97f, 1, 0.6f};
    ps.endColor = Color{1, 1, 1, 0.9f};
    ps.setSortingLayerName("Background");
    ps.sortingOrder = -850;
    // Cloud banks drawn at once, so the sky is never empty while the particles drift in.
    const Vec2 banks[] = {{-30, 2}, {-14, 4.5f}, {3, 1.5f}, {20, 5}, {36, 2.5f}};
    int i = 0;
    for (Vec2 at : banks) {
        GameObject& c = scene.createObject("Nuage", &clouds);
        c.transform().setLocalPosition({at, 0});
        // Sizes repeat in threes: the five banks get 1, 1.25, 1.5, 1 and 1.25. Offsets and corner
        // radius are multiplied too, so a larger bank keeps its shape.
        const float k = 1.0f + 0.25f * static_cast<float>(i % 3);
        engine::Sprite s;
        const Color white{1, 1, 1, 0.92f};
        auto puff = [&](Vec2 size, Vec2 off) {
            engine::SpritePart p;
            p.shape = engine::SpriteShape::Circle;
            p.size = size * k;
            p.offset = off * k;
            p.color = white;
            p.outlineWidth = 0.1f;
            p.outlineColor = Color{0.55f, 0.62f, 0.75f, 0.6f};
            s.add(p);
        };
        puff({3, 2.2f}, {-1.6f, -0.2f});
        puff({3.6f, 3}, {0.2f, 0.3f});
        puff({2.8f, 2}, {1.9f, -0.3f});
        engine::SpritePart base;
        base.shape = engine::SpriteShape::RoundedBox;
        base.size = Vec2{6.2f, 1.4f} * k;
        base.offset = Vec2{0.1f, -0.8f} * k;
        base.cornerRadius = 0.7f * k;
        base.color = white;
        s.add(base);
        auto& r = c.addComponent<engine::SpriteRenderer>(std::move(s));
        r.setSortingLayerName("Background");
        r.sortingOrder = -850;
        ++i;
    }
    // The banks are children of this object, so the one switch in buildArena shows them together
    // with the particles.
    clouds.setActive(false);
    return clouds;
}

GameObject& makeScoreText(engine::Scene& scene, const char* name, float x, Color color) {
    // The camera is the parent, so the score keeps its place on screen as the view moves.
    GameObject* cam = scene.find("Main Camera");
    GameObject& o = scene.createObject(name, cam);
    o.transform().setLocalPosition({x, 6.6f, 10});
    auto& t = o.addComponent<engine::TextMesh>();
    t.text.assign(1, '0');
    t.fontSize = 16;
    t.bold = true;
    t.color = color;
    t.outlineWidth = 0.1f;
    t.setSortingLayerName("Overlay");
    return o;
}

}  // namespace

GameBegin& GameBegin::addToScene(engine::Scene& scene) {
    engine::Scene::BuildScope scope(scene);
    GameObject& bg = makeBackdrop(scene);
    GameObject& sun = makeSun(scene);
    GameObject& clouds = makeClouds(scene);
    // Inside this class the plain name means the member that holds the walls, so the type needs
    // its namespace in front.
    auto walls = game::LimiteDeLaMap::build(scene);
    // A score text the scene already has is kept, and resolveMissingReferences finds it by the
    // same name.
    if (!scene.find("ScoreGauche")) makeScoreText(scene, "ScoreGauche", -2.2f, Color::rgb(90, 150, 255));
    if (!scene.find("ScoreDroite")) makeScoreText(scene, "ScoreDroite", 2.2f, Color::rgb(255, 90, 90));

    GameObject& o = scene.createObject("GameBegin");
    auto& gb = o.addComponent<GameBegin>();
    gb.Background = &bg;
    // setBackdrop colours this line and does nothing if it is null, so the arena colours depend on
    // this link.
    gb.SwordCharge = bg.getComponent<engine::LineRenderer>();
    gb.Soleil = &sun;
    gb.NuageSystem = &clouds;
    gb.LimiteDeLaMap = std::move(walls);
    gb.resolveMissingReferences();
    return gb;
}

}  // namespace game

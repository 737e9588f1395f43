#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "game/prefabs/tuning.h"

namespace engine {
class AudioSource;
class GameObject;
class Scene;
class SpriteRenderer;
}  // namespace engine

namespace game {

namespace Skirmish {
class GameManager;
}

// What the arena hazards share: the scene's sound source and managers, the fighter test, and the
// drawing conventions of hazards (flat colour, bold dark outline).
class HazardKit {
public:
    // The duel's outline colour and the width hazards draw their outlines with.
    static constexpr engine::Color kOutline{0.11f, 0.11f, 0.14f, 1};
    static constexpr float kOutlineWidth = 0.09f;

    // The source on "SoundEffect", or null.
    static engine::AudioSource* soundEffect(engine::Scene& scene);
    // The controller, its object "GameManager" and "Main Camera", for the fields hazards keep.
    static void managers(engine::Scene& scene, engine::Ref<Skirmish::GameManager>& gManag,
                         engine::Ref<engine::GameObject>& manager, engine::Ref<engine::GameObject>* camera);
    // The round-end banner "EndMessage" (shown or not), or null.
    static engine::GameObject* endMessage(engine::Scene& scene);
    // The round has ended: the banner's sprite is shown.
    static bool roundOver(const engine::GameObject* banner);
    // A fighter's body part: layer 8 (first) or 11 (second).
    static bool fighterPart(const engine::GameObject& o);

    // The scene values of one hazard kind in tuning/hazards.json ("Trap", "explosion"...).
    static DataNode tuning(const char* hazard);

    // A spawner's pool: `count` clones of `prefab` beside `owner`'s object, each switched off at
    // once, with the inspector names "blocs[0]"... in `names`.
    static void fillPool(engine::GameObject& owner, const engine::Prefab& prefab, int count,
                         std::vector<engine::Ref<engine::GameObject>>& pool, std::vector<std::string>& names);
    // Lists a pool filled by fillPool under its clones' inspector names.
    static void inspectPool(engine::Inspector& in, std::vector<engine::Ref<engine::GameObject>>& pool,
                            const std::vector<std::string>& names);
    // Places the first clone of the pool that exists and is off at `at`, still, and switches it on;
    // null when every clone is out.
    static engine::GameObject* launch(std::vector<engine::Ref<engine::GameObject>>& pool, engine::Vec3 at, float rotation);

    // A slot's positive number, or the hazard's tuning value when the slot leaves it out.
    static float positive(const DataNode& params, const char* key, const DataNode& tuning);
    // The scenery movers are drawn by their slot's "look": it must be there.
    static void needsLook(const DataNode& params);
    // The same for "size" [w, h].
    static engine::Vec2 positiveSize(const DataNode& params, const DataNode& tuning);

    // Makes the renderers of `o` pulse: a looping alpha from 1 down to `low` and back over `period`.
    static void pulse(engine::GameObject& o, float period, float low);

    // One outlined flat part; tinted parts take the renderer's colour.
    static engine::SpritePart part(engine::SpriteShape shape, engine::Vec2 size, engine::Vec2 offset,
                                   engine::Color color, bool tinted = false, float rotation = 0);
    // The same without an outline, drawn over what is below it (stripes, lights).
    static engine::SpritePart detail(engine::SpriteShape shape, engine::Vec2 size, engine::Vec2 offset,
                                     engine::Color color, bool tinted = false, float rotation = 0);
    // Adds a sprite renderer in the scenery's sorting layer.
    static engine::SpriteRenderer& addSprite(engine::GameObject& o, engine::Sprite sprite, int order = 0,
                                             const char* layer = "Default");
};

}  // namespace game

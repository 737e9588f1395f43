#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/prefabs/tuning.h"

namespace engine {
class GameObject;
}

namespace game {

// The props a stunt level places by type name (its "props" member): the course's own pieces
// (coins, trampolines, moving parts), the stunt hazards, and every arena hazard of ArenaBuilder
// (TNT crates, meteor showers...). A prop's own file registers how it is built on its object and
// how its parameters are checked; installStuntProps() calls those registrations once, so a new
// prop file adds one line there. Stunt props shadow arena hazards of the same name.
class StuntProps {
public:
    // `slot` is a fresh object at the prop's "at" and "rotation", parented to the level.
    using Builder = std::function<void(engine::GameObject& slot, const DataNode& params)>;
    using Check = std::function<void(const DataNode& params)>;

    static void registerProp(std::string type, Builder builder, Check check);
    // One parameter reader serves both: the check reads, the build reads and then builds.
    template <class Params>
    static void registerProp(std::string type, Params (*read)(const DataNode&),
                             void (*build)(engine::GameObject&, const Params&)) {
        registerProp(
            std::move(type), [read, build](engine::GameObject& slot, const DataNode& n) { build(slot, read(n)); },
            [read](const DataNode& n) { (void)read(n); });
    }

    // Throws engine::DataError naming the file and member "type" when nothing has that name, or
    // the prop's own check's error.
    static void check(const std::string& type, const DataNode& params);
    static void build(const std::string& type, engine::GameObject& slot, const DataNode& params);
    // Every name a level may use, sorted: stunt props and arena hazards.
    static std::vector<std::string> types();
};

// Registers the stunt mode's props (game/stunt/stunt_props_install.cpp).
void installStuntProps();

}  // namespace game

/*
 * Loads the stunt unlock tuning from JSON into one struct and checks its numbers on the way. The
 * first caller pays for the parse, and later callers share that copy. Validation parses the file
 * again and drops the result, so it never touches the shared copy.
 */
#include "game/stunt/select/stunt_unlock_tuning.h"

#include "game/prefabs/tuning.h"

namespace game {

namespace {

constexpr const char* kFile = "tuning/stunt_unlocks.json";
constexpr DataRange kPrice{0, 1000000};

StuntUnlockTuning read() {
    const DataNode d = DataFiles::load(kFile);
    StuntUnlockTuning t;
    t.vehicleVideos = d.integer("vehicleVideos", {1, 100});
    t.characterVideos = d.integer("characterVideos", {1, 100});
    for (const DataNode& v : d.array("vehicles")) {
        ITEM_VEHICLE item;
        item.name = v.text("name");
        item.price = v.integer("price", kPrice);
        item.byVideo = v.boolean("byVideo", false);
        t.vehicles.push_back(std::move(item));
    }
    for (const DataNode& c : d.array("characters")) {
        ITEM_CHARACTER item;
        item.name = c.text("name");
        // A character may carry a price of -1, which kPrice would refuse for a vehicle.
        item.price = c.integer("price", {-1, 1000000});
        item.byVideo = c.boolean("byVideo", false);
        t.characters.push_back(std::move(item));
    }
    // Leaving the member out gives an empty list, while a value of another type is an error.
    const auto byVideo = d.raw().contains("levelsByVideo") ? d.raw()["levelsByVideo"] : nlohmann::json::array();
    if (!byVideo.is_array()) d.fail("levelsByVideo", "must be an array of level numbers");
    for (const auto& n : byVideo) {
        // 0 is the "no offer" value of the two offers, and level 0 is always open anyway. Numbers
        // past the last level file are offered once that level exists.
        if (!n.is_number_integer() || n.get<int>() < 1 || n.get<int>() > 1000)
            d.fail("levelsByVideo", "must list level numbers from 1 to 1000");
        t.levelsByVideo.push_back(n.get<int>());
    }
    return t;
}

}  // namespace

const StuntUnlockTuning& stuntUnlockTuning() {
    // If read() throws, the static stays uninitialised and the next call tries again.
    static const StuntUnlockTuning t = read();
    return t;
}

void validateStuntUnlocks() { (void)read(); }

}  // namespace game

#pragma once

namespace game {

// Run-wide values shared by the stunt mode, the menus and the advertising manager; they live as
// long as the process.
struct BadLogic {
    static inline float powerEject = 4000;  // eject force scale of riders without their own
    static inline int nameMap = 0;          // the stunt level chosen or played
    static inline bool playing = false;     // a stunt run is launched and not ended
    static inline bool pause = false;       // a menu, end screen or video froze the game
    static inline bool fake = false;        // the crash variant of the stunt mode
    static inline bool trying = false;      // the run is a level trial
    static inline int mapTrying = 0;        // the level offered for a trial
    static inline int countShowtry = 0;     // scored runs since the last trial offer
    static inline int countShowRate = 0;    // ended runs since start
    // Boosters active in the current run; the main menu clears them when it is created.
    static inline bool magnet = false;
    static inline bool flyer = false;
    static inline bool x2 = false;

    static void clearBoosters() { magnet = flyer = x2 = false; }
    // Everything back to its start value (a new run of the program, or a test).
    static void reset();
};

}  // namespace game

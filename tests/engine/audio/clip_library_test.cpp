#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <stdexcept>

#include "engine/audio/clip_library.h"

namespace {

using engine::AudioClip;
using engine::ClipLibrary;

TEST(ClipLibrary, GameSoundsLoadAndAreAudible) {
    const ClipLibrary lib = ClipLibrary::fromFile(ClipLibrary::defaultPath());
    for (const char* name : {"click", "wrong", "success", "buttonPress", "jump", "shield", "hit", "swordHit", "hammerHit",
                             "whoosh", "explosion", "splash", "death", "coin", "countdown", "fight", "win", "lose",
                             "music"}) {
        SCOPED_TRACE(name);
        const AudioClip* clip = lib.find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.01f);
        EXPECT_GT(clip->peak(), 0.05f);
        EXPECT_LE(clip->peak(), 1.0f);
        // Effects stay short so they never pile up; the music is a loop of several bars.
        if (std::string_view(name) != "music") {
            EXPECT_LT(clip->length(), 3.0f);
        }
    }
    const AudioClip& music = *lib.find("music");
    EXPECT_GT(music.length(), 8.0f);
    // The loop's seam: its last and first samples are close, so wrapping does not click.
    EXPECT_LT(std::fabs(music.samples().back() - music.samples().front()), 0.2f);
}

TEST(ClipLibrary, LooksUpByNameAndRefusesDuplicates) {
    ClipLibrary lib;
    const AudioClip& a = lib.add(AudioClip("a", {0.1f, 0.2f}));
    EXPECT_EQ(lib.find("a"), &a);
    EXPECT_EQ(lib.find("b"), nullptr);
    EXPECT_THROW(lib.add(AudioClip("a", {})), std::invalid_argument);
    lib.add(AudioClip("b", {0.3f}));
    EXPECT_EQ(lib.names(), (std::vector<std::string>{"a", "b"}));
    // Clips keep their address when the library moves (voices point at them).
    ClipLibrary moved = std::move(lib);
    EXPECT_EQ(moved.find("a"), &a);
    EXPECT_EQ(moved.size(), 2u);
}

TEST(ClipLibrary, BadFileIsReportedWithItsName) {
    try {
        ClipLibrary::fromFile("/nonexistent/sounds.json");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "/nonexistent/sounds.json: cannot be read");
    }
}

}  // namespace

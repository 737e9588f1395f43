#include "engine/render/text_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/null_render_backend.h"

namespace engine {
namespace {

class TextCacheTest : public ::testing::Test {
protected:
    NullRenderBackend backend;
};

TEST_F(TextCacheTest, RendersOnceAndHitsAfterwards) {
    TextCache cache(backend);
    const TextTexture* first = cache.get("Coins 120", FontFace::Bold, 32);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->texture, nullptr);
    EXPECT_GT(first->width, 100);
    EXPECT_GE(first->height, 32);
    EXPECT_EQ(first->texture->width, first->width);
    EXPECT_EQ(first->lines, 1);
    const TextTexture* again = cache.get("Coins 120", FontFace::Bold, 32);
    EXPECT_EQ(again, first);
    EXPECT_EQ(cache.hits(), 1u);
    EXPECT_EQ(cache.misses(), 1u);
    EXPECT_EQ(backend.texturesCreated(), 1u);

    // Each part of the key makes its own texture.
    const TextTexture* bigger = cache.get("Coins 120", FontFace::Bold, 48);
    const TextTexture* regular = cache.get("Coins 120", FontFace::Regular, 32);
    const TextTexture* other = cache.get("Coins 121", FontFace::Bold, 32);
    EXPECT_GT(bigger->width, first->width);
    EXPECT_LT(regular->width, first->width);  // the bold face is wider
    EXPECT_NE(other, first);
    EXPECT_EQ(cache.size(), 4u);
    EXPECT_EQ(backend.liveTextures(), 4u);
}

TEST_F(TextCacheTest, MultiLineTextsStackTheirLines) {
    TextCache cache(backend);
    const TextTexture* one = cache.get("second, longer line", FontFace::Regular, 20);
    const TextTexture* three = cache.get("Left\nsecond, longer line\nthird", FontFace::Regular, 20, TextAlignment::Center);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->lines, 3);
    EXPECT_GE(three->height, 3 * one->height - 4);
    EXPECT_NEAR(three->width, one->width, 2);  // as wide as the longest line
    EXPECT_NE(cache.get("Left\nsecond, longer line\nthird", FontFace::Regular, 20, TextAlignment::Right), three);
    // A single line ignores alignment: one texture serves every alignment.
    EXPECT_EQ(cache.get("second, longer line", FontFace::Regular, 20, TextAlignment::Right), one);

    PixelSize measured = cache.measure("Left\nsecond, longer line\nthird", FontFace::Regular, 20);
    EXPECT_NEAR(measured.width, three->width, 2);
    EXPECT_NEAR(measured.height, three->height, 2);
    EXPECT_EQ(cache.measure("", FontFace::Regular, 20), (PixelSize{0, 0}));
    EXPECT_GT(cache.lineHeight(FontFace::Regular, 20), 20);
}

TEST_F(TextCacheTest, EmptyTextHasNoTexture) {
    TextCache cache(backend);
    EXPECT_EQ(cache.get("", FontFace::Regular, 20), nullptr);
    EXPECT_EQ(backend.texturesCreated(), 0u);
    // Out-of-range sizes are clamped rather than refused.
    const TextTexture* huge = cache.get("A", FontFace::Regular, 100000);
    ASSERT_NE(huge, nullptr);
    EXPECT_LE(huge->height, 700);
    EXPECT_NE(cache.get("A", FontFace::Regular, 0), nullptr);
}

TEST_F(TextCacheTest, EvictsLeastRecentlyUsedButNeverWhatThisFrameUses) {
    TextCache cache(backend, 3);
    for (int i = 0; i < 5; ++i) cache.get("text " + std::to_string(i), FontFace::Regular, 16);
    // All five were asked for in this frame: none may go before the frame is drawn.
    EXPECT_EQ(cache.size(), 5u);
    EXPECT_EQ(cache.evictions(), 0u);

    cache.nextFrame();
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(backend.liveTextures(), 3u);
    // The most recent three stayed.
    std::size_t misses = cache.misses();
    cache.get("text 4", FontFace::Regular, 16);
    cache.get("text 3", FontFace::Regular, 16);
    cache.get("text 2", FontFace::Regular, 16);
    EXPECT_EQ(cache.misses(), misses);

    cache.nextFrame();
    cache.get("text 2", FontFace::Regular, 16);  // refreshed: now the newest
    cache.get("fresh", FontFace::Regular, 16);   // pushes out the oldest, "text 4"
    EXPECT_EQ(cache.size(), 3u);
    misses = cache.misses();
    cache.get("text 2", FontFace::Regular, 16);
    cache.get("text 3", FontFace::Regular, 16);
    EXPECT_EQ(cache.misses(), misses);
    cache.get("text 4", FontFace::Regular, 16);
    EXPECT_EQ(cache.misses(), misses + 1);

    cache.clear();
    EXPECT_EQ(backend.liveTextures(), 0u);
}

TEST_F(TextCacheTest, DestroyingTheCacheReleasesItsTextures) {
    {
        TextCache cache(backend);
        cache.get("one", FontFace::Bold, 24);
        cache.get("two", FontFace::Bold, 24);
        EXPECT_EQ(backend.liveTextures(), 2u);
    }
    EXPECT_EQ(backend.liveTextures(), 0u);
    // Fonts open again for a second cache (the font library counts its users).
    TextCache again(backend);
    EXPECT_NE(again.get("three", FontFace::Regular, 24), nullptr);
}

TEST_F(TextCacheTest, FontsComeFromTheAssets) {
    EXPECT_NE(TextCache::fontPath(FontFace::Bold).find("fonts/DejaVuSans-Bold.ttf"), std::string::npos);
    EXPECT_NE(TextCache::fontPath(FontFace::Regular).find("fonts/DejaVuSans.ttf"), std::string::npos);
}

}  // namespace
}  // namespace engine

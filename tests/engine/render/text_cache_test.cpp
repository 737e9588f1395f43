#include "engine/render/text_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    EXPECT_EQ(first->lines, 1);
    // Its glyphs are a rectangle of a shared page, one texel per pixel.
    EXPECT_EQ(first->texture->width, TextCache::kPageWidth);
    EXPECT_EQ(first->texture->height, TextCache::kPageHeight);
    EXPECT_NEAR((first->uvMax.x - first->uvMin.x) * TextCache::kPageWidth, first->width, 1e-3);
    EXPECT_NEAR((first->uvMax.y - first->uvMin.y) * TextCache::kPageHeight, first->height, 1e-3);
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
    // All four share one page texture, so they draw as one batch.
    EXPECT_EQ(cache.pageCount(), 1u);
    for (const TextTexture* t : {first, bigger, regular, other}) EXPECT_EQ(t->texture, other->texture);
    cache.nextFrame();
    EXPECT_EQ(backend.liveTextures(), 1u);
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
    EXPECT_EQ(backend.liveTextures(), 1u);  // the page they share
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
        cache.get("\u2588", FontFace::Bold, 500);  // too tall for a page: a texture of its own
        EXPECT_GE(backend.liveTextures(), 2u);
    }
    EXPECT_EQ(backend.liveTextures(), 0u);
    // Fonts open again for a second cache (the font library counts its users).
    TextCache again(backend);
    EXPECT_NE(again.get("three", FontFace::Regular, 24), nullptr);
}

TEST_F(TextCacheTest, TextsOnAPageNeverOverlap) {
    TextCache cache(backend, 1000);
    struct Placed {
        const TextTexture* text;
        float x0, y0, x1, y1;  // texels
    };
    std::vector<Placed> placed;
    for (int i = 0; i < 120; ++i) {
        const std::string s = (i % 7 == 0 ? "Round " + std::to_string(i) + "\nFIGHT!" : "Player " + std::to_string(i));
        const TextTexture* t = cache.get(s, i % 2 ? FontFace::Bold : FontFace::Regular, 12 + (i * 5) % 60, TextAlignment::Center);
        ASSERT_NE(t, nullptr);
        const float w = static_cast<float>(t->texture->width), h = static_cast<float>(t->texture->height);
        placed.push_back({t, t->uvMin.x * w, t->uvMin.y * h, t->uvMax.x * w, t->uvMax.y * h});
    }
    for (std::size_t a = 0; a < placed.size(); ++a) {
        const Placed& p = placed[a];
        EXPECT_GE(p.x0, 1.0f);  // a transparent texel all round, inside the page
        EXPECT_GE(p.y0, 1.0f);
        EXPECT_LE(p.x1, p.text->texture->width - 1.0f);
        EXPECT_LE(p.y1, p.text->texture->height - 1.0f);
        for (std::size_t b = a + 1; b < placed.size(); ++b) {
            const Placed& q = placed[b];
            if (p.text->texture != q.text->texture) continue;
            // Two texels apart at least, so filtering at one edge never samples the other text.
            const bool apart = p.x1 + 2 <= q.x0 || q.x1 + 2 <= p.x0 || p.y1 + 2 <= q.y0 || q.y1 + 2 <= p.y0;
            EXPECT_TRUE(apart) << "texts " << a << " and " << b;
        }
    }
    EXPECT_LE(cache.pageCount(), 2u);
}

TEST_F(TextCacheTest, FullPagesAreRepackedButNeverWhileTheirTextsAreDrawn) {
    TextCache cache(backend, 10000);
    auto text = [](int frame, int i) { return "frame " + std::to_string(frame) + " text " + std::to_string(i); };
    // Large texts fill pages quickly; every frame draws twelve new ones.
    for (int frame = 0; frame < 12; ++frame) {
        for (int i = 0; i < 12; ++i) ASSERT_NE(cache.get(text(frame, i), FontFace::Bold, 120), nullptr);
        const std::size_t misses = cache.misses();
        for (int i = 0; i < 12; ++i) cache.get(text(frame, i), FontFace::Bold, 120);
        EXPECT_EQ(cache.misses(), misses) << "a text drawn this frame was dropped";
        EXPECT_LE(cache.pageCount(), 4u);
        cache.nextFrame();
        EXPECT_LE(backend.liveTextures(), 4u);
    }
    EXPECT_GT(cache.evictions(), 0u);
    // The oldest texts went with their page; asked again they are rendered again.
    const std::size_t misses = cache.misses();
    EXPECT_NE(cache.get(text(0, 0), FontFace::Bold, 120), nullptr);
    EXPECT_EQ(cache.misses(), misses + 1);
}

TEST_F(TextCacheTest, OversizedTextsHaveTheirOwnTextureUntilEvicted) {
    TextCache cache(backend, 1);
    const TextTexture* big = cache.get("\u2588", FontFace::Regular, 400);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->texture->width, big->width);
    EXPECT_EQ(big->texture->height, big->height);
    EXPECT_EQ(big->uvMin, (Vec2{0, 0}));
    EXPECT_EQ(big->uvMax, (Vec2{1, 1}));
    EXPECT_EQ(cache.pageCount(), 0u);
    cache.nextFrame();
    cache.get("small", FontFace::Regular, 20);
    cache.nextFrame();
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(backend.liveTextures(), 1u);  // the big one's texture went with it
}

TEST_F(TextCacheTest, FontsComeFromTheAssets) {
    EXPECT_NE(TextCache::fontPath(FontFace::Bold).find("fonts/DejaVuSans-Bold.ttf"), std::string::npos);
    EXPECT_NE(TextCache::fontPath(FontFace::Regular).find("fonts/DejaVuSans.ttf"), std::string::npos);
}

}  // namespace
}  // namespace engine

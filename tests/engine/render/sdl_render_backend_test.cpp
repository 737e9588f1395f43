/*
 * Draws shapes and text through the SDL backend in headless mode and checks the resulting pixels.
 * A ShapeBuilder turns shapes into a DrawList, the list is submitted between beginFrame and
 * endFrame, and the picture is taken while the frame is still open. It is then read back, and
 * either single pixels are compared with worked-out colours or two renderings of the same content
 * with each other. Further tests cover draw calls, screenshot failures, texture ownership and the
 * counts kept by the null backend.
 */
#include "engine/render/sdl_render_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "engine/render/null_render_backend.h"
#include "engine/render/shape_atlas.h"
#include "engine/render/shape_builder.h"
#include "engine/render/text_cache.h"

namespace engine {
namespace {

// Declared ahead of its definition because shoot() calls it.
std::filesystem::path tempPng(const std::string& name);

// Draws one list over the test's backdrop colour and saves it as a PNG.
std::filesystem::path shoot(SdlRenderBackend& backend, const DrawList& list, const std::string& name) {
    // The screenshot has to come before endFrame, as the backend refuses one when no frame is
    // open. The check is an EXPECT because gtest's ASSERT macros need a function returning void; a
    // failed save shows up again when the caller tests loaded().
    backend.beginFrame(Color::rgb(49, 77, 121));
    backend.submit(list);
    auto path = tempPng(name);
    EXPECT_TRUE(backend.screenshot(path.string()));
    backend.endFrame();
    return path;
}

// The process id keeps test processes running side by side from overwriting each other's pictures;
// within one process the name has to differ.
std::filesystem::path tempPng(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("flailfall_render_" + std::to_string(::getpid()) + "_" + name);
}

struct Pixel {
    int r, g, b;
};

// Owns the decoded picture. If loading fails the surface stays null, so callers must check
// loaded() before asking for a size or a pixel.
class PngImage {
public:
    // Reads the screenshot and removes the file.
    explicit PngImage(const std::filesystem::path& path) {
        if (SDL_Surface* loaded = IMG_Load(path.string().c_str())) {
            // A fixed RGBA32 layout lets at() read bytes 0, 1 and 2 as r, g and b, whatever format
            // the PNG decoded to.
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
        // The overload taking an error code does not throw, so a file that was never written ends
        // in loaded() being false, not in an exception.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    ~PngImage() { SDL_FreeSurface(surface_); }
    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // (x, y) from the top left.
    Pixel at(int x, int y) const {
        // The pitch is in bytes and may exceed width * 4, so rows are stepped by it. Coordinates
        // are not range-checked.
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// Each channel may be off by the tolerance, which leaves room for rounding in blending and colour
// conversion.
void expectPixel(const PngImage& image, int x, int y, Pixel want, int tolerance = 2) {
    Pixel got = image.at(x, y);
    EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
}

SdlRenderOptions headless() {
    SdlRenderOptions options;
    options.headless = true;
    return options;
}

TEST(SdlRenderBackendTest, ScreenshotShowsTheShapesWhereTheyWereDrawn) {
    SdlRenderBackend backend(headless());
    ASSERT_EQ(backend.outputSize(), (PixelSize{1280, 720}));
    DrawList list;
    // Bottom-left local space, as cameras and touches use it.
    ShapeBuilder shapes(list, Affine2::bottomLeftToWindow(720));
    // Local y runs upwards here, so the centre at y 500 lands on image row 720 - 500 = 220. The
    // outline lies outside the radius, from 80 to 88 pixels, which is why the samples below use 84
    // for ink and 100 for background.
    shapes.circle(Affine2::identity(), {300, 500}, 80, ShapeStyle::solid(Color::rgb(230, 57, 70)).withOutline(Color::black(), 8));
    // Turned by 30 degrees about its own centre, so the sample at the centre does not depend on
    // the angle.
    shapes.roundedBox(Affine2::trs({900, 200}, 30, {1, 1}), {0, 0}, {200, 120}, 20,
                      ShapeStyle::solid(Color::rgb(6, 214, 160)).withOutline(Color::black(), 6));
    // Half white over the clear colour (49, 77, 121) gives (152, 166, 188).
    ShapeStyle translucent = ShapeStyle::solid(Color{1, 1, 1, 0.5f});
    shapes.rect(Affine2::identity(), {640, 360}, {40, 40}, translucent);

    backend.beginFrame(Color::rgb(49, 77, 121));
    backend.submit(list);
    auto path = tempPng("shapes.png");
    ASSERT_TRUE(backend.screenshot(path.string()));
    backend.endFrame();
    EXPECT_GE(backend.drawCallsLastFrame(), 1u);

    PngImage image(path);
    ASSERT_TRUE(image.loaded());
    ASSERT_EQ(image.width(), 1280);
    ASSERT_EQ(image.height(), 720);
    expectPixel(image, 300, 720 - 500, {230, 57, 70});        // circle centre
    expectPixel(image, 300 + 84, 720 - 500, {0, 0, 0});       // inside its outline
    expectPixel(image, 300 + 100, 720 - 500, {49, 77, 121});  // beyond it: the clear colour
    expectPixel(image, 900, 720 - 200, {6, 214, 160});
    expectPixel(image, 5, 5, {49, 77, 121});
    // Half-transparent white over the background blends half way.
    expectPixel(image, 640, 360, {(255 + 49) / 2, (255 + 77) / 2, (255 + 121) / 2}, 3);
}

TEST(SdlRenderBackendTest, AtlasShapesDrawLikeTessellatedOnes) {
    SdlRenderBackend backend(headless());
    ShapeAtlas atlas(backend);
    ASSERT_TRUE(atlas.valid());
    auto draw = [&](bool withAtlas, const std::string& name) {
        DrawList list;
        // No base transform is passed this time, so shape coordinates equal image coordinates,
        // with y running down from the top.
        ShapeBuilder shapes(list);
        // Without an atlas the builder tessellates the same shapes, which gives the picture to
        // compare with.
        if (withAtlas) shapes.setAtlas(&atlas);
        ShapeStyle style = ShapeStyle::solid(Color::rgb(230, 57, 70)).withOutline(Color::black(), 6);
        shapes.circle(Affine2::identity(), {300, 300}, 60, style);
        shapes.capsule(Affine2::identity(), {600, 300}, {800, 400}, 25, style);
        shapes.roundedBox(Affine2::trs({1000, 300}, 20, {1, 1}), {0, 0}, {160, 100}, 18, style);
        return shoot(backend, list, name);
    };
    PngImage atlasImage(draw(true, "atlas.png")), meshImage(draw(false, "mesh.png"));
    ASSERT_TRUE(atlasImage.loaded());
    ASSERT_TRUE(meshImage.loaded());
    for (const PngImage* image : {&atlasImage, &meshImage}) {
        expectPixel(*image, 300, 300, {230, 57, 70});
        expectPixel(*image, 300 + 63, 300, {0, 0, 0});  // in the outline band (60..66)
        expectPixel(*image, 300 + 70, 300, {49, 77, 121});
        // The middle of the capsule between (600, 300) and (800, 400).
        expectPixel(*image, 700, 350, {230, 57, 70});
        expectPixel(*image, 1000, 300, {230, 57, 70});
    }
    // Edge pixels agree closely: the soft edges are equally wide either way.
    int differing = 0;
    // Row 300 passes through the circle's centre. With its outline the circle spans x 234 to 366,
    // so this range crosses both the left and the right edge.
    for (int x = 220; x < 380; ++x) {
        Pixel a = atlasImage.at(x, 300), b = meshImage.at(x, 300);
        // The three channel differences are added up, so a pixel counts once they average more
        // than 30 each.
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 90) ++differing;
    }
    EXPECT_LE(differing, 2);
}

TEST(SdlRenderBackendTest, OutlineLayersLeaveOutOnlyWhatTheFillHides) {
    // Outlined atlas shapes skip the parts of their outline layer under the opaque fill; drawn
    // as two whole layers (the outline as a plain larger shape, then the fill) they must look
    // the same, at every disc level, rotated and scaled.
    SdlRenderBackend backend(headless());
    ShapeAtlas atlas(backend);
    ASSERT_TRUE(atlas.valid());
    const Color fill = Color::rgb(230, 57, 70), ink = Color::black();
    const float w = 4;  // outline pixels
    auto draw = [&](bool layered, const std::string& name) {
        DrawList list;
        ShapeBuilder shapes(list);
        shapes.setAtlas(&atlas);
        ShapeStyle outlined = ShapeStyle::solid(fill).withOutline(ink, w);
        ShapeStyle plainFill = ShapeStyle::solid(fill), plainInk = ShapeStyle::solid(ink);
        // On-screen circle radii, each a little under a disc radius of the atlas (8, 16, 32, 64
        // and 128), so that the five columns use different discs.
        const float radii[] = {7, 15, 31, 60, 110};
        for (int i = 0; i < 5; ++i) {
            float k = i % 2 ? 1.25f : 1.0f;  // model scale
            Affine2 model = Affine2::trs({120.0f + 240.0f * static_cast<float>(i), 150}, 17.0f * static_cast<float>(i), {k, k});
            // Dividing by the model scale cancels it on screen: 15 / 1.25 = 12 in model units,
            // drawn 15 pixels wide in radius. The outline width w is in pixels already and is not
            // divided, whereas the larger ink shape needs 4 / 1.25 = 3.2 model units to grow by
            // the same 4 pixels.
            float r = radii[i] / k, grow = w / k;
            if (layered) {
                // Ink first, then fill: later shapes cover earlier ones, so the reverse order
                // would hide the fill.
                shapes.circle(model, {0, 0}, r + grow, plainInk);
                shapes.circle(model, {0, 0}, r, plainFill);
            } else {
                shapes.circle(model, {0, 0}, r, outlined);
            }
            Affine2 lower = Affine2::trs({120.0f + 240.0f * static_cast<float>(i), 420}, 25.0f * static_cast<float>(i), {k, k});
            float cr = (3 + radii[i] * 0.4f) / k;  // big enough for the atlas in both forms
            if (layered) {
                shapes.capsule(lower, {-60 / k, 0}, {60 / k, 0}, cr + grow, plainInk);
                shapes.capsule(lower, {-60 / k, 0}, {60 / k, 0}, cr, plainFill);
            } else {
                shapes.capsule(lower, {-60 / k, 0}, {60 / k, 0}, cr, outlined);
            }
            Affine2 bottom = Affine2::trs({120.0f + 240.0f * static_cast<float>(i), 620}, -12.0f * static_cast<float>(i), {k, k});
            Vec2 size{180 / k, 110 / k};
            float corner = (4 + radii[i] * 0.3f) / k;
            if (layered) {
                // The size grows on both sides but the corner radius by one outline width, which
                // keeps the two borders parallel. On screen 180 x 110 becomes 188 x 118.
                shapes.roundedBox(bottom, {0, 0}, {size.x + 2 * grow, size.y + 2 * grow}, corner + grow, plainInk);
                shapes.roundedBox(bottom, {0, 0}, size, corner, plainFill);
            } else {
                shapes.roundedBox(bottom, {0, 0}, size, corner, outlined);
            }
        }
        return shoot(backend, list, name);
    };
    PngImage trimmed(draw(false, "trimmed.png")), layered(draw(true, "layered.png"));
    ASSERT_TRUE(trimmed.loaded());
    ASSERT_TRUE(layered.loaded());
    int differing = 0, worst = 0;
    for (int y = 0; y < trimmed.height(); ++y)
        for (int x = 0; x < trimmed.width(); ++x) {
            Pixel a = trimmed.at(x, y), b = layered.at(x, y);
            // The largest difference of the three channels, so an error in one channel is not
            // averaged away by the other two.
            int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            worst = std::max(worst, d);
            if (d > 3) ++differing;
        }
    // Rounding in where the split vertices land may move an edge sample by a level or two.
    EXPECT_EQ(differing, 0) << "largest difference " << worst;
    // Two blank pictures would agree as well, so one pixel known to be filled is checked too.
    expectPixel(trimmed, 120 + 240 * 2, 720 - 150, {230, 57, 70});  // a fill's middle
}

TEST(SdlRenderBackendTest, ShapesCrossingTheWindowEdgesAreDrawnUpToThem) {
    // Geometry reaching past the window goes through a viewport wider than the window: what
    // shows of it is unchanged, and clip rects still hold.
    SdlRenderBackend backend(headless());
    DrawList list;
    ShapeBuilder shapes(list);
    // Centred on the window's corner, so a quarter of it shows, up to x and y 150. The samples at
    // 148 and 152 sit on either side of that edge.
    shapes.rect(Affine2::identity(), {0, 0}, {300, 300}, ShapeStyle::solid(Color::rgb(255, 0, 0)));        // top left corner
    shapes.rect(Affine2::identity(), {1280, 720}, {300, 300}, ShapeStyle::solid(Color::rgb(0, 255, 0)));   // bottom right
    // Spans y from -4740 to 5460, far past the window both ways, while x stays between 540 and
    // 740.
    shapes.rect(Affine2::identity(), {640, 360}, {200, 10200}, ShapeStyle::solid(Color::rgb(0, 0, 255)));  // far beyond both
    // Covers x 0 to 99 and y 600 to 719. The white square reaches to x 500 and up to y 220, so
    // without the clip it would also cover the samples at (50, 590) and (110, 700).
    list.setClipRect({0, 600, 100, 120});
    shapes.rect(Affine2::identity(), {0, 720}, {1000, 1000}, ShapeStyle::solid(Color::white()));
    list.clearClipRect();
    backend.beginFrame(Color::black());
    // The wider viewport is required just of the OpenGL renderer and while a frame is open; other
    // renderers may report any value here.
    if (backend.rendererName() == "opengl") {
        EXPECT_GT(backend.guardBand(), 0);
    }
    backend.submit(list);
    auto path = tempPng("edges.png");
    ASSERT_TRUE(backend.screenshot(path.string()));
    backend.endFrame();
    EXPECT_EQ(backend.guardBand(), 0) << "outside a frame the renderer has its plain viewport";

    PngImage image(path);
    ASSERT_TRUE(image.loaded());
    expectPixel(image, 0, 0, {255, 0, 0});
    expectPixel(image, 148, 148, {255, 0, 0});
    expectPixel(image, 152, 152, {0, 0, 0});
    expectPixel(image, 1279, 719, {0, 255, 0});
    expectPixel(image, 1131, 571, {0, 255, 0});
    expectPixel(image, 640, 0, {0, 0, 255});
    expectPixel(image, 640, 719 - 130, {0, 0, 255});
    expectPixel(image, 50, 700, {255, 255, 255});  // inside the clip rect
    expectPixel(image, 50, 590, {0, 0, 0});        // above it
    expectPixel(image, 110, 700, {0, 0, 0});       // right of it
}

TEST(SdlRenderBackendTest, TextIsTintedAndClipRectsHold) {
    SdlRenderBackend backend(headless());
    TextCache text(backend);
    DrawList list;
    ShapeBuilder shapes(list);
    // A full block glyph, big enough that its middle is solid.
    const TextTexture* block = text.get("\u2588", FontFace::Regular, 200);
    ASSERT_NE(block, nullptr);
    shapes.text(Affine2::identity(), *block, {400, 300}, {0.5f, 0.5f}, Color::rgb(255, 209, 102));
    // Leaves x 800 to 899. The red bar spans 650 to 1050, so the samples at 700 and 1000 would be
    // red if the clip were ignored.
    list.setClipRect({800, 0, 100, 720});
    shapes.rect(Affine2::identity(), {850, 360}, {400, 100}, ShapeStyle::solid(Color::rgb(255, 0, 0)));
    list.clearClipRect();

    backend.beginFrame(Color::black());
    backend.submit(list);
    auto path = tempPng("text.png");
    ASSERT_TRUE(backend.screenshot(path.string()));
    backend.endFrame();

    PngImage image(path);
    ASSERT_TRUE(image.loaded());
    expectPixel(image, 400, 300, {255, 209, 102});
    expectPixel(image, 850, 360, {255, 0, 0});
    expectPixel(image, 700, 360, {0, 0, 0});  // clipped away
    expectPixel(image, 1000, 360, {0, 0, 0});
}

// Texts packed on a shared page draw in one call and look exactly as a texture of their own.
TEST(SdlRenderBackendTest, TextsFromOnePageDrawTogetherAndPixelExact) {
    SdlRenderBackend backend(headless());
    TextCache text(backend);
    // Covers one line, two lines, a solid block and a lone space, so texts of different shapes and
    // one without ink share the page.
    const char* words[] = {"Player 1", "Round 2\nFIGHT!", "\u2588", " ", "Coins 120"};
    const int sizes[] = {18, 26, 60, 60, 34};
    DrawList paged, alone;
    ShapeBuilder onPage(paged), own(alone);
    std::vector<Texture*> separate;
    for (int i = 0; i < 5; ++i) {
        const FontFace face = i % 2 ? FontFace::Bold : FontFace::Regular;
        const TextTexture* t = text.get(words[i], face, sizes[i], TextAlignment::Center);
        ASSERT_NE(t, nullptr);
        // From the second text on, y has a fraction, such as 317.3, so both forms must also place
        // and sample their quads alike.
        const Vec2 at{150.0f + 220.0f * static_cast<float>(i), 300.0f + 17.3f * static_cast<float>(i)};
        onPage.text(Affine2::identity(), *t, at, {0.5f, 0.5f}, Color::rgb(255, 209, 102));
        // The same text rendered on its own, as the cache did before pages.
        TTF_Font* font = TTF_OpenFont(TextCache::fontPath(face).c_str(), sizes[i]);
        ASSERT_NE(font, nullptr);
        // Hinting and line alignment have to match what the cache uses, or the glyphs would differ
        // and the exact comparison below would fail.
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
        // The plain call does not break lines, so text with a newline needs the wrapped one; a
        // wrap length of 0 breaks at newlines alone.
        SDL_Surface* surface = std::string(words[i]).find('\n') != std::string::npos
                                   ? TTF_RenderUTF8_Blended_Wrapped(font, words[i], SDL_Color{255, 255, 255, 255}, 0)
                                   : TTF_RenderUTF8_Blended(font, words[i], SDL_Color{255, 255, 255, 255});
        TTF_CloseFont(font);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->w, t->width);
        EXPECT_EQ(surface->h, t->height);
        separate.push_back(backend.createTexture(surface));
        SDL_FreeSurface(surface);
        own.text(Affine2::identity(), separate.back(), at, {0.5f, 0.5f}, Color::rgb(255, 209, 102));
    }
    EXPECT_EQ(paged.batches().size(), 1u);

    const auto pagedPath = shoot(backend, paged, "paged.png");
    // Must be read before the next shoot(), whose frame would replace the count.
    EXPECT_EQ(backend.drawCallsLastFrame(), 1u);
    PngImage a(pagedPath), b(shoot(backend, alone, "alone.png"));
    ASSERT_TRUE(a.loaded() && b.loaded());
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Pixel p = a.at(x, y), q = b.at(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) ++differing;
        }
    EXPECT_EQ(differing, 0);
    // The block is text 2: x is 150 + 2 * 220 = 590 and y is 300 + 2 * 17.3 = 334.6, sampled at
    // row 335.
    expectPixel(a, 150 + 440, 335, {255, 209, 102});  // inside the block glyph
    for (Texture* t : separate) backend.destroyTexture(t);
}

TEST(SdlRenderBackendTest, MergedBatchesDrawTheSamePictureInFewerCalls) {
    SdlRenderBackend backend(headless());
    ShapeAtlas atlas(backend);
    ASSERT_TRUE(atlas.valid());
    DrawList list;
    ShapeBuilder shapes(list);
    shapes.setAtlas(&atlas);
    // Limbs and joints the way fighters take turns between flat and atlas pieces: translucent
    // pieces over each other inside a figure, figures side by side, and one bar across them all
    // that every later piece it overlaps must stay over.
    for (int i = 0; i < 6; ++i) {
        const float x = 100.0f + 190.0f * static_cast<float>(i);
        // Every piece is translucent, so swapping two that overlap would change the blended colour
        // and show up in the comparison.
        shapes.rect(Affine2::identity(), {x, 300}, {40, 160}, ShapeStyle::solid(Color{0.9f, 0.2f, 0.1f, 0.7f}));
        shapes.circle(Affine2::identity(), {x + 10, 230}, 30, ShapeStyle::solid(Color{0.1f, 0.3f, 0.9f, 0.6f}));
        shapes.rect(Affine2::identity(), {x + 15, 240}, {30, 12}, ShapeStyle::solid(Color{0.2f, 0.9f, 0.3f, 0.8f}));
        // Drawn in the middle of the third figure and spanning x 90 to 1190, it lies over parts of
        // earlier figures and under later pieces. Merging must not move a batch across it where
        // they overlap.
        if (i == 2) shapes.rect(Affine2::identity(), {640, 250}, {1100, 20}, ShapeStyle::solid(Color{1, 1, 1, 0.5f}));
        shapes.circle(Affine2::identity(), {x - 5, 380}, 14, ShapeStyle::solid(Color{0.9f, 0.9f, 0.1f, 0.9f}));
    }
    // Submits the same list with merging on or off. Pixels are read while the frame is open, the
    // call count after it has ended.
    auto picture = [&](bool merging, std::size_t& calls) {
        backend.setBatchMerging(merging);
        std::vector<std::uint8_t> rgb;
        backend.beginFrame(Color::rgb(49, 77, 121));
        backend.submit(list);
        EXPECT_TRUE(backend.readPixels(rgb));
        backend.endFrame();
        calls = backend.drawCallsLastFrame();
        return rgb;
    };
    std::size_t separate = 0, merged = 0;
    const std::vector<std::uint8_t> plain = picture(false, separate);
    const std::vector<std::uint8_t> joined = picture(true, merged);
    // Unmerged, each batch costs one call. Pieces alternate between flat and atlas, and the bar
    // joins the flat run before it, so six figures give 6 * 4 = 24 batches.
    EXPECT_EQ(separate, list.batches().size());
    // Merging must bring the calls below two thirds, written without division: for 24 batches 3 *
    // merged must stay under 48, so 15 calls pass and 16 fail.
    EXPECT_LT(3 * merged, 2 * separate) << merged << " calls for " << separate << " batches";
    ASSERT_EQ(plain.size(), joined.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) differing += plain[i] != joined[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
}

TEST(SdlRenderBackendTest, ScreenshotNeedsAnOpenFrameAndAWritablePath) {
    SdlRenderBackend backend(headless());
    // No frame is open yet, so there is nothing to save. The second attempt has a frame but a
    // directory that does not exist; both report false.
    EXPECT_FALSE(backend.screenshot(tempPng("none.png").string()));
    backend.beginFrame(Color::black());
    EXPECT_FALSE(backend.screenshot("/nonexistent-dir/shot.png"));
    backend.endFrame();
}

TEST(SdlRenderBackendTest, TexturesAreOwnedByTheBackend) {
    SdlRenderBackend backend(headless());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    Texture* texture = backend.createTexture(surface);
    // The surface still belongs to the caller and can go at once, as the texture has its own copy
    // of the pixels.
    SDL_FreeSurface(surface);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 16);
    EXPECT_EQ(texture->height, 8);
    EXPECT_NE(texture->native, nullptr);
    backend.destroyTexture(texture);
    EXPECT_EQ(backend.createTexture(nullptr), nullptr);
    // A second texture left alive is released with the backend.
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    EXPECT_NE(backend.createTexture(other), nullptr);
    SDL_FreeSurface(other);
}

TEST(NullRenderBackendTest, CountsWhatEachFrameHeld) {
    NullRenderBackend backend({800, 600});
    // A texture without a native handle is enough here, because this backend counts triangles and
    // batches instead of drawing.
    Texture texture{4, 4, nullptr};
    DrawList list;
    ShapeBuilder shapes(list);
    shapes.rect(Affine2::identity(), {10, 10}, {10, 10}, ShapeStyle::solid(Color::white()));
    shapes.text(Affine2::identity(), &texture, {0, 0}, {0, 0}, Color::white());

    backend.beginFrame(Color::rgb(10, 20, 30));
    EXPECT_TRUE(backend.inFrame());
    backend.submit(list);
    // Submitting the list twice doubles the counts: one flat and one textured batch per submit
    // make 4 batches, 2 of them textured.
    backend.submit(list);
    // Returns false as no picture exists, yet the request is recorded, which the check on
    // screenshotRequests() below relies on.
    EXPECT_FALSE(backend.screenshot("never.png"));
    backend.endFrame();
    EXPECT_EQ(backend.outputSize(), (PixelSize{800, 600}));
    EXPECT_EQ(backend.lastClearColor(), Color::rgb(10, 20, 30));
    EXPECT_EQ(backend.lastFrame().submits, 2u);
    EXPECT_EQ(backend.lastFrame().batches, 4u);
    EXPECT_EQ(backend.lastFrame().texturedBatches, 2u);
    EXPECT_EQ(backend.lastFrame().triangles, 2 * list.triangleCount());
    EXPECT_EQ(backend.total().frames, 1u);
    ASSERT_EQ(backend.screenshotRequests().size(), 1u);

    // An empty frame resets the per-frame counts to 0, while the totals keep the 2 submits and
    // move on to 2 frames.
    backend.beginFrame(Color::black());
    backend.endFrame();
    EXPECT_EQ(backend.lastFrame().submits, 0u);
    EXPECT_EQ(backend.total().submits, 2u);
    EXPECT_EQ(backend.total().frames, 2u);
}

}  // namespace
}  // namespace engine

#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/render_backend.h"
#include "engine/render/texture.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine {

enum class FontFace { Regular, Bold };
// How the lines of a multi-line text line up with each other inside its block.
enum class TextAlignment { Left, Center, Right };

// A rendered text: white glyphs on a transparent background, tinted by vertex colour when drawn.
// The glyphs are the rectangle uvMin..uvMax of `texture`, which is usually a page shared with
// other texts, so that texts drawn one after another go out as one batch.
struct TextTexture {
    const Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels
    int lines = 0;
    Vec2 uvMin{0, 0}, uvMax{1, 1};
};

// Renders texts with the bundled DejaVu fonts once and keeps them, keyed by text, face, pixel
// size and alignment (colour is applied when drawing). Texts are packed on shelves into a few
// large page textures; one too large for a page gets a texture of its own. Least recently used
// entries go once the cache is over `capacity`, but never one used in the current frame, so a
// text handed out stays valid (and its pixels in place) until the frame is submitted; a page
// whose texts are all gone is packed afresh. Call nextFrame() once per frame. Destroy the cache
// before its backend.
class TextCache {
public:
    // Throws DataError when a font file cannot be opened.
    explicit TextCache(RenderBackend& backend, std::size_t capacity = 256);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture for this text; nullptr for an empty text (or when rendering failed, logged).
    // `pixelSize` is the font's em size in pixels (clamped to 1..512). Lines split at '\n'.
    const TextTexture* get(std::string_view text, FontFace face, int pixelSize, TextAlignment alignment = TextAlignment::Left);
    // Size of the text's block in pixels without caching a texture.
    PixelSize measure(std::string_view text, FontFace face, int pixelSize);
    // Height of one line (the distance between baselines) in pixels.
    int lineHeight(FontFace face, int pixelSize);

    void nextFrame();
    void clear();  // destroys every texture

    std::size_t size() const { return entries_.size(); }
    std::size_t capacity() const { return capacity_; }
    std::size_t hits() const { return hits_; }
    std::size_t misses() const { return misses_; }
    std::size_t evictions() const { return evictions_; }
    // Shared page textures alive now (texts with a texture of their own not counted).
    std::size_t pageCount() const;

    // Size of a shared page in texels, and the largest text (padding included) placed on one.
    static constexpr int kPageWidth = 2048, kPageHeight = 1024;
    static constexpr int kMaxShelfHeight = 256;

    static std::string fontPath(FontFace face);

private:
    struct Key {
        std::string text;
        FontFace face;
        int size;
        TextAlignment alignment;
    };
    struct KeyView {
        std::string_view text;
        FontFace face;
        int size;
        TextAlignment alignment;
    };
    struct Entry {
        Key key;
        TextTexture value;
        std::uint64_t lastFrame = 0;
        int page = -1;  // index into pages_
    };
    struct Shelf {
        int y = 0, height = 0, used = 0;  // used: width filled from the left
    };
    // A page texture with a copy of its pixels (needed to rebuild the texture on backends that
    // cannot update part of one). A single-text page holds one oversized text on its own.
    struct Page {
        Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;
        int width = 0, height = 0;
        std::vector<Shelf> shelves;
        int live = 0;  // texts placed here that are still cached
        bool single = false;
        std::uint64_t lastFrame = 0;  // last frame one of its texts was asked for
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const;
        std::size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.face, k.size, k.alignment}); }
    };
    struct KeyEqual {
        using is_transparent = void;
        static KeyView view(const Key& k) { return {k.text, k.face, k.size, k.alignment}; }
        static KeyView view(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            KeyView x = view(a), y = view(b);
            return x.text == y.text && x.face == y.face && x.size == y.size && x.alignment == y.alignment;
        }
    };
    using Lru = std::list<Entry>;

    TTF_Font* font(FontFace face, int pixelSize);
    void evictOld();
    void release(Entry& entry);
    // Copies the rendered text into a page and fills in `value`'s texture and uvs; false when no
    // texture could be made.
    bool place(SDL_Surface* text, TextTexture& value, int& pageIndex);
    bool fitOnPage(Page& page, int w, int h, int& x, int& y);
    int newPage(int width, int height, bool single);
    bool upload(Page& page, int x, int y, int w, int h);
    void destroyPage(Page& page);
    static bool alive(const Page& page) { return page.texture || page.pixels; }

    RenderBackend& backend_;
    std::size_t capacity_;
    TTF_Font* fonts_[2] = {nullptr, nullptr};
    int fontSizes_[2] = {0, 0};
    std::vector<Page> pages_;          // freed slots have no texture and are reused
    std::vector<Texture*> retired_;   // replaced page textures, kept until the frame is over
    Lru entries_;  // most recently used first
    std::unordered_map<Key, Lru::iterator, KeyHash, KeyEqual> index_;
    std::uint64_t frame_ = 1;
    std::size_t hits_ = 0, misses_ = 0, evictions_ = 0;
    std::string scratch_;
};

}  // namespace engine

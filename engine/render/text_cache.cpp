/*
 * Renders texts with SDL_ttf once and keeps them on shared texture pages, so that a repeated text
 * costs only a lookup. get() finds an entry or renders a surface, which place() copies onto a page
 * through fitOnPage() and upload(). entries_ is kept in order of last use, index_ finds entries by
 * key, and each entry names its page by index. Frame numbers protect what the current frame has
 * asked for from eviction. Call nextFrame() once the frame has been submitted, because it destroys
 * replaced textures and trims the cache.
 */
#include "engine/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Larger requests are clamped, so sizes 600 and 512 share one entry.
constexpr int kMaxPixelSize = 512;
// Transparent texels around every text on a page, so that filtering never reaches a neighbour.
constexpr int kPadding = 1;
// Shared pages kept before the least recently drawn one is emptied to make room.
constexpr std::size_t kMaxPages = 4;
// What SDL_ttf renders into; pages use it too so that a text is copied as it is.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
// Transparent white, as SDL_ttf leaves around the glyphs: filtering at their edges stays white.
constexpr Uint32 kClear = 0x00ffffffu;

int wrappedAlign(TextAlignment a) {
    switch (a) {
        case TextAlignment::Center: return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlignment::Right: return TTF_WRAPPED_ALIGN_RIGHT;
        default: return TTF_WRAPPED_ALIGN_LEFT;
    }
}
}  // namespace

// Size, face and alignment are shifted apart before they are mixed with the text's hash: size 32
// adds 512, well above the bits of a small face or alignment value.
std::size_t TextCache::KeyHash::operator()(const KeyView& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    std::size_t extra = (static_cast<std::size_t>(k.size) << 4) ^ (static_cast<std::size_t>(k.face) << 2) ^
                        static_cast<std::size_t>(k.alignment);
    return h ^ (extra + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

std::string TextCache::fontPath(FontFace face) {
    return assetPath(face == FontFace::Bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf").string();
}

// A capacity of 0 is raised to 1. If a font cannot be opened the constructor throws, and since the
// destructor does not run then, the fonts opened so far and SDL_ttf are shut down here.
TextCache::TextCache(RenderBackend& backend, std::size_t capacity) : backend_(backend), capacity_(std::max<std::size_t>(capacity, 1)) {
    if (TTF_Init() != 0) throw DataError(std::string("cannot start the font renderer: ") + TTF_GetError());
    for (FontFace face : {FontFace::Regular, FontFace::Bold}) {
        std::string path = fontPath(face);
        TTF_Font* f = TTF_OpenFont(path.c_str(), 32);
        if (!f) {
            // Copied before the cleanup, whose calls could replace the message.
            std::string error = TTF_GetError();
            for (TTF_Font*& open : fonts_)
                if (open) TTF_CloseFont(open), open = nullptr;
            TTF_Quit();
            throw DataError(path + ": cannot be read: " + error);
        }
        // Light hinting keeps the letter shapes round at small sizes instead of snapping them square.
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        fonts_[static_cast<int>(face)] = f;
        fontSizes_[static_cast<int>(face)] = 32;
    }
}

// The textures go back through the backend, which must therefore outlive the cache. Fonts have to
// be closed before TTF_Quit().
TextCache::~TextCache() {
    clear();
    for (TTF_Font* f : fonts_)
        if (f) TTF_CloseFont(f);
    TTF_Quit();
}

// There is one font object per face, resized on demand, so use the result before asking for the
// same face in another size. If resizing fails, the font keeps its old size and the next call
// tries again.
TTF_Font* TextCache::font(FontFace face, int pixelSize) {
    int i = static_cast<int>(face);
    if (fontSizes_[i] != pixelSize && TTF_SetFontSize(fonts_[i], pixelSize) == 0) fontSizes_[i] = pixelSize;
    return fonts_[i];
}

// The result points into the cache. It holds for the current frame, since neither eviction nor
// repacking touches what was asked for in it, unless clear() is called. Ask again each frame: that
// also marks the text as in use. Empty text and failures give null.
const TextTexture* TextCache::get(std::string_view text, FontFace face, int pixelSize, TextAlignment alignment) {
    if (text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    bool multiLine = text.find('\n') != std::string_view::npos;
    if (!multiLine) alignment = TextAlignment::Left;  // one line aligns the same every way
    auto found = index_.find(KeyView{text, face, pixelSize, alignment});
    if (found != index_.end()) {
        ++hits_;
        // Moves the list node to the front without copying; the iterator in index_ stays valid.
        entries_.splice(entries_.begin(), entries_, found->second);
        Entry& entry = *found->second;
        entry.lastFrame = frame_;
        pages_[entry.page].lastFrame = frame_;
        entry.value.texture = pages_[entry.page].texture;
        return &entry.value;
    }
    ++misses_;
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    scratch_.assign(text);
    TTF_Font* f = font(face, pixelSize);
    // Colour is not part of the key, so every text is rendered in white.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (multiLine) {
        TTF_SetFontWrappedAlign(f, wrappedAlign(alignment));
        // A wrap width of 0 breaks lines at newlines only.
        surface = TTF_RenderUTF8_Blended_Wrapped(f, scratch_.c_str(), white, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(f, scratch_.c_str(), white);
    }
    // Nothing is cached for a failure, so the next request tries and logs again.
    if (!surface) {
        Log::write("Cannot render text \"" + scratch_ + "\": " + TTF_GetError());
        return nullptr;
    }
    // place() fills in the texture and its coordinates. The line count is one more than the
    // newlines, so "a\nb" has 2.
    TextTexture value{nullptr, surface->w, surface->h, 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'))};
    int page = -1;
    const bool placed = place(surface, value, page);
    SDL_FreeSurface(surface);
    if (!placed) return nullptr;
    // Added only after place(), which may erase entries to make room. The list comes before the
    // index, which stores an iterator to the new node.
    entries_.push_front(Entry{Key{scratch_, face, pixelSize, alignment}, value, frame_, page});
    index_.emplace(entries_.front().key, entries_.begin());
    evictOld();
    return &entries_.front().value;
}

// Takes the widest line and the height of all lines without rendering or caching anything. Empty
// lines add no width but do count: "a\n\nb" is 3 lines, two line skips plus one font height.
PixelSize TextCache::measure(std::string_view text, FontFace face, int pixelSize) {
    if (text.empty()) return {};
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    TTF_Font* f = font(face, pixelSize);
    PixelSize size;
    int lines = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        scratch_.assign(line);
        int w = 0, h = 0;
        if (!scratch_.empty() && TTF_SizeUTF8(f, scratch_.c_str(), &w, &h) == 0) size.width = std::max(size.width, w);
        ++lines;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    size.height = lines == 1 ? TTF_FontHeight(f) : TTF_FontLineSkip(f) * (lines - 1) + TTF_FontHeight(f);
    return size;
}

int TextCache::lineHeight(FontFace face, int pixelSize) {
    return TTF_FontLineSkip(font(face, std::clamp(pixelSize, 1, kMaxPixelSize)));
}

void TextCache::nextFrame() {
    // Raised before evictOld(), so that the texts of the frame just finished may go.
    ++frame_;
    // The last frame has been submitted: textures replaced during it are drawn no more.
    for (Texture* t : retired_) backend_.destroyTexture(t);
    retired_.clear();
    evictOld();
}

// Counts shared pages only; texts with a texture of their own do not use up kMaxPages.
std::size_t TextCache::pageCount() const {
    return static_cast<std::size_t>(
        std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return alive(p) && !p.single; }));
}

// Returns the index of a page with cleared pixels and no texture yet, or -1. Entries refer to
// pages by index, so dead slots are reused and pages are never shifted. Adding a slot can move the
// array, so do not hold a Page reference across this call.
int TextCache::newPage(int width, int height, bool single) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
    if (!pixels) {
        Log::write(std::string("Cannot make a text page: ") + SDL_GetError());
        return -1;
    }
    SDL_FillRect(pixels, nullptr, kClear);
    SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
    std::size_t slot = 0;
    while (slot < pages_.size() && alive(pages_[slot])) ++slot;
    if (slot == pages_.size()) pages_.emplace_back();
    Page& page = pages_[slot];
    page = Page{};
    page.pixels = pixels;
    page.width = width;
    page.height = height;
    page.single = single;
    page.lastFrame = frame_;
    return static_cast<int>(slot);
}

// Packs texts in rows, called shelves, each filled from left to right. x and y receive the top
// left of the cell. Space is not given back text by text; a page is only emptied as a whole.
bool TextCache::fitOnPage(Page& page, int w, int h, int& x, int& y) {
    // Best fit among shelves not much taller than the text, else a new shelf, else any shelf.
    auto bestShelf = [&](int maxHeight) -> Shelf* {
        Shelf* best = nullptr;
        for (Shelf& s : page.shelves)
            if (s.height >= h && s.height <= maxHeight && page.width - s.used >= w && (!best || s.height < best->height))
                best = &s;
        return best;
    };
    // A text 20 high accepts shelves up to 32 here. Taller ones would waste space, so they are
    // tried only when no new shelf fits.
    Shelf* shelf = bestShelf(h + h / 2 + 2);
    if (!shelf) {
        // Shelves are stacked without gaps, so the next one starts where the last one ends.
        const int top = page.shelves.empty() ? 0 : page.shelves.back().y + page.shelves.back().height;
        if (top + h <= page.height && w <= page.width) {
            page.shelves.push_back(Shelf{top, h, 0});
            shelf = &page.shelves.back();
        }
    }
    if (!shelf) shelf = bestShelf(page.height);
    if (!shelf) return false;
    x = shelf->used;
    y = shelf->y;
    shelf->used += w;
    return true;
}

// Copies the rendered text onto a page and sets its texture and coordinates; the caller still owns
// and frees the surface.
bool TextCache::place(SDL_Surface* text, TextTexture& value, int& pageIndex) {
    SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_NONE);  // copied as it is, alpha included
    // The cell includes the padding on both sides: a text of 100 by 20 takes 102 by 22.
    const int w = text->w + 2 * kPadding, h = text->h + 2 * kPadding;
    if (w > kPageWidth || h > kMaxShelfHeight) {
        // Too large to share a page: a texture of its own, as wide as the text.
        pageIndex = newPage(text->w, text->h, true);
        if (pageIndex < 0) return false;
        Page& page = pages_[pageIndex];
        SDL_BlitSurface(text, nullptr, page.pixels, nullptr);
        page.texture = backend_.createTexture(page.pixels);
        SDL_FreeSurface(page.pixels);  // never written again
        page.pixels = nullptr;
        if (!page.texture) return false;
        page.live = 1;
        value.texture = page.texture;
        value.uvMin = {0, 0};
        value.uvMax = {1, 1};
        return true;
    }
    int x = 0, y = 0;
    pageIndex = -1;
    for (std::size_t i = 0; i < pages_.size() && pageIndex < 0; ++i)
        if (alive(pages_[i]) && !pages_[i].single && fitOnPage(pages_[i], w, h, x, y)) pageIndex = static_cast<int>(i);
    if (pageIndex < 0 && pageCount() >= kMaxPages) {
        // Full: empty the page drawn longest ago (none drawn this frame) and pack it afresh.
        Page* oldest = nullptr;
        for (Page& p : pages_)
            if (alive(p) && !p.single && p.lastFrame != frame_ && (!oldest || p.lastFrame < oldest->lastFrame)) oldest = &p;
        if (oldest) {
            const int index = static_cast<int>(oldest - pages_.data());
            // Every text on the page is dropped, since its cell is about to be reused. The key is
            // read from the entry, so the index goes first.
            for (auto it = entries_.begin(); it != entries_.end();) {
                if (it->page == index) {
                    index_.erase(it->key);
                    it = entries_.erase(it);
                    ++evictions_;
                } else {
                    ++it;
                }
            }
            oldest->live = 0;
            oldest->shelves.clear();
            if (fitOnPage(*oldest, w, h, x, y)) pageIndex = index;
        }
    }
    if (pageIndex < 0) {
        // Also reached when all shared pages were drawn this frame; the number of pages then grows
        // past kMaxPages.
        pageIndex = newPage(kPageWidth, kPageHeight, false);
        if (pageIndex < 0) return false;
        if (!fitOnPage(pages_[pageIndex], w, h, x, y)) {
            destroyPage(pages_[pageIndex]);
            return false;
        }
    }
    Page& page = pages_[pageIndex];
    SDL_Rect cell{x, y, w, h};
    // A repacked page still holds the pixels of its former texts, which would otherwise show in
    // the padding.
    SDL_FillRect(page.pixels, &cell, kClear);
    SDL_Rect at{x + kPadding, y + kPadding, text->w, text->h};
    SDL_BlitSurface(text, nullptr, page.pixels, &at);
    if (!upload(page, x, y, w, h)) return false;
    ++page.live;
    page.lastFrame = frame_;
    value.texture = page.texture;
    const float pw = static_cast<float>(page.width), ph = static_cast<float>(page.height);
    // The coordinates span the text alone, without its padding.
    value.uvMin = {static_cast<float>(at.x) / pw, static_cast<float>(at.y) / ph};
    value.uvMax = {static_cast<float>(at.x + text->w) / pw, static_cast<float>(at.y + text->h) / ph};
    return true;
}

// Sends one changed cell to the texture, or makes the texture if the page has none yet. `page`
// must be an element of pages_, because its index is worked out from its address.
bool TextCache::upload(Page& page, int x, int y, int w, int h) {
    if (page.texture && backend_.updateTexture(page.texture, PixelRect{x, y, w, h}, page.pixels)) return true;
    // A backend that cannot update in place gets the page as a new texture; geometry of this
    // frame may still point at the old one, so it goes once the frame is over.
    Texture* fresh = backend_.createTexture(page.pixels);
    if (!fresh) return false;
    if (page.texture) retired_.push_back(page.texture);
    const int index = static_cast<int>(&page - pages_.data());
    // Texts already on the page must follow it to the new texture. The text being placed is not in
    // the list yet; place() sets its texture afterwards.
    for (Entry& e : entries_)
        if (e.page == index) e.value.texture = fresh;
    page.texture = fresh;
    return true;
}

// Leaves an empty slot for newPage() to reuse. Entries are not touched, so none may still be
// needed on this page.
void TextCache::destroyPage(Page& page) {
    if (page.texture) backend_.destroyTexture(page.texture);
    if (page.pixels) SDL_FreeSurface(page.pixels);
    page = Page{};
}

// Gives up one entry's place on its page, and is called just before the entry is erased. The
// texture of a single page can go at once, because evictOld() only picks texts not asked for in
// this frame.
void TextCache::release(Entry& entry) {
    Page& page = pages_[entry.page];
    if (page.single) {
        destroyPage(page);
        return;
    }
    // An empty page is packed afresh; its texture and pixels are kept for the next texts.
    if (--page.live <= 0) {
        page.live = 0;
        page.shelves.clear();
    }
}

// The capacity is a soft limit: with room for 100 and 150 texts asked for in this frame, all 150
// stay until the next one.
void TextCache::evictOld() {
    // Oldest at the back; stop at the first one still in use this frame.
    while (entries_.size() > capacity_ && entries_.back().lastFrame != frame_) {
        Entry& old = entries_.back();
        release(old);
        // `old` refers to the list node, so its key must be used before the node is removed.
        index_.erase(old.key);
        entries_.pop_back();
        ++evictions_;
    }
}

// Invalidates every pointer handed out by get() and destroys the textures at once, retired ones
// included, so no geometry still to be drawn may use them. The fonts stay open and the cache can
// be filled again.
void TextCache::clear() {
    for (Page& p : pages_) destroyPage(p);
    pages_.clear();
    for (Texture* t : retired_) backend_.destroyTexture(t);
    retired_.clear();
    entries_.clear();
    index_.clear();
}

}  // namespace engine

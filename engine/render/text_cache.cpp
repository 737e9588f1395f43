#include "engine/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace engine {

namespace {
constexpr int kMaxPixelSize = 512;

int wrappedAlign(TextAlignment a) {
    switch (a) {
        case TextAlignment::Center: return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlignment::Right: return TTF_WRAPPED_ALIGN_RIGHT;
        default: return TTF_WRAPPED_ALIGN_LEFT;
    }
}
}  // namespace

std::size_t TextCache::KeyHash::operator()(const KeyView& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    std::size_t extra = (static_cast<std::size_t>(k.size) << 4) ^ (static_cast<std::size_t>(k.face) << 2) ^
                        static_cast<std::size_t>(k.alignment);
    return h ^ (extra + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

std::string TextCache::fontPath(FontFace face) {
    return assetPath(face == FontFace::Bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf").string();
}

TextCache::TextCache(RenderBackend& backend, std::size_t capacity) : backend_(backend), capacity_(std::max<std::size_t>(capacity, 1)) {
    if (TTF_Init() != 0) throw DataError(std::string("cannot start the font renderer: ") + TTF_GetError());
    for (FontFace face : {FontFace::Regular, FontFace::Bold}) {
        std::string path = fontPath(face);
        TTF_Font* f = TTF_OpenFont(path.c_str(), 32);
        if (!f) {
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

TextCache::~TextCache() {
    clear();
    for (TTF_Font* f : fonts_)
        if (f) TTF_CloseFont(f);
    TTF_Quit();
}

TTF_Font* TextCache::font(FontFace face, int pixelSize) {
    int i = static_cast<int>(face);
    if (fontSizes_[i] != pixelSize && TTF_SetFontSize(fonts_[i], pixelSize) == 0) fontSizes_[i] = pixelSize;
    return fonts_[i];
}

const TextTexture* TextCache::get(std::string_view text, FontFace face, int pixelSize, TextAlignment alignment) {
    if (text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    bool multiLine = text.find('\n') != std::string_view::npos;
    if (!multiLine) alignment = TextAlignment::Left;  // one line aligns the same every way
    auto found = index_.find(KeyView{text, face, pixelSize, alignment});
    if (found != index_.end()) {
        ++hits_;
        entries_.splice(entries_.begin(), entries_, found->second);
        found->second->lastFrame = frame_;
        return &found->second->value;
    }
    ++misses_;
    scratch_.assign(text);
    TTF_Font* f = font(face, pixelSize);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (multiLine) {
        TTF_SetFontWrappedAlign(f, wrappedAlign(alignment));
        surface = TTF_RenderUTF8_Blended_Wrapped(f, scratch_.c_str(), white, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(f, scratch_.c_str(), white);
    }
    if (!surface) {
        Log::write("Cannot render text \"" + scratch_ + "\": " + TTF_GetError());
        return nullptr;
    }
    Texture* texture = backend_.createTexture(surface);
    TextTexture value{texture, surface->w, surface->h, 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'))};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    entries_.push_front(Entry{Key{scratch_, face, pixelSize, alignment}, value, frame_});
    index_.emplace(entries_.front().key, entries_.begin());
    evictOld();
    return &entries_.front().value;
}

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
    ++frame_;
    evictOld();
}

void TextCache::evictOld() {
    // Oldest at the back; stop at the first one still in use this frame.
    while (entries_.size() > capacity_ && entries_.back().lastFrame != frame_) {
        Entry& old = entries_.back();
        backend_.destroyTexture(const_cast<Texture*>(old.value.texture));
        index_.erase(old.key);
        entries_.pop_back();
        ++evictions_;
    }
}

void TextCache::clear() {
    for (Entry& e : entries_) backend_.destroyTexture(const_cast<Texture*>(e.value.texture));
    entries_.clear();
    index_.clear();
}

}  // namespace engine

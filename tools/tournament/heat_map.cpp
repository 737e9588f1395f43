/*
 * Paints a table of win shares into an in-memory surface and saves it as a PNG. Each row gets its
 * label, one coloured square per opponent and a wider cell with its overall share as a percentage;
 * column headings and captions are drawn last. Colours come from one scale shared by squares and
 * overall cells. Text is optional: without a usable font the coloured picture is still written.
 * The caller must pass as many rows, columns and overall shares as there are labels, because they
 * are indexed unchecked.
 */
#include "tools/tournament/heat_map.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

namespace tournament {

namespace {

// Distance from one square to the next in pixels; squares are drawn one pixel smaller, which
// leaves white grid lines.
constexpr int kCell = 26;
constexpr int kLabel = 120;
constexpr int kFieldColumn = 60;

// Negative means no data and gives grey. Otherwise 0 is red, 0.5 white and 1 green, blended in two
// halves: 0.25 lies midway from red to white and gives (234, 151, 147).
SDL_Color shareColor(double s) {
    if (s < 0) return {200, 200, 200, 255};
    s = std::clamp(s, 0.0, 1.0);
    // Red through white to green.
    const auto mix = [](double a, double b, double t) { return static_cast<Uint8>(a + (b - a) * t); };
    if (s < 0.5) return {mix(214, 255, s * 2), mix(48, 255, s * 2), mix(39, 255, s * 2), 255};
    return {mix(255, 26, (s - 0.5) * 2), mix(255, 152, (s - 0.5) * 2), mix(255, 80, (s - 0.5) * 2), 255};
}

// With rightAligned, x is the right edge of the text instead of the left.
void text(SDL_Surface* target, TTF_Font* font, const std::string& s, int x, int y, bool rightAligned = false) {
    if (!font) return;
    SDL_Surface* t = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{28, 28, 36, 255});
    if (!t) return;
    SDL_Rect at{rightAligned ? x - t->w : x, y, t->w, t->h};
    SDL_BlitSurface(t, nullptr, target, &at);
    SDL_FreeSurface(t);
}

}  // namespace

bool HeatMap::write(const std::string& path, const std::vector<std::string>& labels,
                    const std::vector<std::vector<double>>& share, const std::vector<double>& fieldShare,
                    const std::string& fontPath, std::string& error) {
    const int n = static_cast<int>(labels.size());
    // 30 labels give a picture of 970 x 910 pixels.
    const int w = kLabel + n * kCell + kFieldColumn + 10, h = kLabel + n * kCell + 10;
    SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!img) {
        error = SDL_GetError();
        return false;
    }
    SDL_FillRect(img, nullptr, SDL_MapRGBA(img->format, 255, 255, 255, 255));
    // Starts the font library only if nobody has done so yet.
    const bool ttf = TTF_WasInit() || TTF_Init() == 0;
    TTF_Font* font = ttf ? TTF_OpenFont(fontPath.c_str(), 11) : nullptr;
    for (int r = 0; r < n; ++r) {
        text(img, font, labels[r], kLabel - 4, kLabel + r * kCell + 6, true);
        for (int c = 0; c < n; ++c) {
            const SDL_Color col = shareColor(share[r][c]);
            SDL_Rect cell{kLabel + c * kCell, kLabel + r * kCell, kCell - 1, kCell - 1};
            SDL_FillRect(img, &cell, SDL_MapRGBA(img->format, col.r, col.g, col.b, 255));
        }
        const SDL_Color f = shareColor(fieldShare[r]);
        SDL_Rect cell{kLabel + n * kCell + 8, kLabel + r * kCell, kFieldColumn - 8, kCell - 1};
        SDL_FillRect(img, &cell, SDL_MapRGBA(img->format, f.r, f.g, f.b, 255));
        char pct[16];
        std::snprintf(pct, sizeof pct, "%.0f%%", fieldShare[r] * 100);
        text(img, font, pct, kLabel + n * kCell + 14, kLabel + r * kCell + 6);
    }
    // Column labels: the weapon ids (the rows carry the names).
    for (int c = 0; c < n; ++c) {
        // Keeps what stands before the first space, so "12 Name" becomes "12"; a label without a
        // space stays whole.
        const std::string id = labels[c].substr(0, labels[c].find(' '));
        text(img, font, id, kLabel + c * kCell + 4, kLabel - 18);
    }
    text(img, font, "row vs column: share of rounds won", kLabel, 8);
    text(img, font, "field", kLabel + n * kCell + 14, kLabel - 18);
    if (font) TTF_CloseFont(font);
    const bool ok = IMG_SavePNG(img, path.c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(img);
    return ok;
}

}  // namespace tournament

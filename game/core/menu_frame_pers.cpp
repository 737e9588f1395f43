/*
 * Fills a text label with one piece of the device's locale, chosen by numAffichage. The region
 * code comes from the environment's locale variables, and a small table turns it into a native
 * name or a three-letter code. The text is set once in start and does not follow later changes.
 */
#include "game/core/menu_frame_pers.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "engine/render/text_mesh.h"
#include "platform/device.h"

namespace game {

namespace {

struct Region {
    std::string_view iso2, iso3, nativeName;
};
constexpr std::array<Region, 24> kRegions = {{
    {"US", "USA", "United States"}, {"GB", "GBR", "United Kingdom"}, {"FR", "FRA", "France"},
    {"DE", "DEU", "Deutschland"},   {"ES", "ESP", "España"},         {"IT", "ITA", "Italia"},
    {"PT", "PRT", "Portugal"},      {"BR", "BRA", "Brasil"},         {"NL", "NLD", "Nederland"},
    {"BE", "BEL", "Belgique"},      {"CH", "CHE", "Schweiz"},        {"CA", "CAN", "Canada"},
    {"MX", "MEX", "México"},        {"PL", "POL", "Polska"},         {"SE", "SWE", "Sverige"},
    {"RU", "RUS", "Россия"},        {"JP", "JPN", "日本"},            {"CN", "CHN", "中国"},
    {"KR", "KOR", "대한민국"},        {"VN", "VNM", "Việt Nam"},        {"IN", "IND", "India"},
    {"AU", "AUS", "Australia"},     {"TR", "TUR", "Türkiye"},        {"DK", "DNK", "Danmark"},
}};

// The comparison is exact, so the code must already be in upper case, as regionCode returns it.
const Region* findRegion(const std::string& iso2) {
    for (const Region& r : kRegions)
        if (r.iso2 == iso2) return &r;
    return nullptr;
}

}  // namespace

// The first variable that yields a region wins; one that is unset or has no region, such as "C",
// passes on to the next. The result is empty when none fits.
std::string framePers::regionCode() {
    // "fr_FR.UTF-8": the region follows the underscore.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        std::string_view v(value);
        const auto us = v.find('_');
        // Two characters must follow the underscore: "fr_FR" passes with 5 > 5 false, "fr_F" is
        // skipped with 5 > 4.
        if (us == std::string_view::npos || us + 3 > v.size()) continue;
        std::string code(v.substr(us + 1, 2));
        // The casts matter because isalpha is undefined for negative char values, which bytes
        // outside ASCII can be.
        if (!std::isalpha(static_cast<unsigned char>(code[0])) || !std::isalpha(static_cast<unsigned char>(code[1])))
            continue;
        for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return code;
    }
    return {};
}

std::string framePers::regionNativeName(const std::string& iso2) {
    const Region* r = findRegion(iso2);
    return r ? std::string(r->nativeName) : std::string{};
}

std::string framePers::regionIso3(const std::string& iso2) {
    const Region* r = findRegion(iso2);
    return r ? std::string(r->iso3) : std::string{};
}

void framePers::start() {
    if (!TextFps) TextFps = getComponent<engine::TextMesh>();
    if (!TextFps) return;
    const std::string region = regionCode();
    switch (numAffichage) {
        case 0: TextFps->text = platform::Device::systemLanguage(); break;
        case 1: TextFps->text = "English"; break;
        // A region outside the table, such as "FI", is shown as its two-letter code; the
        // three-letter case below does the same.
        case 2: TextFps->text = regionNativeName(region).empty() ? region : regionNativeName(region); break;
        case 3: TextFps->text = regionIso3(region).empty() ? region : regionIso3(region); break;
        case 4: TextFps->text = region; break;
        // Any other number leaves the text as the scene set it.
        default: break;
    }
}

void framePers::inspect(engine::Inspector& in) {
    in.field("avgFrameRate", avgFrameRate);
    in.field("DevideIde", DevideIde);
    in.field("TextFps", TextFps);
    in.field("numAffichage", numAffichage);
}

}  // namespace game

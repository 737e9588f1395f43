/*
 * Answers the game's questions about the machine it runs on and passes a few requests to SDL or
 * the engine. The language comes from the override, then SDL's preferred locales, then LANG; the
 * last two give a code that is turned into a language name.
 */
#include "platform/device.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/clock.h"

namespace platform {
namespace {

std::string gLanguageOverride;

std::string languageFromCode(const std::string& code) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},     {"bg", "Bulgarian"},
        {"ca", "Catalan"},    {"et", "Estonian"},   {"fi", "Finnish"},   {"fr", "French"},
        {"de", "German"},     {"el", "Greek"},      {"hu", "Hungarian"}, {"it", "Italian"},
        {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"pl", "Polish"},    {"pt", "Portuguese"},
        {"ro", "Romanian"},   {"sh", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},
        // Devices report Croatian, Serbian and Bosnian under their own codes; "sh" is obsolete.
        {"hr", "SerboCroatian"}, {"sr", "SerboCroatian"}, {"bs", "SerboCroatian"},
        {"es", "Spanish"},    {"sv", "Swedish"},    {"en", "English"},   {"vi", "Vietnamese"},
        {"ja", "Japanese"},   {"zh", "Chinese"},    {"ru", "Russian"},   {"ko", "Korean"},
    };
    // The match is exact, so a code in capitals or one not listed gives "Unknown".
    for (auto& [c, n] : kNames)
        if (code == c) return n;
    return "Unknown";
}

}  // namespace

std::string Device::uniqueIdentifier() {
    std::ifstream f("/etc/machine-id");
    std::string id;
    // A file that is absent, unreadable or starts with an empty line leads to the fallback, which
    // is shared by all machines with the same user name.
    if (f && std::getline(f, id) && !id.empty()) return id;
    const char* user = std::getenv("USER");
    return std::string("desktop-") + (user ? user : "player");
}

std::string Device::appVersion() { return "0.1.0"; }

std::string Device::systemLanguage() {
    if (!gLanguageOverride.empty()) return gLanguageOverride;
    std::string code;
    // The first entry is the user's most preferred one. Its text is copied into code before the
    // list is freed.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) code = locales[0].language;
        SDL_free(locales);
    }
    if (code.empty()) {
        const char* lang = std::getenv("LANG");
        // "fr_FR.UTF-8" becomes "fr", while "C" stays "C" and ends up as "Unknown".
        if (lang) code = std::string(lang).substr(0, 2);
    }
    return languageFromCode(code);
}

void Device::setLanguageOverride(const std::string& language) { gLanguageOverride = language; }

std::tm Device::localNow() { return Clock::localNow(); }

bool Device::openUrl(const std::string& url) {
    // Only web addresses go to the system's opener; anything else could launch local programs.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        engine::Log::write("refused to open a non-web address");
        return false;
    }
    // True means the system accepted the request, not that a page has opened.
    return SDL_OpenURL(url.c_str()) == 0;
}

void Device::quit() {
    // Only asks the engine to stop; without a current engine nothing happens.
    if (auto* e = engine::Engine::current()) e->requestQuit();
}

void Device::setScreenSleep(bool allowed) {
    if (allowed) SDL_EnableScreenSaver();
    else SDL_DisableScreenSaver();
}

}  // namespace platform

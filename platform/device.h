#pragma once
#include <ctime>
#include <string>

namespace platform {

// Device facilities the game asks of the phone: identity, version, language, clock, links,
// quitting and screen sleep. The desktop build answers from the machine it runs on.
class Device {
public:
    static std::string uniqueIdentifier();  // stable per machine and user
    static std::string appVersion();
    static std::string systemLanguage();    // English name, e.g. "French", "English"
    static std::tm localNow();  // see Clock, which --now and tests pin
    static bool openUrl(const std::string& url);              // only http(s) addresses are opened
    static void quit();
    static void setScreenSleep(bool allowed);
    static void setLanguageOverride(const std::string& language);
};

}  // namespace platform

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/device.h"

namespace platform {
namespace {

// The device's language comes from the locale the system reports; the consent rules key on the
// names, so every code of a language must give its name.
TEST(DeviceLanguage, LocaleCodesGiveTheLanguageNames) {
    struct Case {
        const char* locale;
        const char* language;
    };
    const Case cases[] = {{"hr_HR.UTF-8", "SerboCroatian"}, {"sr_RS.UTF-8", "SerboCroatian"},
                          {"bs_BA.UTF-8", "SerboCroatian"}, {"sh_YU.UTF-8", "SerboCroatian"},
                          {"fr_FR.UTF-8", "French"},        {"en_GB.UTF-8", "English"},
                          {"tr_TR.UTF-8", "Unknown"}};
    // SDL reads these, the first set one winning; LANG alone serves where SDL finds none.
    const char* const vars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::string saved[4];
    bool wasSet[4];
    for (int i = 0; i < 4; ++i) {
        const char* v = std::getenv(vars[i]);
        wasSet[i] = v != nullptr;
        saved[i] = v ? v : "";
    }
    for (const Case& c : cases) {
        for (const char* v : vars) setenv(v, c.locale, 1);
        EXPECT_EQ(Device::systemLanguage(), c.language) << c.locale;
    }
    for (int i = 0; i < 4; ++i) {
        if (wasSet[i]) setenv(vars[i], saved[i].c_str(), 1);
        else unsetenv(vars[i]);
    }
}

}  // namespace
}  // namespace platform

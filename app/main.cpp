/*
 * Turns the command line into options and runs the application with them; a parse error returns 2,
 * and a help request 0, before any Application is built.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "flailfall: %s (flailfall --help lists the options)\n",
                     engine::Log::singleLine(parsed.error).c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(app::usageText().c_str(), stdout);
        return 0;
    }
    // The options are moved out, so parsed.options must not be read after this.
    app::Application application(std::move(parsed.options));
    return application.run();
}

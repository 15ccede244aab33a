#pragma once
#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <string>

namespace testsupport {

struct CommandResult {
    int status = -1;
    std::string output;  // stdout, and stderr when asked
};

// A `prefix` for children that draw through Mesa's GL driver: the leak checker's tracer can crash
// at their exit while the driver's threads wind down ("Tracer caught signal 11"), failing a run
// that drew fine. The game code they run is leak-checked in-process elsewhere.
inline const std::string kDrawsWithGl = "env ASAN_OPTIONS=detect_leaks=0 ";

// Runs the pathrift binary with the arguments (a shell command line).
// `prefix` goes before the binary (an `env …` to change its environment).
inline CommandResult RunPathrift(const std::string& args, bool withStderr = true,
                                 const std::string& prefix = "") {
    std::string cmd =
        prefix + std::string(PATHRIFT_BINARY) + " " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
    CommandResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) r.output += buf.data();
    int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace testsupport

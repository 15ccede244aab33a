#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace app {

// Checks of the command's arguments and the one line each mistake gets. Every message names the
// argument and what it expects, so the same checks serve every subcommand:
//   cmd->add_option("--levels", n)->check(CommandLine::WholeNumber(1, 1000000));
class CommandLine {
public:
    // A whole number within [min, max], written in decimal without spaces.
    static CLI::Validator WholeNumber(long long min, long long max);
    // A finite number above `min` (or at least `min` when `orEqual`).
    static CLI::Validator NumberAbove(double min, bool orEqual = false);
    // A value that is not empty; `what` says what it names ("a folder").
    static CLI::Validator NotEmpty(const std::string& what);
    // One of the given words.
    static CLI::Validator OneOf(std::vector<std::string> words);

    // The problem of a parse error as one line: "<command path>: <what and what is expected>".
    // `root` is the parsed application (its chosen subcommands give the path).
    static std::string Explain(const CLI::App& root, const CLI::ParseError& error);

    // "a, b or c".
    static std::string List(const std::vector<std::string>& words);
};

}  // namespace app

// Command lines for a parser laid out as the command's (a global folder option, subcommands with
// numbers, words, folders and flags, a nested subcommand), checked with the command's own
// argument checks. Every mistake must come out as one line naming the command, and nothing but
// a parse error may be thrown.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/cli/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return -1;
    // Arguments are separated by NUL or newline bytes.
    std::vector<std::string> args{"pathrift"};
    std::string current;
    for (std::size_t i = 0; i < size && args.size() < 32; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\0' || c == '\n') {
            args.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) args.push_back(current);

    using app::CommandLine;
    CLI::App cli{"fuzz"};
    cli.require_subcommand(1);
    std::string content, saveDir, bot = "greedy", scene;
    int levels = 1, frames = 0;
    unsigned seed = 1;
    double minutes = 10, every = 1, at = -1;
    bool json = false, fallback = true;
    cli.add_option("--content", content)->check(CommandLine::NotEmpty("a folder"));
    auto* play = cli.add_subcommand("play");
    play->add_option("--levels", levels)->check(CommandLine::WholeNumber(1, 1000000));
    play->add_option("--bot", bot)->check(CommandLine::OneOf({"greedy", "idle", "random"}));
    play->add_option("--seed", seed)->check(CommandLine::WholeNumber(0, 4294967295LL));
    play->add_option("--save-dir", saveDir)->check(CommandLine::NotEmpty("a folder"));
    play->add_option("--max-game-minutes", minutes)->check(CommandLine::NumberAbove(0));
    play->add_option("--frame-every", every)->check(CommandLine::NumberAbove(0));
    play->add_flag("--json", json);
    play->add_flag("!--no-fallback", fallback);
    auto* run = cli.add_subcommand("run");
    run->add_option("--frames", frames)->check(CommandLine::WholeNumber(0, 100000000));
    run->add_option("--scene", scene);
    auto* shot = cli.add_subcommand("shot");
    shot->add_option("--at-seconds", at)->check(CommandLine::NumberAbove(0, true));
    shot->add_option("--out", scene)->required()->check(CommandLine::NotEmpty("a file name"));
    cli.add_subcommand("content")->require_subcommand(1)->add_subcommand("refresh");
    cli.add_subcommand("check");

    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    try {
        cli.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return 0;  // --help
        const std::string line = CommandLine::Explain(cli, e);
        if (line.rfind("pathrift", 0) != 0 || line.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    // What was accepted is within its bounds.
    if (levels < 1 || levels > 1000000 || !(minutes > 0) || !(every > 0) || frames < 0) std::abort();
    if (*play && play->count("--save-dir") && saveDir.empty()) std::abort();
    return 0;
}

/*
 * Makes the checks that CLI11 runs on option values and turns a failed parse into one line for the
 * user. Each check returns an empty string to accept a value, or a message that begins with
 * "expects". Explain relies on that wording: it searches the error text for ": expects " to join
 * the option name and the message into one sentence. It also needs the root application after
 * parsing, because the chosen subcommands and leftover words are read from it.
 */
#include "app/cli/CommandLine.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace app {

namespace {

std::string Shown(const std::string& value) {
    return value.empty() ? std::string("an empty value") : fmt::format("'{}'", value);
}

// Formats a bound without a long tail of digits.
std::string Bound(double v) {
    return fmt::format("{:g}", v);
}

// The deepest subcommand chosen on the command line, and its path ("pathrift play").
const CLI::App* Chosen(const CLI::App& root, std::string& path) {
    path = "pathrift";  // the parsed name is argv[0], a path
    const CLI::App* at = &root;
    for (;;) {
        // Without a filter CLI11 returns just the subcommands that were parsed, so the loop ends
        // at the last command the user reached.
        auto subs = at->get_subcommands();
        if (subs.empty()) return at;
        at = subs.front();
        path += " " + at->get_name();
    }
}

std::vector<std::string> SubcommandNames(const CLI::App& app) {
    std::vector<std::string> names;
    // The filter that accepts everything makes CLI11 return the declared subcommands, parsed or
    // not; these are the choices an error message offers.
    for (const CLI::App* s : app.get_subcommands([](const CLI::App*) { return true; }))
        names.push_back(s->get_name());
    return names;
}

}  // namespace

CLI::Validator CommandLine::WholeNumber(long long min, long long max) {
    return CLI::Validator(
        [min, max](std::string& value) -> std::string {
            long long n = 0;
            const char* end = value.data() + value.size();
            auto [ptr, ec] = std::from_chars(value.data(), end, n);
            // from_chars stops at the first character it cannot use, so "12x" leaves ptr short of
            // end and is refused; a number too big for long long sets ec.
            if (value.empty() || ec != std::errc() || ptr != end || n < min || n > max)
                return fmt::format("expects a whole number from {} to {} (got {})", min, max, Shown(value));
            return {};
        },
        fmt::format("INT in [{} - {}]", min, max));
}

CLI::Validator CommandLine::NumberAbove(double min, bool orEqual) {
    return CLI::Validator(
        [min, orEqual](std::string& value) -> std::string {
            char* end = nullptr;
            // strtod reports overflow through errno but does not clear it on success, so an old
            // value would refuse a good number.
            errno = 0;
            const double v = value.empty() ? NAN : std::strtod(value.c_str(), &end);
            // The end test refuses trailing text such as "1.5x", and isfinite refuses "inf" and
            // "nan", which strtod does parse.
            const bool ok = !value.empty() && end == value.c_str() + value.size() && errno == 0 &&
                            std::isfinite(v) && (orEqual ? v >= min : v > min);
            if (!ok)
                return fmt::format("expects a number {} {} (got {})", orEqual ? "of at least" : "above",
                                   Bound(min), Shown(value));
            return {};
        },
        orEqual ? fmt::format("NUMBER >= {}", Bound(min)) : fmt::format("NUMBER > {}", Bound(min)));
}

CLI::Validator CommandLine::NotEmpty(const std::string& what) {
    return CLI::Validator(
        [what](std::string& value) -> std::string {
            if (value.empty()) return fmt::format("expects {} (got an empty value)", what);
            return {};
        },
        "");
}

CLI::Validator CommandLine::OneOf(std::vector<std::string> words) {
    // The list is built before the capture below moves words away.
    const std::string list = List(words);
    return CLI::Validator(
        [words = std::move(words), list](std::string& value) -> std::string {
            for (const auto& w : words)
                if (w == value) return {};
            return fmt::format("expects {} (got {})", list, Shown(value));
        },
        "{" + list + "}");
}

std::string CommandLine::List(const std::vector<std::string>& words) {
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // With three words, i = 1 adds ", " and i = 2, the last, adds " or ", which gives "a, b or
        // c".
        if (i > 0) out += i + 1 == words.size() ? " or " : ", ";
        out += words[i];
    }
    return out;
}

std::string CommandLine::Explain(const CLI::App& root, const CLI::ParseError& error) {
    std::string path;
    const CLI::App* at = Chosen(root, path);
    const std::vector<std::string> commands = SubcommandNames(*at);
    // A command that needs a subcommand and got none, or a word that names none.
    if (!commands.empty() && at->get_subcommands().empty() &&
        (dynamic_cast<const CLI::RequiredError*>(&error) || dynamic_cast<const CLI::ExtrasError*>(&error))) {
        const std::vector<std::string> rest = at->remaining();
        // A leftover that starts with '-' is an option, not a mistyped command, so it falls
        // through to CLI11's own text.
        if (!rest.empty() && !rest.front().empty() && rest.front().front() != '-')
            return fmt::format("{}: unknown command '{}' (expected {})", path, rest.front(), List(commands));
        if (rest.empty()) return fmt::format("{}: a command is required (expected {})", path, List(commands));
    }
    std::string text = error.what();
    // "--levels: expects …" reads as "--levels expects …".
    if (auto colon = text.find(": expects "); colon != std::string::npos && text.front() == '-')
        text.erase(colon, 1);
    // CLI11 text may span several lines; the first is kept so that the result stays one line.
    if (auto nl = text.find('\n'); nl != std::string::npos) text.resize(nl);
    return fmt::format("{}: {}", path, text);
}

}  // namespace app

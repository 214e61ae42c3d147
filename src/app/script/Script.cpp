/*
 * Turns the text of a play script into timed commands. The text is cut into lines, each line loses
 * its comment and goes to a single-line parser that fills one command or returns an error text,
 * and the accepted commands are sorted by time at the end. Tap targets are checked here but kept
 * as text, so whoever carries out a tap splits them again with the same function. A bad line costs
 * only itself, and the lines after it are still read.
 */
#include "app/script/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "app/GameReadout.h"

namespace kestrel {

namespace {

// Splits on any run of whitespace, so a carriage return left by a Windows line ending never ends
// up in a word.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Takes the whole word or nothing: "1.5" passes, "1.5s" fails because characters are left over.
// `out` is written only on success.
bool ParseSeconds(const std::string& text, double& out) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also accepts "inf" and "nan", which would break the sorting and the time
    // comparisons, hence the finite check.
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0.0) return false;
    out = value;
    return true;
}

// Names of windows, fields and scene objects: letters, digits, "_-() ", any UTF-8 text, and
// inside a child path also dots.
bool IsNamePart(std::string_view part, bool dotAllowed = false) {
    if (part.empty()) return false;
    for (char c : part)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ' ||
              (dotAllowed && c == '.') || static_cast<unsigned char>(c) >= 0x80 || c == '(' || c == ')'))
            return false;
    return true;
}

// The rest of the line after the first `skip` words, spaces inside kept (debug command names).
std::string RestAfterWords(std::string_view line, size_t skip) {
    // Each round steps over one word and stops at the blank after it. For "at 5 debug Add  Coins"
    // with skip 3 the result is "Add  Coins", both inner spaces kept, which joining the split
    // words would lose.
    size_t at = 0;
    for (size_t word = 0; word < skip; ++word) {
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
        if (at == std::string_view::npos) return "";
    }
    at = line.find_first_not_of(" \t", at);
    if (at == std::string_view::npos) return "";
    size_t end = line.find_last_not_of(" \t\r");
    return std::string(line.substr(at, end - at + 1));
}

// Parses one non-empty line without its comment; returns the error text or empty on success.
std::string ParseLine(std::string_view line, ScriptCommand& cmd) {
    // The caller passes no blank lines, so there is a first word to look at.
    const std::vector<std::string> words = Words(line);
    if (words[0] != "at") return "expected \"at SECONDS COMMAND\"";
    if (words.size() < 3) return "expected a command after \"at SECONDS\"";
    constexpr std::string_view kFromFirstFrame = "startup+";
    std::string when = words[1];
    // The prefix is cut off before the number is read: "startup+2" sets the flag and leaves "2"
    // for `at`.
    if (when.rfind(kFromFirstFrame, 0) == 0) {
        cmd.fromFirstFrame = true;
        when = when.substr(kFromFirstFrame.size());
    }
    if (!ParseSeconds(when, cmd.at))
        return "\"" + words[1] + "\" is not a number of seconds (or startup+SECONDS)";
    const std::string& verb = words[2];
    const size_t args = words.size() - 3;
    if (verb == "touch") {
        // A finger of a touch screen: `touch TARGET` taps, `touch TARGET SECONDS` holds.
        if (args != 1 && args != 2) return "touch takes a TARGET and optionally SECONDS";
        ScriptTarget target;
        if (!ParseTarget(words[3], target))
            return "\"" + words[3] + "\" is not a target (WINDOW.ELEMENT or WINDOW/child/path)";
        cmd.kind = args == 1 ? ScriptCommand::Kind::Tap : ScriptCommand::Kind::Hold;
        cmd.target = words[3];
        cmd.finger = true;
        // A hold must last longer than zero, since a duration of zero is what a plain tap passes
        // on.
        if (args == 2 && (!ParseSeconds(words[4], cmd.holdSeconds) || cmd.holdSeconds <= 0.0))
            return "\"" + words[4] + "\" is not a positive number of seconds";
        return "";
    }
    if (verb == "tap" || verb == "hold") {
        const size_t wanted = verb == "tap" ? 1 : 2;
        if (args != wanted) return verb == "tap" ? "tap takes one TARGET" : "hold takes a TARGET and SECONDS";
        ScriptTarget target;
        if (!ParseTarget(words[3], target))
            return "\"" + words[3] + "\" is not a target (WINDOW.ELEMENT or WINDOW/child/path)";
        cmd.kind = verb == "tap" ? ScriptCommand::Kind::Tap : ScriptCommand::Kind::Hold;
        cmd.target = words[3];
        if (cmd.kind == ScriptCommand::Kind::Hold &&
            (!ParseSeconds(words[4], cmd.holdSeconds) || cmd.holdSeconds <= 0.0))
            return "\"" + words[4] + "\" is not a positive number of seconds";
        return "";
    }
    if (verb == "print") {
        if (args == 0) return "print takes at least one NAME";
        cmd.kind = ScriptCommand::Kind::Print;
        // An unknown name does not fail the line. It goes to a separate list that becomes
        // warnings, and a print with only unknown names is still a command that prints nothing.
        for (size_t i = 3; i < words.size(); ++i)
            (GameReadout::IsName(words[i]) ? cmd.names : cmd.unknownNames).push_back(words[i]);
        return "";
    }
    if (verb == "screenshot" || verb == "language") {
        if (args != 1) return verb + " takes one " + (verb == "screenshot" ? "FILE" : "NAME");
        cmd.kind = verb == "screenshot" ? ScriptCommand::Kind::Screenshot : ScriptCommand::Kind::Language;
        cmd.argument = words[3];
        return "";
    }
    if (verb == "debug") {
        if (args == 0) return "debug takes a COMMAND";
        cmd.kind = ScriptCommand::Kind::Debug;
        cmd.argument = RestAfterWords(line, 3);
        return "";
    }
    if (verb == "quit") {
        if (args != 0) return "quit takes nothing after it";
        cmd.kind = ScriptCommand::Kind::Quit;
        return "";
    }
    return "unknown command \"" + verb + "\"";
}

}  // namespace

const char* KindName(ScriptCommand::Kind kind) {
    switch (kind) {
        case ScriptCommand::Kind::Tap:
            return "tap";
        case ScriptCommand::Kind::Hold:
            return "hold";
        case ScriptCommand::Kind::Print:
            return "print";
        case ScriptCommand::Kind::Screenshot:
            return "screenshot";
        case ScriptCommand::Kind::Debug:
            return "debug";
        case ScriptCommand::Kind::Language:
            return "language";
        case ScriptCommand::Kind::Quit:
            return "quit";
    }
    return "?";
}

bool ParseTarget(std::string_view text, ScriptTarget& out) {
    out = ScriptTarget{};
    const size_t slash = text.find('/');
    const size_t dot = text.find('.');
    // Whichever separator comes first picks the form. "Main/a.b/c" is a path with the parts "a.b"
    // and "c", because dots are allowed there. "Main.a/b" is a field named "a/b", which is then
    // refused for its slash.
    if (slash != std::string_view::npos && (dot == std::string_view::npos || slash < dot)) {
        out.window = std::string(text.substr(0, slash));
        std::string_view rest = text.substr(slash + 1);
        while (true) {
            const size_t next = rest.find('/');
            out.path.emplace_back(rest.substr(0, next));
            // Empty parts are refused, so "Main/" and "Main//a" both fail.
            if (!IsNamePart(out.path.back(), true)) return false;
            if (next == std::string_view::npos) break;
            rest = rest.substr(next + 1);
        }
    } else if (dot != std::string_view::npos) {
        out.window = std::string(text.substr(0, dot));
        out.field = std::string(text.substr(dot + 1));
        if (!IsNamePart(out.field) || out.field.find(' ') != std::string::npos) return false;
    } else {
        return false;
    }
    // The name test comes first because it rejects an empty window name, which makes reading its
    // first character valid. On false, `out` may be partly filled.
    return IsNamePart(out.window) && std::isalpha(static_cast<unsigned char>(out.window[0])) &&
           out.window.find(' ') == std::string::npos;
}

Script ParseScript(std::string_view text) {
    Script script;
    int lineNo = 0;
    size_t start = 0;
    // `start` may equal the size: an empty text, or one ending in a newline, gives one last empty
    // line, which is skipped below.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        ++lineNo;
        start = end + 1;
        // The comment is cut before any word is read, so a `#` can't be part of a name, a file or
        // a debug command.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
            if (end == text.size()) break;
            continue;
        }
        ScriptCommand cmd;
        cmd.line = lineNo;
        // A command filled halfway before its error was found is dropped here with its line.
        if (std::string error = ParseLine(line, cmd); !error.empty()) {
            script.errors.push_back({lineNo, error});
        } else {
            for (const std::string& name : cmd.unknownNames)
                script.warnings.push_back(
                    {lineNo, "print: unknown name \"" + name + "\"; the other names print"});
            script.commands.push_back(std::move(cmd));
        }
        if (end == text.size()) break;
    }
    // A stable sort keeps commands with equal times in line order. Both clocks are mixed in this
    // one list; splitting it later by `fromFirstFrame` leaves each half sorted.
    std::stable_sort(script.commands.begin(), script.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
    return script;
}

}  // namespace kestrel

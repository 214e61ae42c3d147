#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// One line of a play script: at SECONDS, do something. Seconds count game time from the end of
// start-up; written "startup+N", N seconds from the first frame, before start-up ends.
struct ScriptCommand {
    enum class Kind { Tap, Hold, Print, Screenshot, Debug, Language, Quit };

    int line = 0;
    double at = 0.0;
    bool fromFirstFrame = false;  // "startup+N": `at` counts from the first frame
    Kind kind = Kind::Quit;
    std::string target;                     // tap, hold: WINDOW.ELEMENT or WINDOW/child/path
    double holdSeconds = 0.0;               // hold
    bool finger = false;                    // tap, hold: as a touch screen's finger (`touch`)
    std::vector<std::string> names;         // print: the known names, in order
    std::vector<std::string> unknownNames;  // print: names no value has (reported, not printed)
    std::string argument;                   // screenshot: file; debug: command; language: name
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct Script {
    std::vector<ScriptCommand> commands;  // in the order they run: by time, then by line
    std::vector<ScriptError> errors;      // lines that were skipped
    std::vector<ScriptError> warnings;    // lines kept in part (a print's unknown names)
};

// Reads a script text. `#` starts a comment; blank lines are skipped; a line that does not parse
// becomes an error with its line number and is left out.
Script ParseScript(std::string_view text);

const char* KindName(ScriptCommand::Kind kind);

// A tap target: "Window.mField" (the field of the window's art record) or "Window/child/path".
struct ScriptTarget {
    std::string window;
    std::string field;              // set for WINDOW.ELEMENT
    std::vector<std::string> path;  // set for WINDOW/child/path
};
// Splits a target; false when it has neither form.
bool ParseTarget(std::string_view text, ScriptTarget& out);

}  // namespace kestrel

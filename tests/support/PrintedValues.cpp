/*
 * Parses a run's captured output into a map and writes script files into a temporary folder.
 */
#include "support/PrintedValues.h"

#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace testing_support {

std::map<std::string, std::string> Printed(const std::string& output) {
    std::map<std::string, std::string> values;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        const size_t eq = line.find('=');
        // With no space, find gives npos, the largest size_t, so the line passes. "A=b c" is kept;
        // "A=[1]" is dropped.
        if (eq == std::string::npos || line.find(' ') < eq || line.find('[') != std::string::npos) continue;
        values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

std::filesystem::path WriteScript(const TempDir& dir, const std::string& name, const std::string& text) {
    const auto path = dir.Path() / name;
    std::ofstream(path) << text;
    return path;
}

}  // namespace testing_support

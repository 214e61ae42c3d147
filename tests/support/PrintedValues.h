#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace testing_support {

class TempDir;

// The NAME=VALUE lines of a run's prints, the later of two equal names winning. Log lines (with a
// "[" or a space before the "=") are left out.
std::map<std::string, std::string> Printed(const std::string& output);

// Writes a play script named `name` into `dir` and returns its path.
std::filesystem::path WriteScript(const TempDir& dir, const std::string& name, const std::string& text);

}  // namespace testing_support

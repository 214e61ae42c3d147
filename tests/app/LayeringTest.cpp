/*
 * Keeps the layers of the source tree apart by reading the include lines under src/ and failing on
 * those that reach into a forbidden folder. ScanIncludes collects quoted includes with their file
 * and line, and IsForbidden looks up the top folders of both ends in the rule table. One test
 * tries the rules on fixed pairs, so a slip in the table shows without a scan; the other applies
 * them to the real tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Which top-level src/ folders each folder must not include from. The launcher's wiring in app is
// the only place that may know every layer.
const std::map<std::string, std::set<std::string>>& ForbiddenIncludes() {
    // A folder without an entry, such as app, may include from anywhere. economy, world and ui are
    // barred only from app, so they may include each other.
    static const std::map<std::string, std::set<std::string>> rules{
        {"engine", {"framework", "refdata", "economy", "world", "ui", "localization", "adplatform", "app"}},
        {"framework", {"refdata", "economy", "world", "ui", "localization", "adplatform", "app"}},
        {"refdata", {"economy", "world", "ui", "app"}},
        {"localization", {"economy", "world", "ui", "app"}},
        {"adplatform", {"economy", "world", "ui", "app"}},
        {"economy", {"app"}},
        {"world", {"app"}},
        {"ui", {"app"}},
    };
    return rules;
}

// "world/BallFactory.cpp" gives "world"; a path without a slash comes back whole, because substr
// accepts npos as its length.
std::string TopFolder(const std::string& path) {
    return path.substr(0, path.find('/'));
}

// For "framework/x.cpp" including "localization/I18N.h" the entry of framework lists localization,
// so the answer is true. Includes within one folder pass because no entry lists its own key.
bool IsForbidden(const std::string& fromFile, const std::string& included) {
    auto it = ForbiddenIncludes().find(TopFolder(fromFile));
    if (it == ForbiddenIncludes().end()) return false;
    if (included.find('/') == std::string::npos) return false;  // a sibling or generated header
    return it->second.count(TopFolder(included)) > 0;
}

// Climbs two levels from the fixtures folder, so <root>/tests/fixtures leads to <root>/src. Moving
// the fixtures to another depth would point the scan elsewhere.
fs::path SourceRoot() {
    return fs::path(KESTREL_TEST_FIXTURES).parent_path().parent_path() / "src";
}

struct Include {
    std::string file;  // relative to src/
    int line;
    std::string target;
};

std::vector<Include> ScanIncludes(const fs::path& root) {
    // Only quoted includes match; those in angle brackets are passed over. The anchor at the line
    // start keeps out an include behind // on its line.
    static const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".inl") continue;
        std::ifstream in(entry.path());
        std::string text;
        // Counts from 1, so the reported file:line agrees with an editor.
        for (int line = 1; std::getline(in, text); ++line) {
            std::smatch match;
            // The path is stored relative to the root because TopFolder needs "framework/..." and
            // not an absolute path.
            if (std::regex_search(text, match, includeLine))
                found.push_back({fs::relative(entry.path(), root).generic_string(), line, match[1]});
        }
    }
    return found;
}

TEST(Layering, RulesTellForbiddenFromAllowedIncludes) {
    struct Case {
        const char* from;
        const char* included;
        bool forbidden;
    };
    const Case cases[] = {
        {"framework/numbers/FrameworkUtil.cpp", "economy/data/DataMgr.h", true},
        {"framework/scene/FrameworkComponents.cpp", "app/launch/GameLaunch.h", true},
        {"framework/data/BaseDataMgr.cpp", "framework/sound/SoundMgr.h", false},
        {"framework/data/BaseDataMgr.cpp", "engine/core/Log.h", false},
        {"framework/x.cpp", "localization/I18N.h", true},
        {"refdata/RefBase.cpp", "framework/log/TypeName.h", false},
        {"refdata/RefBase.cpp", "ui/core/WindowMgr.h", true},
        {"localization/I18N.cpp", "refdata/sheets/SheetManager.h", false},
        {"adplatform/PlatformManager.cpp", "economy/data/DataMgr.h", true},
        {"world/BallFactory.cpp", "economy/factory/FactoryInfo.h", false},
        {"world/BallFactory.cpp", "app/launch/GameLaunch.h", true},
        {"economy/factory/FactoryTuning.cpp", "app/launch/GameLaunch.h", true},
        {"ui/core/WindowMgr.cpp", "app/AutoPlayer.h", true},
        {"engine/core/App.cpp", "framework/debug/DebugMgr.h", true},
        {"app/launch/LaunchBase.cpp", "ui/core/WindowMgr.h", false},
        {"framework/launch/Init.cpp", "Init.h", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsForbidden(c.from, c.included), c.forbidden) << c.from << " -> " << c.included;
}

TEST(Layering, NoSourceFileIncludesFromAForbiddenLayer) {
    const fs::path root = SourceRoot();
    // An empty scan would find no offenders and pass, so the folder check and the minimum of
    // includes below must hold first.
    ASSERT_TRUE(fs::is_directory(root / "framework")) << root;
    const std::vector<Include> includes = ScanIncludes(root);
    ASSERT_GT(includes.size(), 100u) << "the scan found almost no includes under " << root;
    // Offenders are gathered before the check, so one failing run lists them together.
    std::string offenders;
    for (const Include& inc : includes)
        if (IsForbidden(inc.file, inc.target))
            offenders += "src/" + inc.file + ":" + std::to_string(inc.line) + ": " + inc.target + "\n";
    EXPECT_TRUE(offenders.empty()) << "includes across the layering:\n" << offenders;
}

}  // namespace

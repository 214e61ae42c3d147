#pragma once

namespace kestrel {

// The process's exit codes (listed in the README).
enum ExitCode : int {
    kExitOk = 0,
    kExitUsage = 2,          // the command line is wrong
    kExitSaveFailed = 3,     // the last save was not written: progress of this run may be lost
    kExitFolderInUse = 4,    // another game runs on the same data folder; nothing was touched
    kExitAssetsMissing = 5,  // no asset folder, or one without the core tables: the game cannot play
};

}  // namespace kestrel

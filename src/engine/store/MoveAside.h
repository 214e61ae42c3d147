#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// Renames an unreadable store `file` (a file or a directory) to "<file>.unreadable-<UTC time>",
// together with its "-wal" and "-shm" companions, so nothing is deleted and a new store can be made
// in its place. The new path, or nullopt (logged) when something could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file);
// The same for the "-wal" and "-shm" a missing store left behind: they belong to a file that is
// gone, and SQLite would replay them into whatever takes its place. The base name they were given
// (nothing moved when there were none), or nullopt (logged).
std::optional<std::filesystem::path> MoveCompanionsAside(const std::filesystem::path& file);

}  // namespace engine

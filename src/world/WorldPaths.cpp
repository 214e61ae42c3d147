/*
 * Resolves a folder name to its project path and caches the result, so the source consulted on the
 * first request decides that folder's path from then on.
 */
#include "world/WorldPaths.h"

#include <map>

#include "economy/data/DataMgr.h"
#include "framework/data/ProjectRes.h"

namespace Kestrel {

const std::string& ProjectFolder(std::string_view folder) {
    static std::map<std::string, std::string, std::less<>> folders;
    if (auto it = folders.find(folder); it != folders.end()) return it->second;
    std::string path;
    if (ProjectRes::HasShortName())
        path = ProjectRes::ProjectResPath(folder);
    else if (DataMgr::IsEnabled())
        path = DataMgr::Instance()->ProjectResPath(folder);
    else
        path = "Kestrel/" + std::string(folder);
    // Map nodes stay put when others are added, so returned references remain valid.
    return folders.emplace(std::string(folder), std::move(path)).first->second;
}

}  // namespace Kestrel

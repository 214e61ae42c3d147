/*
 * Reads a table's text resource and hands it to the callback before returning, on failure as well
 * as success.
 */
#include "refdata/BaseRefDataMgr.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Kestrel {

void BaseRefDataMgr::Load_RefData(std::string_view filePath,
                                  const std::function<void(const TextAsset*)>& callback) {
    std::optional<std::string> text = engine::Resources::LoadText(filePath);
    if (!text) {
        engine::Log::Error("Failed Load_RefData from {}", filePath);
        callback(nullptr);
        return;
    }
    size_t slash = filePath.rfind('/');
    // The asset is named by the last path segment: "refdata/ball" gives "ball".
    TextAsset asset{std::string(slash == std::string_view::npos ? filePath : filePath.substr(slash + 1)),
                    std::move(*text)};
    // The asset is a local, so the pointer is valid only during this call.
    callback(&asset);
}

}  // namespace Kestrel

#pragma once

#include <cstdint>
#include <string>

namespace Kestrel {

// The new-level notice a merge opens when it makes a new highest ball level. This is the form the
// logic calls: it keeps what the notice shows and opens the window by name through the window
// manager; drawing it (the turning display model, the buttons) belongs to the window itself.
class NewFloorWindow {
public:
    // `path` is the resource path of the level's display model, `unitPrice` its base unit price.
    static void OpenWindow(int32_t level, const std::string& path, double unitPrice, bool showAD);

    static inline int32_t mHeroLV = 0;
    static inline bool mShowAD = false;
    static inline std::string mModelPath;
    static inline double mUnitPrice = 0.0;
    static inline int32_t mOpenCount = 0;
};

}  // namespace Kestrel

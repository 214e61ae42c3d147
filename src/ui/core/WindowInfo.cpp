/*
 * Maps field names to WindowInfo's members in one table, built on the first call and shared
 * afterwards; a member left out of it cannot be reached by name through this table.
 */
#include "ui/core/WindowInfo.h"

#include "framework/scene/ComponentFields.h"

namespace Kestrel {

const ArtFieldTable<WindowInfo>& WindowInfo::ArtFields() {
    static const ArtFieldTable<WindowInfo> table{
        {"mBlockCtrl", &WindowInfo::mBlockCtrl},     {"windowType", &WindowInfo::windowType},
        {"openAnimType", &WindowInfo::openAnimType}, {"closeAnimType", &WindowInfo::closeAnimType},
        {"animTime", &WindowInfo::animTime},         {"defaultPos", &WindowInfo::defaultPos},
        {"openPos", &WindowInfo::openPos},           {"group", &WindowInfo::group},
    };
    return table;
}

}  // namespace Kestrel

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

// The script's print names of the achievements and the lucky wheel: `achievements` (every row of the
// achievement table, "index:state" joined by commas) and `spin_count` (spins paid out this run).
// Each is empty while its module is off.
namespace ModuleReadout {
bool IsName(std::string_view name);
std::optional<std::string> Value(std::string_view name);
}  // namespace ModuleReadout

}  // namespace kestrel

#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace Kestrel {

// The framework's log helpers: the class name in bold mark-up, then the message parts joined with
// single spaces ("<b>SheetManager</b> load failed Language").
namespace OrnLog {

template <typename... Parts>
std::string Compose(std::string_view className, const Parts&... parts) {
    std::string text = fmt::format("<b>{}</b>", className);
    ((text += ' ', text += fmt::format("{}", parts)), ...);
    return text;
}

template <typename... Parts>
void Log(std::string_view className, const Parts&... parts) {
    engine::Log::Write(engine::LogLevel::Info, Compose(className, parts...));
}
template <typename... Parts>
void LogWarning(std::string_view className, const Parts&... parts) {
    engine::Log::Write(engine::LogLevel::Warn, Compose(className, parts...));
}
template <typename... Parts>
void LogError(std::string_view className, const Parts&... parts) {
    engine::Log::Write(engine::LogLevel::Error, Compose(className, parts...));
}

}  // namespace OrnLog
}  // namespace Kestrel

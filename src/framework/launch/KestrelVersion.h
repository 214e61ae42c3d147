#pragma once

namespace Kestrel {

// The framework's own version text.
struct KestrelFramework {
    static constexpr const char* Version = "1.0.0";
};

}  // namespace Kestrel

#pragma once

#include <string>

namespace engine {

// Writes the current GL back buffer (width x height pixels) as an RGB PNG, top row first.
// Call after the frame is drawn and before the swap. False (logged) on failure.
bool WriteScreenshot(const std::string& path, int width, int height);

}  // namespace engine

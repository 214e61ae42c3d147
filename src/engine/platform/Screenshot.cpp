/*
 * Reads the back buffer into memory, turns the rows over while dropping alpha, and writes the
 * result as a PNG; the outcome is logged, except for an empty size, which just returns false.
 */
#include "engine/platform/Screenshot.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <vector>

#include "engine/core/Log.h"

namespace engine {
bool WriteScreenshot(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    std::vector<unsigned char> rgba(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Asks for rows without padding, so that each takes exactly width * 4 bytes, as the offsets
    // below assume.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run bottom up; PNG's top down. Alpha is dropped: the window is opaque.
    std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y) {
        // With a height of 4, the picture's row 0 comes from GL's row 3.
        const unsigned char* src = rgba.data() + size_t(height - 1 - y) * size_t(width) * 4;
        unsigned char* dst = rgb.data() + size_t(y) * size_t(width) * 3;
        for (int x = 0; x < width; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
        Log::Error("screenshot: could not write {}", path);
        return false;
    }
    Log::Info("screenshot: {} ({}x{})", path, width, height);
    return true;
}

}  // namespace engine

// Screenshots as PNG files.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/desktop/desktop.h"

namespace sw {

bool writePng(const std::string& path, const ImageData& image, std::string* error) {
    // Widening to size_t before multiplying keeps large sizes from overflowing int. A 540 by 960
    // image needs 2,073,600 bytes; a longer buffer is accepted and its tail ignored.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < std::size_t(image.width) * std::size_t(image.height) * 4) {
        if (error) *error = "no image to write to " + path;
        return false;
    }
    // The last argument is the row stride: four bytes per pixel with no padding between rows.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace sw

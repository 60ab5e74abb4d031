/*
 * Flips pictures in memory and writes them out as PNG files, reporting each failure through
 * Status.
 */
#include "desktop/RgbaImage.h"

#include <stb_image_write.h>

#include <algorithm>
#include <system_error>

void RgbaImage::FlipRows() {
    const size_t stride = size_t(width) * 4;
    // The two indices meet in the middle: height 5 swaps rows 0 and 4, then 1 and 3, and leaves
    // row 2 alone.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + long(size_t(top) * stride),
                         pixels.begin() + long(size_t(top + 1) * stride),
                         pixels.begin() + long(size_t(bottom) * stride));
    }
}

Status WritePng(const std::filesystem::path& file, const RgbaImage& image) {
    // The PNG writer trusts the sizes it is given, so a buffer of another length would be read
    // past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != size_t(image.width) * size_t(image.height) * 4) {
        return Status::Failed("no picture to write to " + file.string());
    }
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    // A folder that already exists is no error.
    if (error)
        return Status::Failed("cannot create the folder of " + file.string() + ": " +
                              error.message());
    if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.pixels.data(),
                        image.width * 4)) {
        return Status::Failed("cannot write " + file.string());
    }
    return Status::Done();
}

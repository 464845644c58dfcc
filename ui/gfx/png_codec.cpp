/*
 * PNG decoding and encoding through libpng's simplified png_image API. Decoding reads straight
 * RGBA bytes and turns each pixel into the premultiplied Pixel of a one-frame Image. Encoding
 * rebuilds straight RGBA from a Bitmap and writes it to memory in two passes, a size query and
 * then the write, and WritePng puts those bytes into a file.
 */
#include "ui/gfx/image.h"
#include "ui/gfx/image_limits.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace ui::gfx {

namespace {

struct ImageReader {
    png_image image{};
    ImageReader() { image.version = PNG_IMAGE_VERSION; }
    // png_image_free releases what libpng allocated on every path, including an early return after
    // a failed read.
    ~ImageReader() { png_image_free(&image); }
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool DecodePng(std::span<const std::uint8_t> data, Image& out)
{
    // The output is reset first, so any failure leaves an empty image.
    out = Image{};
    ImageReader reader;
    if (!png_image_begin_read_from_memory(&reader.image, data.data(), data.size()))
        return false;
    // The dimensions are checked from the header before the pixel buffer is allocated, so a huge
    // declared size never reaches the allocation.
    if (!AcceptableImageSize(reader.image.width, reader.image.height))
        return false;
    reader.image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(reader.image));
    // Row stride 0 means tightly packed rows, which matches the buffer size PNG_IMAGE_SIZE gives
    // for RGBA.
    if (!png_image_finish_read(&reader.image, nullptr, rgba.data(), 0, nullptr))
        return false;
    Bitmap bitmap(static_cast<int>(reader.image.width), static_cast<int>(reader.image.height));
    const std::uint8_t* p = rgba.data();
    for (Pixel& px : bitmap.Pixels()) {
        // Bytes come in the order R, G, B, A; Premultiply takes the alpha first.
        px = Premultiply(p[3], p[0], p[1], p[2]);
        p += 4;
    }
    out.frames.push_back(std::move(bitmap));
    return true;
}

bool EncodePng(const Bitmap& bitmap, std::vector<std::uint8_t>& out)
{
    out.clear();
    if (bitmap.IsEmpty())
        return false;
    std::vector<std::uint8_t> rgba;
    rgba.reserve(bitmap.Pixels().size() * 4);
    for (Pixel px : bitmap.Pixels()) {
        Color c = PixelToColor(px);
        // The low byte of a Color is written as red and the next two bytes as green and blue,
        // matching PNG_FORMAT_RGBA.
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                                 static_cast<std::uint8_t>(c >> 16), PixelA(px)});
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.Width());
    image.height = static_cast<png_uint_32>(bitmap.Height());
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call, with a null buffer, only reports the encoded size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr))
        return false;
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) {
        out.clear();
        return false;
    }
    // The second call may report a smaller final size than the estimate.
    out.resize(size);
    return true;
}

bool WritePng(const Bitmap& bitmap, const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!EncodePng(bitmap, bytes))
        return false;
    // The "e" flag is a glibc extension that opens the file close-on-exec.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wbe"));
    if (!file)
        return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // The handle is released and closed here so a failed close, such as a failed flush of buffered
    // data, is reported.
    return std::fclose(file.release()) == 0 && written;
}

}  // namespace ui::gfx

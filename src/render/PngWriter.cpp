#include "render/PngWriter.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_FOPEN_WARNING
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/storage/Files.h"

namespace qb::render {

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error) {
  std::string why;
  auto failed = [&](std::string reason) {
    if (error) *error = std::move(reason);
    return false;
  };
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
    return failed("no picture to write");
  // The alpha channel of a GL framebuffer is not meant for viewers: store it opaque.
  std::vector<uint8_t> px(rgba);
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  // Encoded in memory and written through a checked write: a full disk is a failure, not an
  // empty file.
  int size = 0;
  unsigned char* png = stbi_write_png_to_mem(px.data(), width * 4, width, height, 4, &size);
  if (!png) return failed("cannot encode the picture");
  const bool ok = engine::writeFileChecked(
      path, std::string_view(reinterpret_cast<const char*>(png), static_cast<size_t>(size)), why);
  STBIW_FREE(png);
  return ok || failed(why);
}

}  // namespace qb::render

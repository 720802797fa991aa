#include "render/PngWriter.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_FOPEN_WARNING
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace qb::render {

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
    return false;
  // The alpha channel of a GL framebuffer is not meant for viewers: store it opaque.
  std::vector<uint8_t> px(rgba);
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  return stbi_write_png(path.c_str(), width, height, 4, px.data(), width * 4) != 0;
}

}  // namespace qb::render

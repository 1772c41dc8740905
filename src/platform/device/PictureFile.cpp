/*
 * Reads a picture file, shrinks a picture to a half-size JPEG and writes bytes as Base64 text. The
 * functions keep no state and pass plain bytes, so the output of Read can go into HalveToJpeg and
 * the resulting JPEG into Base64. Read and HalveToJpeg answer a failure with nullopt and a reason
 * in `error`.
 */
#include "platform/device/PictureFile.h"

#include <sodium.h>

#include <fstream>
#include <vector>

#include "platform/net/HttpPicture.h"

// Only the JPEG writer and the resizer are compiled here, kept private to
// this file so that they never clash with another copy in the process.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include "stb_image_resize.h"
#include "stb_image_write.h"

namespace platform {

std::optional<std::string> PictureFile::Read(const std::string& path, std::string& error) {
  // Opening at the end makes tellg() the file's size, so the limit is checked before memory is
  // taken.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  const auto size = static_cast<std::streamoff>(in.tellg());
  // tellg() gives -1 on failure, so the sign is tested before the cast to unsigned.
  if (size < 0 || static_cast<unsigned long long>(size) > kMaxFileBytes) {
    error = path + " is too large or unreadable";
    return std::nullopt;
  }
  std::string bytes(static_cast<size_t>(size), '\0');
  // Back to the start, since the stream was opened at the end.
  in.seekg(0);
  if (!in.read(bytes.data(), size)) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  return bytes;
}

std::optional<PictureFile::Half> PictureFile::HalveToJpeg(std::string_view bytes, int quality, std::string& error) {
  auto full = HttpPicture::Decode(bytes, error);
  if (!full) return std::nullopt;
  // Integer division rounds down: 101x51 becomes 50x25. A side of 1 becomes 0 and is refused.
  const int w = full->width / 2, h = full->height / 2;
  if (w <= 0 || h <= 0) {
    error = "picture too small to halve: " + std::to_string(full->width) + "x" + std::to_string(full->height);
    return std::nullopt;
  }
  auto half = std::make_shared<Picture>();
  half->width = w;
  half->height = h;
  half->rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  // The source rows past the last whole pair (an odd height or width) are
  // left out, as a half-size detail level does.
  const int stride = full->width * 4;
  // Passing w * 2 and h * 2 makes the ratio exactly 2:1, so the box filter averages blocks of 2 by
  // 2 pixels. The stride stays that of the full row: at width 101, 100 pixels are used but rows
  // lie 404 bytes apart. The 4 and 3 are the channel count and the alpha channel's index.
  if (!stbir_resize_uint8_generic(full->rgba.data(), w * 2, h * 2, stride, half->rgba.data(), w, h, w * 4, 4, 3, 0,
                                  STBIR_EDGE_CLAMP, STBIR_FILTER_BOX, STBIR_COLORSPACE_LINEAR, nullptr)) {
    error = "picture could not be halved";
    return std::nullopt;
  }
  Half out;
  out.picture = half;
  // The JPEG writer delivers its output in pieces, so each is appended to out.jpeg, which arrives
  // as `context`.
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  // JPEG stores no alpha, so transparency survives only in the returned picture.
  if (!stbi_write_jpg_to_func(append, &out.jpeg, w, h, 4, half->rgba.data(), quality)) {
    error = "picture could not be encoded as JPEG";
    return std::nullopt;
  }
  return out;
}

std::string PictureFile::Base64(std::string_view bytes) {
  const int variant = sodium_base64_VARIANT_ORIGINAL;
  // The encoded length includes a terminating NUL: 5 bytes need 8 characters plus 1, and empty
  // input needs 1, which becomes "" after the cut below.
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), variant), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    variant);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

}  // namespace platform

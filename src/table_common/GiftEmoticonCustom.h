#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace table_common {

// One gift or emoticon: a catalogue entry (sender -1, no receivers) or one
// that a game reports as sent (sender and receiver seats, the id; the rest 0).
struct GiftEmoticonCustom {
  int32_t sender = -1;
  std::vector<int32_t> receiver;
  std::string id;  // decimal text
  int32_t frame = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t version = 0;  // "image_version"
  int32_t price = 0;

  GiftEmoticonCustom() = default;
  GiftEmoticonCustom(int32_t sender_, std::vector<int32_t> receiver_, std::string id_, int32_t frame_,
                     int32_t width_, int32_t height_, int32_t version_, int32_t price_)
      : sender(sender_),
        receiver(std::move(receiver_)),
        id(std::move(id_)),
        frame(frame_),
        width(width_),
        height(height_),
        version(version_),
        price(price_) {}
};

// The picture key of one catalogue entry; only `id` is read.
struct ImageCustom {
  std::string id;
  int32_t frame = 0;
  int32_t width = 0;
  int32_t height = 0;
};

}  // namespace table_common

#pragma once
#include <string>
#include <utility>

namespace poker {

// One evaluated five-card group: its label and its value (see HandValue).
struct CardValue {
  std::string type;
  int value = 0;

  CardValue(std::string _type, int _value) : type(std::move(_type)), value(_value) {}
  friend bool operator==(const CardValue&, const CardValue&) = default;
};

}  // namespace poker

#include "poker/JackpotText.h"

namespace poker {

std::string JackpotTotalText(const platform::Decimal& total) {
  std::string plain = total.ToString();
  if (const size_t dot = plain.find('.'); dot != std::string::npos && dot > 0) plain.resize(dot);
  std::string shown;
  shown.reserve(plain.size() + plain.size() / 3);
  for (size_t k = 0; k < plain.size(); ++k) {
    if (k > 0 && (plain.size() - k) % 3 == 0) shown += ',';
    shown += plain[k];
  }
  return shown;
}

}  // namespace poker

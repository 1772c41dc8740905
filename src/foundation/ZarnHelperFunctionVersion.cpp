// The server list's version check.
#include "foundation/ZarnHelperFunction.h"

#include <algorithm>
#include <charconv>

namespace foundation {

// Holds the versions parsed by the latest CheckVersion call, keyed by the names in its argument.
// After a parse failure it holds just the entries read before the bad one.
std::map<std::string, std::vector<int>> ZarnHelperFunction::ListVersion;

namespace {

// A whole number as the platform's integer parser reads it: blanks around
// it and one leading sign allowed.
std::optional<int> ParseVersionPiece(std::string_view piece) {
  auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  size_t b = 0, e = piece.size();
  while (b < e && blank(piece[b])) ++b;
  while (e > b && blank(piece[e - 1])) --e;
  piece = piece.substr(b, e - b);
  // std::from_chars accepts "-" but not "+", so the plus is removed by hand; the check after it
  // refuses "+-5", which would otherwise read as -5.
  if (!piece.empty() && piece.front() == '+') {
    piece.remove_prefix(1);
    if (!piece.empty() && piece.front() == '-') return std::nullopt;
  }
  if (piece.empty()) return std::nullopt;
  int value = 0;
  const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // Both tests are needed: ec reports a value outside int, and ptr short of the end means trailing
  // characters, as in "12a".
  if (ec != std::errc() || ptr != piece.data() + piece.size()) return std::nullopt;
  return value;
}

// "1.2.3" becomes {1, 2, 3}. Empty text, "1..2" and "1." each hold an empty piece and so give
// nullopt.
std::optional<std::vector<int>> ParseVersion(const std::string& text) {
  std::vector<int> out;
  size_t start = 0;
  for (;;) {
    const size_t dot = text.find('.', start);
    const std::optional<int> piece =
        ParseVersionPiece(std::string_view(text).substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (!piece) return std::nullopt;
    out.push_back(*piece);
    if (dot == std::string::npos) return out;
    start = dot + 1;
  }
}

// -1, 0 or 1; a component one side lacks counts as 0, so 1.2 < 1.2.1 and
// 1.2 == 1.2.0.
int CompareVersions(const std::vector<int>& a, const std::vector<int>& b) {
  const size_t n = std::max(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Components are compared as numbers: 1.10 is above 1.9 because 10 is above 9.
    const int x = i < a.size() ? a[i] : 0;
    const int y = i < b.size() ? b[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace

std::optional<int> ZarnHelperFunction::CheckVersion(const std::map<std::string, std::string>& versionString,
                                                    std::string* error) {
  constexpr std::string_view kTitle = "CHECK VERSION";
  // Without this, a name left from an earlier call could pass the check for missing entries below.
  ListVersion.clear();
  // Each entry of the map has to parse, even one that is not compared later.
  for (const auto& [name, text] : versionString) {
    std::optional<std::vector<int>> parsed = ParseVersion(text);
    if (!parsed) {
      Fail(kTitle, name + " \"" + text + "\" is not a dotted version", error);
      return std::nullopt;
    }
    ListVersion[name] = std::move(*parsed);
  }
  for (const char* name : {"minimum_version", "current_version", "user_version"}) {
    if (!ListVersion.count(name)) {
      Fail(kTitle, std::string("no ") + name, error);
      return std::nullopt;
    }
  }
  const std::vector<int>& app = ListVersion["user_version"];
  // The minimum is tested first: app 1.0 with minimum 1.2 and current 1.5 is below both and must
  // give 2.
  if (CompareVersions(app, ListVersion["minimum_version"]) < 0) return 2;
  if (CompareVersions(app, ListVersion["current_version"]) < 0) return 1;
  return 0;
}

}  // namespace foundation

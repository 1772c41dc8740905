// The language file and the text dictionary.
#include "foundation/ZarnHelperFunction.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "foundation/GlobalVariable.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace foundation {

using platform::Log;

std::unique_ptr<platform::XmlDocument> ZarnHelperFunction::ReadXML(const std::string& XMLPath, std::string* error) {
  // Binary mode keeps the bytes as stored, so the loop below sees the "\r" characters that a
  // text-mode read may already have changed on some platforms.
  std::ifstream in(XMLPath, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + XMLPath;
    return nullptr;
  }
  std::ostringstream raw;
  raw << in.rdbuf();
  const std::string bytes = raw.str();
  // Every line ending ("\r\n", "\r", "\n") becomes "\n"; no newline after the last line.
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      text += '\n';
      // The "\n" of a "\r\n" pair is skipped here, so the pair counts once: "a\r\nb" becomes
      // "a\nb", while "a\r\rb" keeps two line breaks.
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      text += bytes[i];
    }
  }
  // Just one break is removed: a text ending in two keeps the first.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  std::string why;
  auto doc = platform::XmlDocument::Parse(text, &why);
  if (!doc && error) *error = XMLPath + " is not well-formed XML: " + why;
  return doc;
}

std::optional<std::string> ZarnHelperFunction::DictionaryText(std::string_view key, std::string_view owner) {
  const auto& dictionary = GlobalVariable::dictionaryLanguage;
  const auto it = dictionary.find(std::string(key));
  if (it == dictionary.end()) {
    Log::Error(owner, "no dictionary entry " + std::string(key));
    return std::nullopt;
  }
  // A copy is returned, so the text stays usable after AssignDictionaryLanguage replaces the map.
  return it->second;
}

std::string ZarnHelperFunction::DictionaryTextOrKey(std::string_view key, std::string_view owner) {
  return DictionaryText(key, owner).value_or(std::string(key));
}

// Works through the entries in order and undoes nothing: labels before a missing key keep their
// new text, later ones their old. The key of a null label is looked up too, so it can still fail
// the call.
bool ZarnHelperFunction::AssignTexts(std::span<const std::pair<platform::ui::Text*, const char*>> entries,
                                     std::string_view owner) {
  for (const auto& [label, key] : entries) {
    const std::optional<std::string> text = DictionaryText(key, owner);
    if (!text) return false;
    if (label) label->text = *text;
  }
  return true;
}

// Fills a local map and moves it into GlobalVariable::dictionaryLanguage as the last step, so each
// early return leaves the dictionary in use untouched.
bool ZarnHelperFunction::AssignDictionaryLanguage(const std::string& xmlPath, const std::string& lang_code,
                                                  std::string* error) {
  constexpr std::string_view kTitle = "AssignDictionaryLanguage";
  // The code names an element ("ID_id"), never a path.
  const bool nameOk = !lang_code.empty() && std::all_of(lang_code.begin(), lang_code.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
  if (!nameOk) return Fail(kTitle, "bad language code \"" + lang_code + "\"", error);
  std::string why;
  auto doc = ReadXML(xmlPath, &why);
  if (!doc) return Fail(kTitle, why, error);
  const platform::XmlDocument::Node root = doc->Select(lang_code);
  if (!root.Valid()) return Fail(kTitle, xmlPath + " has no element " + lang_code, error);

  GlobalVariable::TextMap dictionary;
  // Counts from 1 and includes comments and blank text, so the number in an error is the child's
  // position among all nodes, not among the entries.
  size_t index = 0;
  for (const auto& child : root.Children()) {
    ++index;
    if (child.IsComment()) continue;
    if (child.IsText() && child.Text().find_first_not_of(" \t\r\n") == std::string::npos) continue;
    // Text that is not blank gets no val here and so ends in the same failure as an element
    // without the attribute.
    std::optional<std::string> val = child.IsElement() ? child.Attribute("val") : std::nullopt;
    if (!val) {
      const std::string what = child.IsElement() ? "element " + child.Name() + " has no val" : "a non-element";
      return Fail(kTitle, xmlPath + ": child " + std::to_string(index) + " is " + what, error);
    }
    dictionary.try_emplace(child.Name(), std::move(*val));  // the first of a repeated key wins
  }
  if (dictionary.empty()) return Fail(kTitle, xmlPath + " has no entries", error);
  Log::Info(kTitle, lang_code + ": " + std::to_string(dictionary.size()) + " entries");
  GlobalVariable::dictionaryLanguage = std::move(dictionary);
  return true;
}

}  // namespace foundation

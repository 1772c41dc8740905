/*
 * Turns the server list into the ZarnSocket addresses and a pair of version texts. ReadFile and
 * ReadText differ just in how they get the document; both end in Read, which walks one table of
 * paths. Failures leave through Fail, which logs the reason and passes it to the caller.
 */
#include "foundation/ZarnSocketReader.h"

#include <memory>

#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnSocket.h"
#include "platform/Log.h"
#include "platform/data/Xml.h"

namespace foundation {
namespace {

constexpr std::string_view kZarnSocketReaderTitle = "SERVER LIST";

// Returning nullopt_t lets a caller log and leave in one return statement. The log call comes
// first because the reason is moved out afterwards.
std::nullopt_t Fail(std::string reason, std::string* error) {
  platform::Log::Error(kZarnSocketReaderTitle, reason);
  if (error) *error = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::optional<ZarnSocketReader::Versions> ZarnSocketReader::ReadFile(const std::string& xmlPath, std::string* error) {
  std::string why;
  std::unique_ptr<platform::XmlDocument> document = ZarnHelperFunction::ReadXML(xmlPath, &why);
  if (!document) return Fail(why, error);
  return Read(*document, error);
}

std::optional<ZarnSocketReader::Versions> ZarnSocketReader::ReadText(std::string_view text, std::string* error) {
  std::string why;
  std::unique_ptr<platform::XmlDocument> document = platform::XmlDocument::Parse(text, &why);
  if (!document) return Fail("not XML: " + why, error);
  return Read(*document, error);
}

std::optional<ZarnSocketReader::Versions> ZarnSocketReader::Read(const platform::XmlDocument& document,
                                                                 std::string* error) {
  Versions versions;
  struct Entry {
    const char* path;
    std::string* into;
    bool address;  // an address or port: empty text is as bad as none
  };
  // Each row ties a path to the string it fills. The version rows point at the local result, so a
  // failure drops them, while the address rows write straight to the statics.
  const Entry entries[] = {
      {"socket/lobby/ip", &ZarnSocket::LobbySocketIP, true},
      {"socket/lobby/port", &ZarnSocket::LobbySocketPORT, true},
      {"socket/tpk_2/ip", &ZarnSocket::TPKSocketIP, true},
      {"socket/tpk_2/port", &ZarnSocket::TPKSocketPORT, true},
      {"socket/bgt_2/ip", &ZarnSocket::BGTSocketIP, true},
      {"socket/bgt_2/port", &ZarnSocket::BGTSocketPORT, true},
      {"socket/dms_2/ip", &ZarnSocket::DMSSocketIP, true},
      {"socket/dms_2/port", &ZarnSocket::DMSSocketPORT, true},
      {"socket/dmq_2/ip", &ZarnSocket::DMQSocketIP, true},
      {"socket/dmq_2/port", &ZarnSocket::DMQSocketPORT, true},
      {"socket/version/minimum", &versions.minimum, false},
      {"socket/version/current", &versions.current, false},
  };
  for (const Entry& e : entries) {
    platform::XmlDocument::Node node = document.Select(e.path);
    if (!node.Valid()) return Fail(std::string("missing ") + e.path, error);
    std::string text = node.Text();
    // The test comes before the store, so an empty address never replaces the value already held.
    // An empty version text is accepted.
    if (e.address && text.empty()) return Fail(std::string("empty ") + e.path, error);
    *e.into = std::move(text);
  }
  return versions;
}

}  // namespace foundation

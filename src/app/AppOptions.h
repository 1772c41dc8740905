#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
  std::string serverUrl;  // the web file server's base address
  std::string webAddress;  // the service's web address (its help centre is under it); empty: as stored
  std::string dataDir = "zarn-data";
  std::optional<double> seconds;
  std::optional<long> frames;
  double fps = 60;
  std::string scriptFile;
  bool dump = false;
  bool window = false;     // draw the loop in a desktop window
  bool windowTree = false;  // with the window: the widget tree as stacked widgets, for debugging
  std::string screenshot;  // with the window: a PNG of it at the end of the run
  bool quiet = false;
  std::string reachability = "local";  // none | mobile | local
  std::string caFile;                  // extra certificate authority for TLS servers
  std::string storeFile;               // the desktop app store's file; empty: as stored
  // Developer mode: the client starts at this developer scene ("TestSocket",
  // "TestScene" or "TestScene2"); empty: not in developer mode, and the
  // developer scenes do not exist.
  std::string developerScene;
  // With developer mode: the replay viewers' server (https and the viewer's
  // own port when only a host is given) and the round they ask for; unset:
  // each viewer's defaults.
  std::string replayServer;
  std::optional<long long> replayRound;
  // With developer mode: a JSON file {"server", "sender", "password",
  // "recipient"} stored into the log-mailing scene's settings.
  std::string developerMailFile;
  std::optional<std::string> galleryPick;  // the desktop gallery's answer: a path, "" or "denied"
  std::string reportServer;                // the problem report's web server; empty: as stored
  std::string missingPictures;             // at the end, the sprite names that had no picture, into this file
  bool help = false;
};

// Parses the command line; on a bad argument returns nullopt and sets `error`.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();
// What to tell a user who gave no --server-url before the client exits (the
// start-up road needs one); empty when one was given, or in developer mode.
std::string ServerNotice(const AppOptions& options);

}  // namespace app

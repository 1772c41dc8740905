/*
 * Turns the command line into an AppOptions in one pass from left to right, then checks the
 * options that only make sense together. What isn't named keeps its default, and an option with a
 * value that is given twice keeps the last one. The first mistake ends the parse with nullopt and
 * a message in error, so no half-filled options get out. Values are checked for form only: no file
 * is opened and no server asked here. The help text and the notice about a lacking server are
 * returned as strings for the caller to print.
 */
#include "app/AppOptions.h"

#include <charconv>

namespace app {
namespace {
// Reads the whole string as one number or fails. "12" gives 12; "12x" stops at the x and is
// refused, and so are " 12" and "+12", because from_chars skips no blanks and takes no plus sign.
// A number too large for T fails through r.ec. After a failure out may already be changed, as
// "12x" leaves 12 in it, so use it only on true.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}
}  // namespace

// This text is written by hand and not derived from ParseOptions, so an option added or changed
// there has to be changed here as well.
std::string UsageText() {
  return "usage: zarn-client [options]\n"
         "  --server-url URL     base address of the web file server (server list, language files); needed\n"
         "                       except with --developer\n"
         "  --web-address URL    the service's web address, kept in the settings (help centre: URL help-center/)\n"
         "  --data-dir DIR       settings, downloads and caches (default: zarn-data)\n"
         "  --seconds S          stop after S seconds\n"
         "  --frames N           stop after N frames\n"
         "  --fps N              frame rate of the main loop (default: 60)\n"
         "  --script FILE        act as a user at given times, one action a line: press PATH, type PATH TEXT,\n"
         "                       choose PATH OPTION (a drop-down's option by text or number), slide PATH N,\n"
         "                       scroll PATH N, pull PATH N, key back|tab|enter, dump [PATH], where PATH (its\n"
         "                       box on the canvas), shot FILE (a PNG of the window),\n"
         "                       quit; 'when scene KEY' counts later times from that scene's load,\n"
         "                       'when shown PATH' from the moment that node is shown\n"
         "  --dump               print the widget tree at the end\n"
         "  --window             draw the game in a desktop window (its 1280x720 canvas scaled to fit) and\n"
         "                       take mouse and keyboard; --window=tree draws the widget tree as stacked\n"
         "                       boxes instead, for debugging\n"
         "  --screenshot FILE    with --window: write a PNG of the window at the end of the run\n"
         "  --reachability R     network reachability the device reports: none, mobile or local\n"
         "  --ca-file FILE       extra certificate authority (PEM) trusted for TLS servers\n"
         "  --store-file FILE    the desktop app store's products and outcomes (JSON), kept in the settings\n"
         "  --gallery-pick P     the desktop gallery picks file P; \"\" cancels, \"denied\" refuses the permission\n"
         "  --report-server URL  the web server the shop's problem report goes to, kept in the settings\n"
         "  --missing-pictures FILE  at the end, write the sprite names that had no picture into FILE\n"
         "  --quiet              no debug log\n"
         "  --developer SCENE    developer mode, starting at TestSocket, TestScene (log mailing), TestScene2,\n"
         "                       DMQReplay (the QiuQiu round replay) or DMSReplay (the Susun round replay)\n"
         "  --replay-server URL  with --developer: the replay viewers' log server (https unless given; port 2053\n"
         "                       for QiuQiu, 2083 for Susun)\n"
         "  --replay-round ID    with --developer: the round to replay (default 178663 for QiuQiu, 68419 for Susun)\n"
         "  --dev-mail FILE      with --developer: the log mailing's server, sender, password and recipient (JSON)\n"
         "  --help               this text\n";
}

// The program's name must not be in args: the first entry is already read as an option.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves i past it, so the loop doesn't read the value
    // as an option of its own. The value is taken as it stands: it may be empty or begin with
    // dashes, and only the end of the list counts as lacking.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    // Holds the text of the number being read, which the error message quotes.
    std::string v;
    // A number option: its value read whole and in range, or an error saying what it needs.
    auto number = [&](auto& out, auto inRange, const char* wanted) {
      // A lacking value has already set its own error, which must not be overwritten by the one
      // below.
      if (!value(v)) return false;
      // The range is tested only after a successful parse, as out means nothing before it.
      // "--frames 3x" ends as "--frames needs a whole number, not '3x'".
      if (!ParseNumber(v, out) || !inRange(out)) {
        error = a + " needs " + wanted + ", not '" + v + "'";
        return false;
      }
      return true;
    };
    if (a == "--help" || a == "-h") {
      // The parse goes on after this, so a bad argument further along still fails the whole line.
      o.help = true;
    } else if (a == "--server-url" || a == "--web-address") {
      std::string& address = a == "--server-url" ? o.serverUrl : o.webAddress;
      if (!value(address)) return std::nullopt;
      // The closing slash lets a path be added straight behind the address. An empty address stays
      // empty, since that is how ServerNotice and StoreSettings tell that none was given.
      if (!address.empty() && address.back() != '/') address += '/';
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--seconds") {
      double s = 0;
      if (!number(s, [](double x) { return x >= 0; }, "a number of seconds")) return std::nullopt;
      o.seconds = s;
    } else if (a == "--frames") {
      long n = 0;
      if (!number(n, [](long x) { return x >= 0; }, "a whole number")) return std::nullopt;
      // Unset means no limit, while 0 is a limit: the main loop then ends before its first frame.
      o.frames = n;
    } else if (a == "--fps") {
      double f = 0;
      // Zero has to be refused, because the main loop divides 1 by this rate for its time step.
      const auto inRange = [](double x) { return x > 0 && x <= 1000; };
      if (!number(f, inRange, "a frame rate between 1 and 1000")) return std::nullopt;
      o.fps = f;
    } else if (a == "--script") {
      if (!value(o.scriptFile)) return std::nullopt;
    } else if (a == "--dump") {
      o.dump = true;
    } else if (a == "--window" || a == "--window=canvas") {
      o.window = true;
    } else if (a == "--window=tree") {
      // The tree view implies the window, so "--window=tree --screenshot FILE" passes the check at
      // the end without a separate --window.
      o.window = o.windowTree = true;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--reachability") {
      if (!value(o.reachability)) return std::nullopt;
      // A misspelt word has to be caught here, as ClientApp::Run takes whatever is neither none
      // nor mobile for local.
      if (o.reachability != "none" && o.reachability != "mobile" && o.reachability != "local") {
        error = "--reachability is none, mobile or local, not '" + o.reachability + "'";
        return std::nullopt;
      }
    } else if (a == "--developer") {
      if (!value(o.developerScene)) return std::nullopt;
      // The name is used as a scene key as it stands. Run skips a first scene that isn't
      // registered without a message, so an unknown name must be refused here.
      if (o.developerScene != "TestSocket" && o.developerScene != "TestScene" && o.developerScene != "TestScene2" &&
          o.developerScene != "DMQReplay" && o.developerScene != "DMSReplay") {
        error = "--developer is TestSocket, TestScene, TestScene2, DMQReplay or DMSReplay, not '" + o.developerScene +
                "'";
        return std::nullopt;
      }
    } else if (a == "--replay-server") {
      if (!value(o.replayServer)) return std::nullopt;
    } else if (a == "--replay-round") {
      long long round = 0;
      if (!number(round, [](long long x) { return x >= 0; }, "a round id")) return std::nullopt;
      o.replayRound = round;
    } else if (a == "--dev-mail") {
      if (!value(o.developerMailFile)) return std::nullopt;
    } else if (a == "--ca-file") {
      if (!value(o.caFile)) return std::nullopt;
    } else if (a == "--store-file") {
      if (!value(o.storeFile)) return std::nullopt;
    } else if (a == "--gallery-pick") {
      // The optional is filled before the value is read into it, so "" arrives as a set but empty
      // answer. StoreSettings needs that difference: unset leaves the stored answer alone, empty
      // replaces it.
      if (!value(o.galleryPick.emplace())) return std::nullopt;
    } else if (a == "--report-server") {
      if (!value(o.reportServer)) return std::nullopt;
    } else if (a == "--missing-pictures") {
      if (!value(o.missingPictures)) return std::nullopt;
    } else {
      error = "unknown argument '" + a + "'";
      return std::nullopt;
    }
  }
  // These checks wait for the end of the loop so that the order of the options doesn't matter:
  // "--replay-round 5 --developer DMQReplay" is fine. The round is tested for being set, not for
  // its value, so round 0 counts as given.
  if ((!o.replayServer.empty() || o.replayRound) && o.developerScene.empty()) {
    error = "--replay-server and --replay-round need --developer";
    return std::nullopt;
  }
  if (!o.developerMailFile.empty() && o.developerScene.empty()) {
    error = "--dev-mail needs --developer";
    return std::nullopt;
  }
  if (!o.screenshot.empty() && !o.window) {
    error = "--screenshot needs --window";
    return std::nullopt;
  }
  return o;
}

// An empty result means the start may go on. An address passed as "" counts as not given and
// brings the notice.
std::string ServerNotice(const AppOptions& o) {
  if (!o.serverUrl.empty() || !o.developerScene.empty()) return {};
  return "zarn-client: no --server-url given. The client starts by fetching the server list and language\n"
         "files from the service's web file server, so without its address it cannot start.\n"
         "To run against the stand-in servers of this checkout, use scripts/demo.sh (add --window for a\n"
         "window), or start them with `node tests/server/server.js --scenario signin.js` and pass the\n"
         "address on its \"web\" line: zarn-client --server-url http://127.0.0.1:PORT/\n";
}

}  // namespace app

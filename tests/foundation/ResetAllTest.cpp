// One ResetAll() call against a fresh process: every record and global is
// filled, reset, and compared with what a fresh run of this test binary holds
// before anything has run.
#include "platform/Reset.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <typeinfo>
#include <variant>
#include <vector>

#include "foundation/AvatarLoad.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/LoadingManagerLobby.h"
#include "foundation/LobbySocketObject.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupNotification.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnNetworkManager.h"
#include "foundation/ZarnSocket.h"
#include "foundation/ZarnUserData.h"
#include "foundation/ZarnWelcomeUI.h"
#include "platform/Log.h"
#include "platform/Pollable.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/DesktopLocalization.h"
#include "platform/device/DesktopSocialFacebookClient.h"
#include "platform/device/DesktopSocialGooglePlayClient.h"
#include "platform/device/Localization.h"
#include "platform/device/Services.h"
#include "platform/net/ContentPackages.h"
#include "platform/net/Http.h"
#include "platform/ui/Text.h"
#include "support/FakeContentPackages.h"
#include "support/FakeHttp.h"
#include "support/FakeSocketIO.h"

namespace foundation {
namespace {

using platform::Decimal;
using platform::Json;

// Environment variable that turns a run of this binary into the fresh child; its value is the path
// the child writes its snapshot to.
constexpr const char* kSnapshotFile = "ZARN_FRESH_SNAPSHOT_FILE";
// Settings key that Filled writes and Snapshot() reads, so a settings store left in place is
// noticed by its content.
constexpr const char* kProbeSetting = "reset_probe";

// A record's field, by kind.
using Field = std::variant<std::string*, int*, float*, bool*, Decimal*, GlobalVariable::TextMap*, std::vector<Json>*,
                           std::map<int, std::string>*, std::vector<std::string>*, std::map<std::string, int>*,
                           std::shared_ptr<platform::SocketIO>*, std::optional<SocketIOEvent>*>;

// Pairs a field's address with a printable key: FIELD(G, buyIn) becomes {"G::buyIn", &G::buyIn}.
// The alias stays in the key, which keeps equally named fields of two records apart.
#define FIELD(record, name) {#record "::" #name, &record::name}

// Every public field of the static records.
const std::vector<std::pair<const char*, Field>>& Fields() {
  using G = GlobalVariable;
  using U = ZarnUserData;
  using S = ZarnSocket;
  using H = ZarnHelperFunction;
  // The list is kept by hand, so a new static field is covered only once it is added here. A field
  // of a new type also needs an alternative in Field and an overload in both Dump and Fill, or
  // std::visit will not compile.
  static const std::vector<std::pair<const char*, Field>> fields = {
      FIELD(G, gameCode), FIELD(G, sceneName), FIELD(G, targetGameCode), FIELD(G, currentTableId), FIELD(G, tableId),
      FIELD(G, buyIn), FIELD(G, isAutoJoin), FIELD(G, reportedPlayerId), FIELD(G, audioVolume), FIELD(G, bgmVolume),
      FIELD(G, playerTotalChip), FIELD(G, playerChip), FIELD(G, isRequestJoinPlayer), FIELD(G, PingInterval),
      FIELD(G, PingYellow), FIELD(G, PingRed), FIELD(G, joinFriend), FIELD(G, itemName), FIELD(G, goToShop),
      FIELD(G, goToLobbyGame), FIELD(G, goToSelectTable), FIELD(G, popupOpen), FIELD(G, gameNameUserOnGame),
      FIELD(G, listInfoGameID), FIELD(G, isDoneDownloadlistInfoGameID), FIELD(G, listInfoGameEN),
      FIELD(G, isDoneDownloadlistInfoGameEN), FIELD(G, aboutZarngame), FIELD(G, isDoneDownloadAbout),
      FIELD(G, termOfService), FIELD(G, isDoneDownloadTermOfService), FIELD(G, dictionaryLanguage),
      FIELD(G, dataTable),

      FIELD(U, isLocalServer), FIELD(U, userId), FIELD(U, username), FIELD(U, lang_code), FIELD(U, avatar),
      FIELD(U, gender), FIELD(U, chip), FIELD(U, point), FIELD(U, gold), FIELD(U, userType), FIELD(U, deviceId),
      FIELD(U, deviceName), FIELD(U, provider), FIELD(U, providerId), FIELD(U, experience), FIELD(U, minExp),
      FIELD(U, maxExp), FIELD(U, level), FIELD(U, rank), FIELD(U, tpk_round), FIELD(U, bgt_round),
      FIELD(U, dmq_round), FIELD(U, dms_round), FIELD(U, dmb_round), FIELD(U, tpk_win), FIELD(U, bgt_win),
      FIELD(U, dmq_win), FIELD(U, dms_win), FIELD(U, dmb_win), FIELD(U, tpk_big_win), FIELD(U, bgt_big_win),
      FIELD(U, dmq_big_win), FIELD(U, dms_big_win), FIELD(U, dmb_big_win), FIELD(U, tpk_fullhouse),
      FIELD(U, tpk_four_kind), FIELD(U, tpk_straight_flush), FIELD(U, tpk_royal_flush), FIELD(U, dmq_qq),
      FIELD(U, dmq_big), FIELD(U, dmq_small), FIELD(U, dmq_twin), FIELD(U, dmq_six), FIELD(U, dms_triple),
      FIELD(U, dms_quartet), FIELD(U, dms_quintet), FIELD(U, bgt_boom), FIELD(U, bgt_dragon),
      FIELD(U, isChangeGenderAvailable), FIELD(U, isChangeUsernameAvailable), FIELD(U, startedPlaying),
      FIELD(U, sTableToLobby), FIELD(U, newFriendRequest), FIELD(U, listAllGame), FIELD(U, listDailyReward),
      FIELD(U, rewardIsAvailable), FIELD(U, deviceRewardIsAvailable), FIELD(U, resetDailyReward),
      FIELD(U, currentDayReward), FIELD(U, todayReward), FIELD(U, isNewUser), FIELD(U, rewardNewUser),
      FIELD(U, requestedFriend), FIELD(U, AvatarsDictionary), FIELD(U, userNotifData), FIELD(U, paymentMethodList),
      FIELD(U, paymentList), FIELD(U, isLoggedIn), FIELD(U, socket), FIELD(U, CurrenVersionStatus),
      FIELD(U, ResponseUserOnGame),

      FIELD(S, LobbySocketIP), FIELD(S, LobbySocketPORT), FIELD(S, TPKSocketIP), FIELD(S, TPKSocketPORT),
      FIELD(S, BGTSocketIP), FIELD(S, BGTSocketPORT), FIELD(S, DMSSocketIP), FIELD(S, DMSSocketPORT),
      FIELD(S, DMQSocketIP), FIELD(S, DMQSocketPORT),

      FIELD(H, popupPendingName), FIELD(H, isUserInLobby), FIELD(H, lastSceneList), FIELD(H, platform),
      FIELD(H, TableSpeed), FIELD(H, ProviderType), FIELD(H, buttonClicked), FIELD(H, isDailyGiftChecked),
      FIELD(H, serverProtocol), FIELD(H, isUsingLocal100),
  };
  return fields;
}

#undef FIELD

// Turns a field into a value that can be compared between two processes. The socket is reduced to
// "is set" and the optional event to "has a value", since an address from one process means
// nothing in another.
struct Dump {
  Json operator()(const std::string* f) const { return *f; }
  Json operator()(const int* f) const { return *f; }
  Json operator()(const float* f) const { return *f; }
  Json operator()(const bool* f) const { return *f; }
  Json operator()(const Decimal* f) const { return f->ToString(); }
  Json operator()(const GlobalVariable::TextMap* f) const { return *f; }
  Json operator()(const std::vector<Json>* f) const { return *f; }
  Json operator()(const std::map<int, std::string>* f) const { return *f; }
  Json operator()(const std::vector<std::string>* f) const { return *f; }
  Json operator()(const std::map<std::string, int>* f) const { return *f; }
  Json operator()(const std::shared_ptr<platform::SocketIO>* f) const { return *f != nullptr; }
  Json operator()(const std::optional<SocketIOEvent>* f) const { return f->has_value(); }
};

// A value no field starts with.
struct Fill {
  // Changes the current value instead of assigning a fixed one, so the result differs whatever the
  // start value was: an int of 500 becomes 1500, and an empty string becomes "filled".
  void operator()(std::string* f) const { *f += "filled"; }
  void operator()(int* f) const { *f += 1000; }
  void operator()(float* f) const { *f += 1000; }
  // Flipping works for either default, where assigning true would leave a field that starts as
  // true unchanged.
  void operator()(bool* f) const { *f = !*f; }
  void operator()(Decimal* f) const { *f += 1000; }
  void operator()(GlobalVariable::TextMap* f) const { (*f)["filled"] = "x"; }
  void operator()(std::vector<Json>* f) const { f->push_back("filled"); }
  void operator()(std::map<int, std::string>* f) const { (*f)[1000] = "x"; }
  void operator()(std::vector<std::string>* f) const { f->push_back("filled"); }
  void operator()(std::map<std::string, int>* f) const { (*f)["filled"] = 1; }
  // Any non-null socket will do, as Dump only reports whether one is set.
  void operator()(std::shared_ptr<platform::SocketIO>* f) const { *f = std::make_shared<platform::FakeSocketIO>(); }
  void operator()(std::optional<SocketIOEvent>* f) const { f->emplace("filled", Json::object()); }
};

// For a polymorphic class, typeid on a reference gives the type of the actual object, so a fake
// behind a service interface is told apart from the default. The spelling of the name depends on
// the compiler, which does no harm here because both snapshots come from the same binary.
template <class T>
std::string TypeOf(T& object) {
  return typeid(object).name();
}

// What a process holds, entry by entry.
Json Snapshot() {
  Json s = Json::object();
  for (const auto& [name, field] : Fields()) s[name] = std::visit(Dump{}, field);

  using platform::Services;
  // The type name alone would miss a replacement of the same class as the default. The settings,
  // device and localization entries therefore also carry a value that Filled sets: the probe
  // setting, the data path or the language.
  s["Services settings"] = TypeOf(Services::Prefs()) + " " + Services::Prefs().GetString(kProbeSetting);
  s["Services http"] = TypeOf(Services::GetHttp());
  // Asks the installed factory for a socket just to record its type; the socket is released at the
  // end of the statement.
  s["Services socket"] = TypeOf(*Services::NewSocket());
  s["Services device"] = TypeOf(Services::GetDevice()) + " " + Services::GetDevice().PersistentDataPath();
  s["Services localization"] = TypeOf(Services::GetLocalization()) + " " + Services::GetLocalization().CurrentLanguage();
  s["Services content"] = TypeOf(Services::GetContentPackages());

  s["Pollable count"] = platform::Pollable::Count();
  s["Runtime current"] = platform::Runtime::Current() != nullptr;
  s["Log enabled"] = platform::Log::Enabled();
  // The measurer installed by Filled returns 1 for any text, so this sample width shows which
  // measurer is in place.
  s["Text measure"] = platform::ui::Text::Measure("abcd", 24);
  s["LoadingManager instance"] = LoadingManager::Instance() != nullptr;
  s["LoadingManagerLobby instance"] = LoadingManagerLobby::Instance() != nullptr;
  s["PopupConfirmation instance"] = PopupConfirmation::Instance() != nullptr;
  s["PopupNotification instance"] = PopupNotification::Instance() != nullptr;
  s["AvatarLoad instance"] = AvatarLoad::Instance() != nullptr;
  s["LobbySocketObject instance"] = LobbySocketObject::Instance() != nullptr;
  s["ZarnWelcomeUI instance"] = ZarnWelcomeUI::Instance() != nullptr;
  s["ZarnNetworkManager instance"] = ZarnNetworkManager::Instance() != nullptr;
  return s;
}

// Runs this same test in a new process, which writes its snapshot before
// doing anything else.
std::optional<Json> FreshProcessSnapshot(std::string* error) {
  // The process id in the name keeps test runs going on at the same time from sharing a file.
  const std::string file =
      (std::filesystem::temp_directory_path() / ("zarn-fresh-" + std::to_string(::getpid()) + ".json")).string();
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // On Linux this link names the running executable, so the child is the same binary whatever the
  // current directory or argv[0].
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // Limits the child to this one test, so that no other test can change the state before the
  // snapshot.
  const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  // The variable is added to a copy of the environment. Setting it in this process would send a
  // later run of the test here down the child's branch.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back(std::string(kSnapshotFile) + "=" + file);
  std::vector<char*> envp, argv = {const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()), nullptr};
  // The pointers lead into the strings of `env`, so they are collected only after its last
  // push_back; growing the vector afterwards could move the strings and leave the pointers
  // dangling. Both arrays end with a null pointer, as posix_spawn requires.
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  // Discards the child's output so that its test report does not mix with this one.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, self.c_str(), &quiet, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  int status = 0;
  // The order matters: waitpid needs a pid from a successful spawn, and the exit status means
  // something only after a normal exit. A failed spawn, a crash and a failing child all end in the
  // same error.
  if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    *error = "the fresh run of " + self + " failed";
    return std::nullopt;
  }
  // The child has exited by now, so the file is no longer being written.
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // Removed before parsing, so unreadable content does not leave the file behind.
  std::filesystem::remove(file);
  auto parsed = platform::ParseJson(text.str(), error);
  return parsed;
}

// Everything a run may leave behind, each set away from its start value.
struct Filled {
  std::unique_ptr<platform::Runtime> runtime;
  // Owned here and therefore still alive during the reset. Members are destroyed in reverse order,
  // so these components go before `runtime`.
  std::vector<std::unique_ptr<platform::Component>> leaked;
  std::vector<std::string> sunk;
  // The services installed here, to see that the reset let them go.
  std::vector<std::weak_ptr<const void>> services;

  // Notes a service through a weak pointer, which does not keep it alive, and passes it on. Once
  // the constructor has returned, the installed services are held by Services and not by this
  // struct, so a pointer that has not expired after the reset means something still holds on to
  // its service.
  template <class T>
  std::shared_ptr<T> Keep(std::shared_ptr<T> service) {
    services.push_back(service);
    return service;
  }

  Filled() {
    for (const auto& entry : Fields()) std::visit(Fill{}, entry.second);

    using platform::Services;
    auto settings = std::make_shared<platform::MemorySettings>();
    settings->SetString(kProbeSetting, "filled");
    Services::SetSettings(Keep(settings));
    Services::SetHttp(Keep(std::make_shared<platform::FakeHttp>()));
    // A factory is installed here instead of an object, so there is nothing for Keep() to track;
    // the "Services socket" entry covers it.
    Services::SetSocketFactory([] { return std::make_shared<platform::FakeSocketIO>(); });
    platform::DesktopDeviceOptions device;
    // Serves as a marker that turns up in the "Services device" entry.
    device.dataPath = "/nonexistent/filled";
    Services::SetDevice(Keep(std::make_shared<platform::DesktopDevice>(device)));
    Services::SetLocalization(Keep(std::make_shared<platform::DesktopLocalization>("filled")));
    Services::SetContentPackages(Keep(std::make_shared<platform::FakeContentPackages>()));
    Services::SetFacebook(Keep(std::make_shared<platform::DesktopSocialFacebookClient>()));
    Services::SetGooglePlay(Keep(std::make_shared<platform::DesktopSocialGooglePlayClient>()));

    runtime = std::make_unique<platform::Runtime>();
    platform::Log::SetEnabled(false);
    // The sink captures `this`, so the struct must stay where it is and outlive the sink. The test
    // keeps it as a local until its end, past the reset.
    platform::Log::SetSink([this](platform::Log::Mark, const std::string& line) { sunk.push_back(line); });
    platform::ui::Text::SetMeasurer([](std::string_view, float) { return 1.f; });
    // Components that were never destroyed keep their shared instances.
    leaked.push_back(std::make_unique<LoadingManager>());
    leaked.push_back(std::make_unique<LoadingManagerLobby>());
    leaked.push_back(std::make_unique<PopupConfirmation>());
    leaked.push_back(std::make_unique<PopupNotification>());
    leaked.push_back(std::make_unique<AvatarLoad>());
    leaked.push_back(std::make_unique<LobbySocketObject>(nullptr));
    leaked.push_back(std::make_unique<ZarnWelcomeUI>(ZarnWelcomeUI::Settings{}, ZarnWelcomeUI::Collaborators{}));
    leaked.push_back(std::make_unique<ZarnNetworkManager>(nullptr, nullptr));
  }
};

// Runs in two roles: the parent starts the child, fills everything, resets and compares, while the
// child only writes its snapshot. Filled stays alive during the second snapshot, so cleared
// instance pointers and counts are the work of ResetAll() and not of destructors.
TEST(ResetAllTest, OneCallReturnsEveryRecordAndGlobalToWhatAFreshProcessHolds) {
  // Must stay first, before anything touches the state being recorded. The return also keeps the
  // child from starting a child of its own.
  if (const char* out = std::getenv(kSnapshotFile)) {
    std::ofstream(out) << Snapshot().dump();
    return;
  }
  std::string error;
  const std::optional<Json> fresh = FreshProcessSnapshot(&error);
  // Stops here on failure, because `fresh` is dereferenced from now on.
  ASSERT_TRUE(fresh) << error;

  Filled filled;
  const Json before = Snapshot();
  ASSERT_EQ(before.size(), fresh->size());
  // Shows that each entry really moved away from its fresh value. Without this, an entry that
  // Filled forgot would pass the comparison after the reset even if the reset ignored it.
  for (const auto& [name, value] : fresh->items()) EXPECT_NE(before.at(name), value) << name << " was not filled";

  platform::ResetAll();
  // Counted after the reset, so lines caught earlier are not held against the old sink.
  const size_t sunk = filled.sunk.size();
  const Json after = Snapshot();
  for (const auto& [name, value] : fresh->items()) EXPECT_EQ(after.at(name), value) << name;
  // Tells something about the sink only if logging is on again, which the "Log enabled" entry has
  // just checked; with logging off, the count would stay the same anyway.
  platform::Log::Info("ResetAllTest", "goes to standard error, not to the old sink");
  EXPECT_EQ(filled.sunk.size(), sunk);
  for (const auto& service : filled.services) EXPECT_TRUE(service.expired()) << "a service outlived the reset";
  // A second call finds everything already reset and has to cope with that, while the leaked
  // components still exist.
  platform::ResetAll();
}

}  // namespace
}  // namespace foundation

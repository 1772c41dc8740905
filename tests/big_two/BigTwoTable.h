#pragma once
// The Big Two scene "BGT" on the test world: the Big Two server's address, a
// signed-in user with its stored session and table, the content flag, the
// two picture bundles in the data folder, and stand-ins for the scenes a
// table leaves for.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "big_two/BGTAuthentication.h"
#include "big_two/BGTInitiationScript.h"
#include "big_two/BGTNetwork.h"
#include "big_two/BGTPing.h"
#include "big_two/BGTScene.h"
#include "big_two/BGTSystemSettings.h"
#include "foundation/PopupNotification.h"
#include "foundation/ZarnSocket.h"
#include "foundation/ZarnUserData.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/ui/Text.h"
#include "support/FakeSocketIO.h"
#include "support/TestWorld.h"

namespace big_two::test {

class BigTwoTable : public ::test::TestWorld {
 protected:
  static constexpr int kUserId = 16777217;
  static constexpr int kTableId = 31;
  static constexpr const char* kConfirmText = "PopupConfirmation/Panel/textDescription";
  static constexpr const char* kRetryPopup = "LoadingCanvas/popupRetry";

  void SetUp() override {
    TestWorld::SetUp();
    Prepare();
  }
  void Restart() {
    TestWorld::Restart();
    Prepare();
  }

  // Both bundles (or the table's own only) with every name of `names`
  // pointing at one small picture.
  void WriteBundles(bool shared = true) {
    WriteBundle(BGTInitiationScript::kTableBundle, TableNames());
    if (shared) WriteBundle(BGTInitiationScript::kSharedBundle, SharedNames());
  }
  void WriteBundle(const std::string& relative, const std::vector<std::string>& names) {
    const std::filesystem::path folder = std::filesystem::path(dataDir) / relative;
    std::filesystem::create_directories(folder);
    platform::Json index = platform::Json::object();
    for (const std::string& name : names) index[name] = "pixel.png";
    std::ofstream(folder / "index.json") << index.dump();
    std::ifstream in(std::string(ZARN_SERVER_DIR) + "/www/test/pixel.png", std::ios::binary);
    std::ofstream(folder / "pixel.png", std::ios::binary) << in.rdbuf();
  }
  static std::vector<std::string> TableNames() {
    std::vector<std::string> names = {"bg", "facedown", "score_result_id", "score_result_en", "score_winner_id",
                                      "score_winner_en", "bg_score", "bg_light", "ico_crown", "rank_2", "rank_3",
                                      "rank_4", "btn_score"};
    for (int i = 0; i < 52; ++i) names.push_back(CardFaceName(i));
    return names;
  }
  static std::vector<std::string> SharedNames() {
    return {"Connection2", "Connection1", "Connection0", "TurnTimer", "IconSeat", "IconInvite", "AvatarFrame",
            "ProfilePictureMask", "BgUsername", "BgPlayerChip", "BgWaitingNewRound", "IconChip"};
  }

  // Builds "BGT"; with the fake sockets its connection is open after two
  // frames (the start connects, the next frame delivers the opening).
  void Enter(int frames = 2) {
    rt->LoadScene(BGTScene::kSceneKey);
    Frames(frames);
  }

  platform::FakeSocketIO& Socket() { return *sockets.back(); }
  BGTSystemSettings& Controller() { return *rt->FindComponent<BGTSystemSettings>(); }
  BGTNetwork& Network() { return *rt->FindComponent<BGTNetwork>(); }
  BGTAuthentication& Authentication() { return *rt->FindComponent<BGTAuthentication>(); }
  BGTPing& Ping() { return *rt->FindComponent<BGTPing>(); }
  BGTInitiationScript& Skins() { return *rt->FindComponent<BGTInitiationScript>(); }
  // Delivers one server event and runs the frame that hands it over.
  void Deliver(const std::string& event, platform::Json body = platform::Json::object()) {
    Socket().Deliver(event, std::move(body));
    Frames();
  }
  std::string TextAt(const std::string& path) {
    platform::ui::Node* node = rt->Find(path);
    const platform::ui::Text* text = node ? node->Get<platform::ui::Text>() : nullptr;
    return text ? text->text : "";
  }
  // The conflict popup's text while it is shown, else "".
  std::string ConflictText() { return Shown("PopupConfirmation/Panel") ? TextAt(kConfirmText) : ""; }
  // The latest notice shown.
  std::string NoticeText() {
    const platform::ui::Text* text = rt->FindComponent<foundation::PopupNotification>()->NoticeText();
    return text ? text->text : "";
  }
  bool RetryShown() { return Shown(kRetryPopup); }
  // How often the controller has shown this notice.
  int Noticed(const std::string& text) const {
    int n = 0;
    for (const std::string& line : log) n += line == "[ BGTSystemSettings ] notice: " + text;
    return n;
  }
  std::vector<platform::FakeSocketIO::Emitted> Emits(const std::string& event) { return Socket().EmitsOf(event); }

 private:
  void Prepare() {
    autoConnect = true;
    foundation::ZarnSocket::BGTSocketIP = "http://bigtwo.test";
    foundation::ZarnSocket::BGTSocketPORT = "3300";
    foundation::ZarnUserData::userId = kUserId;
    foundation::ZarnUserData::lang_code = "en";
    prefs->SetString("session_id", "sess-1");
    prefs->SetString("user_key", "key-1");
    prefs->SetString("guid", "guid-1");
    prefs->SetInt("table_id", kTableId);
    prefs->SetInt("bgt_asset", 1);
    BGTScene::Register(*rt);
    for (const char* key : {"LobbyScene", "LoginScene", "TPK", "DMS", "DMQ"})
      rt->RegisterScene(key, [](platform::Scene&) {});
  }
};

}  // namespace big_two::test

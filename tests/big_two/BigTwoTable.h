/*
 * Gives the Big Two tests a world in which the scene can load, with its address, ids, language and
 * pictures in place. The constructor hands the base world the scene and its connection settings,
 * and PrepareGame adds the stored values the table reads. A test writes the bundles before it
 * enters the scene, because the join request waits for both. After that the accessors find the
 * live components, so a test can read the state its events left behind.
 */
#pragma once
// The Big Two scene "BGT" on the table world, with the content flag and the
// two picture bundles in the data folder.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "big_two/BGTAuthentication.h"
#include "big_two/BGTInitiationScript.h"
#include "big_two/BGTNetwork.h"
#include "big_two/BGTPing.h"
#include "big_two/BGTScene.h"
#include "big_two/BGTSystemSettings.h"
#include "foundation/ZarnSocket.h"
#include "foundation/ZarnUserData.h"
#include "support/TableWorld.h"

namespace big_two::test {

class BigTwoTable : public ::test::TableWorld {
 protected:
  // 2^24 + 1, the smallest positive whole number a 32-bit float cannot hold, so an id that passed
  // through one would come out changed.
  static constexpr int kUserId = 16777217;
  static constexpr int kTableId = 31;

  BigTwoTable()
      : TableWorld({BGTScene::kSceneKey, &foundation::ZarnSocket::BGTSocketIP, &foundation::ZarnSocket::BGTSocketPORT,
                    "http://bigtwo.test", "3300", kUserId, kTableId, BGTScene::Register, platform::Json::object()}) {}

  // Both bundles (or the table's own only) with every name of `names`
  // pointing at one small picture.
  void WriteBundles(bool shared = true) {
    WriteBundle(BGTInitiationScript::kTableBundle, TableNames());
    if (shared) WriteBundle(BGTInitiationScript::kSharedBundle, SharedNames());
  }
  // The index maps each name to the same file, e.g. "bg" to "pixel.png", so one copied picture
  // serves the whole bundle.
  void WriteBundle(const std::string& relative, const std::vector<std::string>& names) {
    const std::filesystem::path folder = std::filesystem::path(dataDir) / relative;
    std::filesystem::create_directories(folder);
    platform::Json index = platform::Json::object();
    for (const std::string& name : names) index[name] = "pixel.png";
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // scene reads it.
    std::ofstream(folder / "index.json") << index.dump();
    std::ifstream in(std::string(ZARN_SERVER_DIR) + "/www/test/pixel.png", std::ios::binary);
    std::ofstream(folder / "pixel.png", std::ios::binary) << in.rdbuf();
  }
  static std::vector<std::string> TableNames() {
    std::vector<std::string> names = {"bg", "facedown", "score_result_id", "score_result_en", "score_winner_id",
                                      "score_winner_en", "bg_score", "bg_light", "ico_crown", "rank_2", "rank_3",
                                      "rank_4", "btn_score"};
    // Adds the 52 card faces to the 13 fixed names, 65 in all.
    for (int i = 0; i < 52; ++i) names.push_back(CardFaceName(i));
    return names;
  }
  static std::vector<std::string> SharedNames() {
    return {"Connection2", "Connection1", "Connection0", "TurnTimer", "IconSeat", "IconInvite", "AvatarFrame",
            "ProfilePictureMask", "BgUsername", "BgPlayerChip", "BgWaitingNewRound", "IconChip"};
  }

  // Looked up on each call, so it finds the new component after a reload; a reference kept from
  // before the reload must not be used. The scene has to be loaded first.
  BGTSystemSettings& Controller() { return *rt->FindComponent<BGTSystemSettings>(); }
  BGTNetwork& Network() { return *rt->FindComponent<BGTNetwork>(); }
  BGTAuthentication& Authentication() { return *rt->FindComponent<BGTAuthentication>(); }
  BGTPing& Ping() { return *rt->FindComponent<BGTPing>(); }
  BGTInitiationScript& Skins() { return *rt->FindComponent<BGTInitiationScript>(); }
  // How often the controller has shown this notice.
  int Noticed(const std::string& text) const {
    int n = 0;
    // The whole line must match; each match adds 1.
    for (const std::string& line : log) n += line == "[ BGTSystemSettings ] notice: " + text;
    return n;
  }
  std::vector<platform::FakeSocketIO::Emitted> Emits(const std::string& event) { return Socket().EmitsOf(event); }

 private:
  void PrepareGame() override {
    foundation::ZarnUserData::lang_code = "en";
    prefs->SetInt("bgt_asset", 1);
  }
};

}  // namespace big_two::test

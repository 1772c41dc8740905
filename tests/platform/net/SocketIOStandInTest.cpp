// The stand-in server's scenario language, as later tests script the lobby
// and the games with it, driven through our own client.
#include <gtest/gtest.h>

#include "platform/net/SocketIOClient.h"
#include "support/StandInServer.h"
#include "support/Wait.h"

using nlohmann::json;

namespace {

// Rules in a list are tried in order and the first that applies answers, so the unconditional one
// must stand last. A once-rule drops out after use. A match needs only the listed members, at any
// depth, so extra ones such as "page" do no harm. A string that is nothing but a placeholder takes
// the value's own type, as with port and id, while one inside longer text is inserted as text.
const json kScenario = json::parse(R"({
  "sockets": {
    "lobby": {
      "state": { "loggedIn": false },
      "onConnect": [ { "emit": "welcome", "body": { "port": "{{server.port}}" } } ],
      "on": {
        "login": [
          { "match": { "user": "bad" }, "reply": { "emit": "login_reply", "body": { "code": 401 } } },
          { "once": true, "reply": [ { "set": { "loggedIn": true, "name": "{{body.user}}" } },
                                     { "emit": "login_reply", "body": { "code": 200, "hello": "Hi {{body.user}}", "id": "{{body.id}}" } } ] },
          { "reply": { "emit": "login_reply", "body": { "code": 409 } } }
        ],
        "profile": [
          { "ifState": { "loggedIn": true }, "reply": { "emit": "profile_reply", "body": { "name": "{{state.name}}" }, "delay": 300 } },
          { "reply": { "emit": "profile_reply", "body": { "code": 403 } } }
        ],
        "table": { "match": { "filter": { "game": "TPK" } },
                   "reply": { "emit": "table_item", "body": { "n": "{{i}}", "of": "{{body.count}}" }, "repeat": "{{body.count}}" } }
      }
    }
  }
})");

TEST(StandInServer, ScriptsRepliesByMatchSequenceStateAndTemplate) {
  test::StandInServer::Options options;
  options.scenarioJson = kScenario;
  test::StandInServer server(options);
  ASSERT_TRUE(server.Start()) << server.Error();

  platform::SocketIOClient socket;
  std::vector<std::pair<std::string, json>> got;
  for (const char* name : {"welcome", "login_reply", "profile_reply", "table_item", "notice"}) {
    socket.On(name, [&got, name](const json& b) { got.emplace_back(name, b); });
  }
  socket.Connect(server.SocketUrl("lobby"), 10);
  // Waiting for the welcome fixes it at index 0, and the checks below rely on such positions.
  ASSERT_TRUE(test::WaitFor([&] { return got.size() == 1; }, 10));
  EXPECT_EQ(got[0].second, json({{"port", server.SocketPort("lobby")}}));

  socket.Emit("profile");                                    // not logged in yet
  socket.Emit("login", {{"user", "bad"}});                   // matched by body
  // 16777217 is 2^24 + 1, which a 32-bit float cannot hold exactly, so getting it back equal shows
  // that the number was not rounded on the way.
  socket.Emit("login", {{"user", "ayu"}, {"id", 16777217}}); // the once-rule
  socket.Emit("login", {{"user", "ayu"}});                   // then the fallback
  socket.Emit("profile");                                    // state changed; delayed, others overtake it
  socket.Emit("table", {{"filter", {{"game", "TPK"}, {"page", 1}}}, {"count", 3}});
  socket.Emit("table", {{"filter", {{"game", "DMQ"}}}, {"count", 3}});  // no rule: ignored
  // Nine is the welcome, one refused profile, three login replies, three table items and the
  // delayed profile reply.
  ASSERT_TRUE(test::WaitFor([&] { return got.size() == 9; }, 10)) << got.size();
  EXPECT_EQ(got[1].second, json({{"code", 403}}));
  EXPECT_EQ(got[2].second, json({{"code", 401}}));
  EXPECT_EQ(got[3].second, json({{"code", 200}, {"hello", "Hi ayu"}, {"id", 16777217}}));
  EXPECT_EQ(got[4].second, json({{"code", 409}}));
  EXPECT_EQ(got[5].second, json({{"n", 0}, {"of", 3}}));
  EXPECT_EQ(got[7].second, json({{"n", 2}, {"of", 3}}));
  // Requested before the table items but held back by its delay of 300, this reply comes in after
  // all three of them.
  EXPECT_EQ(got[8], (std::pair<std::string, json>{"profile_reply", {{"name", "ayu"}}}));

  ASSERT_TRUE(server.Emit("lobby", "notice", {{"text", "maintenance"}}));
  ASSERT_TRUE(test::WaitFor([&] { return got.size() == 10; }, 10));
  EXPECT_EQ(got[9], (std::pair<std::string, json>{"notice", {{"text", "maintenance"}}}));
  // The server records what it receives whether or not a rule answers, so the ignored table
  // request counts among the seven.
  EXPECT_EQ(server.Received("lobby").size(), 7u);
  EXPECT_EQ(server.Stats("lobby")["clients"], 1);
  // An unknown command yields null rather than a result, and the reason is then found in Error().
  EXPECT_TRUE(server.Command({{"cmd", "nonsense"}}).is_null());
  EXPECT_NE(server.Error().find("unknown command"), std::string::npos);
}

}  // namespace

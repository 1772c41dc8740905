/*
 * Checks the wire formats under the Socket.IO client from the outside in, without a network.
 * Payload text is first cut into length-prefixed packets, either whole with Decode or piecewise
 * with the reader's Feed and Finish, and Encode goes the other way. A packet's text is then parsed
 * into type, namespace, id and event arguments, or read as the opening handshake. Malformed input
 * is reported through a false or empty result plus an optional error string, so the tests check
 * both the refusal and the message.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/net/EngineIOHandshake.h"
#include "platform/net/EngineIOPayload.h"
#include "platform/net/SocketIOPacket.h"

using platform::EngineIOHandshake;
using platform::EngineIOPayload;
using platform::SocketIOPacket;
using nlohmann::json;

TEST(EngineIOPayload, CountsUtf16CodeUnits) {
  EXPECT_EQ(EngineIOPayload::Utf16Length("abc"), 3u);
  EXPECT_EQ(EngineIOPayload::Utf16Length("ü"), 1u);           // 2 bytes
  EXPECT_EQ(EngineIOPayload::Utf16Length("日本"), 2u);         // 3 bytes each
  EXPECT_EQ(EngineIOPayload::Utf16Length("😀"), 2u);           // 4 bytes, a surrogate pair
  // The units add up as 1 + 2 + 1 + 1, against 1 + 4 + 2 + 3 = 10 bytes.
  EXPECT_EQ(EngineIOPayload::Utf16Length("a😀ü日"), 5u);
  EXPECT_EQ(EngineIOPayload::Utf16Length("\xff\xfe"), 2u);     // invalid bytes: one each
  EXPECT_EQ(EngineIOPayload::Utf16Length("\xf0\x9f"), 2u);     // truncated sequence
}

TEST(EngineIOPayload, DecodesSeveralPacketsWithNonAsciiText) {
  // As socket.io 2.5 frames them: lengths in UTF-16 units, not bytes.
  const std::string p1 = R"(42["greet",{"text":"Halo 😀 dünya"}])";
  const std::string p2 = R"(42["greet",{"text":"日本語 🎲🂡"}])";
  const std::string payload = "2:40" + std::to_string(EngineIOPayload::Utf16Length(p1)) + ":" + p1 +
                              std::to_string(EngineIOPayload::Utf16Length(p2)) + ":" + p2 + "1:6";
  // Guards the test itself: if both counts were equal, a decoder that wrongly counted bytes would
  // pass too.
  ASSERT_NE(EngineIOPayload::Utf16Length(p1), p1.size());
  std::vector<std::string> packets;
  std::string error;
  ASSERT_TRUE(EngineIOPayload::Decode(payload, packets, &error)) << error;
  EXPECT_EQ(packets, (std::vector<std::string>{"40", p1, p2, "6"}));
  EXPECT_EQ(EngineIOPayload::Encode(packets), payload);
}

TEST(EngineIOPayload, DecodesTheHandshake) {
  // This text is pure ASCII, so size() equals its UTF-16 length and can serve as the prefix below.
  const std::string open = R"(0{"sid":"abc","upgrades":["websocket"],"pingInterval":25000,"pingTimeout":5000})";
  std::vector<std::string> packets;
  ASSERT_TRUE(EngineIOPayload::Decode(std::to_string(open.size()) + ":" + open + "2:40", packets));
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(packets[0], open);
  EXPECT_EQ(packets[1], "40");
}

// Decode appends packets as it goes and does not take them back on failure. For "2:40x" it stores
// "40", then fails at the x because no length starts there, so one packet is kept. "1:😀" declares
// one unit where the character needs two, so nothing is.
TEST(EngineIOPayload, RejectsMalformedPayloadsKeepingWhatCameBefore) {
  struct Case {
    std::string payload;
    size_t kept;
  };
  const std::vector<Case> cases = {
      {"2:40x", 1},                // no length
      {"2:40:6", 1},               // empty length
      {"2:4010:42[\"a\"]", 1},     // ends inside a packet
      {"1:😀", 0},                 // the length splits a surrogate pair
      {"99999999999:4", 0},        // absurd length
      {"abc", 0},
  };
  for (const auto& c : cases) {
    std::vector<std::string> packets;
    std::string error;
    EXPECT_FALSE(EngineIOPayload::Decode(c.payload, packets, &error)) << c.payload;
    EXPECT_FALSE(error.empty()) << c.payload;
    EXPECT_EQ(packets.size(), c.kept) << c.payload;
  }
  std::vector<std::string> none;
  // An empty payload is valid and holds no packets, unlike a cut one. The error argument may be
  // left out.
  EXPECT_TRUE(EngineIOPayload::Decode("", none));
  EXPECT_TRUE(none.empty());
}

TEST(EngineIOPayloadReader, ReadsPiecesCutAnywhereAsOnePayload) {
  // Cuts fall inside lengths, inside 4-byte characters and between packets.
  const std::vector<std::string> sent = {"40", R"(42["greet",{"text":"😀 dünya 日本"}])", "6", R"(42["x","🎲"])"};
  const std::string payload = EngineIOPayload::Encode(sent);
  for (size_t step : {1u, 2u, 3u, 5u, 7u}) {
    std::vector<std::string> got;
    platform::EngineIOPayloadReader reader(1024, [&](std::string&& p) { got.push_back(std::move(p)); });
    for (size_t i = 0; i < payload.size(); i += step) {
      std::string error;
      ASSERT_TRUE(reader.Feed(std::string_view(payload).substr(i, step), &error)) << step << ": " << error;
    }
    // Feed accepts an unfinished packet because more may follow, so Finish is what confirms that
    // the input stopped at a packet boundary.
    EXPECT_TRUE(reader.Finish());
    EXPECT_EQ(got, sent) << "pieces of " << step;
  }
}

TEST(EngineIOPayloadReader, SkipsPacketsAboveTheLimitAndReadsOn) {
  // The packet is 10 + 5000 + 2 = 5012 bytes, far above the limit of 100, and spans many 512-byte
  // pieces. It must still be reported once with its full size, and the reader has to keep count
  // through it to find where the next packet begins.
  const std::string big = "42[\"big\",\"" + std::string(5000, 'b') + "\"]";
  const std::string payload = EngineIOPayload::Encode({"42[\"a\"]", big, "42[\"c\"]"});
  std::vector<std::string> got;
  std::vector<size_t> skipped;
  platform::EngineIOPayloadReader reader(
      100, [&](std::string&& p) { got.push_back(std::move(p)); }, [&](size_t bytes) { skipped.push_back(bytes); });
  for (size_t i = 0; i < payload.size(); i += 512) ASSERT_TRUE(reader.Feed(std::string_view(payload).substr(i, 512)));
  EXPECT_TRUE(reader.Finish());
  EXPECT_EQ(got, (std::vector<std::string>{"42[\"a\"]", "42[\"c\"]"}));
  EXPECT_EQ(skipped, std::vector<size_t>{big.size()});

  // The limit counts bytes: 40 three-byte characters are 40 units but 120 bytes.
  std::string wide;
  for (int i = 0; i < 40; ++i) wide += "日";
  std::vector<std::string> none;
  skipped.clear();
  platform::EngineIOPayloadReader narrow(
      100, [&](std::string&& p) { none.push_back(std::move(p)); }, [&](size_t bytes) { skipped.push_back(bytes); });
  EXPECT_TRUE(narrow.Feed("40:" + wide));
  EXPECT_TRUE(narrow.Finish());
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(skipped, std::vector<size_t>{120});
}

TEST(EngineIOPayloadReader, APayloadCutShortIsMalformed) {
  platform::EngineIOPayloadReader reader(1024, [](std::string&&) {});
  // The prefix promises 10 units and only 5 arrive. That is no error yet for Feed, which cannot
  // know whether another piece is coming.
  EXPECT_TRUE(reader.Feed("10:42[\"a"));
  std::string error;
  EXPECT_FALSE(reader.Finish(&error));
  EXPECT_NE(error.find("ends inside a packet"), std::string::npos) << error;
}

TEST(SocketIOPacket, ParsesEventsAndTheirFirstArgument) {
  auto p = SocketIOPacket::Parse(R"(2["login",{"name":"Ayu 😀"},{"second":1}])");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->type, SocketIOPacket::Type::Event);
  EXPECT_EQ(p->event, "login");
  EXPECT_EQ(p->arg, json({{"name", "Ayu 😀"}}));
  // argc counts the arguments after the event name, including those that arg does not hold, so
  // dropped arguments can be noticed.
  EXPECT_EQ(p->argc, 2u);

  auto bare = SocketIOPacket::Parse(R"(2["ping"])");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->event, "ping");
  EXPECT_TRUE(bare->arg.is_null());
  EXPECT_EQ(bare->argc, 0u);

  // Only the first digit is the packet type; the digits after it, up to the bracket, are the id.
  // "212[" is therefore type 2 with id 12.
  auto withId = SocketIOPacket::Parse(R"(212["x","y"])");
  ASSERT_TRUE(withId);
  EXPECT_EQ(withId->id, 12);
  EXPECT_EQ(withId->arg, "y");

  // A namespace starts with a slash and ends at the comma, which belongs to neither the namespace
  // nor the JSON after it.
  auto nsp = SocketIOPacket::Parse(R"(2/chat,["m",1])");
  ASSERT_TRUE(nsp);
  EXPECT_EQ(nsp->nsp, "/chat");
  EXPECT_EQ(nsp->arg, 1);

  auto connect = SocketIOPacket::Parse("0");
  ASSERT_TRUE(connect);
  EXPECT_EQ(connect->type, SocketIOPacket::Type::Connect);

  // A binary event carries its attachment count between the type and a dash: "51-" is type 5 with
  // one attachment.
  auto binary = SocketIOPacket::Parse(R"(51-["file",{"_placeholder":true,"num":0}])");
  ASSERT_TRUE(binary);
  EXPECT_EQ(binary->type, SocketIOPacket::Type::BinaryEvent);
  EXPECT_EQ(binary->attachments, 1);
}

TEST(SocketIOPacket, RejectsMalformedPackets) {
  // The cases fail at different stages: no type at all, an unknown type, broken JSON, JSON that is
  // not an array, an event name that is not a string or is absent, and a binary event without its
  // attachment count.
  for (const char* text : {"", "9", "2[\"broken\", {", R"(2{"not":"an array"})", "2[42]", "2[]", "5[\"x\"]", "2abc"}) {
    std::string error;
    EXPECT_FALSE(SocketIOPacket::Parse(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(SocketIOPacket, EncodesAlwaysValidJsonWithTheBodysMembersInOrder) {
  using ordered = nlohmann::ordered_json;
  // ordered_json keeps insertion order, whereas plain json would sort the keys to a, m, t, so the
  // exact string below would not match.
  const ordered body = {{"t", "ü"}, {"a", 1}, {"m", {{"z", true}, {"b", nullptr}}}};
  EXPECT_EQ(SocketIOPacket::EncodeEvent("ev", &body), R"(2["ev",{"t":"ü","a":1,"m":{"z":true,"b":null}}])");
  // A null pointer means no body and leaves the argument out, while a pointer to a JSON null sends
  // an explicit null. The receiver sees a different number of arguments.
  EXPECT_EQ(SocketIOPacket::EncodeEvent("ev", nullptr), R"(2["ev"])");
  const ordered null;
  EXPECT_EQ(SocketIOPacket::EncodeEvent("ev", &null), R"(2["ev",null])");

  // Text that is not UTF-8 would make dump() throw, and a server that gets
  // invalid JSON drops the whole connection.
  const ordered bad = {{"name", std::string("ab\xff\xfe")}};
  // The event name ends in a lead byte without its continuation, so the name needs the same
  // treatment as the body.
  const std::string encoded = SocketIOPacket::EncodeEvent("bad\xc3", &bad);
  // substr(1) drops the packet type digit to leave the JSON. With exceptions turned off, parse
  // returns a discarded value for invalid text, which is what is tested here.
  EXPECT_FALSE(json::parse(encoded.substr(1), nullptr, false).is_discarded()) << encoded;
  const ordered discarded(ordered::value_t::discarded);
  EXPECT_EQ(SocketIOPacket::EncodeEvent("ev", &discarded), R"(2["ev",null])");
  // JSON has no notation for NaN, so the number must be written as something a parser accepts.
  const ordered nan = {{"x", std::nan("")}};
  EXPECT_FALSE(json::parse(SocketIOPacket::EncodeEvent("ev", &nan).substr(1), nullptr, false).is_discarded());
}

TEST(EngineIOHandshake, TakesPingValuesOnlyWithinOneSecondToTenMinutes) {
  // Both values are pasted in as raw JSON text, which lets the cases below pass a quoted string,
  // null or 1e300 as well as plain numbers.
  auto open = [](const std::string& interval, const std::string& timeout) {
    return R"(0{"sid":"abc","upgrades":["websocket"],"pingInterval":)" + interval + R"(,"pingTimeout":)" + timeout +
           "}";
  };
  const auto ok = EngineIOHandshake::Read(open("25000", "5000"));
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->sid, "abc");
  EXPECT_EQ(ok->pingInterval, std::chrono::milliseconds(25000));
  EXPECT_EQ(ok->pingTimeout, std::chrono::milliseconds(5000));
  // Both bounds are inclusive: 1000 and 600000 pass here, while 999 and 600001 are refused below.
  const auto edges = EngineIOHandshake::Read(open("1000", "600000"));
  ASSERT_TRUE(edges);
  EXPECT_EQ(edges->pingInterval, std::chrono::milliseconds(1000));
  EXPECT_EQ(edges->pingTimeout, std::chrono::milliseconds(600000));

  struct Case {
    std::string interval, timeout, named;
  };
  const Case refused[] = {
      {"1e300", "5000", "pingInterval 1e+300 is outside"},
      {"25000", "-1", "pingTimeout -1 is outside"},
      {"999", "5000", "pingInterval 999 is outside"},
      {"25000", "600001", "pingTimeout 600001 is outside"},
      {"\"25000\"", "5000", "pingInterval is missing or not a number"},
      {"null", "5000", "pingInterval is missing or not a number"},
  };
  for (const auto& c : refused) {
    std::string error;
    EXPECT_FALSE(EngineIOHandshake::Read(open(c.interval, c.timeout), &error)) << c.interval << " " << c.timeout;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(EngineIOHandshake::Read(R"(0{"sid":"abc","upgrades":["websocket"],"pingInterval":25000})", &error));
  EXPECT_NE(error.find("pingTimeout is missing"), std::string::npos) << error;
  // With both ping values valid, only the absent sid can cause this refusal. The next case
  // likewise has a sid but an empty upgrade list.
  EXPECT_FALSE(EngineIOHandshake::Read(R"(0{"upgrades":["websocket"],"pingInterval":1000,"pingTimeout":1000})", &error));
  EXPECT_NE(error.find("no session id"), std::string::npos) << error;
  EXPECT_FALSE(EngineIOHandshake::Read(R"(0{"sid":"a","upgrades":[],"pingInterval":1000,"pingTimeout":1000})", &error));
  EXPECT_NE(error.find("no WebSocket upgrade"), std::string::npos) << error;
}

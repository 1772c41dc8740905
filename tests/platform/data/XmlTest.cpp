/*
 * Checks XML parsing and read-only navigation over the parsed tree. A test parses a literal, makes
 * sure a document came back, and then walks it by slash-separated paths or child lists. Parsing
 * reports failure with a null document and a reason, whereas a lookup that finds nothing gives a
 * node that can still be read.
 */
#include "platform/data/Xml.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr const char* kServerList = R"(<?xml version="1.0" encoding="utf-8"?>
<socket>
  <lobby>
    <address>https://lobby.example</address>
    <port>3000</port>
  </lobby>
  <!-- game servers -->
  <tpk><address>https://tpk.example</address><port>3001</port></tpk>
  <version minimum="1.0.5" current="1.2.0"/>
</socket>
)";

TEST(Xml, SelectFollowsChildPathsFromDocumentOrNode) {
  std::string error;
  auto doc = XmlDocument::Parse(kServerList, &error);
  ASSERT_TRUE(doc) << error;
  EXPECT_EQ(doc->Select("socket/lobby/address").Text(), "https://lobby.example");
  EXPECT_EQ(doc->Select("socket/tpk/port").Text(), "3001");
  // Paths on the document start with the root's name, paths on a node start below that node. So
  // "socket/lobby/port" from the document equals "lobby/port" from the root.
  EXPECT_EQ(doc->Root().Name(), "socket");
  EXPECT_EQ(doc->Root().Select("lobby/port").Text(), "3000");
  EXPECT_EQ(doc->Root().Select("lobby").Select("address").Text(), "https://lobby.example");
  // A path that is not there gives an invalid node, and reading it is harmless.
  auto missing = doc->Select("socket/dmq/address");
  EXPECT_FALSE(missing.Valid());
  EXPECT_EQ(missing.Text(), "");
  EXPECT_FALSE(missing.Attribute("x").has_value());
  EXPECT_TRUE(missing.Children().empty());
  EXPECT_FALSE(doc->Select("lobby/address").Valid());  // the document's child is "socket"
}

TEST(Xml, ChildrenWithKindsNamesAndAttributes) {
  auto doc = XmlDocument::Parse(kServerList);
  ASSERT_TRUE(doc);
  auto children = doc->Root().Children();
  // The four are lobby, the comment, tpk and version. The line breaks and indentation between them
  // do not count as children.
  ASSERT_EQ(children.size(), 4u);
  EXPECT_TRUE(children[0].IsElement());
  EXPECT_EQ(children[0].Name(), "lobby");
  EXPECT_TRUE(children[1].IsComment());
  EXPECT_EQ(children[1].Text(), " game servers ");
  EXPECT_EQ(children[3].Name(), "version");
  EXPECT_EQ(children[3].Attribute("minimum"), "1.0.5");
  // A missing attribute is an empty optional, which keeps it apart from one whose value is "".
  EXPECT_FALSE(children[3].Attribute("maximum").has_value());
  auto attrs = children[3].Attributes();
  ASSERT_EQ(attrs.size(), 2u);
  EXPECT_EQ(attrs[1].name, "current");
  EXPECT_EQ(attrs[1].value, "1.2.0");
  EXPECT_EQ(doc->Root().ChildElements().size(), 3u);
}

TEST(Xml, TextJoinsTextAndCdataAndDecodesEntities) {
  auto doc = XmlDocument::Parse("<ID_id><L_OK val=\"Oke &amp; &lt;b&gt;\"/>"
                                "<t>a<b>b</b><![CDATA[<c>]]></t></ID_id>");
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->Select("ID_id/L_OK").Attribute("val"), "Oke & <b>");
  auto t = doc->Select("ID_id/t");
  // Text of nested elements is included in document order: "a", then "b" from inside the child
  // element, then the CDATA content "<c>".
  EXPECT_EQ(t.Text(), "ab<c>");
  auto parts = t.Children();
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_TRUE(parts[0].IsText());
  EXPECT_TRUE(parts[2].IsText());  // CDATA counts as text
  EXPECT_EQ(parts[2].Text(), "<c>");
}

TEST(Xml, MalformedTextIsRefusedWithAReason) {
  // The last case is well-formed as far as it goes but has no root element, so it is refused as
  // well.
  for (const char* bad : {"", "<a>", "<a></b>", "not xml", "<a x=\"1></a>", "<!-- only a comment -->"}) {
    std::string error;
    EXPECT_EQ(XmlDocument::Parse(bad, &error), nullptr) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  // Entity definitions are never expanded.
  auto doc = XmlDocument::Parse(
      "<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]><l>&b;</l>");
  // Refusing the document and leaving the entity unexpanded are both accepted. One expansion of
  // "a" alone gives 10 characters, and a full one of "b" gives 50, so the limit below catches
  // either.
  if (doc) {
    EXPECT_LT(doc->Root().Text().size(), 10u);
  }
}

}  // namespace
}  // namespace platform

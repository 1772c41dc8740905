/*
 * Wraps a pugixml tree so that callers read XML without seeing pugixml types. Parse gives back
 * either a document with a root element or nullptr. Root and Select hand out nodes that hold only
 * a raw pointer into the tree, so the document must outlive them. An invalid node means nothing
 * was found and answers with empty results, so lookups can be chained and checked once at the end.
 */
#include "platform/data/Xml.h"

#include <pugixml.hpp>

namespace platform {

struct XmlDocument::Impl {
  pugi::xml_document doc;
};

namespace {

// pugixml's handle takes a non-const pointer, though the functions here only read through it. A
// null pointer gives an empty handle, whose name, value and child list are empty.
pugi::xml_node NodeOf(const void* impl) {
  return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(impl)));
}

bool IsTextType(pugi::xml_node_type t) { return t == pugi::node_pcdata || t == pugi::node_cdata; }

// Text of every text descendant in document order; iterative so that a deep
// document cannot exhaust the stack.
void AppendText(pugi::xml_node n, std::string& out) {
  // Say n holds an element b around "x", followed by "y": the walk enters b, appends x, climbs
  // back to b for want of a sibling, moves on to y, then climbs to n and stops with "xy". Testing
  // for n before its siblings keeps the walk inside n.
  for (pugi::xml_node cur = n.first_child(); cur;) {
    if (IsTextType(cur.type())) out += cur.value();
    if (cur.type() == pugi::node_element && cur.first_child()) {
      cur = cur.first_child();
      continue;
    }
    while (cur != n && !cur.next_sibling()) cur = cur.parent();
    if (cur == n) break;
    cur = cur.next_sibling();
  }
}

// Each step takes the first child of that name and never goes back: if the first "data" has no
// "lobby", a second "data" is not tried. A missing step ends in a null node, an empty path in the
// start node itself.
pugi::xml_node SelectFrom(pugi::xml_node node, std::string_view path) {
  while (node && !path.empty()) {
    const size_t slash = path.find('/');
    const std::string name(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (name.empty()) continue;  // tolerate "a//b" and a trailing slash
    node = node.child(name.c_str());
  }
  return node;
}

}  // namespace

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;

std::unique_ptr<XmlDocument> XmlDocument::Parse(std::string_view text, std::string* error) {
  std::unique_ptr<XmlDocument> doc(new XmlDocument());
  // Comments are kept: readers must see them to skip them. No DOCTYPE and no
  // entities beyond the five predefined ones are ever expanded.
  const unsigned options = pugi::parse_default | pugi::parse_comments;
  // load_buffer copies the text, so the caller may free it afterwards. With these options, white
  // space alone between elements makes no node.
  pugi::xml_parse_result result = doc->impl_->doc.load_buffer(text.data(), text.size(), options,
                                                               pugi::encoding_auto);
  if (!result) {
    if (error) *error = std::string(result.description()) + " at offset " + std::to_string(result.offset);
    return nullptr;
  }
  if (!doc->impl_->doc.document_element()) {
    if (error) *error = "no document element";
    return nullptr;
  }
  return doc;
}

XmlDocument::Node XmlDocument::Root() const {
  Node n;
  n.impl_ = impl_->doc.document_element().internal_object();
  return n;
}

XmlDocument::Node XmlDocument::Select(std::string_view path) const {
  Node n;
  // The first step names the root element here, while Node::Select starts below its own node.
  n.impl_ = SelectFrom(impl_->doc, path).internal_object();
  return n;
}

bool XmlDocument::Node::Valid() const { return impl_ != nullptr; }

std::string XmlDocument::Node::Name() const { return NodeOf(impl_).name(); }

bool XmlDocument::Node::IsElement() const { return NodeOf(impl_).type() == pugi::node_element; }
bool XmlDocument::Node::IsText() const { return IsTextType(NodeOf(impl_).type()); }
bool XmlDocument::Node::IsComment() const { return NodeOf(impl_).type() == pugi::node_comment; }

std::string XmlDocument::Node::Text() const {
  pugi::xml_node n = NodeOf(impl_);
  if (!n) return {};
  if (n.type() != pugi::node_element) return n.value();
  std::string out;
  AppendText(n, out);
  return out;
}

std::vector<XmlDocument::Attribute> XmlDocument::Node::Attributes() const {
  std::vector<XmlDocument::Attribute> out;
  for (pugi::xml_attribute a : NodeOf(impl_).attributes()) out.push_back({a.name(), a.value()});
  return out;
}

std::optional<std::string> XmlDocument::Node::Attribute(std::string_view name) const {
  pugi::xml_attribute a = NodeOf(impl_).attribute(std::string(name).c_str());
  // Tells a missing attribute (nullopt) from one that is present but empty.
  if (!a) return std::nullopt;
  return std::string(a.value());
}

std::vector<XmlDocument::Node> XmlDocument::Node::Children() const {
  std::vector<Node> out;
  for (pugi::xml_node c : NodeOf(impl_).children()) {
    Node n;
    n.impl_ = c.internal_object();
    out.push_back(n);
  }
  return out;
}

std::vector<XmlDocument::Node> XmlDocument::Node::ChildElements() const {
  std::vector<Node> out;
  for (pugi::xml_node c : NodeOf(impl_).children()) {
    if (c.type() != pugi::node_element) continue;
    Node n;
    n.impl_ = c.internal_object();
    out.push_back(n);
  }
  return out;
}

XmlDocument::Node XmlDocument::Node::Select(std::string_view path) const {
  Node n;
  n.impl_ = SelectFrom(NodeOf(impl_), path).internal_object();
  return n;
}

}  // namespace platform

#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A parsed XML document (pugixml underneath).
class XmlDocument {
 public:
  struct Attribute {
    std::string name, value;
  };
  // One element or text node; a cheap view into its document.
  class Node {
   public:
    bool Valid() const;
    std::string Name() const;
    bool IsElement() const;
    bool IsText() const;  // text or CDATA
    bool IsComment() const;
    std::string Text() const;  // inner text of an element, value of a text node
    std::vector<XmlDocument::Attribute> Attributes() const;
    std::optional<std::string> Attribute(std::string_view name) const;
    std::vector<Node> Children() const;  // every child node, in order
    std::vector<Node> ChildElements() const;
    // First element at a slash-separated child path ("data/lobby/address").
    Node Select(std::string_view path) const;

   private:
    friend class XmlDocument;
    const void* impl_ = nullptr;  // pugi::xml_node_struct*
  };

  // nullptr and the reason in `error` when the text is not well-formed XML.
  static std::unique_ptr<XmlDocument> Parse(std::string_view text, std::string* error = nullptr);
  ~XmlDocument();

  Node Root() const;  // the document element
  Node Select(std::string_view path) const;  // from the document node

 private:
  XmlDocument();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform

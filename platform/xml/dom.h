#pragma once
// The XML document object model every layer builds requests, reads replies and keeps
// XML parameter values with. It behaves like the desktop DOM the pages were written
// against. A handle is pugixml's own node: a loaded text is parsed once into the
// document's tree and read from there, names and values converted to QString only
// when asked for.
//
// - Handles (Node, Element, Document) are cheap to copy and share one node; a default
//   Node is null (isNull()). Every node belongs to the document that created it and
//   keeps that document alive, so an element returned from a helper stays usable after
//   the Document handle it came from is gone.
// - Document::createElement makes an element that is attached nowhere; it is written
//   out on its own with xml() (no declaration) and can be appended later.
// - appendChild/insertBefore move a node (from wherever it is in the same document);
//   removeChild raises EXMLError for a node that is not a child, so a removal loop
//   can never spin. Removed nodes stay valid and can be appended again.
// - getElementsByTagName gives every descendant element of that name ("*" for all),
//   at any depth, in document order: a snapshot, not a live list.
// - text() is the concatenated text of all descendant text and CDATA nodes.
// - xml() writes exactly: no declaration, no indentation or added line breaks,
//   attributes in the order they were first set, an element without children
//   self-closed (<x/>), "&", "<", ">" (and '"' in attribute values) as entity
//   references, carriage returns and other control characters as character references,
//   line feeds and tabs in attribute values as character references (so they survive
//   a reload); a CDATA section whose text holds "]]>" is split into two sections, so
//   reading the text of the element gives the value back intact.
// - loadXML of an empty text or one that is not well-formed leaves an empty document
//   (no documentElement) and answers false; it never raises. parseError() says why.
//   Loading drops the declaration, the document type and whitespace-only text between
//   elements, and keeps comments and processing instructions; line ends inside values
//   are kept as they were. White space outside the document element is ignored also
//   when written as character references ("<a/>&#13;&#10;"), so an XML value in the
//   one-line form of the runtime still loads.
// - Names with dots ("cashplan.income.period.budget") are ordinary names; an element
//   or attribute name that is not a valid XML name raises EXMLError.
#include "platform/rtl/sysutils.h"

#include <QByteArrayView>
#include <QString>
#include <QUtf8StringView>
#include <functional>
#include <memory>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace xml {

namespace detail {
using NodeData = pugi::xml_node_struct;
struct DocData;
} // namespace detail

// Misuse of the object model: an invalid name, removing a node that is not a child,
// a second document element, a node of another document, an unsupported path.
class EXMLError : public vcl::Exception {
public:
    using vcl::Exception::Exception;
};

enum class NodeType {
    Null = 0,
    Element = 1,
    Text = 3,
    CData = 4,
    ProcessingInstruction = 7,
    Comment = 8,
    Document = 9,
};

class Element;
class Document;
class Node;
using NodeList = std::vector<Node>;
using ElementList = std::vector<Element>;

struct Attribute {
    QString name;
    QString value;
};

// An attribute as the document holds it, in UTF-8 and without a copy: for readers of
// long lists that convert the values themselves. Valid until the element changes.
struct AttributeView {
    QUtf8StringView name;
    QUtf8StringView value;
};

class Node {
public:
    Node() = default;

    bool isNull() const { return node_ == nullptr; }
    explicit operator bool() const { return node_ != nullptr; }
    // Same node (not equal content).
    bool operator==(const Node& other) const { return node_ == other.node_; }
    bool operator!=(const Node& other) const { return node_ != other.node_; }

    NodeType nodeType() const;
    bool isElement() const { return nodeType() == NodeType::Element; }
    // Element: its tag; text "#text"; CDATA "#cdata-section"; comment "#comment";
    // document "#document"; processing instruction: its target.
    QString nodeName() const;
    // Text, CDATA, comment and processing instruction content; empty for the rest.
    QString nodeValue() const;
    void setNodeValue(const QString& value);

    QString text() const;
    // Replaces every child by one text node (none for an empty text); on a text-like
    // node sets its value.
    void setText(const QString& text);
    QString xml() const;

    Document ownerDocument() const;
    // Null for a document and for a node attached nowhere; the document element's
    // parent is the document.
    Node parentNode() const;
    Node firstChild() const;
    Node lastChild() const;
    Node nextSibling() const;
    Node previousSibling() const;
    bool hasChildNodes() const;
    NodeList childNodes() const;
    // childNodes().size(), without the list.
    qsizetype childCount() const;
    // The child elements in order (all, or those of one name).
    ElementList childElements(const QString& name = QString()) const;
    // The first child element (of that name, when given), or null.
    Element firstChildElement(const QString& name = QString()) const;
    ElementList getElementsByTagName(const QString& name) const;

    // Returns the appended child. A node of another document raises EXMLError (use
    // Document::importNode); so does a node that contains this one.
    Node appendChild(const Node& child);
    // A null reference node appends.
    Node insertBefore(const Node& child, const Node& reference);
    // Raises EXMLError when the node is not a child of this one.
    Node removeChild(const Node& child);
    Node replaceChild(const Node& newChild, const Node& oldChild);
    Node cloneNode(bool deep) const;

    // A small path language: steps separated by "/" ("//" for any depth, a leading "/"
    // from the document), each step a name, "*", ".", ".." or "text()", optionally
    // followed by predicates [n] (1-based), [@attr], [@attr='value'] or
    // [name='value'] (the first child element of that name has that text).
    // Anything else raises EXMLError.
    Node selectSingleNode(const QString& path) const;
    NodeList selectNodes(const QString& path) const;

    Element toElement() const;

protected:
    friend struct detail::DocData;
    friend class Document;
    Node(std::shared_ptr<detail::DocData> doc, detail::NodeData* node) : doc_(std::move(doc)), node_(node) { }
    detail::NodeData* checked() const;

    std::shared_ptr<detail::DocData> doc_;
    detail::NodeData* node_ = nullptr;
};

class Element : public Node {
public:
    Element() = default;

    QString tagName() const { return nodeName(); }
    bool hasAttribute(const QString& name) const;
    // Empty when absent.
    QString getAttribute(const QString& name) const;
    // Replaces the value in place or appends the attribute; an invalid name raises.
    void setAttribute(const QString& name, const QString& value);
    void setAttribute(const QString& name, QStringView value);
    void removeAttribute(const QString& name);
    std::vector<Attribute> attributes() const;
    // The attributes in order, as views (see AttributeView); `out` is cleared first, so
    // a reader of many rows reuses one vector.
    void attributeViews(std::vector<AttributeView>& out) const;

private:
    friend class Node;
    friend class Document;
    friend struct detail::DocData;
    using Node::Node;
};

class Document : public Node {
public:
    // A new, empty document.
    Document();

    // Empty or not well-formed: the document is left empty and the answer is false.
    bool loadXML(QStringView text);
    // The same over a text in UTF-8 (a reply as the server sends it), read where it is.
    bool loadXMLUtf8(QByteArrayView text);
    // Loads as loadXML does, handing every element named `name` (the document element
    // included, at any depth, in document order) to `visit` with its attributes as
    // views, during the one walk that checks the loaded text: for readers of long
    // lists. The handle and views passed are valid for the call; `visit` must not add,
    // move or remove nodes. On false the text turned out not to load after some of its
    // elements may have been visited: whatever the caller made of them must be
    // dropped, and the document is left empty as by loadXML.
    using Visitor = std::function<void(const Element&, const std::vector<AttributeView>&)>;
    bool loadXMLVisiting(QStringView text, const QString& name, const Visitor& visit);
    // Why the last loadXML failed; empty after a successful one.
    QString parseError() const;

    Element documentElement() const;
    Element createElement(const QString& tagName);
    Node createTextNode(const QString& text);
    Node createCDATASection(const QString& text);
    Node createComment(const QString& text);
    Node createProcessingInstruction(const QString& target, const QString& data);
    // A copy of a node of any document, owned by this one and attached nowhere.
    Node importNode(const Node& node, bool deep);

private:
    friend class Node;
    using Node::Node;
    bool load(QByteArrayView utf8, const char* wanted, const Visitor* visit);
};

// True when the text is an XML name (letters, digits, ".", "-", "_", ":" and the
// other name characters, not starting with a digit, ".", or "-").
bool IsValidName(const QString& name);

} // namespace xml

/*
 * Keeps an XML document in a pugixml tree and offers it through handles that share ownership of
 * the tree and point at one node. Texts turn from QString to UTF-8 and back at the handle methods;
 * comparing, walking and path evaluation stay in UTF-8. Loading parses, checks the top level,
 * moves the nodes under the document's node and checks names in one walk that can feed a visitor.
 * A failed load returns false with its reason in parseError, while refused edits and bad paths
 * throw EXMLError. Reads on a null handle give empty results; edits, cloning and path queries
 * throw.
 */
#include "platform/xml/dom.h"

#include <pugixml.hpp>

#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <unordered_set>

namespace xml {
namespace detail {

// The document is one pugixml tree. Its root holds two elements of our own: the node
// this document's handles call the document (its children are the document's), and a
// holder of every node attached nowhere (created, removed or replaced), so that a
// handle stays valid for as long as the document lives: no node is ever freed before
// the document is. Every walk below is iterative, so the depth of a document never
// matters.
struct DocData {
    // pugixml reports a failed allocation with a null handle, not an exception, so the result is
    // tested and turned into std::bad_alloc. The order counts too: load() finds freshly parsed
    // nodes as whatever follows holder.
    DocData()
    {
        docNode = tree.append_child(pugi::node_element).internal_object();
        holder = tree.append_child(pugi::node_element).internal_object();
        if (!docNode || !holder)
            throw std::bad_alloc();
    }

    // A new node attached nowhere.
    pugi::xml_node make(pugi::xml_node_type type)
    {
        // The new node hangs under holder from the start, so it already belongs to this tree and
        // insertBefore can later move it into place without copying.
        pugi::xml_node n = pugi::xml_node(holder).append_child(type);
        if (!n)
            throw std::bad_alloc();
        return n;
    }
    // A move within one pugixml tree keeps the node's address, which is why handles to n and to
    // its descendants still work after it leaves the document.
    void detach(pugi::xml_node n) { pugi::xml_node(holder).append_move(n); }

    NodeType type(const NodeData* n) const
    {
        // docNode is an ordinary element to pugixml, so it has to be recognised by its address
        // before the switch would call it an Element.
        if (n == docNode)
            return NodeType::Document;
        switch (pugi::xml_node(const_cast<NodeData*>(n)).type()) {
        case pugi::node_element:
            return NodeType::Element;
        case pugi::node_pcdata:
            return NodeType::Text;
        case pugi::node_cdata:
            return NodeType::CData;
        case pugi::node_comment:
            return NodeType::Comment;
        case pugi::node_pi:
            return NodeType::ProcessingInstruction;
        default:
            return NodeType::Null;
        }
    }
    // Null for the document and for a node attached nowhere.
    NodeData* parent(NodeData* n) const
    {
        NodeData* p = pugi::xml_node(n).parent().internal_object();
        // Climbing by parent() therefore ends at docNode or at the top of a detached subtree,
        // which isAncestorOrSelf and the ".." path step rely on.
        return (p == holder || n == docNode) ? nullptr : p;
    }

    // Static, with the shared pointer passed in, because the handle made here must share ownership
    // of the document. A null n becomes a null handle, so callers can pass a missing child or
    // sibling straight through.
    static Node node(const std::shared_ptr<DocData>& doc, NodeData* n) { return n ? Node(doc, n) : Node(); }
    static Element element(const std::shared_ptr<DocData>& doc, NodeData* n)
    {
        return (n && doc->type(n) == NodeType::Element) ? Element(doc, n) : Element();
    }

    pugi::xml_document tree;
    NodeData* docNode = nullptr;
    NodeData* holder = nullptr;
    QString parseError;
};

namespace {

inline pugi::xml_node P(NodeData* n) { return pugi::xml_node(n); }

inline QString fromUtf8(const char* s) { return QString::fromUtf8(s); }

// A text in UTF-8 for pugixml, ended by a NUL as toUtf8().constData() would be: a short
// text of plain ASCII (a name, a number, most attribute values) is written into room on
// the stack, not into a new array.
class Utf8 {
public:
    explicit Utf8(QStringView text)
    {
        const qsizetype n = text.size();
        // A length below 128 leaves a place for the NUL: 127 characters still go on the stack, 128
        // do not. A character outside 1..127 abandons the copy, and the whole text is converted
        // into big_.
        if (n < qsizetype(sizeof small_)) {
            const char16_t* s = text.utf16();
            // The subtraction wraps in 16 bits, so one comparison covers both ends: 0 becomes
            // 0xFFFF and fails, 127 becomes 126 and passes, 128 becomes 127 and fails.
            qsizetype i = 0;
            // 1..127: a NUL inside takes the long way, as its array keeps it.
            while (i < n && char16_t(s[i] - 1) < 0x7F) {
                small_[i] = char(s[i]);
                ++i;
            }
            if (i == n) {
                small_[n] = 0;
                data_ = small_;
                size_ = n;
                return;
            }
        }
        big_ = text.toUtf8();
        data_ = big_.constData();
        size_ = big_.size();
    }
    // Not copyable: data_ may point into small_ of this very object, and a copied pointer would
    // still refer to the other object's buffer.
    Utf8(const Utf8&) = delete;
    Utf8& operator=(const Utf8&) = delete;

    const char* c_str() const { return data_; }
    bool isEmpty() const { return size_ == 0; }
    // The whole text equals the NUL-ended `name` (as a QByteArray compares with it).
    bool is(const char* name) const
    {
        // Lengths are compared as well as bytes, so a text with a NUL inside cannot pass for the
        // shorter name in front of it.
        const size_t length = std::strlen(name);
        return size_t(size_) == length && std::memcmp(data_, name, length) == 0;
    }

private:
    char small_[128];
    QByteArray big_;
    const char* data_ = nullptr;
    qsizetype size_ = 0;
};

// Pre-order walk of top and its descendants, without recursion: enter(n) on the way
// down, leave(n) on the way up (after the children). True when it went all the way.
template <class Enter, class Leave> bool walk(pugi::xml_node top, Enter&& enter, Leave&& leave)
{
    // Goes down through first_child to a leaf, then climbs until a node with a next sibling turns
    // up or top is reached. For a with children b and c the calls are enter a, enter b, leave b,
    // enter c, leave c, leave a. The next node is read after enter returns, so enter must leave n
    // where it hangs.
    pugi::xml_node n = top;
    while (n) {
        // An `enter` that answers false ends the walk there.
        if constexpr (std::is_same_v<std::invoke_result_t<Enter&, pugi::xml_node>, bool>) {
            if (!enter(n))
                return false;
        } else {
            enter(n);
        }
        if (pugi::xml_node c = n.first_child()) {
            n = c;
            continue;
        }
        while (n) {
            leave(n);
            // Tested before the sibling, or the walk would run on into whatever follows top.
            if (n == top)
                return true;
            if (pugi::xml_node s = n.next_sibling()) {
                n = s;
                break;
            }
            n = n.parent();
        }
    }
    return true;
}

template <class Enter> bool walk(pugi::xml_node top, Enter&& enter)
{
    return walk(top, std::forward<Enter>(enter), [](pugi::xml_node) {});
}

constexpr bool isNameStart(char32_t c)
{
    // The gaps count as much as the ranges: 0xD7, 0xF7 (the multiplication and division signs) and
    // 0x37E are refused. Cyrillic letters fall in 0x37F..0x1FFF, so Russian names are valid. A
    // colon is accepted like a letter, so a prefixed name is one plain name here.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || (c >= 0xC0 && c <= 0xD6)
        || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D)
        || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F)
        || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF)
        || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

constexpr bool isNameChar(char32_t c)
{
    return isNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 || (c >= 0x300 && c <= 0x36F)
        || (c >= 0x203F && c <= 0x2040);
}

// The ASCII name characters at a glance: 1 may start a name, 2 may follow.
struct AsciiNameTable {
    // Filled at compile time from the two functions above, so the table cannot disagree with them:
    // 'A' gives 3, '5' gives 2 and a space gives 0.
    unsigned char t[128] = {};
    constexpr AsciiNameTable()
    {
        for (int c = 0; c < 128; ++c)
            t[c] = (isNameStart(char32_t(c)) ? 1 : 0) | (isNameChar(char32_t(c)) ? 2 : 0);
    }
};
constexpr AsciiNameTable kAsciiName;

bool nameCharOk(char32_t c, bool first)
{
    if (c < 128)
        return kAsciiName.t[c] & (first ? 1 : 2);
    return first ? isNameStart(c) : isNameChar(c);
}

// The same rule over a name as the tree holds it (UTF-8, as the parser left it).
bool isValidNameUtf8(const char* s)
{
    // The lead byte tells how many continuation bytes follow and gives the top bits. For 0xD0 0x9F
    // one byte follows, and (0x10 << 6) | 0x1F makes 0x41F, a Cyrillic capital letter.
    const auto* u = reinterpret_cast<const unsigned char*>(s);
    if (!*u)
        return false;
    bool first = true;
    while (*u) {
        char32_t c = *u;
        int extra = 0;
        if (c >= 0xF0) {
            c &= 0x07;
            extra = 3;
        } else if (c >= 0xE0) {
            c &= 0x0F;
            extra = 2;
        } else if (c >= 0xC0) {
            c &= 0x1F;
            extra = 1;
        } else if (c >= 0x80) {
            return false;
        }
        ++u;
        for (int i = 0; i < extra; ++i, ++u) {
            // The terminating NUL fails this test as well, so a sequence cut short at the end of
            // the name is refused without reading past it.
            if ((*u & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (*u & 0x3F);
        }
        if (!nameCharOk(c, first))
            return false;
        first = false;
    }
    return true;
}

// Markup and control characters as references; the rest is copied a run at a time.
// The text is UTF-8, and every character escaped is ASCII, so bytes are compared.
void escapeText(std::string& out, const char* s, bool attribute)
{
    // `run` is the start of the stretch not written yet. At a special character the stretch before
    // it is flushed and run moves past it, so "a<b" goes out as "a", the reference for '<' and,
    // after the loop, "b".
    const char* run = s;
    for (const char* p = s; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        // In an attribute value line breaks and tabs are escaped too: the load's
        // parse_wconv_attribute turns raw ones into spaces, while a character reference comes back
        // as the character it names. In element text '\n' and '\t' stay as they are, and a
        // carriage return becomes a reference.
        const bool special = c >= 0x20 ? (c == '&' || c == '<' || c == '>' || (attribute && c == '"'))
                                       : (attribute || (c != '\n' && c != '\t'));
        if (!special)
            continue;
        out.append(run, size_t(p - run));
        run = p + 1;
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += "&#";
            out += std::to_string(int(c));
            out += ';';
            break;
        }
    }
    out += run;
}

void writeCData(std::string& out, const char* s)
{
    // A section cannot contain "]]>", so the text is split between "]]" and ">". For a]]>b the
    // first section holds a]] and the second >b. Read back, these are two nodes whose joined text
    // is the same again.
    out += "<![CDATA[";
    for (const char* p = s;;) {
        const char* end = std::strstr(p, "]]>");
        if (!end) {
            out += p;
            break;
        }
        out.append(p, size_t(end - p));
        out += "]]]]><![CDATA[>";
        p = end + 3;
    }
    out += "]]>";
}

QString serialize(const DocData& doc, pugi::xml_node top)
{
    std::string out;
    walk(
        top,
        [&](pugi::xml_node n) {
            // The document's node is an element of our own and must not show in the output. The
            // leave function below skips it in the same way, so no end tag appears without a start
            // tag.
            if (n.internal_object() == doc.docNode)
                return;
            switch (n.type()) {
            case pugi::node_element:
                out += '<';
                out += n.name();
                for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
                    out += ' ';
                    out += a.name();
                    out += "=\"";
                    escapeText(out, a.value(), true);
                    out += '"';
                }
                // This choice and the end tag in the leave function both rest on first_child() and
                // have to agree: a childless element closes itself and gets no end tag.
                out += n.first_child() ? ">" : "/>";
                break;
            case pugi::node_pcdata:
                escapeText(out, n.value(), false);
                break;
            case pugi::node_cdata:
                writeCData(out, n.value());
                break;
            case pugi::node_comment:
                out += "<!--";
                // Comments and instructions are written unescaped, since references mean nothing
                // inside them. createComment and createProcessingInstruction refuse text that
                // would close them early.
                out += n.value();
                out += "-->";
                break;
            case pugi::node_pi:
                out += "<?";
                out += n.name();
                if (*n.value()) {
                    out += ' ';
                    out += n.value();
                }
                out += "?>";
                break;
            default:
                break;
            }
        },
        [&](pugi::xml_node n) {
            if (n.type() == pugi::node_element && n.internal_object() != doc.docNode && n.first_child()) {
                out += "</";
                out += n.name();
                out += '>';
            }
        });
    return QString::fromUtf8(out.data(), qsizetype(out.size()));
}

// The concatenated text and CDATA of top and its descendants, in UTF-8.
std::string textOf(pugi::xml_node top)
{
    std::string out;
    // Comments and instructions contribute nothing, and nested elements contribute in document
    // order: 1, then an element holding 2, then 3 gives "123".
    walk(top, [&](pugi::xml_node n) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            out += n.value();
    });
    return out;
}

void copyAttributes(pugi::xml_node to, pugi::xml_node from)
{
    // append_copy does not look for a name that is already there, so `to` has to come without
    // attributes, as the fresh node in copyNode does.
    for (pugi::xml_attribute a = from.first_attribute(); a; a = a.next_attribute())
        to.append_copy(a);
}

const char* kNullNode = "Пустая ссылка на узел XML";

} // namespace
} // namespace detail

using detail::DocData;
using detail::NodeData;
using detail::P;

bool IsValidName(const QString& name)
{
    if (name.isEmpty())
        return false;
    const QChar* data = name.constData();
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Taken before the index moves on: a surrogate pair at the start uses up two units but is
        // still the first character. For example, 0xD800 followed by 0xDC00 is checked as 0x10000.
        const bool first = i == 0;
        char32_t c = data[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && data[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), data[++i].unicode());
        else if (QChar::isSurrogate(c))
            c = 0xFFFD; // a lone half of a pair reads as the replacement character
        // 0xFFFD lies inside the allowed ranges, so a lone surrogate half does not by itself make
        // a name invalid.
        if (!detail::nameCharOk(c, first))
            return false;
    }
    return true;
}

static void checkName(const QString& name, const char* what)
{
    if (!IsValidName(name))
        throw EXMLError(QStringLiteral("Недопустимое имя %1 XML: \"%2\"").arg(QString::fromUtf8(what), name));
}

// ---- Node ----------------------------------------------------------------------

NodeData* Node::checked() const
{
    // The gate for operations that have no empty answer to give. Without it a null handle would
    // reach pugixml, which quietly ignores calls on a null node.
    if (!node_)
        throw EXMLError(QString::fromUtf8(detail::kNullNode));
    return node_;
}

NodeType Node::nodeType() const { return node_ ? doc_->type(node_) : NodeType::Null; }

QString Node::nodeName() const
{
    if (!node_)
        return QString();
    // Elements answer with their tag name and instructions with their target, both through the
    // default branch.
    switch (doc_->type(node_)) {
    case NodeType::Text:
        return QStringLiteral("#text");
    case NodeType::CData:
        return QStringLiteral("#cdata-section");
    case NodeType::Comment:
        return QStringLiteral("#comment");
    case NodeType::Document:
        return QStringLiteral("#document");
    default:
        return detail::fromUtf8(P(node_).name());
    }
}

QString Node::nodeValue() const
{
    if (!node_)
        return QString();
    const NodeType t = doc_->type(node_);
    if (t == NodeType::Element || t == NodeType::Document)
        return QString();
    return detail::fromUtf8(P(node_).value());
}

void Node::setNodeValue(const QString& value)
{
    NodeData* n = checked();
    const NodeType t = doc_->type(n);
    if (t == NodeType::Element || t == NodeType::Document)
        throw EXMLError(QStringLiteral("У элемента XML нет значения узла"));
    // pugixml copies the string, so the temporary UTF-8 array may go at the end of the statement.
    P(n).set_value(value.toUtf8().constData());
}

QString Node::text() const
{
    if (!node_)
        return QString();
    const NodeType t = doc_->type(node_);
    // A text, CDATA, comment or instruction node answers with its own value; an element or the
    // document gathers the text below it.
    if (t != NodeType::Element && t != NodeType::Document)
        return detail::fromUtf8(P(node_).value());
    // An element holding one text or CDATA section (a stored value) is read where the
    // text lies, not gathered into a copy first.
    const pugi::xml_node only = P(node_).first_child();
    if (only && !only.next_sibling() && (only.type() == pugi::node_pcdata || only.type() == pugi::node_cdata))
        return detail::fromUtf8(only.value());
    const std::string out = detail::textOf(P(node_));
    return QString::fromUtf8(out.data(), qsizetype(out.size()));
}

void Node::setText(const QString& text)
{
    NodeData* n = checked();
    const NodeType t = doc_->type(n);
    if (t == NodeType::Document)
        throw EXMLError(QStringLiteral("Документ XML не может содержать текст вне элемента"));
    if (t != NodeType::Element) {
        P(n).set_value(text.toUtf8().constData());
        return;
    }
    // The old children are detached, not deleted, so handles to them still work. The loop ends
    // because detaching removes the first child each time.
    while (pugi::xml_node c = P(n).first_child())
        doc_->detach(c);
    // An empty text adds no node: the element is left childless, so hasChildNodes() is false and
    // it is written as a self-closing tag.
    if (!text.isEmpty()) {
        pugi::xml_node c = P(n).append_child(pugi::node_pcdata);
        if (!c)
            throw std::bad_alloc();
        c.set_value(text.toUtf8().constData());
    }
}

QString Node::xml() const { return node_ ? detail::serialize(*doc_, P(node_)) : QString(); }

Document Node::ownerDocument() const
{
    // A null node gives a null Document; the default constructor would have made a new, empty one
    // instead. Asked of a document, this returns the document itself.
    if (!node_)
        return Document(nullptr, nullptr);
    return Document(doc_, doc_->docNode);
}

Node Node::parentNode() const { return node_ ? DocData::node(doc_, doc_->parent(node_)) : Node(); }
Node Node::firstChild() const { return node_ ? DocData::node(doc_, P(node_).first_child().internal_object()) : Node(); }
Node Node::lastChild() const { return node_ ? DocData::node(doc_, P(node_).last_child().internal_object()) : Node(); }

Node Node::nextSibling() const
{
    // Without the parent test the tree's inner layout would show: docNode's next sibling is
    // holder, and the neighbours of a detached node are unrelated detached nodes.
    if (!node_ || !doc_->parent(node_))
        return Node();
    return DocData::node(doc_, P(node_).next_sibling().internal_object());
}

Node Node::previousSibling() const
{
    if (!node_ || !doc_->parent(node_))
        return Node();
    return DocData::node(doc_, P(node_).previous_sibling().internal_object());
}

bool Node::hasChildNodes() const { return node_ && P(node_).first_child(); }

NodeList Node::childNodes() const
{
    // The list is a snapshot. Later insertions and removals do not change it, so a caller may move
    // children while going through it.
    NodeList out;
    if (node_)
        for (pugi::xml_node c = P(node_).first_child(); c; c = c.next_sibling())
            out.push_back(Node(doc_, c.internal_object()));
    return out;
}

qsizetype Node::childCount() const
{
    // Counts by stepping through the children, so calling this on each turn of a loop over them
    // costs quadratic time.
    qsizetype n = 0;
    if (node_)
        for (pugi::xml_node c = P(node_).first_child(); c; c = c.next_sibling())
            ++n;
    return n;
}

ElementList Node::childElements(const QString& name) const
{
    ElementList out;
    if (!node_)
        return out;
    // Converted once before the loop, so the tree's names are compared byte for byte. An empty
    // name takes child elements of any name.
    const detail::Utf8 wanted(name);
    for (pugi::xml_node c = P(node_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && (wanted.isEmpty() || wanted.is(c.name())))
            out.push_back(Element(doc_, c.internal_object()));
    return out;
}

Element Node::firstChildElement(const QString& name) const
{
    if (!node_)
        return Element();
    const detail::Utf8 wanted(name);
    for (pugi::xml_node c = P(node_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && (wanted.isEmpty() || wanted.is(c.name())))
            return Element(doc_, c.internal_object());
    return Element();
}

ElementList Node::getElementsByTagName(const QString& name) const
{
    ElementList out;
    if (!node_)
        return out;
    // Here "*" stands for any name; an empty name has no such meaning, unlike in childElements.
    const bool any = name == QLatin1String("*");
    const detail::Utf8 wanted(name);
    const pugi::xml_node top = P(node_);
    detail::walk(top, [&](pugi::xml_node n) {
        // The walk begins at top, which is left out because the result holds descendants. Matches
        // come in document order.
        if (n != top && n.type() == pugi::node_element && (any || wanted.is(n.name())))
            out.push_back(Element(doc_, n.internal_object()));
    });
    return out;
}

namespace {
bool canHaveChildren(NodeType t) { return t == NodeType::Element || t == NodeType::Document; }

bool isAncestorOrSelf(const DocData& doc, NodeData* candidate, NodeData* n)
{
    // Begins with n itself, so inserting a node into itself is caught along with inserting it into
    // its own descendant.
    for (; n; n = doc.parent(n))
        if (n == candidate)
            return true;
    return false;
}
} // namespace

Node Node::insertBefore(const Node& child, const Node& reference)
{
    // The checks come before the first change, so a refused insertion leaves both places as they
    // were. A child attached elsewhere in this document is moved, not copied.
    NodeData* p = checked();
    NodeData* c = child.checked();
    const NodeType pt = doc_->type(p);
    if (!canHaveChildren(pt))
        throw EXMLError(QStringLiteral("Узел XML \"%1\" не может иметь дочерних узлов").arg(nodeName()));
    // Handles of different documents point into different pugixml trees, and a node cannot be
    // moved between those. importNode makes a copy that belongs here.
    if (child.doc_ != doc_)
        throw EXMLError(QStringLiteral("Узел XML \"%1\" принадлежит другому документу").arg(child.nodeName()));
    const NodeType ct = doc_->type(c);
    if (ct == NodeType::Document)
        throw EXMLError(QStringLiteral("Документ XML нельзя вставить в другой узел"));
    if (isAncestorOrSelf(*doc_, c, p))
        throw EXMLError(QStringLiteral("Узел XML \"%1\" нельзя вставить в самого себя").arg(child.nodeName()));
    // A null reference means append. A detached reference, one from another document and the
    // document itself are refused here too, since their parent is not p.
    if (!reference.isNull() && doc_->parent(reference.node_) != p)
        throw EXMLError(
            QStringLiteral("Узел XML \"%1\" не является дочерним узлом \"%2\"").arg(reference.nodeName(), nodeName()));
    if (pt == NodeType::Document) {
        if (ct == NodeType::Text || ct == NodeType::CData)
            throw EXMLError(QStringLiteral("Документ XML не может содержать текст вне элемента"));
        // c itself does not count as a second element, so the document element can still be moved
        // among the comments beside it.
        if (ct == NodeType::Element)
            for (pugi::xml_node s = P(p).first_child(); s; s = s.next_sibling())
                if (s.type() == pugi::node_element && s.internal_object() != c)
                    throw EXMLError(QStringLiteral("У документа XML уже есть корневой элемент"));
    }
    // Placing a node before itself changes nothing. insert_move_before returns a null handle in
    // that case, which the check below would report as a lack of memory.
    if (reference.node_ == c)
        return child;
    const pugi::xml_node moved
        = reference.isNull() ? P(p).append_move(P(c)) : P(p).insert_move_before(P(c), P(reference.node_));
    if (!moved)
        throw std::bad_alloc();
    return child;
}

Node Node::appendChild(const Node& child) { return insertBefore(child, Node()); }

Node Node::removeChild(const Node& child)
{
    NodeData* p = checked();
    NodeData* c = child.checked();
    // A deeper descendant is refused as well: p has to be the direct parent. The returned handle
    // stays usable and can be inserted again.
    if (child.doc_ != doc_ || doc_->parent(c) != p)
        throw EXMLError(
            QStringLiteral("Узел XML \"%1\" не является дочерним узлом \"%2\"").arg(child.nodeName(), nodeName()));
    doc_->detach(P(c));
    return child;
}

Node Node::replaceChild(const Node& newChild, const Node& oldChild)
{
    NodeData* p = checked();
    NodeData* o = oldChild.checked();
    // Called for its check alone, so a null newChild is refused before anything is detached.
    newChild.checked();
    if (oldChild.doc_ != doc_ || doc_->parent(o) != p)
        throw EXMLError(
            QStringLiteral("Узел XML \"%1\" не является дочерним узлом \"%2\"").arg(oldChild.nodeName(), nodeName()));
    // Needed because insertBefore would leave the node where it is and removeChild would then take
    // it out.
    if (newChild == oldChild)
        return oldChild;
    if (doc_->type(p) == NodeType::Document && doc_->type(o) == NodeType::Element) {
        // The old document element goes first, so the new one may take its place.
        const pugi::xml_node before = P(o).next_sibling();
        doc_->detach(P(o));
        try {
            // `before` is null when the old element was last, which makes this an append. If
            // newChild is `before` itself, insertBefore leaves it there, which is already the
            // right place.
            insertBefore(newChild, DocData::node(doc_, before.internal_object()));
        } catch (...) {
            // When insertBefore throws, newChild has not been moved, so putting the old element
            // back at its former place restores the document.
            if (before)
                P(p).insert_move_before(P(o), before);
            else
                P(p).append_move(P(o));
            throw;
        }
        return oldChild;
    }
    // Inserting comes first: if newChild is refused, oldChild is still in place. newChild may even
    // come from inside oldChild, as it is moved out before oldChild is detached.
    insertBefore(newChild, oldChild);
    removeChild(oldChild);
    return oldChild;
}

namespace {
// A copy of n (with its subtree when deep), attached nowhere in `into`.
NodeData* copyNode(DocData& into, const DocData& from, NodeData* n, bool deep)
{
    // Asked of the source document, because docNode is recognised by address and another document
    // would take it for an ordinary element.
    if (from.type(n) == NodeType::Document)
        throw EXMLError(QStringLiteral("Документ XML не копируется как узел"));
    pugi::xml_node copy;
    if (deep) {
        // The copy belongs to the receiving tree, so after importNode the source document may go
        // away.
        copy = pugi::xml_node(into.holder).append_copy(P(n));
        if (!copy)
            throw std::bad_alloc();
    } else {
        copy = into.make(P(n).type());
        // pugixml refuses, without effect, to set a name or a value that the node's type does not
        // have, so the same lines serve elements, texts and instructions.
        copy.set_name(P(n).name());
        copy.set_value(P(n).value());
        detail::copyAttributes(copy, P(n));
    }
    return copy.internal_object();
}
} // namespace

Node Node::cloneNode(bool deep) const
{
    NodeData* n = checked();
    return Node(doc_, copyNode(*doc_, *doc_, n, deep));
}

Element Node::toElement() const { return node_ ? DocData::element(doc_, node_) : Element(); }

// ---- path language -------------------------------------------------------------

namespace {

struct Predicate {
    // In written form the four kinds are [2], [@id], [@id='5'] and [name='x']. `index` belongs to
    // the first and counts from 1; `value` belongs to the last two.
    enum Kind { Index, HasAttr, AttrEquals, ChildEquals } kind = Index;
    int index = 0;
    QString name;
    QString value;
    QByteArray name8; // the same in UTF-8, as the tree holds them
    QByteArray value8;
};

struct Step {
    // Set when the step was written after "//": it then looks through the descendants of a context
    // node instead of its children.
    bool anyDepth = false;
    QString test; // a name, "*", ".", "..", "text()"
    QByteArray test8;
    enum Kind { Name, Any, Self, Parent, Text } kind = Name;
    // Applied in written order, each to what the one before it left: a[@x][1] is the first a that
    // has x, while a[1][@x] is the first a provided it has x.
    std::vector<Predicate> predicates;
};

[[noreturn]] void badPath(const QString& path)
{
    throw EXMLError(QStringLiteral("Неподдерживаемый путь XML: \"%1\"").arg(path));
}

std::vector<Step> parsePath(const QString& path, bool& absolute)
{
    // Reads one step per turn. For "//row[@id='5']/name" `absolute` is set, the first step is row
    // at any depth with one AttrEquals predicate, and the second is name among the children. An
    // empty path, "/" alone and a slash at the end are refused.
    std::vector<Step> steps;
    int i = 0;
    const int n = int(path.size());
    absolute = n > 0 && path[0] == QLatin1Char('/');
    if (n == 0)
        badPath(path);
    bool anyDepth = false;
    if (absolute) {
        ++i;
        if (i < n && path[i] == QLatin1Char('/')) {
            anyDepth = true;
            ++i;
        }
    }
    while (true) {
        Step step;
        step.anyDepth = anyDepth;
        const int start = i;
        while (i < n && path[i] != QLatin1Char('/') && path[i] != QLatin1Char('['))
            ++i;
        step.test = path.mid(start, i - start).trimmed();
        if (step.test.isEmpty())
            badPath(path);
        // evaluate handles Self and Parent before it looks at anyDepth, so the second slash would
        // be ignored without this refusal.
        if (step.anyDepth && (step.test == QLatin1String(".") || step.test == QLatin1String("..")))
            badPath(path);
        // A function call other than text() is refused here, because '(' is no name character.
        if (step.test != QLatin1String("*") && step.test != QLatin1String(".") && step.test != QLatin1String("..")
            && step.test != QLatin1String("text()") && !IsValidName(step.test))
            badPath(path);
        while (i < n && path[i] == QLatin1Char('[')) {
            // Find the closing bracket outside quotes.
            int j = i + 1;
            QChar quote;
            // `quote` is null outside quotes and otherwise holds the quote that is open. So in
            // [name='a]b'] the first ']' does not end the predicate, and an apostrophe inside
            // double quotes is plain text.
            while (j < n && (!quote.isNull() || path[j] != QLatin1Char(']'))) {
                if (quote.isNull() && (path[j] == QLatin1Char('\'') || path[j] == QLatin1Char('"')))
                    quote = path[j];
                else if (!quote.isNull() && path[j] == quote)
                    quote = QChar();
                ++j;
            }
            // An unclosed quote ends up here too, since it swallows the closing bracket.
            if (j >= n)
                badPath(path);
            const QString body = path.mid(i + 1, j - i - 1).trimmed();
            i = j + 1;
            Predicate p;
            bool isNumber = false;
            // Trying a number first takes nothing from the names, as no name begins with a digit.
            // Positions count from 1, so [0] is refused.
            const int index = body.toInt(&isNumber);
            if (isNumber) {
                if (index < 1)
                    badPath(path);
                p.kind = Predicate::Index;
                p.index = index;
            } else {
                // The first '=' divides the predicate, so the value may contain more of them:
                // [@f='a=b'] compares with a=b.
                const int eq = body.indexOf(QLatin1Char('='));
                QString left = (eq < 0 ? body : body.left(eq)).trimmed();
                bool attr = left.startsWith(QLatin1Char('@'));
                if (attr)
                    left = left.mid(1);
                if (!IsValidName(left))
                    badPath(path);
                p.name = left;
                if (eq < 0) {
                    // [@id] asks whether the attribute exists. There is no such form for child
                    // elements, so [name] is refused.
                    if (!attr)
                        badPath(path);
                    p.kind = Predicate::HasAttr;
                } else {
                    QString right = body.mid(eq + 1).trimmed();
                    // The value needs the same quote at both ends and none of that kind inside.
                    // The size test comes first, since a lone quote would match itself as both
                    // ends and an empty text has no first character.
                    if (right.size() < 2 || (right[0] != QLatin1Char('\'') && right[0] != QLatin1Char('"'))
                        || right.back() != right[0] || right.mid(1, right.size() - 2).contains(right[0]))
                        badPath(path);
                    p.value = right.mid(1, right.size() - 2);
                    p.kind = attr ? Predicate::AttrEquals : Predicate::ChildEquals;
                }
            }
            step.predicates.push_back(p);
        }
        steps.push_back(step);
        if (i >= n)
            break;
        // path[i] == '/'
        ++i;
        anyDepth = false;
        if (i < n && path[i] == QLatin1Char('/')) {
            anyDepth = true;
            ++i;
        }
        if (i >= n)
            badPath(path);
    }
    return steps;
}

// The step's test and the predicates' names and values as the tree holds them.
void prepare(std::vector<Step>& steps)
{
    for (Step& s : steps) {
        // Worked out once per path, so that evaluate compares an enum and UTF-8 bytes at each node
        // instead of converting strings there.
        s.kind = s.test == QLatin1String("*")   ? Step::Any
            : s.test == QLatin1String(".")      ? Step::Self
            : s.test == QLatin1String("..")     ? Step::Parent
            : s.test == QLatin1String("text()") ? Step::Text
                                                : Step::Name;
        s.test8 = s.test.toUtf8();
        for (Predicate& p : s.predicates) {
            p.name8 = p.name.toUtf8();
            p.value8 = p.value.toUtf8();
        }
    }
}

bool stepMatches(const Step& step, pugi::xml_node n)
{
    // text() takes plain text and CDATA sections alike, so a value is found whichever way it was
    // stored.
    if (step.kind == Step::Text)
        return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
    if (n.type() != pugi::node_element)
        return false;
    return step.kind == Step::Any || step.test8 == n.name();
}

bool predicateHolds(const Predicate& p, pugi::xml_node n)
{
    switch (p.kind) {
    case Predicate::HasAttr:
    case Predicate::AttrEquals:
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
            if (p.name8 == a.name())
                return p.kind == Predicate::HasAttr || p.value8 == a.value();
        return false;
    case Predicate::ChildEquals:
        // The first child element of that name settles the answer: for a row whose two n children
        // hold 1 and 2, row[n='2'] does not hold. The child's whole text counts, nested elements
        // included.
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element && p.name8 == c.name())
                return p.value8 == QByteArrayView(detail::textOf(c));
        return false;
    // A position depends on the whole candidate list, which is not known here, so evaluate applies
    // it itself.
    case Predicate::Index:
        break;
    }
    return false;
}

std::vector<NodeData*> evaluate(const DocData& doc, NodeData* context, const QString& path)
{
    bool absolute = false;
    std::vector<Step> steps = parsePath(path, absolute);
    prepare(steps);
    // An absolute path starts at the document even when the context node is detached and so not
    // part of it.
    std::vector<NodeData*> current{absolute ? doc.docNode : context};
    for (const Step& step : steps) {
        std::vector<NodeData*> next;
        // Several context nodes can lead to one result, as when ".." is applied to two siblings.
        // `seen` keeps such a node to one entry, at the place where it was first met.
        std::unordered_set<NodeData*> seen;
        for (NodeData* c : current) {
            std::vector<NodeData*> candidates;
            if (step.kind == Step::Self || step.kind == Step::Parent) {
                if (NodeData* t = step.kind == Step::Self ? c : doc.parent(c))
                    candidates.push_back(t);
            } else if (step.anyDepth) {
                detail::walk(P(c), [&](pugi::xml_node d) {
                    if (d.internal_object() != c && stepMatches(step, d))
                        candidates.push_back(d.internal_object());
                });
            } else {
                for (pugi::xml_node d = P(c).first_child(); d; d = d.next_sibling())
                    if (stepMatches(step, d))
                        candidates.push_back(d.internal_object());
            }
            for (const Predicate& p : step.predicates) {
                std::vector<NodeData*> kept;
                // Positions count among the candidates of one context node: a/b[1] gives the first
                // b of each a, while //b[2] gives the second b of the whole document, at whatever
                // depth. A position beyond the list leaves nothing.
                if (p.kind == Predicate::Index) {
                    if (p.index <= int(candidates.size()))
                        kept.push_back(candidates[size_t(p.index - 1)]);
                } else {
                    for (NodeData* d : candidates)
                        if (predicateHolds(p, P(d)))
                            kept.push_back(d);
                }
                candidates.swap(kept);
            }
            for (NodeData* d : candidates)
                if (seen.insert(d).second)
                    next.push_back(d);
        }
        current.swap(next);
        if (current.empty())
            break;
    }
    return current;
}

} // namespace

Node Node::selectSingleNode(const QString& path) const
{
    NodeData* n = checked();
    // The whole path is evaluated before the first result is taken, so this costs as much as
    // selectNodes. A path that finds nothing gives a null node; a malformed one throws.
    const auto found = evaluate(*doc_, n, path);
    return found.empty() ? Node() : Node(doc_, found.front());
}

NodeList Node::selectNodes(const QString& path) const
{
    NodeData* n = checked();
    NodeList out;
    for (NodeData* d : evaluate(*doc_, n, path))
        out.push_back(Node(doc_, d));
    return out;
}

// ---- Element -------------------------------------------------------------------

bool Element::hasAttribute(const QString& name) const
{
    return node_ && P(node_).attribute(detail::Utf8(name).c_str());
}

QString Element::getAttribute(const QString& name) const
{
    if (!node_)
        return QString();
    const pugi::xml_attribute a = P(node_).attribute(detail::Utf8(name).c_str());
    // An absent attribute gives a null string; hasAttribute tells it from one set to an empty
    // value.
    return a ? detail::fromUtf8(a.value()) : QString();
}

void Element::setAttribute(const QString& name, const QString& value) { setAttribute(name, QStringView(value)); }

void Element::setAttribute(const QString& name, QStringView value)
{
    NodeData* n = checked();
    const detail::Utf8 name8(name);
    pugi::xml_attribute a = P(n).attribute(name8.c_str());
    // The name is checked when the attribute is new. One already there passed a check when it was
    // loaded or first set, so overwriting a value saves that work.
    if (!a) {
        checkName(name, "атрибута");
        a = P(n).append_attribute(name8.c_str());
        if (!a)
            throw std::bad_alloc();
    }
    a.set_value(detail::Utf8(value).c_str());
}

void Element::removeAttribute(const QString& name)
{
    NodeData* n = checked();
    P(n).remove_attribute(detail::Utf8(name).c_str());
}

std::vector<Attribute> Element::attributes() const
{
    std::vector<Attribute> out;
    if (node_)
        for (pugi::xml_attribute a = P(node_).first_attribute(); a; a = a.next_attribute())
            out.push_back({detail::fromUtf8(a.name()), detail::fromUtf8(a.value())});
    return out;
}

void Element::attributeViews(std::vector<AttributeView>& out) const
{
    // Clearing keeps the vector's capacity, so a caller going through many elements can pass the
    // same one again. The views point into the tree's own strings and hold until the attribute is
    // changed or removed, or the document goes.
    out.clear();
    if (node_)
        for (pugi::xml_attribute a = P(node_).first_attribute(); a; a = a.next_attribute())
            out.push_back({QUtf8StringView(a.name()), QUtf8StringView(a.value())});
}

// ---- Document ------------------------------------------------------------------

Document::Document()
{
    // Starts with an empty docNode, so there is no document element until one is loaded or
    // appended. The shared pointer keeps the tree alive for handles that outlast this object.
    doc_ = std::make_shared<DocData>();
    node_ = doc_->docNode;
}

namespace {

bool isXmlSpace(const char* s)
{
    for (; *s; ++s)
        if (*s != ' ' && *s != '\t' && *s != '\r' && *s != '\n')
            return false;
    return true;
}

// The names met in one document: a list of rows repeats a few element and attribute
// names thousands of times, and each is checked once. A name's number in the cache
// tells repeated attributes apart without comparing texts.
class NameCache {
public:
    // The name's number (-1 for a valid name the cache has no room for), or false when
    // it is no XML name.
    // True when the name is entry `number` (the same name as an earlier element's),
    // which then counts as the last one found.
    bool Repeats(int number, const char* name)
    {
        if (number < 0 || size_t(number) >= entries_.size() || std::strcmp(entries_[size_t(number)].c_str(), name))
            return false;
        // Besides giving the answer, this places next_ just behind the element's name, where its
        // attributes were entered if they were new when it was.
        next_ = size_t(number) + 1;
        return true;
    }
    bool Find(const char* name, int& number)
    {
        // Rows name their attributes in the same order: the name after the last one
        // found is tried first.
        if (next_ < entries_.size() && std::strcmp(entries_[next_].c_str(), name) == 0) {
            number = int(next_++);
            return true;
        }
        // Reached when the order differs, and compares at most 64 names. An entry was checked
        // before it was stored, so a hit needs no second check.
        for (size_t i = 0; i < entries_.size(); ++i)
            if (std::strcmp(entries_[i].c_str(), name) == 0) {
                number = int(i);
                next_ = i + 1;
                return true;
            }
        if (!detail::isValidNameUtf8(name)) {
            rejected_ = QString::fromUtf8(name);
            return false;
        }
        // With the cache full a valid name is still accepted, but it has no number and is checked
        // again whenever it is met. The limit of 64 goes with the 64-bit mask in
        // ElementChecker::Check: a larger cache would need a wider mask.
        number = -1;
        if (entries_.size() < 64) {
            number = int(entries_.size());
            entries_.emplace_back(name);
            next_ = entries_.size();
        }
        return true;
    }
    // The last name Find refused, for the message.
    const QString& Rejected() const { return rejected_; }
    // The length of entry `number`'s name.
    qsizetype Length(int number) const { return qsizetype(entries_[size_t(number)].size()); }

private:
    std::vector<std::string> entries_;
    size_t next_ = 0;
    QString rejected_;
};

// What went wrong, in the words the user reads (the parser's own texts are English).
QString ParseStatusText(pugi::xml_parse_status status)
{
    // A status without a text of its own gets the general one at the end, so a failed parse still
    // has something to say.
    switch (status) {
    case pugi::status_out_of_memory:
        return QStringLiteral("недостаточно памяти");
    case pugi::status_unrecognized_tag:
        return QStringLiteral("нераспознанный тег");
    case pugi::status_bad_pi:
        return QStringLiteral("ошибка в инструкции обработки");
    case pugi::status_bad_comment:
        return QStringLiteral("ошибка в комментарии");
    case pugi::status_bad_cdata:
        return QStringLiteral("ошибка в разделе CDATA");
    case pugi::status_bad_doctype:
        return QStringLiteral("ошибка в объявлении типа документа");
    case pugi::status_bad_pcdata:
        return QStringLiteral("ошибка в тексте элемента");
    case pugi::status_bad_start_element:
        return QStringLiteral("ошибка в открывающем теге");
    case pugi::status_bad_attribute:
        return QStringLiteral("ошибка в атрибуте");
    case pugi::status_bad_end_element:
        return QStringLiteral("ошибка в закрывающем теге");
    case pugi::status_end_element_mismatch:
        return QStringLiteral("закрывающий тег не соответствует открывающему");
    case pugi::status_no_document_element:
        return QStringLiteral("нет корневого элемента");
    default:
        return QStringLiteral("текст не разобран");
    }
}

// Checks what the parser lets through at the top: one document element and no text
// beside it. The parsed top-level nodes are `first` and its next siblings.
bool checkTop(pugi::xml_node first, QString& error)
{
    int elements = 0;
    for (pugi::xml_node c = first; c; c = c.next_sibling()) {
        // Comments, instructions and white-space text may stand beside the document element. A
        // CDATA section is refused whatever it holds.
        if (c.type() == pugi::node_element)
            ++elements;
        else if (c.type() == pugi::node_cdata || (c.type() == pugi::node_pcdata && !isXmlSpace(c.value()))) {
            error = QStringLiteral("текст вне корневого элемента");
            return false;
        }
    }
    if (elements != 1) {
        error = elements == 0 ? QStringLiteral("нет корневого элемента")
                              : QStringLiteral("больше одного корневого элемента");
        return false;
    }
    return true;
}

// Checks each element the load's walk meets: a valid name, valid attribute names, no
// attribute twice.
class ElementChecker {
public:
    // True when the element is sound, `error` saying why not otherwise. With `views`,
    // its attributes are put there as they are checked.
    bool Check(pugi::xml_node n, std::vector<AttributeView>* views, QString& error)
    {
        // Rows repeat one element name: the last element's is tried first.
        int number = lastElement_;
        // lastElement_ begins at -1, which Repeats refuses, so the first element goes to Find. The
        // same happens after an element whose name has no number.
        if (!names_.Repeats(number, n.name())) {
            if (!names_.Find(n.name(), number)) {
                error = QStringLiteral("недопустимое имя элемента \"%1\"").arg(names_.Rejected());
                return false;
            }
            lastElement_ = number;
        }
        if (views)
            views->clear();
        // The numbered names met on this element, a bit each (the cache numbers at
        // most 64 names); a name without number is compared with the ones before it.
        quint64 seen = 0;
        // pugixml lets repeated attributes through and does not hold names to the XML rules, so
        // both are checked here.
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            const char* name = a.name();
            if (!names_.Find(name, number)) {
                error = QStringLiteral("недопустимое имя атрибута \"%1\"").arg(names_.Rejected());
                return false;
            }
            bool repeated = false;
            if (number >= 0) {
                // With id as 1 and name as 2 the mask becomes 2 and then 6; a second id finds its
                // bit set. Numbers stay within 0..63, which keeps the shift inside the type.
                const quint64 bit = quint64(1) << number;
                repeated = (seen & bit) != 0;
                seen |= bit;
            } else {
                // Comparing with the attributes before this one costs quadratic time in their
                // number, but is done just for names beyond the cache's 64.
                for (pugi::xml_attribute b = n.first_attribute(); b != a && !repeated; b = b.next_attribute())
                    repeated = std::strcmp(name, b.name()) == 0;
            }
            if (repeated) {
                error = QStringLiteral("повторяющийся атрибут \"%1\"").arg(QString::fromUtf8(name));
                return false;
            }
            // A numbered name's length comes from the cache, which saves measuring it. The views
            // themselves refer to the tree's strings, not to the cache's.
            if (views)
                views->push_back({number >= 0 ? QUtf8StringView(name, names_.Length(number)) : QUtf8StringView(name),
                    QUtf8StringView(a.value())});
        }
        return true;
    }
    // The number of the last checked element's name, -1 when the cache had no room.
    int ElementNumber() const { return lastElement_; }

private:
    NameCache names_;
    int lastElement_ = -1;
};

} // namespace

bool Document::loadXML(QStringView text) { return load(text.toUtf8(), nullptr, nullptr); }

bool Document::loadXMLUtf8(QByteArrayView text)
{
    // Bytes that are no UTF-8 load as the text they read as (each bad sequence one
    // replacement character), exactly as when the text came as UTF-16.
    if (!text.isValidUtf8())
        return loadXML(QString::fromUtf8(text));
    return load(text, nullptr, nullptr);
}

bool Document::loadXMLVisiting(QStringView text, const QString& name, const Visitor& visit)
{
    // Has to stay alive for the whole load, which holds a bare pointer to its bytes. The visitor
    // runs while later elements are still unchecked, so it may already have been given some when
    // the result turns out false.
    const QByteArray wanted = name.toUtf8();
    return load(text.toUtf8(), wanted.constData(), &visit);
}

bool Document::load(QByteArrayView utf8, const char* wanted, const Visitor* visit)
{
    // The old content goes before the new text is looked at, so a failed load leaves an empty
    // document, not the previous one. The detached content takes up memory until the document
    // itself goes.
    NodeData* root = checked();
    // What the document held stays valid for the handles to it, attached nowhere.
    while (pugi::xml_node c = P(root).first_child())
        doc_->detach(c);
    doc_->parseError.clear();
    if (utf8.isEmpty()) {
        doc_->parseError = QStringLiteral("Пустой текст XML");
        return false;
    }
    // parse_fragment keeps text at the top level, which pugixml would otherwise drop silently, so
    // that checkTop can refuse it with a message. Declarations and doctypes are not asked for and
    // leave no nodes.
    const unsigned flags = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_comments
        | pugi::parse_pi | pugi::parse_fragment;
    // The text is parsed into the tree's root, after our two elements, and its nodes
    // then move into the document.
    pugi::xml_node tree = doc_->tree;
    // append_buffer parses a copy of its own, so the caller's bytes need not outlive the call.
    const pugi::xml_parse_result result
        = tree.append_buffer(utf8.constData(), size_t(utf8.size()), flags, pugi::encoding_utf8);
    const pugi::xml_node first = P(doc_->holder).next_sibling();
    auto dropParsed = [&] {
        // No handle to these nodes has been given out yet, so they can be removed outright instead
        // of being detached.
        while (pugi::xml_node n = P(doc_->holder).next_sibling())
            tree.remove_child(n);
    };
    // A failed parse can leave the nodes read so far in the tree, so they are dropped first. The
    // offset counts UTF-8 bytes: a Cyrillic letter before the error moves the position on by two.
    if (!result) {
        dropParsed();
        doc_->parseError = QStringLiteral("Текст не является правильным XML: %1 (позиция %2)")
                               .arg(ParseStatusText(result.status))
                               .arg(qlonglong(result.offset));
        return false;
    }
    QString error;
    if (!checkTop(first, error)) {
        dropParsed();
        doc_->parseError = QStringLiteral("Текст не является правильным XML: %1").arg(error);
        return false;
    }
    // Each turn takes away the node behind holder, by removing or moving it, so the loop ends when
    // none is left. Text met here is white space, as checkTop has refused the rest.
    while (pugi::xml_node n = P(doc_->holder).next_sibling()) {
        // White space outside the document element (also when spelled as character
        // references, as the one-line form writes line breaks) is not content.
        if (n.type() == pugi::node_pcdata)
            tree.remove_child(n);
        else
            P(root).append_move(n);
    }

    // One walk checks every element and hands the wanted ones to the visitor, in
    // document order, each once it has been checked.
    ElementChecker checker;
    std::vector<AttributeView> views;
    int wantedNumber = -1; // the wanted name's number in the checker's cache, once met
    // One handle is pointed at each match in turn, instead of a new one that would touch the
    // document's reference count for every row.
    Element element(doc_, nullptr);
    const auto enter = [&](pugi::xml_node n) {
        if (n.type() != pugi::node_element)
            return true;
        if (!checker.Check(n, visit ? &views : nullptr, error))
            return false;
        if (!visit)
            return true;
        const int number = checker.ElementNumber();
        // Two known numbers settle the match without comparing text. strcmp is needed until the
        // wanted name has been met, or when this element's name has no number.
        bool match = number >= 0 && number == wantedNumber;
        if (!match && (number < 0 || wantedNumber < 0)) {
            match = std::strcmp(n.name(), wanted) == 0;
            if (match)
                wantedNumber = number;
        }
        if (match) {
            element.node_ = n.internal_object();
            (*visit)(element, views);
        }
        return true;
    };
    bool ok = true;
    for (pugi::xml_node top = P(root).first_child(); top && ok; top = top.next_sibling())
        if (top.type() == pugi::node_element)
            ok = detail::walk(top, enter);
    if (!ok) {
        while (pugi::xml_node c = P(root).first_child())
            P(root).remove_child(c);
        doc_->parseError = QStringLiteral("Текст не является правильным XML: %1").arg(error);
        return false;
    }
    return true;
}

QString Document::parseError() const { return doc_ ? doc_->parseError : QString(); }

Element Document::documentElement() const
{
    // Comments and instructions ahead of the root are passed over; an empty document gives a null
    // element.
    if (node_)
        for (pugi::xml_node c = P(node_).first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element)
                return Element(doc_, c.internal_object());
    return Element();
}

Element Document::createElement(const QString& tagName)
{
    // A null Document has no tree to make a node in. Both checks come before make, so a refused
    // name leaves nothing behind in holder. The element stays detached until it is inserted.
    checked();
    checkName(tagName, "элемента");
    pugi::xml_node n = doc_->make(pugi::node_element);
    n.set_name(detail::Utf8(tagName).c_str());
    return Element(doc_, n.internal_object());
}

Node Document::createTextNode(const QString& text)
{
    checked();
    pugi::xml_node n = doc_->make(pugi::node_pcdata);
    // Markup characters are stored as they are; serialize escapes them when the text is written.
    n.set_value(text.toUtf8().constData());
    return Node(doc_, n.internal_object());
}

Node Document::createCDATASection(const QString& text)
{
    checked();
    pugi::xml_node n = doc_->make(pugi::node_cdata);
    // A "]]>" inside the text is accepted, because writeCData splits the section around it.
    n.set_value(text.toUtf8().constData());
    return Node(doc_, n.internal_object());
}

Node Document::createComment(const QString& text)
{
    checked();
    // serialize writes the text as it is, and XML allows no "--" inside a comment. A '-' at the
    // end would join the closing mark and form one.
    if (text.contains(QLatin1String("--")) || text.endsWith(QLatin1Char('-')))
        throw EXMLError(QStringLiteral("Комментарий XML не может содержать \"--\" или кончаться на \"-\""));
    pugi::xml_node n = doc_->make(pugi::node_comment);
    n.set_value(text.toUtf8().constData());
    return Node(doc_, n.internal_object());
}

Node Document::createProcessingInstruction(const QString& target, const QString& data)
{
    checked();
    checkName(target, "инструкции");
    // The target xml, in any letter case, is reserved for the XML declaration, and "?>" in the
    // data would end the instruction early when it is written.
    if (target.compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0 || data.contains(QLatin1String("?>")))
        throw EXMLError(QStringLiteral("Недопустимая инструкция обработки XML \"%1\"").arg(target));
    pugi::xml_node n = doc_->make(pugi::node_pi);
    n.set_name(target.toUtf8().constData());
    n.set_value(data.toUtf8().constData());
    return Node(doc_, n.internal_object());
}

Node Document::importNode(const Node& node, bool deep)
{
    checked();
    // The source node keeps its place, and the copy is detached until it is inserted here. Without
    // `deep` the children stay behind but the attributes come along.
    NodeData* n = node.checked();
    return Node(doc_, copyNode(*doc_, *node.doc_, n, deep));
}

} // namespace xml

#include "platform/xml/dom.h"

#include <pugixml.hpp>

#include <QList>
#include <algorithm>
#include <string>
#include <unordered_set>

namespace xml {
namespace detail {

// Nodes live in their document's arena for as long as the document does; handles
// keep the document alive. The tree is linked both ways, so every walk below is
// iterative and the depth of a document never matters.
struct NodeData {
    NodeType type = NodeType::Null;
    QString name;
    QString value;
    std::vector<Attribute> attrs;
    NodeData* parent = nullptr;
    NodeData* first = nullptr;
    NodeData* last = nullptr;
    NodeData* prev = nullptr;
    NodeData* next = nullptr;
};

struct DocData {
    DocData() { root = make(NodeType::Document); }

    NodeData* make(NodeType type, QString name = QString(), QString value = QString())
    {
        NodeData* n = arena.Allocate();
        n->type = type;
        n->name = std::move(name);
        n->value = std::move(value);
        return n;
    }

    static Node node(const std::shared_ptr<DocData>& doc, NodeData* n) { return n ? Node(doc, n) : Node(); }
    static Element element(const std::shared_ptr<DocData>& doc, NodeData* n)
    {
        return (n && n->type == NodeType::Element) ? Element(doc, n) : Element();
    }

    // Nodes in chunks that double in size (a request of a few nodes allocates little, a
    // list of ten thousand rows a few dozen times); a node never moves.
    struct Arena {
        std::vector<std::unique_ptr<NodeData[]>> chunks;
        size_t used = 0;
        size_t size = 0;
        NodeData* Allocate()
        {
            if (used == size) {
                size = chunks.empty() ? 8 : std::min<size_t>(size * 2, 4096);
                chunks.push_back(std::make_unique<NodeData[]>(size));
                used = 0;
            }
            return &chunks.back()[used++];
        }
    } arena;
    NodeData* root = nullptr;
    QString parseError;
};

namespace {

void unlink(NodeData* n)
{
    if (!n->parent)
        return;
    NodeData* p = n->parent;
    (n->prev ? n->prev->next : p->first) = n->next;
    (n->next ? n->next->prev : p->last) = n->prev;
    n->parent = n->prev = n->next = nullptr;
}

// Links an unlinked node into parent before `before` (at the end when null).
void link(NodeData* parent, NodeData* n, NodeData* before)
{
    n->parent = parent;
    n->next = before;
    n->prev = before ? before->prev : parent->last;
    (n->prev ? n->prev->next : parent->first) = n;
    (before ? before->prev : parent->last) = n;
}

// Pre-order walk of top and its descendants: enter(n) on the way down, leave(n) on
// the way up (after the children).
template <class Enter, class Leave> void walk(NodeData* top, Enter&& enter, Leave&& leave)
{
    NodeData* n = top;
    while (n) {
        enter(n);
        if (n->first) {
            n = n->first;
            continue;
        }
        while (n) {
            leave(n);
            if (n == top)
                return;
            if (n->next) {
                n = n->next;
                break;
            }
            n = n->parent;
        }
    }
}

template <class Enter> void walk(NodeData* top, Enter&& enter)
{
    walk(top, std::forward<Enter>(enter), [](NodeData*) {});
}

bool isNameStart(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || (c >= 0xC0 && c <= 0xD6)
        || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D)
        || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F)
        || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF)
        || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c)
{
    return isNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 || (c >= 0x300 && c <= 0x36F)
        || (c >= 0x203F && c <= 0x2040);
}

void appendCharRef(QString& out, char16_t c)
{
    out += QLatin1String("&#");
    out += QString::number(int(c));
    out += QLatin1Char(';');
}

// Characters written as they are run between the escaped ones and are copied a run at
// a time.
void escapeText(QString& out, const QString& s, bool attribute)
{
    const QChar* data = s.constData();
    const qsizetype n = s.size();
    qsizetype run = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i].unicode();
        const bool special = c >= 0x20 ? (c == '&' || c == '<' || c == '>' || (attribute && c == '"'))
                                       : (attribute || (c != '\n' && c != '\t'));
        if (!special)
            continue;
        out.append(data + run, i - run);
        run = i + 1;
        switch (c) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        default:
            appendCharRef(out, c);
            break;
        }
    }
    out.append(data + run, n - run);
}

void writeCData(QString& out, const QString& s)
{
    out += QLatin1String("<![CDATA[");
    QString v = s;
    v.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
    out += v;
    out += QLatin1String("]]>");
}

QString serialize(NodeData* top)
{
    QString out;
    walk(
        top,
        [&](NodeData* n) {
            switch (n->type) {
            case NodeType::Element:
                out += QLatin1Char('<');
                out += n->name;
                for (const auto& a : n->attrs) {
                    out += QLatin1Char(' ');
                    out += a.name;
                    out += QLatin1String("=\"");
                    escapeText(out, a.value, true);
                    out += QLatin1Char('"');
                }
                out += n->first ? QLatin1String(">") : QLatin1String("/>");
                break;
            case NodeType::Text:
                escapeText(out, n->value, false);
                break;
            case NodeType::CData:
                writeCData(out, n->value);
                break;
            case NodeType::Comment:
                out += QLatin1String("<!--");
                out += n->value;
                out += QLatin1String("-->");
                break;
            case NodeType::ProcessingInstruction:
                out += QLatin1String("<?");
                out += n->name;
                if (!n->value.isEmpty()) {
                    out += QLatin1Char(' ');
                    out += n->value;
                }
                out += QLatin1String("?>");
                break;
            default:
                break;
            }
        },
        [&](NodeData* n) {
            if (n->type == NodeType::Element && n->first) {
                out += QLatin1String("</");
                out += n->name;
                out += QLatin1Char('>');
            }
        });
    return out;
}

bool canHaveChildren(const NodeData* n) { return n->type == NodeType::Element || n->type == NodeType::Document; }

bool isAncestorOrSelf(const NodeData* candidate, const NodeData* n)
{
    for (; n; n = n->parent)
        if (n == candidate)
            return true;
    return false;
}

NodeData* copyTree(DocData& into, NodeData* top, bool deep)
{
    auto copyOne = [&](NodeData* n) {
        NodeData* c = into.make(n->type, n->name, n->value);
        c->attrs = n->attrs;
        return c;
    };
    NodeData* result = copyOne(top);
    if (!deep)
        return result;
    NodeData* current = result; // the copy whose children are being made
    walk(
        top,
        [&](NodeData* n) {
            if (n == top)
                return;
            NodeData* c = copyOne(n);
            link(current, c, nullptr);
            if (n->first)
                current = c;
        },
        [&](NodeData* n) {
            if (n != top && n->first)
                current = current->parent;
        });
    return result;
}

const char* kNullNode = "Пустая ссылка на узел XML";

} // namespace
} // namespace detail

using detail::NodeData;

bool IsValidName(const QString& name)
{
    if (name.isEmpty())
        return false;
    const QChar* data = name.constData();
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n; ++i) {
        const bool first = i == 0;
        char32_t c = data[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && data[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), data[++i].unicode());
        else if (QChar::isSurrogate(c))
            c = 0xFFFD; // a lone half of a pair reads as the replacement character
        if (first ? !detail::isNameStart(c) : !detail::isNameChar(c))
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
    if (!node_)
        throw EXMLError(QString::fromUtf8(detail::kNullNode));
    return node_;
}

NodeType Node::nodeType() const { return node_ ? node_->type : NodeType::Null; }

QString Node::nodeName() const
{
    if (!node_)
        return QString();
    switch (node_->type) {
    case NodeType::Text:
        return QStringLiteral("#text");
    case NodeType::CData:
        return QStringLiteral("#cdata-section");
    case NodeType::Comment:
        return QStringLiteral("#comment");
    case NodeType::Document:
        return QStringLiteral("#document");
    default:
        return node_->name;
    }
}

QString Node::nodeValue() const
{
    if (!node_ || node_->type == NodeType::Element || node_->type == NodeType::Document)
        return QString();
    return node_->value;
}

void Node::setNodeValue(const QString& value)
{
    NodeData* n = checked();
    if (n->type == NodeType::Element || n->type == NodeType::Document)
        throw EXMLError(QStringLiteral("У элемента XML нет значения узла"));
    n->value = value;
}

QString Node::text() const
{
    if (!node_)
        return QString();
    if (node_->type != NodeType::Element && node_->type != NodeType::Document)
        return node_->value;
    QString out;
    detail::walk(node_, [&](NodeData* n) {
        if (n->type == NodeType::Text || n->type == NodeType::CData)
            out += n->value;
    });
    return out;
}

void Node::setText(const QString& text)
{
    NodeData* n = checked();
    if (n->type == NodeType::Document)
        throw EXMLError(QStringLiteral("Документ XML не может содержать текст вне элемента"));
    if (n->type != NodeType::Element) {
        n->value = text;
        return;
    }
    while (n->first)
        detail::unlink(n->first);
    if (!text.isEmpty())
        detail::link(n, doc_->make(NodeType::Text, QString(), text), nullptr);
}

QString Node::xml() const { return node_ ? detail::serialize(node_) : QString(); }

Document Node::ownerDocument() const
{
    if (!node_)
        return Document(nullptr, nullptr);
    return Document(doc_, doc_->root);
}

Node Node::parentNode() const { return node_ ? detail::DocData::node(doc_, node_->parent) : Node(); }
Node Node::firstChild() const { return node_ ? detail::DocData::node(doc_, node_->first) : Node(); }
Node Node::lastChild() const { return node_ ? detail::DocData::node(doc_, node_->last) : Node(); }
Node Node::nextSibling() const { return node_ ? detail::DocData::node(doc_, node_->next) : Node(); }
Node Node::previousSibling() const { return node_ ? detail::DocData::node(doc_, node_->prev) : Node(); }
bool Node::hasChildNodes() const { return node_ && node_->first; }

NodeList Node::childNodes() const
{
    NodeList out;
    if (node_)
        for (NodeData* c = node_->first; c; c = c->next)
            out.push_back(Node(doc_, c));
    return out;
}

ElementList Node::childElements(const QString& name) const
{
    ElementList out;
    if (node_)
        for (NodeData* c = node_->first; c; c = c->next)
            if (c->type == NodeType::Element && (name.isEmpty() || c->name == name))
                out.push_back(Element(doc_, c));
    return out;
}

Element Node::firstChildElement(const QString& name) const
{
    if (node_)
        for (NodeData* c = node_->first; c; c = c->next)
            if (c->type == NodeType::Element && (name.isEmpty() || c->name == name))
                return Element(doc_, c);
    return Element();
}

ElementList Node::getElementsByTagName(const QString& name) const
{
    ElementList out;
    if (!node_)
        return out;
    const bool any = name == QLatin1String("*");
    detail::walk(node_, [&](NodeData* n) {
        if (n != node_ && n->type == NodeType::Element && (any || n->name == name))
            out.push_back(Element(doc_, n));
    });
    return out;
}

Node Node::insertBefore(const Node& child, const Node& reference)
{
    NodeData* p = checked();
    NodeData* c = child.checked();
    if (!detail::canHaveChildren(p))
        throw EXMLError(QStringLiteral("Узел XML \"%1\" не может иметь дочерних узлов").arg(nodeName()));
    if (child.doc_ != doc_)
        throw EXMLError(QStringLiteral("Узел XML \"%1\" принадлежит другому документу").arg(child.nodeName()));
    if (c->type == NodeType::Document)
        throw EXMLError(QStringLiteral("Документ XML нельзя вставить в другой узел"));
    if (detail::isAncestorOrSelf(c, p))
        throw EXMLError(QStringLiteral("Узел XML \"%1\" нельзя вставить в самого себя").arg(child.nodeName()));
    if (!reference.isNull() && reference.node_->parent != p)
        throw EXMLError(
            QStringLiteral("Узел XML \"%1\" не является дочерним узлом \"%2\"").arg(reference.nodeName(), nodeName()));
    if (p->type == NodeType::Document) {
        if (c->type == NodeType::Text || c->type == NodeType::CData)
            throw EXMLError(QStringLiteral("Документ XML не может содержать текст вне элемента"));
        if (c->type == NodeType::Element)
            for (NodeData* s = p->first; s; s = s->next)
                if (s->type == NodeType::Element && s != c)
                    throw EXMLError(QStringLiteral("У документа XML уже есть корневой элемент"));
    }
    if (reference.node_ == c)
        return child;
    detail::unlink(c);
    detail::link(p, c, reference.node_);
    return child;
}

Node Node::appendChild(const Node& child) { return insertBefore(child, Node()); }

Node Node::removeChild(const Node& child)
{
    NodeData* p = checked();
    NodeData* c = child.checked();
    if (c->parent != p)
        throw EXMLError(
            QStringLiteral("Узел XML \"%1\" не является дочерним узлом \"%2\"").arg(child.nodeName(), nodeName()));
    detail::unlink(c);
    return child;
}

Node Node::replaceChild(const Node& newChild, const Node& oldChild)
{
    NodeData* p = checked();
    NodeData* o = oldChild.checked();
    newChild.checked();
    if (o->parent != p)
        throw EXMLError(
            QStringLiteral("Узел XML \"%1\" не является дочерним узлом \"%2\"").arg(oldChild.nodeName(), nodeName()));
    if (newChild == oldChild)
        return oldChild;
    if (p->type == NodeType::Document && o->type == NodeType::Element) {
        // The old document element goes first, so the new one may take its place.
        NodeData* before = o->next;
        detail::unlink(o);
        try {
            insertBefore(newChild, detail::DocData::node(doc_, before));
        } catch (...) {
            detail::link(p, o, before);
            throw;
        }
        return oldChild;
    }
    insertBefore(newChild, oldChild);
    removeChild(oldChild);
    return oldChild;
}

Node Node::cloneNode(bool deep) const
{
    NodeData* n = checked();
    if (n->type == NodeType::Document)
        throw EXMLError(QStringLiteral("Документ XML не копируется как узел"));
    return Node(doc_, detail::copyTree(*doc_, n, deep));
}

Element Node::toElement() const { return detail::DocData::element(doc_, node_); }

// ---- path language -------------------------------------------------------------

namespace {

struct Predicate {
    enum Kind { Index, HasAttr, AttrEquals, ChildEquals } kind = Index;
    int index = 0;
    QString name;
    QString value;
};

struct Step {
    bool anyDepth = false;
    QString test; // a name, "*", ".", "..", "text()"
    std::vector<Predicate> predicates;
};

[[noreturn]] void badPath(const QString& path)
{
    throw EXMLError(QStringLiteral("Неподдерживаемый путь XML: \"%1\"").arg(path));
}

std::vector<Step> parsePath(const QString& path, bool& absolute)
{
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
        if (step.anyDepth && (step.test == QLatin1String(".") || step.test == QLatin1String("..")))
            badPath(path);
        if (step.test != QLatin1String("*") && step.test != QLatin1String(".") && step.test != QLatin1String("..")
            && step.test != QLatin1String("text()") && !IsValidName(step.test))
            badPath(path);
        while (i < n && path[i] == QLatin1Char('[')) {
            // Find the closing bracket outside quotes.
            int j = i + 1;
            QChar quote;
            while (j < n && (!quote.isNull() || path[j] != QLatin1Char(']'))) {
                if (quote.isNull() && (path[j] == QLatin1Char('\'') || path[j] == QLatin1Char('"')))
                    quote = path[j];
                else if (!quote.isNull() && path[j] == quote)
                    quote = QChar();
                ++j;
            }
            if (j >= n)
                badPath(path);
            const QString body = path.mid(i + 1, j - i - 1).trimmed();
            i = j + 1;
            Predicate p;
            bool isNumber = false;
            const int index = body.toInt(&isNumber);
            if (isNumber) {
                if (index < 1)
                    badPath(path);
                p.kind = Predicate::Index;
                p.index = index;
            } else {
                const int eq = body.indexOf(QLatin1Char('='));
                QString left = (eq < 0 ? body : body.left(eq)).trimmed();
                bool attr = left.startsWith(QLatin1Char('@'));
                if (attr)
                    left = left.mid(1);
                if (!IsValidName(left))
                    badPath(path);
                p.name = left;
                if (eq < 0) {
                    if (!attr)
                        badPath(path);
                    p.kind = Predicate::HasAttr;
                } else {
                    QString right = body.mid(eq + 1).trimmed();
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

bool stepMatches(const Step& step, const NodeData* n)
{
    if (step.test == QLatin1String("text()"))
        return n->type == NodeType::Text || n->type == NodeType::CData;
    if (n->type != NodeType::Element)
        return false;
    return step.test == QLatin1String("*") || n->name == step.test;
}

bool predicateHolds(const Predicate& p, const NodeData* n)
{
    switch (p.kind) {
    case Predicate::HasAttr:
    case Predicate::AttrEquals:
        for (const auto& a : n->attrs)
            if (a.name == p.name)
                return p.kind == Predicate::HasAttr || a.value == p.value;
        return false;
    case Predicate::ChildEquals:
        for (NodeData* c = n->first; c; c = c->next)
            if (c->type == NodeType::Element && c->name == p.name) {
                QString text;
                detail::walk(c, [&](NodeData* d) {
                    if (d->type == NodeType::Text || d->type == NodeType::CData)
                        text += d->value;
                });
                return text == p.value;
            }
        return false;
    case Predicate::Index:
        break;
    }
    return false;
}

std::vector<NodeData*> evaluate(NodeData* context, NodeData* root, const QString& path)
{
    bool absolute = false;
    const std::vector<Step> steps = parsePath(path, absolute);
    std::vector<NodeData*> current{absolute ? root : context};
    for (const Step& step : steps) {
        std::vector<NodeData*> next;
        std::unordered_set<NodeData*> seen;
        for (NodeData* c : current) {
            std::vector<NodeData*> candidates;
            if (step.test == QLatin1String(".") || step.test == QLatin1String("..")) {
                if (NodeData* t = step.test == QLatin1String(".") ? c : c->parent)
                    candidates.push_back(t);
            } else if (step.anyDepth) {
                detail::walk(c, [&](NodeData* d) {
                    if (d != c && stepMatches(step, d))
                        candidates.push_back(d);
                });
            } else {
                for (NodeData* d = c->first; d; d = d->next)
                    if (stepMatches(step, d))
                        candidates.push_back(d);
            }
            for (const Predicate& p : step.predicates) {
                std::vector<NodeData*> kept;
                if (p.kind == Predicate::Index) {
                    if (p.index <= int(candidates.size()))
                        kept.push_back(candidates[size_t(p.index - 1)]);
                } else {
                    for (NodeData* d : candidates)
                        if (predicateHolds(p, d))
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
    const auto found = evaluate(n, doc_->root, path);
    return found.empty() ? Node() : Node(doc_, found.front());
}

NodeList Node::selectNodes(const QString& path) const
{
    NodeData* n = checked();
    NodeList out;
    for (NodeData* d : evaluate(n, doc_->root, path))
        out.push_back(Node(doc_, d));
    return out;
}

// ---- Element -------------------------------------------------------------------

bool Element::hasAttribute(const QString& name) const
{
    if (node_)
        for (const auto& a : node_->attrs)
            if (a.name == name)
                return true;
    return false;
}

QString Element::getAttribute(const QString& name) const
{
    if (node_)
        for (const auto& a : node_->attrs)
            if (a.name == name)
                return a.value;
    return QString();
}

void Element::setAttribute(const QString& name, const QString& value)
{
    NodeData* n = checked();
    for (auto& a : n->attrs)
        if (a.name == name) {
            a.value = value;
            return;
        }
    checkName(name, "атрибута");
    n->attrs.push_back({name, value});
}

void Element::removeAttribute(const QString& name)
{
    NodeData* n = checked();
    std::erase_if(n->attrs, [&](const Attribute& a) { return a.name == name; });
}

std::vector<Attribute> Element::attributes() const { return node_ ? node_->attrs : std::vector<Attribute>(); }

// ---- Document ------------------------------------------------------------------

Document::Document()
{
    doc_ = std::make_shared<detail::DocData>();
    node_ = doc_->root;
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
// names thousands of times, and each is converted and checked once.
class NameCache {
public:
    // The name (sharing its text with every earlier one), or false when it is no XML name.
    bool Find(const char* utf8, QString& name)
    {
        for (const Entry& e : entries_)
            if (e.utf8 == utf8) {
                name = e.name;
                return true;
            }
        name = QString::fromUtf8(utf8);
        if (!IsValidName(name)) {
            rejected_ = name;
            return false;
        }
        if (entries_.size() < 64)
            entries_.push_back(Entry{utf8, name});
        return true;
    }
    // The last name Find refused, for the message.
    const QString& Rejected() const { return rejected_; }

private:
    struct Entry {
        std::string utf8;
        QString name;
    };
    std::vector<Entry> entries_;
    QString rejected_;
};

// Builds our tree from a parsed one; false when the text breaks a rule that the
// parser lets through (a second document element, text outside it, a bad name, a
// repeated attribute).
bool convert(detail::DocData& doc, const pugi::xml_document& parsed, QString& error)
{
    NameCache names;
    int elements = 0;
    for (pugi::xml_node c = parsed.first_child(); c; c = c.next_sibling()) {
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
    NodeData* parent = doc.root;
    pugi::xml_node n = parsed.first_child();
    while (n) {
        NodeData* d = nullptr;
        switch (n.type()) {
        case pugi::node_pcdata:
            // White space outside the document element (also when spelled as character
            // references, as the one-line form writes line breaks) is not content.
            if (parent != doc.root)
                d = doc.make(NodeType::Text, QString(), QString::fromUtf8(n.value()));
            break;
        case pugi::node_element: {
            QString name;
            if (!names.Find(n.name(), name)) {
                error = QStringLiteral("недопустимое имя элемента \"%1\"").arg(names.Rejected());
                return false;
            }
            d = doc.make(NodeType::Element, name);
            for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
                QString an;
                if (!names.Find(a.name(), an)) {
                    error = QStringLiteral("недопустимое имя атрибута \"%1\"").arg(names.Rejected());
                    return false;
                }
                for (const auto& existing : d->attrs)
                    if (existing.name == an) {
                        error = QStringLiteral("повторяющийся атрибут \"%1\"").arg(an);
                        return false;
                    }
                d->attrs.push_back({an, QString::fromUtf8(a.value())});
            }
            break;
        }
        case pugi::node_cdata:
            d = doc.make(NodeType::CData, QString(), QString::fromUtf8(n.value()));
            break;
        case pugi::node_comment:
            d = doc.make(NodeType::Comment, QString(), QString::fromUtf8(n.value()));
            break;
        case pugi::node_pi:
            d = doc.make(NodeType::ProcessingInstruction, QString::fromUtf8(n.name()), QString::fromUtf8(n.value()));
            break;
        default:
            break;
        }
        if (d) {
            detail::link(parent, d, nullptr);
        }
        if (d && n.first_child()) {
            parent = d;
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling()) {
            n = n.parent();
            if (!n || n.type() == pugi::node_document)
                return true;
            parent = parent->parent;
        }
        if (n)
            n = n.next_sibling();
    }
    return true;
}

} // namespace

bool Document::loadXML(const QString& text)
{
    NodeData* root = checked();
    while (root->first)
        detail::unlink(root->first);
    doc_->parseError.clear();
    if (text.isEmpty()) {
        doc_->parseError = QStringLiteral("Пустой текст XML");
        return false;
    }
    const QByteArray utf8 = text.toUtf8();
    pugi::xml_document parsed;
    const unsigned flags = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_comments
        | pugi::parse_pi | pugi::parse_fragment;
    const pugi::xml_parse_result result
        = parsed.load_buffer(utf8.constData(), size_t(utf8.size()), flags, pugi::encoding_utf8);
    if (!result) {
        doc_->parseError = QStringLiteral("Текст не является правильным XML: %1 (позиция %2)")
                               .arg(QString::fromUtf8(result.description()))
                               .arg(qlonglong(result.offset));
        return false;
    }
    QString error;
    if (!convert(*doc_, parsed, error)) {
        while (root->first)
            detail::unlink(root->first);
        doc_->parseError = QStringLiteral("Текст не является правильным XML: %1").arg(error);
        return false;
    }
    return true;
}

QString Document::parseError() const { return doc_ ? doc_->parseError : QString(); }

Element Document::documentElement() const
{
    if (node_)
        for (NodeData* c = node_->first; c; c = c->next)
            if (c->type == NodeType::Element)
                return Element(doc_, c);
    return Element();
}

Element Document::createElement(const QString& tagName)
{
    checked();
    checkName(tagName, "элемента");
    return Element(doc_, doc_->make(NodeType::Element, tagName));
}

Node Document::createTextNode(const QString& text)
{
    checked();
    return Node(doc_, doc_->make(NodeType::Text, QString(), text));
}

Node Document::createCDATASection(const QString& text)
{
    checked();
    return Node(doc_, doc_->make(NodeType::CData, QString(), text));
}

Node Document::createComment(const QString& text)
{
    checked();
    if (text.contains(QLatin1String("--")) || text.endsWith(QLatin1Char('-')))
        throw EXMLError(QStringLiteral("Комментарий XML не может содержать \"--\" или кончаться на \"-\""));
    return Node(doc_, doc_->make(NodeType::Comment, QString(), text));
}

Node Document::createProcessingInstruction(const QString& target, const QString& data)
{
    checked();
    checkName(target, "инструкции");
    if (target.compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0 || data.contains(QLatin1String("?>")))
        throw EXMLError(QStringLiteral("Недопустимая инструкция обработки XML \"%1\"").arg(target));
    return Node(doc_, doc_->make(NodeType::ProcessingInstruction, target, data));
}

Node Document::importNode(const Node& node, bool deep)
{
    checked();
    NodeData* n = node.checked();
    if (n->type == NodeType::Document)
        throw EXMLError(QStringLiteral("Документ XML не копируется как узел"));
    return Node(doc_, detail::copyTree(*doc_, n, deep));
}

} // namespace xml

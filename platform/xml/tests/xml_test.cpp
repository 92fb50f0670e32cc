/*
 * Pins down the exact text the document model writes, what it accepts on loading and how its tree
 * behaves under moves and removals. Most tests build or load a small tree, act on it through node
 * handles and compare the string from xml(), so one changed character in the output format fails
 * them. Two tests run a second route beside the document, the visiting loader and the streaming
 * Writer, and require the same result from both. Tests share no state: each makes its own
 * Document, and loops over samples make a fresh one per sample.
 */
#include "platform/xml/dom.h"
#include "platform/xml/writer.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace xml;

namespace {

// Decodes a UTF-8 literal, Cyrillic included, up to its first zero byte, so a value with an
// embedded NUL cannot be passed through it.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(XmlSerialisation, WritesExactlyWhatWasBuilt)
{
    // build gets a fresh document and returns a plain Node. Returning an Element or the Document
    // itself drops only the derived type, because the handle's data lives in Node.
    struct Case {
        const char* what;
        std::function<Node(Document&)> build;
        const char* expected;
    };
    const Case cases[] = {
        {"unattached empty element self-closes",
            [](Document& d) {
                Element e = d.createElement(S("REFERENCE"));
                e.setAttribute(S("ref_name"), S("SYSPARAM"));
                e.setAttribute(S("action"), S("dummy"));
                return e;
            },
            R"(<REFERENCE ref_name="SYSPARAM" action="dummy"/>)"},
        {"attributes keep the order first set, a reset keeps its place",
            [](Document& d) {
                Element e = d.createElement(S("x"));
                e.setAttribute(S("b"), S("1"));
                e.setAttribute(S("a"), S("2"));
                // b is set again after a: the value becomes 3 but the place stays first. Removing
                // and re-adding the attribute would give a="2" b="3" and fail.
                e.setAttribute(S("b"), S("3"));
                return e;
            },
            R"(<x b="3" a="2"/>)"},
        {"document written without declaration or line breaks",
            [](Document& d) {
                Element root = d.createElement(S("REFERENCE"));
                d.appendChild(root);
                Element p = d.createElement(S("SYSPARAM"));
                root.appendChild(p);
                // Set after p was attached: a handle refers to the node in the tree, not to a
                // copy, so the later change still appears in the output.
                p.setAttribute(S("NAME"), S("payorder.receiverrule"));
                // appendChild returns the appended child, so the second call puts the CDATA
                // section inside PARAM_VALUE, not inside SYSPARAM.
                p.appendChild(d.createElement(S("PARAM_VALUE"))).appendChild(d.createCDATASection(S("<a/>")));
                return d;
            },
            R"(<REFERENCE><SYSPARAM NAME="payorder.receiverrule"><PARAM_VALUE><![CDATA[<a/>]]></PARAM_VALUE></SYSPARAM></REFERENCE>)"},
        {"markup in attribute values and text is escaped",
            [](Document& d) {
                Element e = d.createElement(S("x"));
                // The apostrophe stays as it is because attribute values are written between
                // double quotes; for the same reason the quotes in the text below need no
                // escaping.
                e.setAttribute(S("v"), S("a&b<c>\"d'"));
                e.setText(S("1 < 2 & 3 > \"q\""));
                return e;
            },
            R"(<x v="a&amp;b&lt;c&gt;&quot;d'">1 &lt; 2 &amp; 3 &gt; "q"</x>)"},
        {"line breaks in attributes and carriage returns in text survive as references",
            [](Document& d) {
                Element e = d.createElement(S("x"));
                // An XML reader may turn a raw line break or tab in an attribute into a space, so
                // all three are written as references. In the text below only the carriage return
                // and the control character are; the line feed stays raw.
                e.setAttribute(S("v"), S("a\r\nb\tc"));
                e.setText(S("l1\r\nl2\x01"));
                return e;
            },
            "<x v=\"a&#13;&#10;b&#9;c\">l1&#13;\nl2&#1;</x>"},
        {"CDATA holding the end marker is split",
            [](Document& d) {
                Element e = d.createElement(S("PARAM_VALUE"));
                // The cut falls between "]]" and ">": the first section holds "a]]", the second
                // ">b", and neither contains the end marker. Joined again they give "a]]>b".
                e.appendChild(d.createCDATASection(S("a]]>b")));
                return e;
            },
            "<PARAM_VALUE><![CDATA[a]]]]><![CDATA[>b]]></PARAM_VALUE>"},
        {"dotted names and Cyrillic text",
            [](Document& d) {
                Element e = d.createElement(S("cashplan.income.period.budget"));
                e.setAttribute(S("CAPTION"), S("Системные параметры"));
                return e;
            },
            R"(<cashplan.income.period.budget CAPTION="Системные параметры"/>)"},
        {"an element whose text is set empty stays self-closed",
            [](Document& d) {
                Element e = d.createElement(S("x"));
                // An empty text must create no text node at all, otherwise the element would have
                // a child and could be written as <x></x>.
                e.setText(QString());
                return e;
            },
            "<x/>"},
    };
    for (const auto& c : cases) {
        // A new document per case, since one case appends a document element and a document takes
        // only one.
        Document d;
        EXPECT_EQ(c.build(d).xml(), S(c.expected)) << c.what;
    }
}

// Puts each value in an attribute, a text node and a CDATA section, three places with different
// escaping rules, and expects it back unchanged from all three.
TEST(XmlSerialisation, ValuesComeBackIntactAfterReload)
{
    // "]]]]>>" has brackets before and after the end marker, which catches a split made at the
    // wrong place. The value already holding "&amp;" must have its ampersand escaped once more, or
    // it would come back as a bare "&".
    const char* values[] = {"a]]>b", "]]>", "]]]]>>", "x\r\ny\rz\n", "&amp; already &lt;encoded&gt;", "tab\there",
        "\x01\x1f", "", " lead and trail "};
    for (const char* v : values) {
        Document d;
        Element root = d.createElement(S("r"));
        d.appendChild(root);
        root.setAttribute(S("a"), S(v));
        Element t = d.createElement(S("t"));
        root.appendChild(t);
        t.setText(S(v));
        Element c = d.createElement(S("c"));
        root.appendChild(c);
        c.appendChild(d.createCDATASection(S(v)));

        Document back;
        // ASSERT ends the test here, as the reads below would only find an empty document.
        ASSERT_TRUE(back.loadXML(d.xml())) << v << " " << back.parseError().toStdString();
        Element r = back.documentElement();
        EXPECT_EQ(r.getAttribute(S("a")), S(v)) << v;
        EXPECT_EQ(r.firstChildElement(S("t")).text(), S(v)) << v;
        EXPECT_EQ(r.firstChildElement(S("c")).text(), S(v)) << v;
        // Writing the reloaded tree must give the same text again, so repeated saving and loading
        // does not change a stored document.
        EXPECT_EQ(back.xml(), d.xml()) << v;
    }
}

TEST(XmlLoad, FailsSoftlyAndLeavesAnEmptyDocument)
{
    // Covers no element at all (also a lone declaration), unclosed or mismatched tags, a second
    // document element, text outside it, a repeated or unquoted attribute and an invalid name.
    const char* bad[] = {"", "   ", "not xml", "<a>", "<a></b>", "<a/><b/>", "text<a/>", "<a x='1' x='2'/>", "<a x=1/>",
        "<a/>tail", "<1a/>", "<a>&#xZZ;</a", "<?xml version='1.0'?>"};
    for (const char* text : bad) {
        Document d;
        // Starting from a loaded document shows that a failed load clears the old content instead
        // of leaving it in place.
        d.loadXML(S("<old/>"));
        Element old = d.documentElement();
        EXPECT_FALSE(d.loadXML(S(text))) << text;
        EXPECT_TRUE(d.documentElement().isNull()) << text;
        EXPECT_EQ(d.xml(), QString()) << text;
        EXPECT_FALSE(d.parseError().isEmpty()) << text;
        // The user reads the message: Russian words only, not the parser's English.
        QString words = d.parseError();
        words.remove(S("XML"));
        // Four or more Latin letters in a row count as an English word; shorter runs pass.
        EXPECT_FALSE(words.contains(QRegularExpression(S("[A-Za-z]{4,}")))) << d.parseError().toStdString();
        // A handle to what was there before stays usable.
        EXPECT_EQ(old.xml(), S("<old/>"));
    }
}

// Reading a list while it is checked gives what loading and then listing give: the
// same answer and message, the same elements and attributes in the same order, and
// nothing of a text whose fault comes after the elements wanted.
TEST(XmlLoad, VisitingReadsWhatLoadingAndListingRead)
{
    // Many attribute names on the document element fill the checker's cache of names,
    // so that later names (a wanted one among them) are compared as texts.
    QString many = S("<r");
    // arg() fills both places, giving a0='0' to a69='69'. The start tag is left open here; the
    // texts below close it with ">".
    for (int i = 0; i < 70; ++i)
        many += S(" a%1='%1'").arg(i);
    const QString full = many + S("><x a68='1' a69='2'/><x a69='3'/><y/><x/></r>");
    // a68 comes back after a69, so a check of neighbouring attributes alone would miss the repeat.
    const QString fullRepeat = many + S("><x a68='1' a69='2' a68='3'/></r>");
    // Several texts break only after a complete x element, as with <1y/>, so the visitor may
    // already have run when loading fails.
    const QString texts[] = {S("<rs><x A='1' B='&lt;2'/><x B='3' A='4'/><y><x A='5'/></y></rs>"),
        S("<x n='root'><x n='child'/>text<!-- c --><?pi d?></x>"), S("<rs/>"),
        S("<rs><x A='1'/><x A='2'/><x A='3' A='4'/></rs>"), S("<rs><x A='1'/><1y/></rs>"),
        S("<rs><x A='1'/><y B='1' 2B='2'/></rs>"), S("<rs><x A='1'/></rs><rs/>"), S("<rs><x A='1'/>"), S(""), S("  "),
        full, fullRepeat};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        Document listed;
        listed.loadXML(S("<old/>"));
        const bool loaded = listed.loadXML(text);
        QStringList want;
        for (const Element& e : listed.getElementsByTagName(S("x"))) {
            QStringList fields;
            for (const Attribute& a : e.attributes())
                fields << a.name + S("=") + a.value;
            // One string per element, such as "A=1,B=<2" for the first x, so a difference in
            // attribute order shows as well as one in values.
            want << fields.join(S(","));
        }

        Document visited;
        visited.loadXML(S("<old/>"));
        const Element old = visited.documentElement();
        QStringList got;
        // The views are valid only during the call, so the visitor turns them into QStrings before
        // keeping them.
        const bool visitedLoaded = visited.loadXMLVisiting(
            text, S("x"), [&](const Element& e, const std::vector<AttributeView>& attributes) {
                QStringList fields;
                for (const AttributeView& a : attributes)
                    fields << a.name.toString() + S("=") + a.value.toString();
                EXPECT_EQ(e.tagName(), S("x"));
                got << fields.join(S(","));
            });
        EXPECT_EQ(visitedLoaded, loaded);
        EXPECT_EQ(visited.parseError(), listed.parseError());
        EXPECT_EQ(visited.xml(), listed.xml());
        EXPECT_EQ(old.xml(), S("<old/>"));
        // After a failed load, got may hold elements seen before the fault. Such partial results
        // are to be dropped, so they are not compared.
        if (loaded) {
            EXPECT_EQ(got, want);
        }
    }
}

TEST(XmlLoad, ReadsWhatCallersRelyOn)
{
    Document d;
    // The declared encoding has no effect on the result: the text is already decoded in a QString,
    // and loading drops the declaration.
    ASSERT_TRUE(d.loadXML(S("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<!DOCTYPE r>\r\n"
                            "<r a=\"1\">\r\n  <x>one</x>\r\n  <y><x b=\"&lt;\">two<![CDATA[ & three]]></x></y>\r\n"
                            "  <!-- note --><?pi data?>\r\n</r>")));
    EXPECT_TRUE(d.parseError().isEmpty());
    Element r = d.documentElement();
    EXPECT_EQ(r.tagName(), S("r"));
    EXPECT_EQ(r.getAttribute(S("a")), S("1"));
    EXPECT_FALSE(r.hasAttribute(S("zz")));
    EXPECT_EQ(r.getAttribute(S("zz")), QString());
    // Whitespace between elements is dropped, comments and instructions kept.
    EXPECT_EQ(r.xml(),
        S("<r a=\"1\"><x>one</x><y><x b=\"&lt;\">two<![CDATA[ & three]]></x></y><!-- note --><?pi data?></r>"));
    // "one", "two" and " & three" are joined in document order with nothing between them; the
    // comment and the processing instruction add nothing.
    EXPECT_EQ(r.text(), S("onetwo & three"));
    const ElementList xs = r.getElementsByTagName(S("x"));
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_EQ(xs[0].text(), S("one"));
    EXPECT_EQ(xs[1].getAttribute(S("b")), S("<"));
    // x, y and the x inside y: the search covers descendants, so r does not count itself. Searched
    // from the document on the next line, r is a descendant and is found.
    EXPECT_EQ(r.getElementsByTagName(S("*")).size(), 3u);
    EXPECT_EQ(d.getElementsByTagName(S("r")).size(), 1u);
    EXPECT_EQ(r.childElements().size(), 2u);
    // The two elements plus the comment and the processing instruction; the whitespace between
    // them left no nodes.
    EXPECT_EQ(r.childNodes().size(), 4u);
    EXPECT_EQ(r.childCount(), 4);
    EXPECT_EQ(xs[1].parentNode().nodeName(), S("y"));
    EXPECT_EQ(r.parentNode().nodeType(), NodeType::Document);
    EXPECT_EQ(xs[1].ownerDocument(), d);

    // Line breaks written as references around the document element are no content.
    Document oneLine;
    ASSERT_TRUE(oneLine.loadXML(S("<?xml version=\"1.0\"?>&#13;&#10;<r/>&#13;&#10;")));
    EXPECT_EQ(oneLine.xml(), S("<r/>"));
}

TEST(XmlTree, AppendMovesAndRemoveRaisesForStrangers)
{
    Document d;
    Element root = d.createElement(S("rules"));
    EXPECT_TRUE(root.parentNode().isNull());
    for (int i = 0; i < 3; ++i) {
        Element e = d.createElement(S("rule"));
        e.setAttribute(S("N"), QString::number(i));
        root.appendChild(e);
    }
    EXPECT_EQ(root.xml(), S(R"(<rules><rule N="0"/><rule N="1"/><rule N="2"/></rules>)"));

    // Appending an attached node moves it.
    root.appendChild(root.firstChild());
    // Moving the first child to the end gives the order 1, 2, 0. Putting the last one before the
    // first then restores 0, 1, 2.
    EXPECT_EQ(root.firstChildElement().getAttribute(S("N")), S("1"));
    root.insertBefore(root.lastChild(), root.firstChild());
    EXPECT_EQ(root.xml(), S(R"(<rules><rule N="0"/><rule N="1"/><rule N="2"/></rules>)"));

    // A removal loop over a live-looking list ends: a non-child raises.
    Element other = d.createElement(S("rule"));
    // Three kinds of non-child: a node attached nowhere, a null node and, below, a grandchild.
    // Being somewhere under root is not enough.
    EXPECT_THROW(root.removeChild(other), EXMLError);
    EXPECT_THROW(root.removeChild(Node()), EXMLError);
    Element nested = d.createElement(S("deep"));
    root.firstChild().appendChild(nested);
    EXPECT_THROW(root.removeChild(nested), EXMLError);
    int removed = 0;
    // The list is a snapshot, so removing elements while walking it skips none. The nested deep
    // element leaves together with its parent and is not counted, having another name.
    for (const Element& e : root.getElementsByTagName(S("rule"))) {
        root.removeChild(e);
        ++removed;
    }
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(root.xml(), S("<rules/>"));

    // Cycles and foreign nodes are refused.
    Element a = d.createElement(S("a"));
    Element b = d.createElement(S("b"));
    a.appendChild(b);
    // a already contains b, so this would close a ring that no walk over the tree could leave.
    EXPECT_THROW(b.appendChild(a), EXMLError);
    EXPECT_THROW(a.appendChild(a), EXMLError);
    Document foreign;
    EXPECT_THROW(a.appendChild(foreign.createElement(S("f"))), EXMLError);
    // The import makes a copy owned by d, which may be attached where the foreign node itself was
    // refused.
    Node imported = d.importNode(foreign.createElement(S("f")), true);
    a.appendChild(imported);
    EXPECT_EQ(a.xml(), S("<a><b/><f/></a>"));

    // One document element; text only inside it.
    d.appendChild(a);
    EXPECT_THROW(d.appendChild(d.createElement(S("second"))), EXMLError);
    EXPECT_THROW(d.appendChild(d.createTextNode(S("t"))), EXMLError);
    // The new node comes first, the old one second. Replacing works where appending a second
    // element raises, and a stays usable afterwards, detached.
    d.replaceChild(root, a);
    EXPECT_EQ(d.documentElement(), root);
    EXPECT_TRUE(a.parentNode().isNull());

    Node copy = root.cloneNode(true);
    // Comparison of nodes is by identity, so the clone differs from root although both write the
    // same text.
    EXPECT_NE(copy, root);
    EXPECT_EQ(copy.xml(), root.xml());
    EXPECT_EQ(a.cloneNode(false).xml(), S("<a/>"));
}

TEST(XmlTree, NamesAreChecked)
{
    Document d;
    // A prefix such as "ns:" needs no declaration, as the colon is just another name character.
    for (const char* good : {"x", "payorder.receiverrule", "_a-1", "ns:x", "ПАРАМЕТР"})
        EXPECT_NO_THROW(d.createElement(S(good))) << good;
    for (const char* bad : {"", "1x", "a b", ".x", "-x", "a<b", "a/b"})
        EXPECT_THROW(d.createElement(S(bad)), EXMLError) << bad;
    EXPECT_THROW(d.createElement(S("x")).setAttribute(S("bad name"), S("v")), EXMLError);
}

// Elements and attributes are found by their whole name, whatever its length and
// letters: short and long, ASCII and Cyrillic, and a name that only begins like another.
TEST(XmlTree, NamesAreFoundWhole)
{
    const QString longName = QString(QLatin1String("n")).repeated(300);
    for (const QString& name : {S("ID"), S("ПАРАМЕТР"), longName, S("a") + longName.left(126)}) {
        SCOPED_TRACE(name.left(20).toStdString());
        Document d;
        Element root = d.createElement(S("root"));
        d.appendChild(root);
        // The longer name is placed first, so a lookup that compared only the beginning would
        // return this element instead of child. The attributes below are set in the same order for
        // the same reason.
        root.appendChild(d.createElement(name + S("x")));
        Element child = d.createElement(name);
        root.appendChild(child);
        child.setAttribute(name + S("x"), S("other"));
        child.setAttribute(name, name + S("=значение"));
        EXPECT_EQ(root.firstChildElement(name), child);
        EXPECT_EQ(root.childElements(name).size(), 1u);
        EXPECT_EQ(root.getElementsByTagName(name).size(), 1u);
        // The opposite case: a name one character short, "I" for "ID", must not match the longer
        // one.
        EXPECT_TRUE(root.firstChildElement(name.left(name.size() - 1)).isNull());
        EXPECT_EQ(child.getAttribute(name), name + S("=значение"));
        EXPECT_FALSE(child.hasAttribute(name.left(name.size() - 1)));
        child.removeAttribute(name);
        EXPECT_FALSE(child.hasAttribute(name));
        EXPECT_EQ(child.getAttribute(name + S("x")), S("other"));
        Document back;
        ASSERT_TRUE(back.loadXML(root.xml()));
        EXPECT_EQ(back.documentElement().firstChildElement(name).getAttribute(name + S("x")), S("other"));
    }
}

TEST(XmlTree, ElementsKeepTheirDocumentAlive)
{
    Element e;
    {
        Document d;
        ASSERT_TRUE(d.loadXML(S("<r><x/></r>")));
        // d goes away at the end of this block. e shares ownership of the document data, so its
        // node stays valid and can still create and take new nodes.
        e = d.documentElement();
    }
    e.appendChild(e.ownerDocument().createElement(S("y")));
    EXPECT_EQ(e.xml(), S("<r><x/><y/></r>"));
}

TEST(XmlPath, SelectsByTheSmallPathLanguage)
{
    Document d;
    ASSERT_TRUE(d.loadXML(S("<r><a n=\"1\"><b>x</b></a><a n=\"2\"><b>y</b><c><b>z</b></c></a></r>")));
    Element r = d.documentElement();
    struct Case {
        const char* path;
        // An empty string also stands for no match, because xml() of the null node is expected to
        // be empty.
        const char* first; // xml of the first node found, "" for none
        size_t count;
    };
    const Case cases[] = {
        {"a", "<a n=\"1\"><b>x</b></a>", 2},
        {"a/b", "<b>x</b>", 2},
        {"//b", "<b>x</b>", 3},
        {"/r/a[2]/b", "<b>y</b>", 1},
        {"a[@n='2']//b", "<b>y</b>", 2},
        {"a[@n]", "<a n=\"1\"><b>x</b></a>", 2},
        {"a[b='y']/c/b", "<b>z</b>", 1},
        {"a[@n=\"3\"]", "", 0},
        {"*/b/text()", "x", 2},
        {"a/..", "<r><a n=\"1\"><b>x</b></a><a n=\"2\"><b>y</b><c><b>z</b></c></a></r>", 1},
        {"nothing", "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.selectSingleNode(S(c.path)).xml(), S(c.first)) << c.path;
        EXPECT_EQ(r.selectNodes(S(c.path)).size(), c.count) << c.path;
    }
    // A path outside the language raises, unlike "nothing" above, which is valid and finds no
    // node. Positions start at 1, so a[0] is refused, and values need quotes, so a[@n=1] is too.
    for (const char* bad : {"", "a/", "a[", "a[0]", "@n", "a[@n=1]", "a|b", "a[contains(.,'x')]"})
        EXPECT_THROW(r.selectSingleNode(S(bad)), EXMLError) << bad;
}

TEST(XmlTree, DeepNestingNeverExhaustsTheStack)
{
    // Deep enough that a function calling itself once per level would be likely to overflow the
    // stack. Loading, writing, text, listing, cloning and path selection each walk the whole
    // depth, as does freeing the tree at the end.
    const int depth = 200000;
    QString text = QString(QLatin1String("<a>")).repeated(depth) + QLatin1String("x")
        + QString(QLatin1String("</a>")).repeated(depth);
    Document d;
    ASSERT_TRUE(d.loadXML(text));
    EXPECT_EQ(d.xml(), text);
    EXPECT_EQ(d.documentElement().text(), S("x"));
    EXPECT_EQ(d.getElementsByTagName(S("a")).size(), size_t(depth));
    EXPECT_EQ(d.documentElement().cloneNode(true).xml(), text);
    EXPECT_EQ(d.selectNodes(S("//a")).size(), size_t(depth));
}

TEST(XmlTree, TextReplacesChildren)
{
    Document d;
    Element e = d.createElement(S("x"));
    e.appendChild(d.createElement(S("child")));
    e.setText(S("plain"));
    EXPECT_EQ(e.xml(), S("<x>plain</x>"));
    EXPECT_EQ(d.createTextNode(S("a&b")).xml(), S("a&amp;b"));
    EXPECT_EQ(d.createComment(S("c")).xml(), S("<!--c-->"));
    // XML forbids "--" inside a comment, so the text is refused on creation, before it could be
    // written in a form that does not load.
    EXPECT_THROW(d.createComment(S("a--b")), EXMLError);
    // Removing an attribute that is not there does nothing and does not raise.
    e.removeAttribute(S("none"));
    e.setAttribute(S("k"), S("v"));
    e.removeAttribute(S("k"));
    EXPECT_TRUE(e.attributes().empty());
}

// Builds the same content with the document and with the Writer and expects identical text, so
// either can produce a request. A change to escaping in one must be made in the other.
TEST(XmlWriter, WritesWhatTheDocumentWrites)
{
    // The four escaped bytes are one character that takes two units in a QString, and the pair
    // must pass through whole.
    const char* values[]
        = {"plain", "", "a&b<c>\"d'", "a\r\nb\tc\x01", "Системные параметры", "]]>", "\xf0\x9f\x98\x80",
            // Longer texts, read eight characters at a time: markup and controls at every
            // place of a block, beside characters far above ASCII.
            "0123456&89abcdef<0123456789ABCDE>\"x\x1f\x7f 40101810000000000123",
            "一二三四五六七八九十&百千万亿兆京垓秭穰沟涧正载极\t%Получатель% & <ИНН> \"123\""};
    Document d;
    Element root = d.createElement(S("rules"));
    Writer w;
    w.startElement(S("rules"));
    for (const char* v : values) {
        Element e = d.createElement(S("rule"));
        e.setAttribute(S("V"), S(v));
        e.setAttribute(S("N"), S("-9223372036854775808"));
        root.appendChild(e);
        w.startElement(S("rule"));
        w.attribute(S("V"), S(v));
        // Passed as a number here and as text to the document. The smallest qint64 has no positive
        // counterpart, so a conversion that negates first would overflow.
        w.attribute(S("N"), std::numeric_limits<qint64>::min());
        w.endElement();
    }
    root.appendChild(d.createElement(S("empty")));
    w.startElement(S("empty"));
    // rules and empty are still open here: text() supplies the missing end tags, and an element
    // without content is self-closed.
    EXPECT_EQ(w.text(), root.xml());

    Writer list;
    list.startElement(S("payorder.convertchars"));
    EXPECT_EQ(list.text(), S("<payorder.convertchars/>"));

    // More names than the writer keeps, nested and repeated: each end tag names its own
    // element, whichever names it kept.
    Document deepDoc;
    Node parent = deepDoc;
    Writer deep;
    for (int i = 0; i < 40; ++i) {
        // Names repeat from i = 36 on, so level0 to level3 are opened again while the outer
        // elements of the same names are still open.
        const QString name = S("level%1").arg(i % 36);
        Element e = deepDoc.createElement(name);
        e.setAttribute(S("n%1").arg(i), S("v"));
        parent.appendChild(e);
        parent = e;
        deep.startElement(name);
        deep.attribute(S("n%1").arg(i), S("v"));
        // At every fifth level a closed leaf comes before the next level, so the writer must
        // return to the parent's name after ending the leaf.
        if (i % 5 == 0) {
            e.appendChild(deepDoc.createElement(S("leaf")));
            deep.startElement(S("leaf"));
            deep.endElement();
        }
    }
    EXPECT_EQ(deep.text(), deepDoc.documentElement().xml());

    Writer bad;
    // The refused start must leave nothing open: only x and y are opened afterwards, and the third
    // endElement below has to raise.
    EXPECT_THROW(bad.startElement(S("1x")), EXMLError);
    bad.startElement(S("x"));
    EXPECT_THROW(bad.attribute(S("a b"), S("v")), EXMLError);
    bad.startElement(S("y"));
    bad.endElement();
    // Starting y completed the start tag of x, so x can take no more attributes even though it is
    // the open element again.
    EXPECT_THROW(bad.attribute(S("late"), S("v")), EXMLError);
    bad.endElement();
    EXPECT_THROW(bad.endElement(), EXMLError);
}

} // namespace

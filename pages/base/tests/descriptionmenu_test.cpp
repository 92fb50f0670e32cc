/*
 * Checks the request for a class's description fields and what the reply does to an edit's menu.
 * The request text is compared with literal XML, parsed back, and compared with the text the XML
 * layer builds. The menu test then puts a scripted transport under AddDescriptionMenu and feeds
 * one edit a series of replies, so its cases depend on their order.
 */
#include "pages/base/descriptionmenu.h"

#include "platform/client/client_utils.h"
#include "platform/kernel/servintf.h"
#include "platform/vcl/stdctrls.h"
#include "platform/xml/dom.h"

#include <gtest/gtest.h>

using namespace StdOrvane_Form;

namespace {

TEST(DescriptionMenu, RequestText)
{
    EXPECT_EQ(DescriptionRequestText(24, "gendescrule.43", "0"),
        QString::fromUtf8("<DOCUMENT action=\"get_description\" class=\"24\" SPAWN_PAYORDER=\"gendescrule.43\" "
                          "FOR_PAYORDERS=\"0\" />"));
    // A negative class and empty texts are still written as attributes, not left out.
    EXPECT_EQ(DescriptionRequestText(-1, "", ""),
        QString::fromUtf8(
            "<DOCUMENT action=\"get_description\" class=\"-1\" SPAWN_PAYORDER=\"\" FOR_PAYORDERS=\"\" />"));
    // A quote or "<" in the texts can no longer break the request.
    const QString text = DescriptionRequestText(12, "a\" x=\"<b>", "1&2");
    // Parsing the request back proves the escaping: four attributes in all means that the quote in
    // the value did not open an attribute named x, and both values return unchanged.
    xml::Document d;
    ASSERT_TRUE(d.loadXML(text)) << text.toStdString();
    const xml::Element e = d.documentElement();
    EXPECT_EQ(e.attributes().size(), 4u);
    EXPECT_EQ(e.getAttribute("SPAWN_PAYORDER"), "a\" x=\"<b>");
    EXPECT_EQ(e.getAttribute("FOR_PAYORDERS"), "1&2");
    // The extra attribute of the notes-line menu goes right after "class".
    EXPECT_EQ(DescriptionRequestText(148, "0", "0", "SPECIFIC_MACROS", "DESCRIPTIONLINE"),
        QString::fromUtf8("<DOCUMENT action=\"get_description\" class=\"148\" SPECIFIC_MACROS=\"DESCRIPTIONLINE\" "
                          "SPAWN_PAYORDER=\"0\" FOR_PAYORDERS=\"0\" />"));
    EXPECT_EQ(DescriptionRequestText(148, "0", "0", "X", "a\"<"),
        QString::fromUtf8("<DOCUMENT action=\"get_description\" class=\"148\" X=\"a&quot;&lt;\" "
                          "SPAWN_PAYORDER=\"0\" FOR_PAYORDERS=\"0\" />"));
}

// Two builders of the same request must agree character by character, so attribute order and
// escaping count as well as meaning. The cases mix plain names with texts that are harder to
// write: Cyrillic, a tab, an apostrophe, ">" and an extra attribute that repeats "class".
TEST(DescriptionMenu, RequestTextIsTheXmlLayersText)
{
    const struct {
        int cls;
        const char* spawn;
        const char* forPayOrders;
        const char* extraName;
        const char* extraValue;
    } cases[] = {
        {24, "gendescrule.43", "0", "", ""},
        {0, "RecName", "1", "", ""},
        {148, "0", "0", "SPECIFIC_MACROS", "DESCRIPTIONLINE"},
        {-7, "a b-c_d.e", "x=y;z", "", ""},
        {1, "кириллица", "0", "", ""}, // not ASCII: through the XML layer
        {1, "tab\there", "0", "", ""},
        {1, "it's", "a>b", "", ""},
        {1, "0", "0", "class", "9"}, // a name the request has: the XML layer decides
        {1, "0", "0", "_x.1-y", "v"},
    };
    for (const auto& c : cases) {
        const QString extraName = QString::fromUtf8(c.extraName);
        const QString extraValue = QString::fromUtf8(c.extraValue);
        EXPECT_EQ(DescriptionRequestText(
                      c.cls, QString::fromUtf8(c.spawn), QString::fromUtf8(c.forPayOrders), extraName, extraValue),
            DescriptionRequestTextOfXmlLayer(
                c.cls, QString::fromUtf8(c.spawn), QString::fromUtf8(c.forPayOrders), extraName, extraValue))
            << c.spawn << " " << c.extraName;
    }
}

TEST(DescriptionMenu, TheFirstDescriptionFillsTheEditsMenu)
{
    QStringList requests;
    QString reply;
    // The lambda holds requests and reply by reference, so both are declared before the transport
    // and outlive it. Assigning reply in the loop is enough to change the next answer.
    Servintf::ScopedTransport transport([&](const QString& r) {
        requests << r;
        return reply;
    });
    vcl::TEdit edit(nullptr);
    // The items are what the menu holds after the call, on an edit shared by the cases. The first
    // reply fills it with two fields, the next four must leave those two in place whether or not
    // the call raises, and the last replaces them with Z. Reordering the cases changes what they
    // should expect. The element name is matched by case: a lower-case "description" counts as
    // none.
    struct {
        const char* reply;
        QStringList items;
        bool raises;
    } cases[] = {
        {"<DOCUMENT><DESCRIPTION><FIELD NAME=\"DOC_NUMBER\"/><FIELD NAME=\"SUMMA\"/></DESCRIPTION>"
         "<DESCRIPTION><FIELD NAME=\"LATER\"/></DESCRIPTION></DOCUMENT>",
            {"DOC_NUMBER", "SUMMA"}, false},
        {"<DOCUMENT><OTHER/></DOCUMENT>", {"DOC_NUMBER", "SUMMA"}, false}, // the menu stays as it was
        {"<DOCUMENT><description><FIELD NAME=\"X\"/></description></DOCUMENT>", {"DOC_NUMBER", "SUMMA"}, false},
        {"<DOCUMENT><!--c--><DESCRIPTION><FIELD NAME=\"Y\"/></DESCRIPTION></DOCUMENT>", {"DOC_NUMBER", "SUMMA"}, true},
        {"<ERROR message=\"Нет класса\"/>", {"DOC_NUMBER", "SUMMA"}, true},
        {"<DOCUMENT><DESCRIPTION><FIELD NAME=\"Z\"/></DESCRIPTION></DOCUMENT>", {"Z"}, false},
    };
    for (const auto& c : cases) {
        reply = QString::fromUtf8(c.reply);
        if (c.raises)
            EXPECT_THROW(AddDescriptionMenu(&edit, 24, "gendescrule.43", "0"), vcl::Exception) << c.reply;
        else
            EXPECT_NO_THROW(AddDescriptionMenu(&edit, 24, "gendescrule.43", "0")) << c.reply;
        // Checked after a raising call too: a failed request must not empty or half-fill the menu.
        EXPECT_EQ(Client_utils::AddedMenuItems(&edit), c.items) << c.reply;
    }
    EXPECT_EQ(requests.first(), DescriptionRequestText(24, "gendescrule.43", "0"));
    edit.SetText("Имя ");
    // Item 0 is Z, left by the last case. Choosing it puts the field name into the text between
    // percent signs.
    Client_utils::ChooseAddedMenuItem(&edit, 0);
    EXPECT_TRUE(edit.Text().contains("%Z%")) << edit.Text().toStdString();
}

} // namespace

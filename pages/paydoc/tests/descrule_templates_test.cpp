// The description template pages: every template key of the seven pages round trips
// character for character, absent keys load empty and save empty, hidden templates are
// carried; the request page's code settings; the heading pages; the menu requests sent
// at creation, in order, and a failing one failing the creation.
#include "pages/paydoc/DescParams_Form.h"
#include "pages/paydoc/DescRuleBudgMandate_Form.h"
#include "pages/paydoc/DescRuleBudgRequest_Form.h"
#include "pages/paydoc/DescRuleContract_Form.h"
#include "pages/paydoc/DescRuleOrders_Form.h"
#include "pages/paydoc/GenDescRule_Form.h"
#include "pages/paydoc/ReasonSubordinate_Form.h"

#include "pages/base/descriptionmenu.h"
#include "pages/base/testing/pagekit.h"

#include "platform/kernel/nerror.h"

#include <gtest/gtest.h>

namespace {

using namespace Pagetesting;
using DescRuleTemplate_Form::TTable;

QString Q(const char* s) { return QString::fromUtf8(s); }

// What the page's non-template keys load and save in the round trip.
const QStringList kOtherKeys = {"descrule.zerokdaction=2", "descrule.dividewithdots=1", "description_length._12=1500"};

// Builds its expectations from the page's own table, so a template added to the table is covered
// without a change here. The first pass stores a text under every key and expects it in the edit
// and in the saved settings; the second loads nothing and expects empty edits and empty saved
// lines.
template <class T> void CheckTemplates(const TTable& table, const char* title)
{
    SCOPED_TRACE(title);
    const auto templates = DescRuleTemplate_Form::Templates(table);
    QStringList names;
    for (const auto& r : DescRuleTemplate_Form::KeyRows(table))
        names << r.name;
    // Parallel lists of "name=value" lines. For a template, stored and saved use the key, while
    // states uses the name of the edit that shows it.
    QStringList stored, states, saved, emptyStates, emptySaved;
    for (const QString& name : names) {
        // A key of the table that has no template entry is one of the page's other settings and
        // takes its value from kOtherKeys.
        const auto t = std::find_if(templates.begin(), templates.end(), [&](const auto& x) { return x.key == name; });
        if (t == templates.end()) {
            // The key is escaped because its dots would otherwise match any character, and
            // anchored from the line start to "=" so that a longer key with the same beginning is
            // not picked up.
            const auto other
                = kOtherKeys.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(name) + "="));
            // A page with a further non-template key stops here until kOtherKeys has a line for
            // it. ASSERT leaves only this helper, so the remaining pages are still checked.
            ASSERT_EQ(other.size(), 1) << name.toStdString();
            stored << other[0];
            saved << other[0];
            continue;
        }
        // Free text with field names, quotes, "<", "&" and the key itself.
        const QString text = Q("Основание \"%DOC_NUMBER%\" <от> %DOC_DATE% & ") + name;
        // The text ends with the key, so every edit has a text of its own and two swapped edits
        // would be noticed.
        stored << name + "=" + text;
        states << t->edit + "=" + text;
        saved << name + "=" + text;
        emptyStates << t->edit + "=";
    }
    {
        // The server comes before the host because the page sends its menu requests while it is
        // being made. The block ends both before the second pass, which starts with a new page.
        TScriptedServer server;
        TPageHost<T> host;
        RunCase(*host.page, stored, states, saved);
    }
    {
        TScriptedServer server;
        TPageHost<T> host;
        QStringList absentSaved;
        for (const QString& name : names)
            if (std::any_of(templates.begin(), templates.end(), [&](const auto& x) { return x.key == name; }))
                absentSaved << name + "=";
        // Only the template names are checked here; the others have their own table.
        host.SetProps(QString());
        // Each entry has the form "edit=", and the part before the sign names the control to read.
        for (const QString& s : emptyStates)
            EXPECT_EQ(ControlState(host.page, LineName(s)), QString()) << s.toStdString();
        const QString props = host.Props();
        // Splitting both ways accepts either line ending. The list lookup compares whole lines, so
        // "key=" does not pass for a line that has text after the sign, as a plain substring
        // search would.
        for (const QString& s : absentSaved)
            EXPECT_TRUE(props.split(QLatin1Char('\n')).contains(s) || props.split(QStringLiteral("\r\n")).contains(s))
                << s.toStdString() << " in " << props.toStdString();
    }
}

TEST(DescRuleTemplates, EveryTemplateKeyRoundTrips)
{
    // The page class and the table must belong together, since the edit names in the table are
    // looked up on that page. The last argument only labels failures.
    CheckTemplates<TfrmDescRuleBudgMandate>(DescRuleBudgMandate_Form::Table(), "DescRuleBudgMandate");
    CheckTemplates<TfrmDescRuleBudgRequest>(DescRuleBudgRequest_Form::Table(), "DescRuleBudgRequest");
    CheckTemplates<TfrmDescRuleContract>(DescRuleContract_Form::Table(), "DescRuleContract");
    CheckTemplates<TfrmDescRuleOrders>(DescRuleOrders_Form::Table(), "DescRuleOrders");
    CheckTemplates<TTfrmReasonSubordinate>(ReasonSubordinate_Form::Table(), "ReasonSubordinate");
    CheckTemplates<TTfrmDescParams>(DescParams_Form::Table(), "DescParams");
    CheckTemplates<TfrmGenDescRule>(GenDescRule_Form::Table(), "GenDescRule");
}

TEST(DescRuleTemplates, NamesInThePagesOrder)
{
    // Each page is made inside a function, so it exists only while its own case runs, with a
    // server of its own declared ahead of it.
    struct {
        const char* title;
        std::function<QString()> names;
        const char* expected;
    } cases[] = {
        {"reason",
            [] {
                TScriptedServer s;
                TPageHost<TTfrmReasonSubordinate> h;
                return h.Names();
            },
            "gendescrule.48,gendescrule.118,gendescrule.194,gendescrule.195"},
        {"request",
            [] {
                TScriptedServer s;
                TPageHost<TfrmDescRuleBudgRequest> h;
                return h.Names();
            },
            "descrule.10_11,descrule.77_11,descrule.11_20,descrule.zerokdaction,descrule.dividewithdots"},
        {"generated",
            [] {
                TScriptedServer s;
                TPageHost<TfrmGenDescRule> h;
                return h.Names();
            },
            "gendescrule.21,gendescrule.12,gendescrule.23,gendescrule.22,gendescrule.18,gendescrule.110,"
            "gendescrule.111,gendescrule.136,gendescrule.65,gendescrule.66,gendescrule.233,description_length._12,"
            "gendesclinerule.148"},
    };
    for (const auto& c : cases) {
        // Split at any run of line breaks with empty parts dropped, then joined by commas, so the
        // line ending does not matter but the order of the names does.
        QStringList names = c.names().split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts);
        EXPECT_EQ(names.join(QLatin1Char(',')), Q(c.expected)) << c.title;
    }
}

TEST(DescRuleTemplates, RequestPageCodeSettings)
{
    // A null stored value means the key is absent. 0, 1 and 2 are shown as the matching choice and
    // saved unchanged. An absent key, the out of range 7 and the non-numeric "abc" all show an
    // empty combo and are saved as -1.
    struct {
        const char* stored;
        const char* combo;
        const char* saved;
    } cases[] = {
        {nullptr, "", "-1"},
        {"7", "", "-1"},
        {"abc", "", "-1"},
        {"0", "не выводить значение допкода", "0"},
        {"1", "выводить 0", "1"},
        {"2", "выводить 0 в соответствии с маской кода", "2"},
    };
    for (const auto& c : cases) {
        // The null of the absent case is replaced by a word, as it cannot be printed as text.
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        TScriptedServer server;
        TPageHost<TfrmDescRuleBudgRequest> host;
        // The stored 2 is not taken as checked: the box shows unchecked and the setting is saved
        // as 0 in every case.
        QStringList stored = {"descrule.11_20=Частичное %DOC_NUMBER%", "descrule.dividewithdots=2"};
        // Appended only when there is a value, so the absent case has no line at all rather than
        // an empty one.
        if (c.stored)
            stored << QStringLiteral("descrule.zerokdaction=") + c.stored;
        // The two templates that were not stored are still saved, as empty lines, and the text of
        // the hidden edt11_20 comes back unchanged.
        RunCase(*host.page, stored,
            {QStringLiteral("cbZeroKDAction=") + Q(c.combo), "cbxDivideWithDots=[ ]",
                "edt10_11=", "edt11_20=Частичное %DOC_NUMBER%"},
            {"descrule.10_11=", "descrule.77_11=", "descrule.11_20=Частичное %DOC_NUMBER%",
                QStringLiteral("descrule.zerokdaction=") + Q(c.saved), "descrule.dividewithdots=0"});
    }
    // The user's choice is saved as its index; the hidden template stays out of reach.
    TScriptedServer server;
    TPageHost<TfrmDescRuleBudgRequest> host;
    host.SetProps(QString());
    auto* combo = host.Find<vcl::TComboBox>("cbZeroKDAction");
    // Index 1 is the second choice and is saved as "1", the same value that the table above loads
    // into that choice.
    combo->SetItemIndex(1);
    EXPECT_TRUE(host.Props().contains(Q("descrule.zerokdaction=1")));
    // The edit exists and carries its template, as the cases above show, but it can be neither
    // seen nor used. The check of edt10_11 below shows that the hiding does not cover the whole
    // page.
    auto* hidden = host.Find<vcl::TEdit>("edt11_20");
    EXPECT_FALSE(hidden->Visible());
    EXPECT_FALSE(hidden->Enabled());
    EXPECT_TRUE(host.page->frDescRuleBudgRequest->AutoScroll());
    EXPECT_TRUE(host.Find<vcl::TEdit>("edt10_11")->Visible());
    // The length of the generated page: absent shows empty instead of the designed 1000.
    TPageHost<TfrmGenDescRule> gen;
    // Nothing is stored, so the length edit must be emptied and the key saved without a value.
    gen.SetProps(QString());
    EXPECT_EQ(ControlState(gen.page, "edtDesc12"), QString());
    EXPECT_TRUE(
        gen.Props().contains(Q("description_length._12=\r\n")) || gen.Props().contains(Q("description_length._12=\n")))
        << gen.Props().toStdString();
    // The same page is loaded a second time: the length now shows 1500, and the template of the
    // hidden edt65 is saved back although the user cannot reach it.
    gen.SetProps(Q("description_length._12=1500\ngendescrule.65=ППНВ %DOC_NUMBER%"));
    EXPECT_EQ(ControlState(gen.page, "edtDesc12"), Q("1500"));
    EXPECT_FALSE(gen.Find<vcl::TEdit>("edt65")->Visible());
    EXPECT_TRUE(gen.Props().contains(Q("gendescrule.65=ППНВ %DOC_NUMBER%")));
}

// Making the page is the whole action: the menu requests go out during creation, and the server's
// log, cut down to that action, is returned in the order of sending.
template <class T> QStringList MenuRequests()
{
    TScriptedServer server;
    // Every class has fields: each edit of the page gets a menu of its own.
    server.replies.push_back({QStringLiteral("get_description"),
        QStringLiteral("<DOCUMENT><DESCRIPTION><FIELD NAME=\"DOC_NUMBER\"/></DESCRIPTION></DOCUMENT>")});
    // The reply has to be in place before this line, since the requests are sent from the
    // constructor.
    TPageHost<T> host;
    return server.requests.filter(QStringLiteral("get_description"));
}

// Builds the expected text of one request. The extra part stands between the class and
// SPAWN_PAYORDER and would have to bring its own trailing space; by default it is empty.
QString Request(const char* cls, const char* spawn, const char* extra = "")
{
    // All three values go into one call of arg, in the order of the markers: class, extra, spawn.
    // This differs from the order of the parameters.
    return QStringLiteral(
        "<DOCUMENT action=\"get_description\" class=\"%1\" %2SPAWN_PAYORDER=\"%3\" FOR_PAYORDERS=\"0\" />")
        .arg(Q(cls), Q(extra), Q(spawn));
}

TEST(DescRuleTemplates, MenuRequestsAtCreation)
{
    // The first request has "1" in SPAWN_PAYORDER, while the other three have the key of their own
    // template there.
    EXPECT_EQ(MenuRequests<TTfrmReasonSubordinate>(),
        QStringList({Q("<DOCUMENT action=\"get_description\" class=\"48\" SPAWN_PAYORDER=\"1\" FOR_PAYORDERS=\"0\" />"),
            Q("<DOCUMENT action=\"get_description\" class=\"118\" SPAWN_PAYORDER=\"gendescrule.118\" "
              "FOR_PAYORDERS=\"0\" />"),
            Q("<DOCUMENT action=\"get_description\" class=\"194\" SPAWN_PAYORDER=\"gendescrule.194\" "
              "FOR_PAYORDERS=\"0\" />"),
            Q("<DOCUMENT action=\"get_description\" class=\"195\" SPAWN_PAYORDER=\"gendescrule.195\" "
              "FOR_PAYORDERS=\"0\" />")}));
    // The order is that of the page's names, without the length setting, which has no menu. Class
    // 65 is asked for although its edit is hidden, and it is the one with SPAWN_PAYORDER "1". The
    // last request also carries SPECIFIC_MACROS.
    EXPECT_EQ(MenuRequests<TfrmGenDescRule>(),
        QStringList({Request("21", "0"), Request("12", "0"), Request("23", "0"), Request("22", "0"), Request("18", "0"),
            Request("110", "0"), Request("111", "0"), Request("136", "0"), Request("65", "1"), Request("66", "0"),
            Request("233", "0"),
            Q("<DOCUMENT action=\"get_description\" class=\"148\" SPECIFIC_MACROS=\"DESCRIPTIONLINE\" "
              "SPAWN_PAYORDER=\"0\" FOR_PAYORDERS=\"0\" />")}));
    // The classes are the first numbers of the keys 10_11, 77_11 and 11_20, so the hidden edit
    // asks for its menu too.
    EXPECT_EQ(MenuRequests<TfrmDescRuleBudgRequest>(),
        QStringList({Request("10", "0"), Request("77", "0"), Request("11", "0")}));
    // The same request is expected twice: a repeated class is asked for again, not answered from
    // the first reply.
    EXPECT_EQ(MenuRequests<TfrmDescRuleBudgMandate>(), QStringList({Request("12", "0"), Request("12", "0")}));
    EXPECT_EQ(
        MenuRequests<TfrmDescRuleContract>(), QStringList({Request("3", "0"), Request("4", "0"), Request("197", "0")}));
    EXPECT_EQ(MenuRequests<TfrmDescRuleOrders>(), QStringList({Request("40", "0")}));
    // Here the class and the number in the key differ, 24 against 43, so one cannot be derived
    // from the other.
    EXPECT_EQ(MenuRequests<TTfrmDescParams>(), QStringList({Request("24", "gendescrule.43")}));
    // A heading page sends no menu request at all.
    EXPECT_EQ(MenuRequests<TfrmDescRuleCredit>(), QStringList());
}

TEST(DescRuleTemplates, MenusOfferTheClassFieldsAndAFailingRequestFailsCreation)
{
    {
        TScriptedServer server;
        // The reply is tied to class 148, so finding LINE_NOTE in the menu of edt148 shows that
        // the edit got the fields of its own class.
        server.replies.push_back({QStringLiteral("class=\"148\""),
            QStringLiteral("<DOCUMENT><DESCRIPTION><FIELD NAME=\"LINE_NOTE\"/></DESCRIPTION></DOCUMENT>")});
        TPageHost<TfrmGenDescRule> host;
        auto* menu = host.Find<vcl::TEdit>("edt148")->PopupMenu();
        // An ASSERT, because the loop below uses the pointer.
        ASSERT_NE(menu, nullptr);
        QStringList items;
        for (int i = 0; i < menu->Items()->Count(); ++i)
            items << menu->Items()->Items(i)->Caption();
        // A substring check on the joined captions, so a caption may have other text around the
        // field name.
        EXPECT_TRUE(items.join(',').contains(QStringLiteral("LINE_NOTE"))) << items.join(',').toStdString();
    }
    // Answers by class: the request for 118, the second one this page sends, fails, while the
    // others get an empty document. The creation therefore gets past one menu before it meets the
    // error.
    Servintf::ScopedTransport transport{[](const QString& r) -> QString {
        if (r.contains(QLatin1String("class=\"118\"")))
            throw Nerror::ENError(QStringLiteral("Класс документа 118 недоступен"));
        return QStringLiteral("<DOCUMENT/>");
    }};
    try {
        // The exception is expected from this constructor, so the next line runs only if the page
        // was made despite the error.
        TPageHost<TTfrmReasonSubordinate> host;
        ADD_FAILURE() << "the page was made";
    } catch (const vcl::Exception& e) {
        // The message may have text around it, but the server's own words must be in it.
        EXPECT_TRUE(e.Message().contains(Q("Класс документа 118 недоступен"))) << e.Message().toStdString();
    }
}

TEST(DescRuleTemplates, HeadingPagesHaveNoNames)
{
    // The page type is a template argument and cannot be a value in the table, so HEADING makes
    // one function per type. Each makes its page, stores a setting and returns names, saved
    // settings and caption through the three references.
    struct {
        std::function<void(QString&, QString&, QString&)> run;
        const char* caption;
    } cases[] = {
#define HEADING(T)                                                                                                     \
    [](QString& names, QString& props, QString& caption) {                                                             \
        TScriptedServer s;                                                                                             \
        TPageHost<T> h;                                                                                                \
        h.SetProps(Q("x=1"));                                                                                          \
        names = h.Names();                                                                                             \
        props = h.Props();                                                                                             \
        caption = h.page->Caption();                                                                                   \
    }
        {HEADING(TfrmDescRuleCredit), "Основания документов/Порожденные/Ссуды и кредиты"},
        {HEADING(TfrmDescRuleIncome), "Основания документов/Порожденные/Доходы"},
        {HEADING(TfrmDescRuleTFO), "Основания документов/Порожденные/ТФО"},
        {HEADING(TfrmDescRuleSources), "Основания документов/Порожденные/Источники"},
        {HEADING(TfrmDescRulePayables), "Основания документов/Порожденные/Спецсредства"},
        {HEADING(TfrmDescRuleAssets), "Основания документов/Порожденные/Внутренние"},
#undef HEADING
    };
    for (const auto& c : cases) {
        QString names, props, caption;
        c.run(names, props, caption);
        // Trimmed, so a lone line break counts as empty.
        EXPECT_TRUE(names.trimmed().isEmpty()) << c.caption;
        // The stored "x=1" must not come back: a heading page drops a setting it does not know
        // instead of carrying it.
        EXPECT_TRUE(props.trimmed().isEmpty()) << c.caption;
        EXPECT_EQ(caption, Q(c.caption));
    }
}

} // namespace

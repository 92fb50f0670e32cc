// The payer and recipient rule editor over a scripted server: the account and
// account-type rules, the field-name menu of the chosen document class, and a rule
// edited in the editor stored by the list page that opened it.
#include "pages/base/StdPayRecRuleDoc_Form.h"
#include "pages/base/StdRuleList_Form.h"
#include "pages/base/testing/pagekit.h"

#include "platform/client/client_utils.h"
#include "platform/client/refdata.h"
#include "platform/client/std_dm.h"
#include "platform/kernel/servintf.h"
#include "platform/xml/dom.h"

#include <gtest/gtest.h>

namespace {

using namespace Pagetesting;

QString Q(const char* s) { return QString::fromUtf8(s); }

// Two accounts of the organisation, the field names of document class 11, and an
// empty list for every other reference.
struct TServer {
    QStringList requests;
    Servintf::ScopedTransport transport{[this](const QString& request) {
        requests << request;
        if (request.contains(QLatin1String("\"ORGACCOUNT\"")))
            return Q("<REFERENCE><ROW ID=\"77\" ACCOUNT_NUMBER=\"40101810\" ACCTYPE=\"2\"/>"
                     "<ROW ID=\"78\" ACCOUNT_NUMBER=\"40201810\" ACCTYPE=\"4\"/></REFERENCE>");
        if (request.contains(QLatin1String("get_description")))
            return request.contains(QLatin1String("class=\"11\""))
                ? Q("<DOCUMENT><DESCRIPTION><FIELD NAME=\"INN\"/><FIELD NAME=\"KPP\"/></DESCRIPTION></DOCUMENT>")
                : Q("<DOCUMENT/>");
        return Q("<REFERENCE action=\"list\"/>");
    }};
    TServer()
    {
        Refdata::Invalidate();
        Std_dm::StdDM().Reset();
    }
    ~TServer()
    {
        Refdata::Invalidate();
        Std_dm::StdDM().Reset();
    }
};

struct Editor {
    TServer server;
    TStdPayRecRuleDocForm form{nullptr};
    xml::Document doc;
    xml::Element Row(std::initializer_list<std::pair<const char*, const char*>> attrs)
    {
        return Element(doc, "rule", attrs);
    }
    QString Field(const char* name) { return form.cds_->FieldByName(name).AsString(); }
};

TEST(PayRecRuleAccount, AnAccountFromTheReferenceFixesItsAccountType)
{
    struct {
        std::initializer_list<std::pair<const char*, const char*>> row;
        bool typesLocked;
    } opened[] = {
        {{{"DOCUMENTCLASS", "13"}, {"ACCTYPE", "2"}, {"RULE", "r"}, {"ID", "1"}}, false},
        {{{"DOCUMENTCLASS", "13"}, {"ACCOUNT_ID", "77"}, {"ACCOUNT", "40101810"}, {"ACCTYPE", "2"}, {"ID", "1"}}, true},
        {{{"DOCUMENTCLASS", "13"}, {"ACCOUNT", "401*"}, {"ID", "1"}}, true},
    };
    for (const auto& o : opened) {
        Editor e;
        e.form.XMLToForm(e.Row(o.row));
        EXPECT_EQ(e.form.edtAccType->ReadOnly(), o.typesLocked);
    }

    Editor e;
    e.form.XMLToForm(e.Row({{"DOCUMENTCLASS", "13"}, {"ACCTYPE", "1,3"}, {"RULE", "r"}, {"ID", "1"}}));
    // Choosing account 78 takes its type and locks the types.
    e.form.edtAccount->SetValue(QStringLiteral("78"));
    EXPECT_EQ(e.Field("ACCOUNT_ID"), QStringLiteral("78"));
    EXPECT_EQ(e.Field("ACCTYPE"), QStringLiteral("4"));
    EXPECT_TRUE(e.form.edtAccType->ReadOnly());
    // An account the reference does not hold: the types are free again, and empty.
    e.form.edtAccount->SetValue(QStringLiteral("99"));
    EXPECT_FALSE(e.form.edtAccType->ReadOnly());
    EXPECT_EQ(e.Field("ACCTYPE"), QString());
    // Clearing the account unlocks the types.
    e.form.edtAccount->SetValue(QStringLiteral("77"));
    EXPECT_TRUE(e.form.edtAccType->ReadOnly());
    e.form.edtAccount->Clear();
    EXPECT_FALSE(e.form.edtAccType->ReadOnly());
}

TEST(PayRecRuleAccount, ATypedAccountMaskNeedsNoAccountType)
{
    Editor e;
    e.form.XMLToForm(e.Row({}));
    e.form.edtDocumentClasses->SetValue(QStringLiteral("13"));
    e.form.edtRule->SetText("%NAME%");
    EXPECT_THROW(e.form.Validate(), vcl::Exception); // account types still free: required
    e.form.edtAccType->SetValue(QStringLiteral("2"));
    e.form.cds_->Edit();
    e.form.cds_->FieldByName("ACCOUNT").SetAsString("40101*");
    EXPECT_TRUE(e.form.edtAccType->ReadOnly());
    EXPECT_EQ(e.Field("ACCTYPE"), QString());
    EXPECT_NO_THROW(e.form.Validate());
    xml::Element out = e.Row({});
    e.form.FormToXML(out);
    EXPECT_EQ(out.getAttribute("ACCOUNT"), QStringLiteral("40101*"));
    EXPECT_FALSE(out.hasAttribute("ACCTYPE") && !out.getAttribute("ACCTYPE").isEmpty());
}

// The rows a user chooses in the reference window: one class, or none.
TRefRows Choice(const char* id)
{
    if (!id[0])
        return {};
    TRefRow r;
    r.ID = QString::fromLatin1(id).toLongLong();
    r.Fields.emplace_back(QStringLiteral("ID"), QString::fromLatin1(id));
    return {r};
}

TEST(PayRecRuleClass, TheChosenClassOffersItsFieldNames)
{
    Editor e;
    e.form.XMLToForm(e.Row({{"DOCUMENTCLASS", "13"}, {"ID", "1"}}));
    struct {
        const char* cls;
        const char* items;
    } cases[] = {{"11", "INN,KPP"}, {"0", ""}, {"11", "INN,KPP"}, {"", ""}, {"11", "INN,KPP"}};
    // Class 0 and no class clear the menu.
    for (const auto& c : cases) {
        e.form.edtDocumentClasses->ApplyChoice(Choice(c.cls));
        EXPECT_EQ(Client_utils::AddedMenuItems(e.form.edtRule).join(','), QString::fromLatin1(c.items)) << c.cls;
    }
    QStringList asked;
    for (const QString& r : e.server.requests)
        if (r.contains(QLatin1String("get_description")))
            asked << r;
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(
        asked[0], Q("<DOCUMENT action=\"get_description\" class=\"11\" SPAWN_PAYORDER=\"1\" FOR_PAYORDERS=\"0\" />"));
    // A chosen name goes into the rule between "%" signs.
    e.form.edtRule->SetText(QString());
    Client_utils::ChooseAddedMenuItem(e.form.edtRule, 1);
    EXPECT_EQ(e.form.edtRule->Text(), QStringLiteral("%KPP%"));
    EXPECT_EQ(e.Field("RULE"), QStringLiteral("%KPP%"));
}

// ---------------------------------------------------------------------------
// The list page and its editor together.

const QString kDoc = QStringLiteral("TESTRECRULEDOC");

class TRecRuleList : public TStdRuleListForm {
public:
    using TStdRuleListForm::TStdRuleListForm;

protected:
    QString GetRulesParamName() override { return QStringLiteral("test.recrule"); }
    QString GetRuleDocClass() override { return kDoc; }
};

struct RecRuleList : ::testing::Test {
    TServer server;
    TPageHost<TRecRuleList> host;
    RecRuleList()
    {
        host.kernel->makers[kDoc] = [] { return new TFormDocument<TStdPayRecRuleDocForm>(kDoc); };
    }

    // The user works in the editor, then presses OK (or closes it); what it showed.
    struct Seen {
        QString caption;
        bool mbtEnabled = false, mbtChecked = false, typesLocked = false;
    };
    static void Answer(std::function<void(TStdPayRecRuleDocForm&)> edit, Seen* seen = nullptr, bool ok = true)
    {
        AnswerForm<TStdPayRecRuleDocForm>(
            [=](TStdPayRecRuleDocForm& f) {
                if (seen)
                    *seen = {f.Caption(), f.cbxMbtFlag->Enabled(), f.cbxMbtFlag->Checked(), f.edtAccType->ReadOnly()};
                if (edit)
                    edit(f);
            },
            ok);
    }
};

TEST_F(RecRuleList, ARuleMadeInTheEditorIsStoredAndOpensAgainAsSaved)
{
    host.SetProps(QString());
    host.window->modified = 0;
    Seen seen;
    Answer(
        [](TStdPayRecRuleDocForm& f) {
            f.edtDocumentClasses->SetValue(QStringLiteral("11"));
            f.edtAccType->SetValue(QStringLiteral("2"));
            f.edtRule->SetText(QStringLiteral("%INN% %KPP%"));
            f.cbxMbtFlag->SetChecked(true);
        },
        &seen);
    host.page->fr_Rules_->NewAction->Execute();
    EXPECT_EQ(seen.caption, Q("Новое правило формирования"));
    EXPECT_FALSE(seen.mbtEnabled);
    ASSERT_EQ(host.page->str_Rules_->GetRecordCount(), 1);
    Ndatastore::TNDataStore& s = *host.page->str_Rules_;
    EXPECT_EQ(s.GetFieldText(0, "RULE"), Q("%INN% %KPP%"));
    EXPECT_EQ(s.GetFieldText(0, "MBT_FLAG"), QStringLiteral("1"));
    EXPECT_EQ(s.GetFieldText(0, "ACCTYPE"), QStringLiteral("2"));
    EXPECT_EQ(host.window->modified, 1);

    // Opened again: editing, the mark enabled and ticked; a rule with no text is
    // refused by the editor, which stays open until the user closes it.
    host.page->cds_Rules_->First();
    bool stayedOpen = false;
    Answer(
        [&stayedOpen](TStdPayRecRuleDocForm& f) {
            f.edtRule->SetText(QString());
            f.OKAction->Execute(); // refused: the message box, the window stays
            stayedOpen = f.Visible() && f.ModalResult() == vcl::mrNone;
        },
        &seen, false);
    AnswerBox();
    host.page->fr_Rules_->EditAction->Execute();
    EXPECT_EQ(seen.caption, Q("Редактирование правила формирования"));
    EXPECT_TRUE(seen.mbtEnabled);
    EXPECT_TRUE(seen.mbtChecked);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(orvtest::dialogs().Count(), 3);
    EXPECT_EQ(s.GetFieldText(0, "RULE"), Q("%INN% %KPP%"));
    EXPECT_EQ(host.window->modified, 1);

    // A second rule on account 77: its type comes from the account.
    Answer([](TStdPayRecRuleDocForm& f) {
        f.edtDocumentClasses->SetValue(QStringLiteral("13"));
        f.edtAccount->SetValue(QStringLiteral("77"));
        f.edtRule->SetText(QStringLiteral("%NAME%"));
    });
    host.page->fr_Rules_->NewAction->Execute();
    ASSERT_EQ(s.GetRecordCount(), 2);
    EXPECT_EQ(s.GetFieldText(1, "ACCOUNT_ID"), QStringLiteral("77"));
    EXPECT_EQ(s.GetFieldText(1, "ACCOUNT"), QStringLiteral("40101810"));
    EXPECT_EQ(s.GetFieldText(1, "ACCTYPE"), QStringLiteral("2"));
    EXPECT_EQ(s.GetFieldText(1, "MBT_FLAG"), QStringLiteral("0"));

    const QString saved = host.Props();
    TPageHost<TRecRuleList> other;
    other.SetProps(saved);
    EXPECT_EQ(other.Props(), saved);
}

} // namespace

// Rule lists and check lists as the settings window drives them: the page inside its
// control object, initialised with the window's client object, rows edited through the
// rule document the list frame opens over the host kernel (the modal window answered as
// a user would), notifications routed through the page's INotifyHandler, and every kind
// of edit reaching the window as event 9.
#include "pages/base/StdRuleList_Form.h"
#include "pages/base/frmCheckList.h"
#include "pages/base/testing/pagekit.h"

#include "platform/vcl/layout.h"
#include "platform/vcl/stdctrls.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace {

using namespace Pagetesting;

QString Q(const char* s) { return QString::fromUtf8(s); }

const QString kKey = QStringLiteral("test.payerrule");
const QString kDoc = QStringLiteral("TESTPAYERRULEDOC");

class TTestRuleList : public TStdRuleListForm {
public:
    using TStdRuleListForm::TStdRuleListForm;

protected:
    QString GetRulesParamName() override { return kKey; }
    QString GetRuleDocClass() override { return kDoc; }
    void GetListParams() override { FParams = QStringLiteral("FOR_PAYORDERS=1"); }
};

// A list whose rows carry the institutions' two further flags, so the duplicate scan
// compares all three.
class TFlagRuleList : public TTestRuleList {
public:
    explicit TFlagRuleList(vcl::TComponent* owner = nullptr) : TTestRuleList(owner)
    {
        str_Rules_->AddFieldDef("AUBU_FLAG", Ndatastore::TNFieldType::ftInteger);
        str_Rules_->AddFieldDef("CARD_FLAG", Ndatastore::TNFieldType::ftInteger);
    }
};

// The rule document's window: the class, the types and the text.
class TTestRuleDocForm : public TStdDocumentForm {
public:
    TTestRuleDocForm()
    {
        vcl::TLayout lay(ClientPanel());
        edtClass = lay.Labeled<vcl::TEdit>("edtClass", Q("Класс:"));
        edtType = lay.Labeled<vcl::TEdit>("edtType", Q("Тип счета:"));
        edtRule = lay.Labeled<vcl::TEdit>("edtRule", Q("Правило:"));
    }
    void XMLToForm(const xml::Element& e) override
    {
        TStdDocumentForm::XMLToForm(e);
        edtClass->SetText(e.getAttribute("DOCUMENTCLASS"));
        edtType->SetText(e.getAttribute("ACCTYPE"));
        edtRule->SetText(e.getAttribute("RULE"));
    }
    void FormToXML(xml::Element& e) override
    {
        TStdDocumentForm::FormToXML(e);
        e.setAttribute("DOCUMENTCLASS", edtClass->Text());
        e.setAttribute("ACCTYPE", edtType->Text());
        e.setAttribute("RULE", edtRule->Text());
        e.setAttribute("MBT_FLAG", "0");
    }
    vcl::TEdit* edtClass;
    vcl::TEdit* edtType;
    vcl::TEdit* edtRule;
};

struct RuleListFlow : ::testing::Test {
    TPageHost<TTestRuleList> host;
    RuleListFlow()
    {
        host.kernel->makers[kDoc] = [] { return new TFormDocument<TTestRuleDocForm>(kDoc); };
    }

    // The user fills the rule document and presses OK (or closes it).
    static void AnswerDocument(const char* cls, const char* type, const char* rule, bool ok = true)
    {
        AnswerForm<TTestRuleDocForm>(
            [=](TTestRuleDocForm& f) {
                f.edtClass->SetText(Q(cls));
                f.edtType->SetText(Q(type));
                f.edtRule->SetText(Q(rule));
            },
            ok);
    }
    QString Rows()
    {
        QStringList rows;
        Ndatastore::TNDataStore& s = *host.page->str_Rules_;
        for (int i = 0; i < s.GetRecordCount(); ++i)
            rows << s.GetFieldText(i, "DOCUMENTCLASS") + "/" + s.GetFieldText(i, "ACCTYPE") + "/"
                    + s.GetFieldText(i, "RULE");
        return rows.join(' ');
    }
};

TEST_F(RuleListFlow, RowsEditedInTheRuleDocumentMarkTheWindowModified)
{
    host.SetProps(QString());
    host.window->modified = 0;
    Tfr_List* fr = host.page->fr_Rules_;

    AnswerDocument("11", "2", "%NAME%");
    fr->NewAction->Execute();
    EXPECT_EQ(host.kernel->lastParams, QStringLiteral("FOR_PAYORDERS=1"));
    EXPECT_EQ(Rows(), Q("11/2/%NAME%"));
    EXPECT_EQ(host.window->modified, 1);

    AnswerDocument("13", "4", "%INN%");
    fr->NewAction->Execute();
    host.page->cds_Rules_->First(); // shown in key order: class 11 first
    AnswerDocument("11", "2", "%KPP%");
    fr->EditAction->Execute();
    EXPECT_EQ(Rows(), Q("11/2/%KPP% 13/4/%INN%"));
    EXPECT_EQ(host.window->modified, 3);

    // A repeated key: the message, the document again, then the user closes it.
    AnswerDocument("13", "4", "%X%");
    AnswerBox();
    AnswerDocument("13", "4", "%X%", false);
    fr->NewAction->Execute();
    EXPECT_TRUE(orvtest::dialogs().Texts().contains(Q("Данное правило уже существует.")))
        << orvtest::dialogs().Texts().join('|').toStdString();
    EXPECT_EQ(Rows(), Q("11/2/%KPP% 13/4/%INN%"));
    EXPECT_EQ(host.window->modified, 3);

    orvtest::dialogs().Answer(vcl::mrYes);
    fr->DeleteAction->Execute();
    EXPECT_EQ(host.page->str_Rules_->GetRecordCount(), 1);
    EXPECT_EQ(host.window->modified, 4);

    // What the user sees is what is saved, and it loads back.
    const QString saved = host.Props();
    EXPECT_TRUE(saved.startsWith(kKey + "=<test.payerrules><test.payerrule ")) << saved.toStdString();
    TPageHost<TTestRuleList> other;
    other.SetProps(saved);
    EXPECT_EQ(other.Props(), saved);
}

TEST(RuleListChecks, ADuplicateRuleIsRefusedWithTheScansMessage)
{
    TPageHost<TFlagRuleList> host;
    host.SetProps(kKey
        + Q("=<r><test.payerrule DOCUMENTCLASS=\"\" ACCTYPE=\"2\" RULE=\"a\" MBT_FLAG=\"0\""
            " AUBU_FLAG=\"0\" CARD_FLAG=\"0\"/></r>\r\n"));
    xml::Document doc;
    const xml::Element e = Element(doc, "ROW",
        {{"DOCUMENTCLASS", ""}, {"ACCTYPE", "1,2"}, {"RULE", "b"}, {"MBT_FLAG", "0"}, {"AUBU_FLAG", "0"},
            {"CARD_FLAG", "0"}});
    try {
        host.page->fr_Rules_->StoreRow(e, -1);
        ADD_FAILURE() << "duplicate stored";
    } catch (const Nerror::ENError& x) {
        EXPECT_EQ(x.Message(), Q("Уже существует общее правило для всех документов с типом счета \"2\"."));
        EXPECT_EQ(x.Code(), -1);
    }
    EXPECT_EQ(host.page->str_Rules_->GetRecordCount(), 1);
}

TEST_F(RuleListFlow, OnlyTheRuleDocumentReachesTheFrameThroughTheWindow)
{
    host.SetProps(QString());
    // A document of the list's name that the frame did not open, and one of another
    // letter case, confirm through the window: nothing is stored.
    for (const char* name : {"TESTPAYERRULEDOC", "testpayerruledoc", "OTHERDOC"}) {
        auto* doc = new TStdDocument;
        const ComPtr<IClientObject> obj(doc->Intf());
        doc->SetName(Q(name));
        doc->AddSink(host.windowObj.Get());
        doc->SetElementXML("<ROW DOCUMENTCLASS=\"5\" ACCTYPE=\"1\" RULE=\"r\"/>");
        Hostintf::DispatchEvent(obj.Get(), evChildConfirmed);
    }
    EXPECT_EQ(host.window->senders.size(), 3);
    EXPECT_EQ(host.page->str_Rules_->GetRecordCount(), 0);
}

// ---------------------------------------------------------------------------

class TCheckPage : public TStdOrvaneForm {
public:
    explicit TCheckPage(vcl::TComponent* owner = nullptr) : TStdOrvaneForm(owner)
    {
        vcl::TLayout lay(this);
        CheckList = new Tfr_CheckList(this);
        lay.Place(CheckList, 1);
    }
    Tfr_CheckList* CheckList;

protected:
    void GetPropNames(vcl::TStrings& names) override
    {
        names.Add("c.first");
        CheckList->addCheckBox(Q("Первая"), "c.one", names);
        CheckList->addCheckBox(Q("Вторая"), "c.two", names);
        CheckList->addCheckBox(Q("первая"), "c.three", names); // letter case makes another line
        names.Add("c.last");
    }
    void GetProps(Zuutils::TStringValueList& values) override { CheckList->getPropValues(values); }
    void SetProps(Zuutils::TStringValueList& values) override { CheckList->setPropValues(values); }
};

TEST(CheckListOnAPage, LinesOnceNamesEveryTimeAndAUsersTickIsAnEdit)
{
    TPageHost<TCheckPage> host;
    const QString names = Q("c.first\r\nc.one\r\nc.two\r\nc.three\r\nc.last\r\n");
    EXPECT_EQ(host.Names(), names);
    EXPECT_EQ(host.Names(), names); // asked before every load: no further lines
    Tfr_CheckList* cl = host.page->CheckList;
    ASSERT_EQ(cl->Count(), 3);

    host.SetProps(Q("c.one=1\r\nc.three=yes\r\n"));
    EXPECT_EQ(host.Props(), Q("c.one=1\r\nc.two=0\r\nc.three=0\r\n"));

    int clicks = 0;
    cl->CLB->OnClickCheck = [&](vcl::TObject*) { ++clicks; };
    host.window->modified = 0;
    cl->setItemChecked(2, true); // from code: no edit
    EXPECT_EQ(host.window->modified, 0);
    cl->CLB->Widget()->item(1)->setCheckState(Qt::Checked); // the user's tick
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(host.window->modified, 1);
    EXPECT_EQ(host.Props(), Q("c.one=1\r\nc.two=1\r\nc.three=1\r\n"));

    cl->setItemEnabled(0, false);
    EXPECT_FALSE(cl->CLB->Widget()->item(0)->flags() & Qt::ItemIsEnabled);
}

} // namespace

// The payment-order page itself: its controls after a load, what it saves, the scanning
// tab, the length warning, the recipient-organisation box and the replacement list.
#include "pages/paydoc/OutPayOrderParams_Form.h"
#include "pages/paydoc/OutPayOrderParams_Keys.h"
#include "pages/paydoc/tests/payorder_cases.h"

#include "platform/client/clientobject.h"
#include "platform/client/listframe.h"
#include "platform/client/refedit.h"
#include "platform/client/sys_dm.h"
#include "platform/domain/zeb2std_dm.h"
#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/servintf.h"
#include "platform/runtime/controls/zunumedit.h"
#include "platform/runtime/zuutils.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/stdctrls.h"
#include "tests/support/dialog_recorder.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <iterator>
#include <optional>

#include <ostream>

using namespace OutPayOrderParams_Form;

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A server that holds the cached parameters the page reads and answers every other
// request with an empty list.
struct TServer {
    QString checkExistOrg; // empty: not held
    QString scanningEnabled;
    Servintf::ScopedTransport transport{[this](const QString& request) { return Reply(request); }};

    QString Reply(const QString& request) const
    {
        if (!request.contains(QLatin1String("SYSPARAM")))
            return QStringLiteral("<REFERENCE/>");
        QString rows;
        auto row = [&rows](const QString& name, const QString& value) {
            if (!value.isNull())
                rows += QStringLiteral("<SYSPARAM ID=\"1\" VERSION=\"1\" NAME=\"%1\" SYSUSER_ID=\"-99999\">"
                                       "<PARAM_VALUE>%2</PARAM_VALUE></SYSPARAM>")
                            .arg(name, value);
        };
        row(CheckExistOrgName(), checkExistOrg);
        row(ScanningEnabledName(), scanningEnabled);
        return QStringLiteral("<REFERENCE>%1</REFERENCE>").arg(rows);
    }
    // Forgets the caches, so the next read asks this server.
    void Restart() const
    {
        Sys_dm::SysDM().Reset();
        Zeb2std_dm::ResetZEB2StdDM();
    }
};

// A page as the window makes it: created in its control object, initialised with a
// client object.
struct TPage {
    com::ComPtr<IClientObject> obj;
    com::ComPtr<com::IUnknown> control;
    Tfrm_PayOrder* form = nullptr;

    TPage()
    {
        auto* client = new TClientObject;
        obj = com::ComPtr<IClientObject>(client->Intf());
        control = StdOrvane_Form::CreatePage<Tfrm_PayOrder>();
        form = static_cast<Tfrm_PayOrder*>(control.As<IStdOrvanePage>()->PageForm());
        form->Init(obj.Get());
    }

    template <class T>
    T* Find(const QString& name) const
    {
        T* c = vcl::FindComponentAs<T>(form, name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }

    // The control's state in the table's notation.
    QString State(const TPayOrderKey& k) const
    {
        switch (k.kind) {
        case TKeyControl::CheckBox: {
            auto* box = Find<vcl::TCheckBox>(k.control);
            return QString(box->Checked() ? QStringLiteral("[x]") : QStringLiteral("[ ]")) +
                   (box->Enabled() ? QString() : QStringLiteral(", disabled"));
        }
        case TKeyControl::ComboBox: {
            auto* cb = Find<vcl::TComboBox>(k.control);
            return cb->ItemIndex() < 0 ? QString() : cb->Items()[cb->ItemIndex()];
        }
        case TKeyControl::NumEdit:
            return Find<Zunumedit::TZuNumEdit>(k.control)->GetAsString();
        case TKeyControl::Edit:
            return Find<vcl::TEdit>(k.control)->Text();
        case TKeyControl::ReferenceEdit: {
            const QVariant v = Find<TReferenceEdit>(k.control)->Value();
            return v.isNull() ? QString() : v.toString();
        }
        case TKeyControl::RuleList:
            break;
        }
        return {};
    }
};

const TPayOrderKey* KeyOfControl(const QString& control)
{
    for (const auto& k : PayOrderKeys())
        if (k.control == control)
            return &k;
    return nullptr;
}

QString Name(const QString& line) { return line.section(QLatin1Char('='), 0, 0); }
QString Value(const QString& line) { return line.section(QLatin1Char('='), 1); }

struct PayOrderPage : ::testing::Test {
    void SetUp() override
    {
        orvtest::dialogs().Clear();
        server.Restart();
    }
    void TearDown() override
    {
        server.Restart();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        orvtest::dialogs().Clear();
    }
    TServer server;
};

} // namespace

TEST_F(PayOrderPage, TableOfStoredStateAndSaved)
{
    for (const auto& c : payorder_cases::Cases()) {
        SCOPED_TRACE(c.title);
        server.checkExistOrg = c.checkExistOrg ? QStringLiteral("1") : QString();
        server.Restart();
        TPage page;
        EXPECT_EQ(page.form->GetPropNamesStr().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
                  PayOrderPropNames());
        Zuutils::TStringValueList stored;
        stored.SetStrings(c.stored);
        page.form->SetPropsStr(stored.Text());
        for (const auto& line : c.states) {
            const TPayOrderKey* k = KeyOfControl(Name(line));
            ASSERT_NE(k, nullptr) << Name(line).toStdString();
            EXPECT_EQ(page.State(*k), Value(line)) << Name(line).toStdString();
        }
        Zuutils::TStringValueList saved;
        saved.SetText(page.form->GetPropsStr());
        ASSERT_EQ(saved.Count(), 63);
        for (int i = 0; i < saved.Count(); ++i)
            EXPECT_EQ(saved.Names(i), PayOrderSaveOrder().at(i));
        for (const auto& line : c.saved) {
            ASSERT_TRUE(saved.HasName(Name(line))) << Name(line).toStdString();
            EXPECT_EQ(saved.GetValue(Name(line)), Value(line)) << Name(line).toStdString();
        }
    }
}

TEST_F(PayOrderPage, ControlsBeforeAnyLoadAndTheirTabs)
{
    TPage page;
    EXPECT_EQ(page.form->PC->PageCount(), 3);
    EXPECT_EQ(page.form->PC->ActivePage(), page.form->tsMain);
    EXPECT_TRUE(page.form->AutoScroll()) << "the page scrolls when the window is smaller";
    EXPECT_EQ(page.form->tsMain->Caption(), QStringLiteral("Основные настройки"));
    EXPECT_EQ(page.form->tsLength->Caption(), QStringLiteral("Длина полей"));
    EXPECT_EQ(page.form->tsScan->Caption(), QStringLiteral("Сканирование заявок"));
    EXPECT_FALSE(page.form->tsScan->TabVisible());
    EXPECT_EQ(page.form->grbCashSite->Caption(), QStringLiteral("Кассовое обслуживание:"));
    EXPECT_EQ(page.form->gboxConvert->Caption(), QStringLiteral("Замена символов"));
    EXPECT_TRUE(page.form->ScrollBoxMain->Handle()->isAncestorOf(page.form->grbCashSite->Handle()));
    EXPECT_TRUE(page.form->ScrollBoxMain->Handle()->isAncestorOf(page.form->gboxConvert->Handle()));
    for (const char* inGroup : {"cbUsePassedStatus", "edtCashSite"})
        EXPECT_TRUE(page.form->grbCashSite->Handle()->isAncestorOf(
            page.Find<vcl::TControl>(QString::fromUtf8(inGroup))->Handle()))
            << inGroup;
    EXPECT_TRUE(page.form->gboxConvert->Handle()->isAncestorOf(page.form->fr_ConvertChars_->Handle()));
    EXPECT_GE(page.form->Constraints().MinWidth, 700);
    EXPECT_GE(page.form->Constraints().MinHeight, 505);

    // The designed states that a load replaces.
    EXPECT_EQ(page.Find<vcl::TComboBox>(QStringLiteral("cmbPrintWight"))->Text(), QStringLiteral("4"));
    EXPECT_EQ(page.Find<vcl::TComboBox>(QStringLiteral("cbbControlTypeDesc203"))->Text(), QStringLiteral("Игнорируемый"));
    EXPECT_EQ(page.form->edtDesc13Prev->GetAsString(), QStringLiteral("210"));
    EXPECT_TRUE(page.Find<vcl::TCheckBox>(QStringLiteral("cbxCheckAssignmentGrant"))->Checked());
    EXPECT_FALSE(page.Find<vcl::TCheckBox>(QStringLiteral("cbxCTPayerReceiver"))->Visible());

    for (const auto& k : PayOrderKeys()) {
        if (k.kind == TKeyControl::RuleList)
            continue;
        SCOPED_TRACE(k.control.toStdString());
        auto* c = page.Find<vcl::TControl>(k.control);
        ASSERT_NE(c, nullptr);
        vcl::TTabSheet* sheet = k.tab == TPayOrderTab::tsMain     ? page.form->tsMain
                                : k.tab == TPayOrderTab::tsLength ? page.form->tsLength
                                                                  : page.form->tsScan;
        EXPECT_TRUE(sheet->Handle()->isAncestorOf(c->Handle()));
        if (k.tab == TPayOrderTab::tsMain) {
            EXPECT_TRUE(page.form->ScrollBoxMain->Handle()->isAncestorOf(c->Handle()));
        }
        EXPECT_EQ(c->Hint(), k.hint);
        if (k.kind == TKeyControl::CheckBox) {
            EXPECT_EQ(c->Caption(), k.caption);
        } else if (!k.caption.isEmpty()) {
            // The label that names the edit or list.
            QString label;
            for (int i = 0; i < page.form->ComponentCount(); ++i)
                if (auto* l = dynamic_cast<vcl::TLabel*>(page.form->Components(i)); l && l->FocusControl() == c)
                    label = l->Caption();
            EXPECT_EQ(label, k.caption);
        }
        if (k.kind == TKeyControl::ComboBox) {
            EXPECT_EQ(static_cast<vcl::TComboBox*>(c)->Items().ToStringList(), k.items);
        }
    }
}

TEST_F(PayOrderPage, NumericEditsTakeIntegersInTheirRanges)
{
    const struct {
        const char* control;
        std::optional<double> min, max;
    } cases[] = {
        {"edtOutPayorderExpireTime", 0, std::nullopt},
        {"edt_MaxReceiverLen", 1, 2000},
        {"edt_MaxPayerLsFoLen", 1, 2000},
        {"edt_MaxPayerLsFkLen", 1, 2000},
        {"edt_MaxPayerNameLengthInPayorder", 1, 2000},
        {"edtMaxReceiverNameLengthInPayorder", 1, 2000},
        {"edt_MaxBankNameRequestLength", 1, 160},
        {"edt_MaxBankName", 1, 999},
        {"edtMaxRecipientNameBankRequest", 1, 160},
        {"edtMaxBankFilialNameRec", 1, 999},
        {"edtMaxDescLengthInClasses_11_75", 1, 999},
        {"edtMaxDescLengthInClasses_194_195", 1, 999},
        {"edtDesc13", 1, 2000},
        {"edtDesc194", 1, 2000},
        {"edtDesc13Prev", 1, 210},
        {"edtDesc203", 0, 210},
        {"edtMaxPayNameInPaymentInfo", 1, 999},
    };
    TPage page;
    int edits = 0;
    for (const auto& k : PayOrderKeys())
        edits += k.kind == TKeyControl::NumEdit;
    EXPECT_EQ(edits, int(std::size(cases)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        auto* e = page.Find<Zunumedit::TZuNumEdit>(QString::fromUtf8(c.control));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->DataType(), Zunumedit::TZuNumDataType::ndtInteger);
        EXPECT_EQ(e->MinValue(), c.min);
        EXPECT_EQ(e->MaxValue(), c.max);
    }
}

TEST_F(PayOrderPage, ReferenceEditsOverTheirReferences)
{
    TPage page;
    auto* site = page.Find<TReferenceEdit>(QStringLiteral("edtCashSite"));
    EXPECT_EQ(site->RefName(), QStringLiteral("MSGSITE"));
    EXPECT_EQ(site->KeyField(), QStringLiteral("ID"));
    EXPECT_EQ(site->TextField(), QStringLiteral("CAPTION"));
    EXPECT_FALSE(site->MultiSelect());
    auto* contype = page.Find<TReferenceEdit>(QStringLiteral("edtContype"));
    EXPECT_EQ(contype->RefName(), QStringLiteral("CONTYPE"));
    EXPECT_EQ(contype->KeyField(), QStringLiteral("ID"));
    EXPECT_EQ(contype->TextField(), QStringLiteral("CAPTION"));
    EXPECT_EQ(contype->RefParams().Text(), QStringLiteral("MULTISELECT=1"));
    EXPECT_TRUE(contype->MultiSelect());
}

TEST_F(PayOrderPage, ScanningTabFollowsTheCachedSwitch)
{
    const struct {
        const char* enabled;
        bool shown;
    } cases[] = {{nullptr, false}, {"0", false}, {"1", true}, {"2", true}, {"3", true},
                 {"4", true},      {"5", false}, {"abc", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enabled ? c.enabled : "(absent)");
        server.scanningEnabled = c.enabled ? QString::fromUtf8(c.enabled) : QString();
        server.Restart();
        TPage page;
        EXPECT_FALSE(page.form->tsScan->TabVisible()) << "hidden until the names are asked for";
        const QStringList names = page.form->GetPropNamesStr().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        EXPECT_EQ(page.form->tsScan->TabVisible(), c.shown);
        // The hidden tab's keys are loaded and saved all the same.
        EXPECT_TRUE(names.contains(QStringLiteral("scanning.pathdir")));
        EXPECT_FALSE(names.contains(ScanningEnabledName()));
        page.form->SetPropsStr(QStringLiteral("scanning.pathdir=D:\\scan\r\nscanning.check.key=1\r\n"));
        Zuutils::TStringValueList saved;
        saved.SetText(page.form->GetPropsStr());
        EXPECT_EQ(saved.GetValue(QStringLiteral("scanning.pathdir")), QStringLiteral("D:\\scan"));
        EXPECT_EQ(saved.GetValue(QStringLiteral("scanning.check.key")), QStringLiteral("1"));
        EXPECT_FALSE(saved.HasName(ScanningEnabledName()));
    }
}

TEST_F(PayOrderPage, PurposeLengthWarningSequence)
{
    TPage page;
    page.form->SetPropsStr(QString());
    auto* edt = page.form->edtDesc13;
    auto warnings = [] { return orvtest::dialogs().Texts().count(PurposeLimitMessage()); };
    auto type = [&](Zunumedit::TZuNumEdit* e, const QString& text) {
        e->DoEnter();
        if (e == edt)
            edt->SetAsString(text);
        e->DoExit();
    };

    type(edt, QStringLiteral("300"));
    EXPECT_EQ(warnings(), 1);
    type(edt, QStringLiteral("300")); // left again unchanged
    EXPECT_EQ(warnings(), 1);
    type(page.form->edtDesc194, {}); // a neighbour: edtDesc13 is unchanged
    EXPECT_EQ(warnings(), 1);
    type(edt, QStringLiteral("400"));
    EXPECT_EQ(warnings(), 2);
    type(edt, QStringLiteral("200"));
    type(edt, QStringLiteral("210"));
    EXPECT_EQ(warnings(), 2);
    EXPECT_EQ(edt->GetAsString(), QStringLiteral("210")) << "the warning never changes the value";

    // Leaving the length tab and validating on it check the current value.
    page.form->PC->SetActivePage(page.form->tsLength);
    edt->SetAsString(QStringLiteral("500"));
    page.form->PC->UserSelects(0);
    EXPECT_EQ(page.form->PC->ActivePage(), page.form->tsMain) << "the change is always allowed";
    EXPECT_EQ(warnings(), 3);
    QString msg;
    EXPECT_TRUE(page.form->Validate(msg));
    EXPECT_TRUE(msg.isEmpty());
    EXPECT_EQ(warnings(), 3) << "validating on another tab does not check";
    page.form->PC->SetActivePage(page.form->tsLength);
    type(edt, QStringLiteral("600"));
    EXPECT_EQ(warnings(), 4);
    // Apply while still typing in the edit.
    edt->DoEnter();
    edt->SetAsString(QStringLiteral("700"));
    EXPECT_TRUE(page.form->Validate(msg));
    EXPECT_EQ(warnings(), 5);
    EXPECT_EQ(orvtest::dialogs().Last().Flags, 0u);
}

TEST_F(PayOrderPage, RecipientOrganisationFollowsTheFlagAndEvent9)
{
    server.checkExistOrg = QStringLiteral("0");
    server.Restart();
    TPage page;
    auto* box = page.form->cbxRecControl;
    page.form->SetPropsStr(QStringLiteral("scanning.check.rec=1\r\n"));
    EXPECT_FALSE(box->Enabled());
    EXPECT_FALSE(box->Checked());

    // The document-processing page ticks its option and announces the change.
    Zeb2std_dm::ZEB2StdDM().SetCheckExistOrg(true);
    bool handled = false;
    page.form->NotifyEvent(page.obj.Get(), 9, com::OleVariant(), handled);
    EXPECT_TRUE(box->Enabled());
    EXPECT_FALSE(box->Checked()) << "enabling does not check";
    box->SetChecked(true);
    page.form->NotifyEvent(page.obj.Get(), 5, com::OleVariant(), handled);
    EXPECT_TRUE(box->Checked()) << "only event 9 applies the flag";
    Zuutils::TStringValueList saved;
    saved.SetText(page.form->GetPropsStr());
    EXPECT_EQ(saved.GetValue(QStringLiteral("scanning.check.rec")), QStringLiteral("1"));

    // The option is cleared again: the box follows at once and saves 0.
    Zeb2std_dm::ZEB2StdDM().SetCheckExistOrg(false);
    page.form->NotifyEvent(page.obj.Get(), 9, com::OleVariant(), handled);
    EXPECT_FALSE(box->Enabled());
    EXPECT_FALSE(box->Checked());
    saved.SetText(page.form->GetPropsStr());
    EXPECT_EQ(saved.GetValue(QStringLiteral("scanning.check.rec")), QStringLiteral("0"));
}

TEST_F(PayOrderPage, StoredRecipientOrganisationSurvivesWhateverPageLoadsFirst)
{
    // No document-processing page has run: the flag comes from the cache.
    server.checkExistOrg = QStringLiteral("1");
    server.Restart();
    TPage page;
    page.form->SetPropsStr(QStringLiteral("scanning.check.rec=1\r\n"));
    EXPECT_TRUE(page.form->cbxRecControl->Enabled());
    EXPECT_TRUE(page.form->cbxRecControl->Checked());
    Zuutils::TStringValueList saved;
    saved.SetText(page.form->GetPropsStr());
    EXPECT_EQ(saved.GetValue(QStringLiteral("scanning.check.rec")), QStringLiteral("1"));
}

TEST_F(PayOrderPage, ReplacementListThroughItsFrame)
{
    TPage page;
    EXPECT_EQ(page.form->fr_ConvertChars_->ObjectName(), QStringLiteral("PAYORDERCONVERTCHARDOC"));
    EXPECT_EQ(page.form->GetConvertCharDocName(), QStringLiteral("PAYORDERCONVERTCHARDOC"));
    page.form->SetPropsStr(QString());
    xml::Document doc;
    xml::Element row = doc.createElement(QStringLiteral("ROW"));
    row.setAttribute(QStringLiteral("SOURCECHAR"), QStringLiteral("№"));
    row.setAttribute(QStringLiteral("CONVERTEDCHAR"), QStringLiteral("N"));
    page.form->fr_ConvertChars_->StoreRow(row, -1);
    row.setAttribute(QStringLiteral("CONVERTEDCHAR"), QStringLiteral("#"));
    try {
        page.form->fr_ConvertChars_->StoreRow(row, -1);
        ADD_FAILURE() << "a second rule for № was kept";
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Замена для этого символа уже задана."));
    }
    Zuutils::TStringValueList saved;
    saved.SetText(page.form->GetPropsStr());
    EXPECT_EQ(saved.GetValue(ConvertCharName()),
              QStringLiteral("<payorder.convertchars><payorder.convertchar SOURCECHAR=\"№\" CONVERTEDCHAR=\"N\"/>"
                             "</payorder.convertchars>"));
}

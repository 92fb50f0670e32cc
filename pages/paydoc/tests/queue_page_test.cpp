// The payment priority page and the pay kind page: stored text -> control states ->
// saved text over every row kind, the source boxes' look, the checks through the page,
// and the pay kind warning.
#include "pages/base/testing/pagekit.h"
#include "pages/paydoc/OutPayOrderPayKind_Form.h"
#include "pages/paydoc/OutPayOrderQueue_Form.h"
#include "platform/vcl/graphics.h"

#include <gtest/gtest.h>

using Pagetesting::RunCase;
using Pagetesting::TPageHost;

namespace {

using Case = Pagetesting::TCase;

// A default of -1 means that the number is taken from the request: the box is ticked, the number
// edit stays empty and the control box is enabled. A row without such a box shows -1 as it is and
// saves 1. Only the first * item counts: 1*=2,*=3,*=4 shows 3, and the *=4 left among the
// exceptions is dropped on saving.
TEST(QueuePage, StoredStatesSaved)
{
    const Case cases[] = {
        {"nothing stored", {},
            {"edt0_13=5", "edt11_13=5", "edtExc11_13=", "cbx11_13=[ ]", "cbxControlReqQueue=[ ], disabled",
                "edt110_13=5", "cbx110_11=[ ]", "edt12_13=5", "edtExc12_13=", "cbxControlAuBuReqQueue195=[ ], disabled",
                "cbxControlAuBuReqQueue194=[ ], disabled", "chkTransport11_13=[ ]", "chkCashDepDecQueueControl=[ ]"},
            {"queuerule.transport11_13=0", "queuerule.0_13=*=5", "queuerule.11_13=*=5", "queuerule.110_13=*=5",
                "queuerule.48_0=*=5", "queuerule.196_13=*=5", "req.control_queue=0", "aubureq.control_queue=0",
                "aubureq_194.control_queue=0", "cashdepdecl.control_queue=0"}},
        {"exceptions and a default", {"queuerule.11_13=1*=3,2?\?=4,*=5", "queuerule.12_13=1*=2,*=4"},
            {"edt11_13=5", "edtExc11_13=1*=3,2?\?=4", "cbx11_13=[ ]", "edt12_13=4", "edtExc12_13=1*=2"},
            {"queuerule.11_13=1*=3,2?\?=4,*=5", "queuerule.12_13=1*=2,*=4"}},
        {"taken from the request, with exceptions and its control",
            {"queuerule.11_13=ИП1*=2,*=-1", "req.control_queue=1"},
            {"edt11_13=", "edtExc11_13=ИП1*=2", "cbx11_13=[x]", "cbxControlReqQueue=[x]"},
            {"queuerule.11_13=ИП1*=2,*=-1", "req.control_queue=1"}},
        {"taken from the request, control stored clear",
            {"queuerule.195_13=*=-1", "aubureq.control_queue=0", "queuerule.194_13=*=-1"},
            {"edt195_13=", "cbx195_13=[x]", "cbxControlAuBuReqQueue195=[ ]", "cbx194_13=[x]",
                "cbxControlAuBuReqQueue194=[ ]"},
            {"queuerule.195_13=*=-1", "aubureq.control_queue=0", "queuerule.194_13=*=-1",
                "aubureq_194.control_queue=0"}},
        {"a source box without exceptions",
            {"queuerule.110_13=*=-1", "queuerule.118_13=*=2", "queuerule.196_13=*=-1", "cashdepdecl.control_queue=1"},
            {"edt110_13=", "cbx110_11=[x]", "edt118_13=2", "cbx118_13=[ ]", "cbx196_13=[x]",
                "chkCashDepDecQueueControl=[x]"},
            {"queuerule.110_13=*=-1", "queuerule.118_13=*=2", "queuerule.196_13=*=-1", "cashdepdecl.control_queue=1"}},
        {"-1 without a box is shown and saved as 1", {"queuerule.0_13=*=-1", "queuerule.6_13=*=-1"},
            {"edt0_13=-1", "edt6_13=-1"}, {"queuerule.0_13=*=1", "queuerule.6_13=*=1"}},
        {"a second default is not kept", {"queuerule.12_13=*=3,*=4", "queuerule.21_13=1*=2,*=3,*=4"},
            {"edt12_13=3", "edtExc12_13=*=4", "edt21_13=3", "edtExc21_13=1*=2,*=4"},
            {"queuerule.12_13=*=3", "queuerule.21_13=1*=2,*=3"}},
        {"a control flag loads checked into its disabled box", {"req.control_queue=1", "queuerule.11_13=*=3"},
            {"cbxControlReqQueue=[x], disabled", "cbx11_13=[ ]"}, {"req.control_queue=1", "queuerule.11_13=*=3"}},
        {"the transport flag only by 1", {"queuerule.transport11_13=2"}, {"chkTransport11_13=[ ]"},
            {"queuerule.transport11_13=0"}},
    };
    // A control flag stored as 1 is loaded into its box even while that box is disabled, and saved
    // again as 1; loading does not clear it, unticking the source box does.
    Pagetesting::RunCases<Tfrm_QueueRule>(cases);
}

TEST(QueuePage, NamesAndOrder)
{
    TPageHost<Tfrm_QueueRule> host;
    EXPECT_EQ(host.Names().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), OutPayOrderQueue_Form::QueuePropNames());
    host.SetProps(QString());
    QStringList saved;
    // Cuts at the first = only, because the values contain the sign too: queuerule.0_13=*=5 gives
    // queuerule.0_13.
    for (const QString& line : host.Props().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        saved << line.section(QLatin1Char('='), 0, 0);
    EXPECT_EQ(saved, OutPayOrderQueue_Form::QueuePropNames());
}

TEST(QueuePage, SourceBoxLook)
{
    TPageHost<Tfrm_QueueRule> host;
    host.SetProps(QStringLiteral("queuerule.11_13=1*=2,*=3"));
    auto& row = host.page->Row(QStringLiteral("queuerule.11_13"));
    row.box->SetChecked(true); // the user ticks "из заявки"
    for (vcl::TCustomEdit* e :
        {static_cast<vcl::TCustomEdit*>(row.number), static_cast<vcl::TCustomEdit*>(row.exceptions)}) {
        EXPECT_TRUE(e->ReadOnly());
        EXPECT_FALSE(e->TabStop());
        EXPECT_EQ(e->Color(), vcl::clBtnFace);
        EXPECT_EQ(e->Text(), QString());
    }
    EXPECT_TRUE(host.page->cbxControlReqQueue->Enabled());
    // Ticking the source box enables the control box but does not tick it; that stays the user's
    // choice.
    EXPECT_FALSE(host.page->cbxControlReqQueue->Checked());
    host.page->cbxControlReqQueue->SetChecked(true);
    EXPECT_TRUE(host.Props().contains(QStringLiteral("queuerule.11_13=*=-1\r\n")));

    // Unticking gives the edits back, empty; the control box is disabled and cleared.
    row.box->SetChecked(false);
    for (vcl::TCustomEdit* e :
        {static_cast<vcl::TCustomEdit*>(row.number), static_cast<vcl::TCustomEdit*>(row.exceptions)}) {
        EXPECT_FALSE(e->ReadOnly());
        EXPECT_TRUE(e->TabStop());
        EXPECT_EQ(e->Color(), vcl::clWindow);
    }
    EXPECT_FALSE(host.page->cbxControlReqQueue->Enabled());
    EXPECT_FALSE(host.page->cbxControlReqQueue->Checked());
    QString msg;
    EXPECT_TRUE(host.page->Validate(msg)) << msg.toStdString();
    const QString props = host.Props();
    // The old 3 and 1*=2 are not restored: the default is saved as an empty value, and Validate
    // has let it pass. Without the line break in the search, *=5 would match too.
    EXPECT_TRUE(props.contains(QStringLiteral("queuerule.11_13=*=\r\n"))) << props.toStdString();
    EXPECT_TRUE(props.contains(QStringLiteral("req.control_queue=0\r\n")));

    // The row of the 110 order has no exceptions and no control box.
    auto& cheque = host.page->Row(QStringLiteral("queuerule.110_13"));
    // The row is found by its key 110_13, but its box carries the name cbx110_11, which a lookup
    // by key would miss.
    EXPECT_EQ(cheque.box->Name(), QStringLiteral("cbx110_11"));
    cheque.box->SetChecked(true);
    EXPECT_TRUE(cheque.number->ReadOnly());
}

TEST(QueuePage, TypedValues)
{
    TPageHost<Tfrm_QueueRule> host;
    host.SetProps(QString());
    auto& plain = host.page->Row(QStringLiteral("queuerule.0_13"));
    auto& exc = host.page->Row(QStringLiteral("queuerule.20_13"));
    plain.number->SetText(QStringLiteral("-1"));
    // The exceptions edit accepts * items as typed, but the default comes from the number edit: of
    // *=3,1*=2,*=4 only 1*=2 is kept, and the 5 from the empty load is appended as *=5.
    exc.exceptions->SetText(QStringLiteral("*=3,1*=2,*=4"));
    QString msg;
    EXPECT_TRUE(host.page->Validate(msg)) << msg.toStdString();
    const QString props = host.Props();
    EXPECT_TRUE(props.contains(QStringLiteral("queuerule.0_13=*=1\r\n"))) << props.toStdString();
    EXPECT_TRUE(props.contains(QStringLiteral("queuerule.20_13=1*=2,*=5\r\n"))) << props.toStdString();
    EXPECT_EQ(plain.number->Text(), QStringLiteral("1")); // the save set the edit too
}

TEST(QueuePage, Validation)
{
    const QString withIP = QStringLiteral("\"<ИП><маска_КОСГУ>=<очередь>,<ИП><маска_КОСГУ>=<очередь>...\"");
    const QString withoutIP = QStringLiteral("\"<маска_КОСГУ>=<очередь>,<маска_КОСГУ>=<очередь>...\"");
    // Builds the expected message from the value alone: the text has no name of the row, so the
    // focus check tells which edit was meant.
    auto priority = [](const char* t) {
        return QStringLiteral("Неверное значение очередности \"%1\". Очередность платежного поручения может быть от "
                              "1 до 5")
            .arg(QString::fromUtf8(t));
    };
    auto format = [](const char* item, const QString& f) {
        return QStringLiteral("Неверный формат: \"%1\". Правильный формат: %2").arg(QString::fromUtf8(item), f);
    };
    // One expected field serves two checks: an empty message means that Validate returns true, any
    // other text that it returns false with exactly that text.
    struct V {
        const char* title;
        std::vector<std::pair<const char*, const char*>> typed; // control, text
        QStringList ticked;
        QString message; // empty: passes
        const char* focus = nullptr; // the edit the keyboard goes to on a failure
    };
    // Checking stops at the first bad row, and the order is fixed. Each case on the order spoils
    // two rows and expects the message of the one checked first: row 36 before row 6, although 6
    // is the smaller number, then 6 before 18, and 48_0 before 196_13.
    const V cases[] = {
        {"defaults pass", {}, {}, {}},
        {"a typed -1 passes", {{"edt0_13", "-1"}}, {}, {}},
        {"an emptied edit passes", {{"edt43_13", ""}}, {}, {}},
        {"a plain row", {{"edt43_13", "7"}}, {}, priority("7"), "edt43_13"},
        {"a bad code of an exception", {{"edtExc11_13", "1*=7"}}, {}, priority("7"), "edtExc11_13"},
        {"a bad mask", {{"edtExc75_13", "А1*=2"}}, {}, format("А1*=2", withIP), "edtExc75_13"},
        {"the 194 row names its own format", {{"edtExc194_13", "А1*=2"}}, {}, format("А1*=2", withoutIP),
            "edtExc194_13"},
        {"ИП on the 194 row", {{"edtExc194_13", "ИП1*=2"}}, {}, {}},
        {"an item without =", {{"edtExc36_13", "12"}}, {}, format("12", withIP), "edtExc36_13"},
        {"a ticked box covers a bad number", {{"edt11_13", "9"}}, {"cbx11_13"}, {}},
        {"the order: row 0 before row 11", {{"edt0_13", "8"}, {"edtExc11_13", "А=1"}}, {}, priority("8"), "edt0_13"},
        {"the order: row 6 after row 36", {{"edt6_13", "8"}, {"edtExc36_13", "А=1"}}, {}, format("А=1", withIP),
            "edtExc36_13"},
        {"the order: row 18 after row 6", {{"edt6_13", "8"}, {"edtExc18_13", "А=1"}}, {}, priority("8"), "edt6_13"},
        {"the order: row 196 last", {{"edt196_13", "8"}, {"edt48_0", "9"}}, {}, priority("9"), "edt48_0"},
    };
    for (const V& c : cases) {
        SCOPED_TRACE(c.title);
        TPageHost<Tfrm_QueueRule> host;
        host.SetProps(QString());
        // The boxes are ticked before the typing, because a tick empties the row's edits. In the
        // case of the ticked box the 9 would otherwise be gone before Validate, and the case would
        // not show that a ticked row goes unchecked.
        for (const QString& b : c.ticked)
            host.Find<vcl::TCheckBox>(b)->SetChecked(true);
        for (const auto& [control, text] : c.typed)
            host.Find<vcl::TCustomEdit>(QString::fromUtf8(control))->SetText(QString::fromUtf8(text));
        QWidget* top = host.page->Handle()->window();
        top->show();
        QString msg;
        EXPECT_EQ(host.page->Validate(msg), c.message.isEmpty());
        // Compared as std::string so that a failure prints readable text; this file has no PrintTo
        // for QString.
        EXPECT_EQ(msg.toStdString(), c.message.toStdString());
        if (c.focus) {
            // focusWidget() gives the child of the window that last asked for the focus, so the
            // check does not need the window to be the active one.
            EXPECT_EQ(top->focusWidget(), host.Find<vcl::TWinControl>(QString::fromUtf8(c.focus))->Handle());
        }
    }
}

// Rows 11 and 110 start empty, while rows 195 and 194 start as taken from the request with their
// control ticked. An own operation kind clears that control: 195_13=*=3 with no control stored
// saves 0 although the absent flag alone would load as 1.
TEST(PayKindPage, StoredStatesSaved)
{
    // The kinds are kept as text, so 01 stays 01. This page has no exceptions: of 1*=05,*=02 only
    // the default 02 is shown and saved. A pay kind that is no item, such as 7 or abc, becomes the
    // blank item and is saved as empty; that case stores the control as 0 so that no warning
    // interferes.
    const Case cases[] = {
        {"nothing stored", {},
            {"cmbPayKind= ", "cmbPayKindPPNK= ", "cbxBicOption=[x]", "edBicOption=9", "cbxCheckTypePaymentAuBu=[x]",
                "edt11_13=", "cbx11_13=[ ]", "cbxCheckFillTypeOperation=[ ], disabled", "edt110_13=", "cbx110_13=[ ]",
                "cbx195_13=[x]", "cbxCheckFillTypeOperation195=[x]", "cbx194_13=[x]",
                "cbxCheckFillTypeOperation194=[x]"},
            {"outpayorder.paykind=", "clientpayorder.paykind=", "outpayorder.paykind.bic.compare=1",
                "outpayorder.paykind.control=1", "budgorder.bankopertype.control=0",
                "aubufundsrequest.bankopertype.control=1", "aubucashrequest.bankopertype.control=1",
                "outpayorder.paykind.bic.length=9",
                "outpayorder.bankoperrule.11_13=*=", "outpayorder.bankoperrule.195_13=*=-1",
                "outpayorder.bankoperrule.194_13=*=-1", "outpayorder.bankoperrule.110_13=*="}},
        {"an operation kind of its own",
            {"outpayorder.bankoperrule.11_13=*=01", "outpayorder.bankoperrule.110_13=1*=05,*=02",
                "outpayorder.bankoperrule.195_13=*=3"},
            {"edt11_13=01", "cbx11_13=[ ]", "edt110_13=02", "edt195_13=3", "cbx195_13=[ ]",
                "cbxCheckFillTypeOperation195=[ ], disabled"},
            {"outpayorder.bankoperrule.11_13=*=01", "outpayorder.bankoperrule.110_13=*=02",
                "outpayorder.bankoperrule.195_13=*=3", "aubufundsrequest.bankopertype.control=0"}},
        {"taken from the request", {"outpayorder.bankoperrule.11_13=*=-1", "budgorder.bankopertype.control=1"},
            {"edt11_13=", "cbx11_13=[x]", "cbxCheckFillTypeOperation=[x]"},
            {"outpayorder.bankoperrule.11_13=*=-1", "budgorder.bankopertype.control=1"}},
        {"a stored 0 of the 195 and 194 controls survives",
            {"aubufundsrequest.bankopertype.control=0", "aubucashrequest.bankopertype.control=0",
                "outpayorder.bankoperrule.194_13=*=-1"},
            {"cbx195_13=[x]", "cbxCheckFillTypeOperation195=[ ]", "cbx194_13=[x]", "cbxCheckFillTypeOperation194=[ ]"},
            {"aubufundsrequest.bankopertype.control=0", "aubucashrequest.bankopertype.control=0"}},
        {"a stored 1 of the 195 control",
            {"aubufundsrequest.bankopertype.control=1", "outpayorder.bankoperrule.195_13=*=-1"},
            {"cbxCheckFillTypeOperation195=[x]"}, {"aubufundsrequest.bankopertype.control=1"}},
        {"pay kinds as stored", {"outpayorder.paykind=4", "clientpayorder.paykind=0", "outpayorder.paykind.control=0"},
            {"cmbPayKind=срочно", "cmbPayKindPPNK= ", "cbxCheckTypePaymentAuBu=[ ]"},
            {"outpayorder.paykind=4", "clientpayorder.paykind=", "outpayorder.paykind.control=0"}},
        {"a pay kind outside the items is blank",
            {"outpayorder.paykind=7", "clientpayorder.paykind=abc", "outpayorder.paykind.control=0"},
            {"cmbPayKind= ", "cmbPayKindPPNK= "}, {"outpayorder.paykind=", "clientpayorder.paykind="}},
        {"the BIC", {"outpayorder.paykind.bic.compare=0", "outpayorder.paykind.bic.length=4"},
            {"cbxBicOption=[ ]", "edBicOption=4"},
            {"outpayorder.paykind.bic.compare=0", "outpayorder.paykind.bic.length=4"}},
    };
    // Runs after each case. None of them may raise the pay kind warning; the joined texts show in
    // the failure which dialog came up.
    Pagetesting::RunCases<TPayKindForm>(cases, [](Pagetesting::TPageHost<TPayKindForm>& host) {
        EXPECT_EQ(orvtest::dialogs().Count(), 0) << orvtest::dialogs().Texts().join(QLatin1Char('|')).toStdString();
    });
}

TEST(PayKindPage, Warning)
{
    const QString text = OutPayOrderPayKind_Form::PayKindControlMessage();
    EXPECT_EQ(text,
        QStringLiteral("Значения по-умолчанию в блоках «Вид платежа» и «Вид платежа для  Заявки по счету "
                       "ЛСФК» должны быть либо не заполнены, либо равны «срочно». Иные значения будут "
                       "очищены."));
    // warnings is the number of dialogs for one load, so two wrong combos still expect 1.
    struct W {
        const char* title;
        QStringList stored;
        int warnings;
        QStringList states;
        QStringList saved;
    };
    // An absent control flag counts as 1, so the first case warns and clears the 2. Code 4 is
    // срочно, the one filled value the control allows; with the control at 0 the 2 stays and shows
    // as почтой.
    const W cases[] = {
        {"a stored 2 with the control absent", {"outpayorder.paykind=2"}, 1, {"cmbPayKind= "},
            {"outpayorder.paykind="}},
        {"both combos, one warning",
            {"outpayorder.paykind=1", "clientpayorder.paykind=3", "outpayorder.paykind.control=1"}, 1,
            {"cmbPayKind= ", "cmbPayKindPPNK= "}, {"outpayorder.paykind=", "clientpayorder.paykind="}},
        {"срочно is allowed", {"outpayorder.paykind=4", "clientpayorder.paykind=4"}, 0, {"cmbPayKind=срочно"},
            {"outpayorder.paykind=4"}},
        {"the control off", {"outpayorder.paykind=2", "outpayorder.paykind.control=0"}, 0, {"cmbPayKind=почтой"},
            {"outpayorder.paykind=2"}},
    };
    for (const W& c : cases) {
        SCOPED_TRACE(c.title);
        TPageHost<TPayKindForm> host;
        RunCase(*host.page, c.stored, c.states, c.saved);
        ASSERT_EQ(orvtest::dialogs().Count(), c.warnings);
        if (c.warnings) {
            EXPECT_EQ(orvtest::dialogs().Last().Text.toStdString(), text.toStdString());
            EXPECT_EQ(orvtest::dialogs().Last().Flags, 48u);
        }
    }

    // Ticking the box later warns about what the user chose meanwhile.
    TPageHost<TPayKindForm> host;
    // With the control off the load and the later choice are silent; the check runs when the box
    // is ticked. It warns once and puts the combo back to item 0.
    host.SetProps(QStringLiteral("outpayorder.paykind.control=0"));
    host.page->cmbPayKindPPNK->SetItemIndex(1);
    host.page->cbxCheckTypePaymentAuBu->SetChecked(true);
    EXPECT_EQ(orvtest::dialogs().Count(), 1);
    EXPECT_EQ(host.page->cmbPayKindPPNK->ItemIndex(), 0);
    host.page->cbxCheckTypePaymentAuBu->SetChecked(false); // unticking does nothing
    EXPECT_EQ(orvtest::dialogs().Count(), 1);
}

TEST(PayKindPage, SourceBoxes)
{
    TPageHost<TPayKindForm> host;
    // 195_13 starts with its own kind 2 and a stored control of 0, so the 1 saved further down can
    // only come from the user's tick.
    host.SetProps(QStringLiteral("outpayorder.bankoperrule.11_13=*=01\r\noutpayorder.bankoperrule.195_13=*=2\r\n"
                                 "aubufundsrequest.bankopertype.control=0"));
    auto* p = host.page;
    p->cbx11_13->SetChecked(true);
    EXPECT_EQ(p->edt11_13->Value(), QVariant());
    EXPECT_EQ(p->edt11_13->Caption(), QString());
    EXPECT_TRUE(p->cbxCheckFillTypeOperation->Enabled());
    // The two rows differ: ticking the box of row 11 only enables its control box, ticking the box
    // of row 195 also ticks it. On loading, by contrast, a stored 0 of row 195 is kept.
    EXPECT_FALSE(p->cbxCheckFillTypeOperation->Checked());
    // The user's tick of the 195 box ticks its control box.
    p->cbx195_13->SetChecked(true);
    EXPECT_TRUE(p->cbxCheckFillTypeOperation195->Enabled());
    EXPECT_TRUE(p->cbxCheckFillTypeOperation195->Checked());
    const QString props = host.Props();
    EXPECT_TRUE(props.contains(QStringLiteral("outpayorder.bankoperrule.11_13=*=-1\r\n"))) << props.toStdString();
    EXPECT_TRUE(props.contains(QStringLiteral("aubufundsrequest.bankopertype.control=1\r\n")));
    p->cbx195_13->SetChecked(false);
    EXPECT_FALSE(p->cbxCheckFillTypeOperation195->Enabled());
    EXPECT_FALSE(p->cbxCheckFillTypeOperation195->Checked());
}

} // namespace

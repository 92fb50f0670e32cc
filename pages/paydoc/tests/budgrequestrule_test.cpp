// The basis rule editor of budget requests: captions, the refusals in their order, the
// attributes handed back and the field menu of the payment request.
#include "pages/paydoc/BudgRequestRule_Form.h"
#include "pages/paydoc/tests/namerule_server.h"

#include "platform/vcl/actions.h"
#include "tests/support/dialog_recorder.h"

#include <gtest/gtest.h>

namespace {

using namespace nameruletest;

// The captions of a menu's items at any depth.
void Captions(const vcl::TMenuItem* item, QStringList& out)
{
    // Depth first, a parent before its children, so the list holds submenu entries as well as the
    // top level and a field is found wherever the menu nests it.
    for (int i = 0; i < item->Count(); ++i) {
        out << item->Items(i)->Caption();
        Captions(item->Items(i), out);
    }
}

// Turns the outcome of Validate into text: an empty string means the form was accepted, otherwise
// it is the refusal message. Only vcl::Exception is turned into text; another exception type
// leaves the helper and fails the test.
QString Refusal(Tfrm_BudgRequestRule& form)
{
    try {
        form.Validate();
        return QString();
    } catch (const vcl::Exception& e) {
        return e.Message();
    }
}

TEST(BudgRequestRuleEditor, NewRuleRefusedWithoutAccountThenRule)
{
    // Declared before the form, so it is in place when Init sends its request and is destroyed
    // after the form.
    nameruletest::TServer server;
    Tfrm_BudgRequestRule form;
    form.Init(QStringLiteral("BUDGREQUESTRULE"), nullptr, QString());
    // An ASSERT, because the next check indexes the first request. Exactly one request also means
    // that Init asks for the menu once.
    ASSERT_EQ(server.With("get_description").size(), 1);
    EXPECT_EQ(server.With("get_description")[0],
        Q("<DOCUMENT action=\"get_description\" class=\"11\" SPAWN_PAYORDER=\"1\" FOR_PAYORDERS=\"0\" />"));
    ASSERT_TRUE(form.edtRule->PopupMenu());
    QStringList items;
    Captions(form.edtRule->PopupMenu()->Items(), items);
    EXPECT_TRUE(items.contains(QStringLiteral("F11"))) << items.join(',').toStdString();

    xml::Document doc;
    // An element without attributes is loaded as a new rule: the caption says so and the rule text
    // is empty.
    form.XMLToForm(Element(doc, {}));
    EXPECT_EQ(form.Caption(), Q("Новое правило формирования основания"));
    EXPECT_TRUE(form.edtRule->Text().isEmpty());
    form.edtRule->SetText(QStringLiteral("%F11%"));
    // Only the rule is filled here, so the refusal has to name the account.
    EXPECT_TRUE(Refusal(form).contains(Q("Счет ФО"))) << Refusal(form).toStdString();
    form.edtRule->SetText(QString());
    form.edtAccount->SetCaption(QStringLiteral("20483010020"));
    // Setting the caption of the account edit has to reach the ACCOUNT field of the dataset, not
    // just the screen.
    EXPECT_EQ(form.cds_->FieldByName("ACCOUNT").AsString(), Q("20483010020"));
    EXPECT_TRUE(Refusal(form).contains(Q("Правило формирования основания"))) << Refusal(form).toStdString();
    form.edtRule->SetText(QStringLiteral("%F11%"));
    EXPECT_EQ(Refusal(form), QString());
}

TEST(BudgRequestRuleEditor, ExistingRuleWrittenBackUnchanged)
{
    nameruletest::TServer server;
    Tfrm_BudgRequestRule form;
    form.Init(QStringLiteral("BUDGREQUESTRULE"), nullptr, QString());
    xml::Document doc;
    // Quotes, angle brackets, an ampersand and a lone percent sign stand beside a field name, so
    // escaping twice or expanding the field would change the text and fail the comparison.
    const char* rule = "Оплата по \"счету\" <№ %DOC_NUMBER%> & 100%";
    const char* accounts = "20483010020,05483010040";
    xml::Element element = Element(doc, {{"ID", "7"}, {"RULE", rule}, {"ACCOUNT", accounts}, {"VERSION", "2"}});
    form.XMLToForm(element);
    EXPECT_EQ(form.Caption(), Q("Редактирование правила формирования основания"));
    EXPECT_EQ(form.edtRule->Text(), Q(rule));
    EXPECT_EQ(form.edtAccount->Caption(), Q(accounts));
    EXPECT_EQ(Refusal(form), QString());
    // Written into the element that was loaded, so ID and VERSION must still hold 7 and 2
    // afterwards.
    form.FormToXML(element);
    EXPECT_EQ(element.getAttribute("RULE"), Q(rule));
    EXPECT_EQ(element.getAttribute("ACCOUNT"), Q(accounts));
    EXPECT_EQ(element.getAttribute("ID"), "7");
    EXPECT_EQ(element.getAttribute("VERSION"), "2");
}

TEST(BudgRequestRuleEditor, FailingMenuRequestFailsInit)
{
    // Every request throws, so the menu request of Init meets the error, and its message has to
    // reach the caller word for word.
    Servintf::ScopedTransport transport{
        [](const QString&) -> QString { throw Nerror::ENError(QStringLiteral("Нет связи с сервером приложений")); }};
    Tfrm_BudgRequestRule form;
    try {
        form.Init(QStringLiteral("BUDGREQUESTRULE"), nullptr, QString());
        FAIL() << "Init took a failing request";
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.Message(), Q("Нет связи с сервером приложений"));
    }
}

} // namespace

/*
 * Drives the rule editor form directly, with no list page or host window around it. A test loads a
 * rule element with XMLToForm, changes it through the edits or the form's dataset cds_, and checks
 * the control states, the outcome of Validate or the attributes FormToXML writes back. Server
 * requests go to a scripted transport, which has to be in place before the form is used.
 */
#include "pages/base/StdPayRecRuleDoc_Form.h"

#include "platform/kernel/servintf.h"
#include "platform/xml/dom.h"

#include <gtest/gtest.h>

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

struct Editor {
    // Reference edits look their texts up; an empty reference answers them.
    Servintf::ScopedTransport transport{[](const QString&) { return QStringLiteral("<REFERENCE action=\"list\"/>"); }};
    // Declared after the transport, so the form is built once the scripted replies are in place
    // and is destroyed before they go away.
    TStdPayRecRuleDocForm form{nullptr};
    xml::Document doc;
    // The element is created by doc but not attached to its tree. An empty list gives a bare
    // element, which serves both as a new rule and as the target for FormToXML.
    xml::Element Row(std::initializer_list<std::pair<const char*, const char*>> attrs)
    {
        xml::Element e = doc.createElement("rule");
        for (const auto& [n, v] : attrs)
            e.setAttribute(n, Q(v));
        return e;
    }
};

TEST(PayRecRuleDoc, InterBudgetMarkFollowsTheDocumentClass)
{
    // Loading keeps a stored mark even where the class disables it: class 13 with MBT_FLAG 1 opens
    // disabled but still ticked.
    struct {
        const char* cls;
        bool enabled, checked;
    } cases[] = {{"11", true, true}, {"13", false, true}};
    for (const auto& c : cases) {
        Editor e;
        e.form.XMLToForm(e.Row({{"DOCUMENTCLASS", c.cls}, {"MBT_FLAG", "1"}, {"RULE", "%NAME%"}, {"ID", "5"}}));
        EXPECT_EQ(e.form.cbxMbtFlag->Enabled(), c.enabled) << c.cls;
        EXPECT_EQ(e.form.cbxMbtFlag->Checked(), c.checked) << c.cls;
        EXPECT_EQ(e.form.Caption(), Q("Редактирование правила формирования"));
    }
    // Changing the class is stricter than loading it: going from 11 back to 13 disables the mark
    // and also clears it.
    Editor e;
    e.form.XMLToForm(e.Row({{"DOCUMENTCLASS", "13"}, {"MBT_FLAG", "1"}, {"ID", "5"}}));
    e.form.edtDocumentClasses->SetValue(QStringLiteral("11"));
    EXPECT_TRUE(e.form.cbxMbtFlag->Enabled());
    e.form.edtDocumentClasses->SetValue(QStringLiteral("13"));
    EXPECT_FALSE(e.form.cbxMbtFlag->Enabled());
    EXPECT_FALSE(e.form.cbxMbtFlag->Checked());
}

TEST(PayRecRuleDoc, NewRuleTypedAccountAndTheSemicolonCheck)
{
    Editor e;
    e.form.XMLToForm(e.Row({}));
    EXPECT_EQ(e.form.Caption(), Q("Новое правило формирования"));
    EXPECT_FALSE(e.form.edtAccType->ReadOnly());
    // Set first so that the empty ACCTYPE below shows the typed account cleared it.
    e.form.edtAccType->SetValue(QStringLiteral("2"));
    // A typed account text without a reference record: no account types.
    e.form.cds_->Edit();
    e.form.cds_->FieldByName("ACCOUNT").SetAsString("40101*");
    EXPECT_TRUE(e.form.edtAccType->ReadOnly());
    EXPECT_TRUE(e.form.cds_->FieldByName("ACCTYPE").AsString().isEmpty());
    e.form.cds_->FieldByName("ACCOUNT").SetAsString("");
    EXPECT_FALSE(e.form.edtAccType->ReadOnly());

    // Required fields, then the account text.
    EXPECT_THROW(e.form.Validate(), vcl::Exception);
    e.form.edtDocumentClasses->SetValue(QStringLiteral("13"));
    e.form.edtRule->SetText("%NAME%");
    e.form.cds_->Edit();
    e.form.cds_->FieldByName("ACCOUNT").SetAsString("401;02");
    // The message is compared, so another validation error would not pass; FAIL covers the case
    // where nothing is thrown.
    try {
        e.form.Validate();
        FAIL();
    } catch (const vcl::Exception& ex) {
        EXPECT_EQ(ex.Message(), Q("Счет не должен содержать \";\""));
    }
    e.form.cds_->Edit();
    e.form.cds_->FieldByName("ACCOUNT").SetAsString("40102");
    // Passes although ACCTYPE is still empty, because a typed account lifts that requirement.
    EXPECT_NO_THROW(e.form.Validate());
    xml::Element out = e.Row({});
    e.form.FormToXML(out);
    EXPECT_EQ(out.getAttribute("MBT_FLAG"), "0");
    EXPECT_EQ(out.getAttribute("RULE"), "%NAME%");
    EXPECT_EQ(out.getAttribute("DOCUMENTCLASS"), "13");
    EXPECT_EQ(out.getAttribute("ACCOUNT"), "40102");
}

} // namespace

namespace {

// The field names of the chosen class are offered in the rule edit's own pop-up menu,
// the component "PM".
TEST(PayRecRuleDoc, FieldNamesGoIntoThePopupMenuPM)
{
    Servintf::ScopedTransport transport([](const QString& r) {
        if (r.contains(QLatin1String("get_description")))
            return QStringLiteral(
                "<DOCUMENT><DESCRIPTION><FIELD NAME=\"SUMMA\"/><FIELD NAME=\"NUM\"/></DESCRIPTION></DOCUMENT>");
        return QStringLiteral("<REFERENCE action=\"list\"/>");
    });
    TStdPayRecRuleDocForm form{nullptr};
    ASSERT_NE(form.PM, nullptr);
    EXPECT_EQ(vcl::FindComponentAs<vcl::TPopupMenu>(&form, QStringLiteral("PM")), form.PM);
    EXPECT_EQ(form.edtRule->PopupMenu(), form.PM);
    bool handled = false;
    form.edtDocumentClasses->SetValue(QStringLiteral("11"));
    // SetValue only sets the class here; the handler that fills the menu is called by hand,
    // without a reference window.
    form.edtDocumentClassesRefToEdit(form.edtDocumentClasses, handled);
    EXPECT_EQ(form.edtRule->PopupMenu(), form.PM) << "the menu is filled, not replaced";
    EXPECT_GT(form.PM->Items()->Count(), 0);
}

} // namespace

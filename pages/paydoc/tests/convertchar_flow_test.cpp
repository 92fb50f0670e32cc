// The replacement list as the settings window drives it: rules added and edited in the
// real rule editor that the list frame opens by object name, the editor's confirmation
// routed back through the page's notification handler.
#include "pages/base/testing/pagekit.h"
#include "pages/paydoc/OutPayOrderConvertChar_Form.h"
#include "pages/paydoc/OutPayOrderParams_Form.h"
#include "pages/paydoc/OutPayOrderParams_Keys.h"
#include "platform/client/listframe.h"
#include "platform/vcl/stdctrls.h"

#include <gtest/gtest.h>

namespace {

using namespace Pagetesting;
using namespace OutPayOrderParams_Form;

QString Q(const char* s) { return QString::fromUtf8(s); }

// The user fills the editor, whose caption says whether the rule is new, and presses
// OK (or closes it).
void AnswerRule(const char* source, const char* converted, bool ok = true, bool isNew = true)
{
    AnswerForm<Tfrm_OutPayOrderConvertChar>(
        [=](Tfrm_OutPayOrderConvertChar& f) {
            EXPECT_EQ(f.Caption(), isNew ? Q("Новое правило замены символов")
                                         : Q("Редактирование правила замены символов"));
            f.edtSourceChar->SetText(Q(source));
            f.edtConvertedChar->SetText(Q(converted));
        },
        ok);
}

TEST(ConvertCharFlow, RulesComeFromTheEditorAndADuplicateIsRefused)
{
    TPageHost<Tfrm_PayOrder> host;
    host.kernel->makers[ConvertCharDocName()] = [] { return new TConvertCharDoc; };
    host.SetProps(QString());
    Tfr_List* fr = host.page->fr_ConvertChars_;

    AnswerRule("№", "N");
    fr->NewAction->Execute();
    AnswerRule("«", "\"");
    fr->NewAction->Execute();
    // A second rule for №: the message, the editor again, then the user closes it.
    AnswerRule("№", "#");
    AnswerBox();
    AnswerRule("№", "#", false);
    fr->NewAction->Execute();
    EXPECT_TRUE(orvtest::dialogs().Texts().contains(ConvertCharDuplicateMessage()))
        << orvtest::dialogs().Texts().join('|').toStdString();

    const QString props = host.Props();
    EXPECT_TRUE(props.contains(Q("payorder.convertchar=<payorder.convertchars>"
                                 "<payorder.convertchar SOURCECHAR=\"№\" CONVERTEDCHAR=\"N\"/>"
                                 "<payorder.convertchar SOURCECHAR=\"«\" CONVERTEDCHAR=\"&quot;\"/>"
                                 "</payorder.convertchars>")))
        << props.toStdString();
    EXPECT_GE(host.window->modified, 2);
}

TEST(ConvertCharFlow, AStoredRuleIsEditedInPlace)
{
    TPageHost<Tfrm_PayOrder> host;
    host.kernel->makers[ConvertCharDocName()] = [] { return new TConvertCharDoc; };
    host.SetProps(Q("payorder.convertchar=<payorder.convertchars>"
                    "<payorder.convertchar SOURCECHAR=\"a\" CONVERTEDCHAR=\"b\"/>"
                    "</payorder.convertchars>\r\n"));
    host.page->cds_ConvertChars_->First();
    AnswerRule("a", "c", true, false);
    host.page->fr_ConvertChars_->EditAction->Execute();
    EXPECT_TRUE(host.Props().contains(Q("payorder.convertchar=<payorder.convertchars>"
                                        "<payorder.convertchar SOURCECHAR=\"a\" CONVERTEDCHAR=\"c\"/>"
                                        "</payorder.convertchars>")))
        << host.Props().toStdString();
}

} // namespace

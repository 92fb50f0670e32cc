// The replacement list as the settings window drives it: rules added and edited in the
// real rule editor that the list frame opens by object name, the editor's confirmation
// routed back through the page's notification handler.
#include "pages/base/testing/pagekit.h"
#include "pages/paydoc/OutPayOrderConvertChar_Form.h"
#include "pages/paydoc/OutPayOrderParams_Form.h"
#include "pages/paydoc/OutPayOrderParams_Keys.h"
#include "platform/client/listframe.h"
#include "platform/vcl/stdctrls.h"

#include "platform/kernel/data/ndbgrid.h"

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
            EXPECT_EQ(
                f.Caption(), isNew ? Q("Новое правило замены символов") : Q("Редактирование правила замены символов"));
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

// A stored list reaches the list frame's grid as one model reset, however long it is,
// and a second load replaces it the same way; the grid shows every row in stored order.
TEST(ConvertCharFlow, AStoredListReachesTheGridInOneReset)
{
    TPageHost<Tfrm_PayOrder> host;
    Ndbgrid::TNDBGrid* grid = host.page->fr_ConvertChars_->Grid();
    ASSERT_NE(grid, nullptr);
    auto load = [&](int rows) {
        QString list = Q("payorder.convertchar=<payorder.convertchars>");
        for (int i = 0; i < rows; ++i)
            list += Q("<payorder.convertchar SOURCECHAR=\"%1\" CONVERTEDCHAR=\"x\"/>").arg(QChar(char16_t(0x430 + i)));
        host.SetProps(list + Q("</payorder.convertchars>\r\n"));
    };
    int resets = 0, inserts = 0;
    const auto onReset = QObject::connect(grid->Model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    const auto onInsert = QObject::connect(grid->Model(), &QAbstractItemModel::rowsInserted, [&] { ++inserts; });
    load(30);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(inserts, 0);
    EXPECT_EQ(grid->Model()->rowCount(), 30);
    int source = 0;
    while (source < grid->ColumnCount() && grid->Column(source).FieldName != Q("SOURCECHAR"))
        ++source;
    EXPECT_EQ(grid->CellText(0, source), Q("а"));
    EXPECT_EQ(grid->CellText(29, source), QString(QChar(char16_t(0x430 + 29))));
    load(5);
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(grid->Model()->rowCount(), 5);
    QObject::disconnect(onReset);
    QObject::disconnect(onInsert);
}

} // namespace

/*
 * Drives a naming-rule list page the way its window does and compares what comes out with what
 * went in. The List fixture creates the page, calls Init with a client object that counts edits,
 * then loads one stored value through SetPropsStr. The tests read the result back as text with
 * GetPropsStr, or look at the row store, the sorted data set, the grid and the filter panel. Rows
 * are changed in the store directly or through the frame's StoreRow.
 */
#include "pages/base/StdRuleList_Form.h"

#include "platform/client/clientobject.h"
#include "platform/kernel/data/ndbgrid.h"
#include "platform/kernel/nerror.h"
#include "platform/runtime/zuutils.h"

#include <gtest/gtest.h>

using namespace vcl;

// gtest finds PrintTo by argument-dependent lookup, and QString lives in the global namespace, so
// this stays outside the unnamed namespace below.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

class TTestRuleList : public TStdRuleListForm {
public:
    using TStdRuleListForm::TStdRuleListForm;
    // This name is both the key before the equals sign in the page's text and the element name of
    // one row; the root element is the same name with an s added, test.rules.
    QString GetRulesParamName() override { return "test.rule"; }
    QString GetRuleDocClass() override { return "TESTRULEDOC"; }
    using TStdRuleListForm::GetProps;
    using TStdRuleListForm::SetProps;
};

class TRecordingObject : public TClientObject {
public:
    int modified = 0;

protected:
    void DoNotifyEvent(IClientObject*, uint32_t eventNo, const com::OleVariant&, bool&) override
    {
        modified += eventNo == 9;
    }
};

// Members are initialised from top to bottom, so page needs unknown before it and keep needs obj.
// page and obj are plain pointers that stay valid through the references held by unknown and keep,
// and the tests do not delete them.
struct List {
    com::ComPtr<com::IUnknown> unknown = StdOrvane_Form::CreatePage<TTestRuleList>();
    TTestRuleList* page = static_cast<TTestRuleList*>(unknown.As<IStdOrvanePage>()->PageForm());
    TRecordingObject* obj = new TRecordingObject;
    com::ComPtr<IClientObject> keep{obj->Intf()};
    List(const char* stored = "")
    {
        page->Init(obj->Intf());
        page->SetPropsStr(Q("test.rule=") + Q(stored) + "\r\n");
    }
    xml::Element Row(std::initializer_list<std::pair<const char*, const char*>> attrs)
    {
        xml::Element e = doc.createElement("test.rule");
        for (const auto& [n, v] : attrs)
            e.setAttribute(n, Q(v));
        return e;
    }
    xml::Document doc;
};

// The window hands a page its values after every load: each load replaces the list.
TEST(RuleListPage, EveryLoadReplacesTheRowsOfTheLastOne)
{
    const char* a = "<test.rules><test.rule DOCUMENTCLASS=\"11\" RULE=\"A\"/></test.rules>";
    const char* b = "<test.rules><test.rule DOCUMENTCLASS=\"24\" RULE=\"B\"/></test.rules>";
    List list(a);
    list.page->SetPropsStr(Q("test.rule=") + Q(b) + "\r\n");
    // Saved attributes come in the store's field order, not the stored one: DOCUMENTCLASS was read
    // first but is written after RULE.
    EXPECT_EQ(list.page->GetPropsStr(),
        Q("test.rule=<test.rules><test.rule RULE=\"B\" DOCUMENTCLASS=\"24\"/></test.rules>\r\n"));
    EXPECT_EQ(list.page->cds_Rules_->RecordCount(), 1);
    // Here the text has no test.rule line at all; the old row must still go, and the save writes
    // an empty root.
    list.page->SetPropsStr(QString());
    EXPECT_EQ(list.page->GetPropsStr(), "test.rule=<test.rules/>\r\n");
}

TEST(RuleListPage, LoadsSavesAndKeepsTheFirstOfRepeatedRows)
{
    List empty;
    EXPECT_EQ(empty.page->GetPropNamesStr(), "test.rule\r\n");
    EXPECT_EQ(empty.page->GetPropsStr(), "test.rule=<test.rules/>\r\n");

    // The first two rows agree in class 11, type 2 and flag 0 and differ only in RULE, which is no
    // key field, so b is dropped and three stored rows become two.
    List l("<test.rules><test.rule DOCUMENTCLASS=\"11\" ACCTYPE=\"2\" RULE=\"a\" MBT_FLAG=\"0\"/>"
           "<test.rule DOCUMENTCLASS=\"11\" ACCTYPE=\"2\" RULE=\"b\" MBT_FLAG=\"0\"/>"
           "<test.rule DOCUMENTCLASS=\"13\" ACCTYPE=\"1,7\" RULE=\"%NAME%\" ACCOUNT_ID=\"5\"/></test.rules>");
    EXPECT_EQ(l.page->str_Rules_->GetRecordCount(), 2);
    const QString saved = l.page->GetPropsStr();
    // The List constructor adds the test.rule= prefix and the line end itself, so both are cut off
    // before the saved value is loaded again.
    List again(saved.mid(QString("test.rule=").size()).trimmed().toUtf8().constData());
    EXPECT_EQ(again.page->GetPropsStr(), saved);
}

// A stored list the page cannot read at all, and one whose repeated rows were left
// out: the first is saved back exactly as stored while the list is untouched (never as
// the empty list), a change of the list saves the list; each says once, after the load,
// what it left out.
TEST(RuleListPage, WhatTheLoadLeftOutIsKeptOrSaidOnce)
{
    struct {
        const char* what;
        const char* stored;
        // Unreadable values return character for character, while the repeated-rows value was read
        // and so returns as the one remaining row with its attributes in field order.
        const char* untouchedSave; // the value saved without any edit
        // Null means that one report is expected but its text is not compared.
        const char* report; // after the load, empty: none
    } cases[] = {
        {"truncated", "<test.rules><test.rule DOCUMENTCLASS=\"11\" RU",
            "<test.rules><test.rule DOCUMENTCLASS=\"11\" RU",
            "Параметр \"test.rule\": значение не читается как список правил, список показан пустым; пока список не "
            "изменен, "
            "значение сохраняется без изменений"},
        {"root never closed", "<test.rules><test.rule DOCUMENTCLASS=\"11\" RULE=\"a\"/>",
            "<test.rules><test.rule DOCUMENTCLASS=\"11\" RULE=\"a\"/>", nullptr},
        {"not XML", "правило", "правило", nullptr},
        {"repeated rows",
            "<test.rules><test.rule DOCUMENTCLASS=\"11\" ACCTYPE=\"2\" RULE=\"a\" MBT_FLAG=\"0\"/>"
            "<test.rule DOCUMENTCLASS=\"11\" ACCTYPE=\"2\" RULE=\"b\" MBT_FLAG=\"0\"/></test.rules>",
            "<test.rules><test.rule RULE=\"a\" ACCTYPE=\"2\" DOCUMENTCLASS=\"11\" MBT_FLAG=\"0\"/></test.rules>",
            "Параметр \"test.rule\": повторяющиеся строки не загружены: DOCUMENTCLASS=11, ACCTYPE=2, RULE=b, "
            "MBT_FLAG=0"},
        {"empty", "", "<test.rules/>", ""},
        {"well-formed", "<test.rules/>", "<test.rules/>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        List list(c.stored);
        const QStringList reports = list.page->TakeAfterLoadReports();
        if (c.report && !*c.report) {
            EXPECT_TRUE(reports.isEmpty()) << reports.join('|').toStdString();
        } else {
            ASSERT_EQ(reports.size(), 1);
            if (c.report) {
                EXPECT_EQ(reports.first(), Q(c.report));
            }
        }
        EXPECT_TRUE(list.page->TakeAfterLoadReports().isEmpty()) << "said once";
        // Saving twice shows that a save does not use up the kept text; if it did, the second one
        // could write the empty list.
        EXPECT_EQ(list.page->GetPropsStr().toStdString(), ("test.rule=" + Q(c.untouchedSave) + "\r\n").toStdString());
        EXPECT_EQ(list.page->GetPropsStr().toStdString(), ("test.rule=" + Q(c.untouchedSave) + "\r\n").toStdString())
            << "every save";
    }
    // A change of the list is the user's: the list is saved as shown.
    List list("<test.rules><test.rule RU");
    // A row added straight to the store already counts as a change, so the truncated text is given
    // up. Only RULE was set, so only RULE is written.
    list.page->str_Rules_->AddRow(QStringList{"RULE"}, QVariantList{Q("новое")});
    EXPECT_EQ(list.page->GetPropsStr(), Q("test.rule=<test.rules><test.rule RULE=\"новое\"/></test.rules>\r\n"));
    // A new load forgets the old one.
    list.page->SetPropsStr(Q("test.rule=<test.rules/>\r\n"));
    EXPECT_EQ(list.page->GetPropsStr(), Q("test.rule=<test.rules/>\r\n"));
}

// The payment-rule list's grid and index, which every naming-rule list inherits.
TEST(RuleListPage, GridColumnsAndTheIndexOnTheFiveKeyFields)
{
    List list("<test.rules><test.rule DOCUMENTCLASS=\"24\" ACCTYPE=\"1\" RULE=\"b\"/>"
              "<test.rule DOCUMENTCLASS=\"11\" ACCTYPE=\"2\" RULE=\"a\"/></test.rules>");
    Ndbgrid::TNDBGrid* grid = list.page->fr_Rules_->Grid();
    struct {
        const char* field;
        int width;
        bool visible;
        const char* title;
    } columns[] = {{"ACCTYPE", 130, true, "Тип счета"}, {"DOCUMENTCLASS", 180, true, "Класс документа"},
        {"MBT_FLAG", 64, false, "МБТ"}, {"ACCOUNT", 175, true, "Счет"}, {"RULE", 435, true, "Правило формирования"}};
    // Fatal, because the loop indexes columns by grid column and a longer grid would read past the
    // array.
    ASSERT_EQ(grid->ColumnCount(), int(std::size(columns)));
    for (int i = 0; i < grid->ColumnCount(); ++i) {
        SCOPED_TRACE(columns[i].field);
        EXPECT_EQ(grid->Column(i).FieldName, Q(columns[i].field));
        EXPECT_EQ(grid->Column(i).Visible, columns[i].visible);
        if (columns[i].visible) {
            EXPECT_EQ(grid->Column(i).Width, columns[i].width);
        }
        EXPECT_EQ(grid->ColumnTitle(i), Q(columns[i].title));
    }
    EXPECT_EQ(list.page->cds_Rules_->IndexFieldNames(), Q("DOCUMENTCLASS;ACCOUNT_ID;ACCOUNT;ACCTYPE;MBT_FLAG"));
    // The data set shows the rows in the index's order; the saved list keeps the
    // stored order.
    list.page->cds_Rules_->First();
    EXPECT_EQ(list.page->cds_Rules_->FieldByName("DOCUMENTCLASS").AsString(), Q("11"));
    // Row b is directly followed by another row start, so it still comes first in the saved text
    // although the data set shows it second.
    EXPECT_TRUE(list.page->GetPropsStr().contains(Q("RULE=\"b\" ACCTYPE=\"1\" DOCUMENTCLASS=\"24\"/><test.rule")))
        << list.page->GetPropsStr().toStdString();
}

TEST(RuleListPage, RowChecksRefuseDuplicatesAndEditsMarkTheWindowModified)
{
    List l("<test.rules><test.rule DOCUMENTCLASS=\"11\" ACCTYPE=\"2\" RULE=\"a\" MBT_FLAG=\"0\" "
           "AUBU_FLAG=\"0\"/></test.rules>");
    // The load has run with the client object attached, so the count may not start at zero; only a
    // rise after this point matters.
    const int before = l.obj->modified;
    // With -1 as the second argument StoreRow adds a row: one stored row becomes two.
    l.page->fr_Rules_->StoreRow(
        l.Row({{"DOCUMENTCLASS", "13"}, {"ACCTYPE", "2"}, {"RULE", "new"}, {"MBT_FLAG", "0"}}), -1);
    EXPECT_EQ(l.page->str_Rules_->GetRecordCount(), 2);
    EXPECT_GT(l.obj->modified, before);

    // The same five key fields: the store's index refuses it.
    try {
        // Only RULE differs from the row just added. ACCOUNT and ACCOUNT_ID are absent in both,
        // and absent values count as equal in the index.
        l.page->fr_Rules_->StoreRow(
            l.Row({{"DOCUMENTCLASS", "13"}, {"ACCTYPE", "2"}, {"RULE", "x"}, {"MBT_FLAG", "0"}}), -1);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), Q("Данное правило уже существует."));
    }
    EXPECT_EQ(l.page->str_Rules_->GetRecordCount(), 2);
}

TEST(RuleListPage, FilterPanel)
{
    List l("<test.rules><test.rule DOCUMENTCLASS=\"11\" ACCTYPE=\"1,7\" RULE=\"a\"/>"
           "<test.rule DOCUMENTCLASS=\"13\" ACCTYPE=\"3\" RULE=\"b\"/>"
           "<test.rule DOCUMENTCLASS=\"13\" RULE=\"c\"/></test.rules>");
    TStdRuleListForm& p = *l.page;
    EXPECT_FALSE(p.btnSearch->Enabled());
    // The handler is called directly, so it runs although the button is disabled.
    p.btnSearchClick(nullptr); // nothing filled: every record shows
    EXPECT_EQ(p.cds_Rules_->RecordCount(), 3);

    p.edtAccType->SetValue(QStringLiteral("3,7"));
    EXPECT_TRUE(p.btnSearch->Enabled());
    p.btnSearchClick(nullptr);
    EXPECT_FALSE(p.btnSearch->Enabled());
    EXPECT_EQ(p.cds_Rules_->RecordCount(), 2); // "1,7" and "3"; the empty ACCTYPE is hidden

    p.act_RestoreFilter->Execute();
    EXPECT_EQ(p.cds_Rules_->RecordCount(), 3);

    EXPECT_TRUE(p.pnl_ListFilter->Visible());
    // Each run of the action flips the panel; the button state and the hint follow, the hint
    // naming what the next run will do.
    p.actFilterPnlAction->Execute();
    EXPECT_FALSE(p.pnl_ListFilter->Visible());
    EXPECT_FALSE(p.fr_Rules_->btn_User2->Down());
    EXPECT_EQ(p.fr_Rules_->btn_User2->Hint(), Q("Показать панель фильтрации"));
    p.actFilterPnlAction->Execute();
    EXPECT_TRUE(p.pnl_ListFilter->Visible());
    EXPECT_EQ(p.fr_Rules_->btn_User2->Hint(), Q("Скрыть панель фильтрации"));
}

TEST(RuleListPage, OnlyTheRuleDocumentsNotificationsReachTheFrame)
{
    List l;
    com::ComPtr<INotifyHandler> handler = l.unknown.As<INotifyHandler>();
    ASSERT_TRUE(handler);
    auto* other = new TClientObject;
    com::ComPtr<IClientObject> keep(other->Intf());
    other->SetName("testruledoc"); // another letter case: ignored
    bool handled = false;
    EXPECT_NO_THROW(l.page->NotifyEvent(other->Intf(), 0, com::OleVariant(), handled));
    EXPECT_EQ(l.page->str_Rules_->GetRecordCount(), 0);
}

} // namespace

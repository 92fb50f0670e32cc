#include "platform/kernel/data/ndbgrid.h"
#include "platform/vcl/forms.h"
#include "tests/support/dialog_recorder.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Ndbgrid;
using Ndataset::TDataSetState;
using Ndataset::TNDataSet;
using Ndatastore::TNDataStore;
using Ndatastore::TNFieldType;

namespace {

// The payment-period grid of the contract page: one row per document class, the period
// chosen from a pick list standing for 0, 1, 2, and a check-box flag.
struct PeriodGrid {
    TNDataStore str;
    TNDataSet cds{&str};
    std::unique_ptr<TNDBGrid> owned{new TNDBGrid};
    TNDBGrid& grid = *owned;
    QStringList errors;
    int changes = 0;

    PeriodGrid()
    {
        str.AddFieldDef("NAME", TNFieldType::ftString, 100);
        str.AddFieldDef("DESCRIPTION", TNFieldType::ftString, 255);
        str.AddFieldDef("VALUE", TNFieldType::ftInteger);
        str.AddFieldDef("ACTIVE", TNFieldType::ftString, 1);
        str.SetKeyFields("NAME");
        str.AddRow({QString("contract.constageterm.11"), QString("Платежное поручение"), 0, QString("1")});
        str.AddRow({QString("contract.constageterm.75"), QString("Заявка на оплату"), 1, QString("0")});
        str.AddRow({QString("contract.constageterm.118"), QString("Договор"), 7, {}});
        cds.Open();
        cds.FieldByName("DESCRIPTION").DisplayLabel = "Класс документа";
        grid.SetDataSet(&cds);
        grid.AddColumn("NAME").Visible = false;
        grid.AddColumn("DESCRIPTION", QString(), 250).ReadOnly = true;
        TNColumn& value = grid.AddColumn("VALUE", "Срок|Период", 100);
        value.PickList = QStringList{"Дата", "Месяц", "Квартал"};
        value.KeyList = QStringList{"0", "1", "2"};
        grid.AddColumn("ACTIVE", "Срок|Включено", 60).CheckBoxes = true;
        grid.UseMultiTitle = true;
        grid.LayoutChanged();
        grid.AllowedOperations = alopUpdate;
        grid.OnError = [this](TNDBGrid&, const QString& m) { errors << m; };
        grid.OnChanged = [this](TNDBGrid&) { ++changes; };
    }
    QAbstractItemModel* m() { return grid.model(); }
    QModelIndex At(int row, int col) { return m()->index(row, col); }
};

} // namespace

TEST(DBGrid, PickListShowsNamesAndTakesOnlyItsItems)
{
    PeriodGrid g;
    ASSERT_EQ(g.m()->rowCount(), 3);
    EXPECT_EQ(g.At(0, 2).data().toString(), "Дата");
    EXPECT_EQ(g.At(1, 2).data().toString(), "Месяц");
    EXPECT_EQ(g.At(2, 2).data().toString(), "") << "a key outside the list shows nothing";

    EXPECT_TRUE(g.m()->setData(g.At(2, 2), "Квартал"));
    EXPECT_EQ(g.cds.State(), TDataSetState::dsEdit) << "the edit stays pending until the row is left";
    EXPECT_EQ(g.At(2, 2).data().toString(), "Квартал");
    EXPECT_EQ(g.changes, 1) << "an edited cell sends the change message";
    EXPECT_FALSE(g.m()->setData(g.At(2, 2), "Неделя"));
    EXPECT_FALSE(g.m()->setData(g.At(2, 2), "2")) << "a key typed in is not an item of the list";
    EXPECT_TRUE(g.grid.PostPending());
    EXPECT_EQ(g.str.GetFieldText(2, "VALUE"), "2");
    EXPECT_EQ(g.changes, 1);

    // The editor offers the list and nothing else.
    std::unique_ptr<QWidget> editor(
        g.grid.itemDelegate()->createEditor(g.grid.viewport(), QStyleOptionViewItem(), g.At(1, 2)));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->count(), 3);
    g.grid.itemDelegate()->setEditorData(combo, g.At(1, 2));
    EXPECT_EQ(combo->currentText(), "Месяц");
    combo->setCurrentIndex(0);
    g.grid.itemDelegate()->setModelData(combo, g.m(), g.At(1, 2));
    g.grid.PostPending();
    EXPECT_EQ(g.str.GetFieldText(1, "VALUE"), "0");

    // A text cell's editor keeps to the field's size and edit mask.
    g.cds.FieldByName("NAME").EditMask = "000.00;1;_";
    g.grid.Column(0).ReadOnly = false;
    std::unique_ptr<QWidget> text(
        g.grid.itemDelegate()->createEditor(g.grid.viewport(), QStyleOptionViewItem(), g.At(0, 0)));
    auto* line = qobject_cast<QLineEdit*>(text.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->inputMask(), "999.99;_");
}

TEST(DBGrid, MaskedEditorStoresLiteralsOnlyWhenTheMaskSavesThem)
{
    struct Case {
        const char* mask;
        const char* stored; // what the row holds before the edit
        const char* shown; // what the editor shows
        const char* typed; // the editor's text after the user's edit
        const char* saved; // what the row holds after it
    };
    const Case cases[] = {
        {"000.00;0;_", "12345", "123.45", "987.65", "98765"}, {"000.00;1;_", "123.45", "123.45", "987.65", "987.65"},
        {"!99/99/0000;0;_", "01022026", "01/02/2026", "31/12/2025", "31122025"},
        {"000.00", "123.45", "123.45", "987.65", "987.65"}, // literals kept by default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        PeriodGrid g;
        g.cds.FieldByName("DESCRIPTION").EditMask = c.mask;
        g.grid.Column(1).ReadOnly = false;
        ASSERT_TRUE(g.m()->setData(g.At(0, 1), QString(c.stored)));
        ASSERT_TRUE(g.grid.PostPending());
        std::unique_ptr<QWidget> editor(
            g.grid.itemDelegate()->createEditor(g.grid.viewport(), QStyleOptionViewItem(), g.At(0, 1)));
        auto* line = qobject_cast<QLineEdit*>(editor.get());
        ASSERT_NE(line, nullptr);
        g.grid.itemDelegate()->setEditorData(line, g.At(0, 1));
        EXPECT_EQ(line->text(), QString(c.shown));
        line->setText(c.typed);
        g.grid.itemDelegate()->setModelData(line, g.m(), g.At(0, 1));
        ASSERT_TRUE(g.grid.PostPending());
        EXPECT_EQ(g.str.GetFieldText(0, "DESCRIPTION"), QString(c.saved));
    }
}

TEST(DBGrid, CheckBoxColumnStandsForOneAndZero)
{
    PeriodGrid g;
    EXPECT_EQ(g.At(0, 3).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(g.At(1, 3).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(g.At(2, 3).data(Qt::CheckStateRole).toInt(), Qt::Unchecked) << "null shows unticked";
    EXPECT_TRUE(g.At(0, 3).data(Qt::DisplayRole).toString().isEmpty());
    EXPECT_TRUE(g.m()->flags(g.At(0, 3)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(g.m()->flags(g.At(0, 3)) & Qt::ItemIsEditable);

    EXPECT_TRUE(g.m()->setData(g.At(2, 3), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(g.m()->setData(g.At(0, 3), Qt::Unchecked, Qt::CheckStateRole)) << "moving posts row 2 first";
    g.grid.PostPending();
    EXPECT_EQ(g.str.GetFieldText(2, "ACTIVE"), "1");
    EXPECT_EQ(g.str.GetFieldText(0, "ACTIVE"), "0");
    EXPECT_EQ(g.changes, 2);
}

TEST(DBGrid, TitlesColumnsAndCurrentCell)
{
    PeriodGrid g;
    // Two-level titles split at "|"; a one-level title has no group.
    EXPECT_EQ(g.m()->headerData(2, Qt::Horizontal).toString(), "Период");
    EXPECT_EQ(g.m()->headerData(2, Qt::Horizontal, GroupTitleRole).toString(), "Срок");
    EXPECT_EQ(g.m()->headerData(3, Qt::Horizontal, GroupTitleRole).toString(), "Срок");
    EXPECT_EQ(g.m()->headerData(1, Qt::Horizontal).toString(), "Класс документа") << "the field's label";
    EXPECT_EQ(g.m()->headerData(1, Qt::Horizontal, GroupTitleRole).toString(), "");
    EXPECT_TRUE(g.grid.isColumnHidden(0));
    EXPECT_EQ(g.grid.columnWidth(1), 250);
    EXPECT_GT(g.grid.horizontalHeader()->sizeHint().height(), 0);
    g.grid.resize(600, 300);
    g.grid.show();
    g.grid.horizontalHeader()->grab(); // draws the two-level titles

    // Read-only column and field; update only: no insert, no delete.
    EXPECT_FALSE(g.m()->flags(g.At(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(g.m()->flags(g.At(0, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(g.grid.InsertRecord());
    EXPECT_FALSE(g.grid.DeleteRecord());
    g.grid.SetEditing(false);
    EXPECT_FALSE(g.m()->flags(g.At(0, 2)) & Qt::ItemIsEditable);
    g.grid.SetEditing(true);

    // The grid and the data set share the current record.
    QStringList scrolls;
    g.cds.AfterScroll = [&](TNDataSet& ds) { scrolls << ds.FieldByName("NAME").AsString(); };
    g.grid.setCurrentIndex(g.At(2, 2));
    EXPECT_EQ(g.cds.RecNo(), 3);
    EXPECT_EQ(g.grid.SelectedFieldName(), "VALUE");
    g.cds.First();
    EXPECT_EQ(g.grid.currentIndex().row(), 0);
    EXPECT_EQ(scrolls, QStringList({"contract.constageterm.118", "contract.constageterm.11"}));
}

// A grid built and loaded while hidden puts its view together when it first shows: the
// columns as built (hidden, widths, two-level header), the data set's record as the
// current cell, the model untouched. Until then its model and columns answer alone.
TEST(DBGrid, ViewIsMadeWhenFirstShownAsTheGridWasBuilt)
{
    PeriodGrid g;
    const QTableView& view = g.grid; // Qt's own accessors, not the grid's
    int resets = 0;
    QObject::connect(g.grid.Model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    g.cds.Last();
    g.cds.Edit();
    g.cds.FieldByName("DESCRIPTION").SetAsString("Договор (изменен)");
    g.cds.Post();
    EXPECT_FALSE(g.grid.ViewMade());
    EXPECT_NE(view.model(), g.grid.Model());
    EXPECT_EQ(g.grid.Model()->rowCount(), 3);
    EXPECT_EQ(g.grid.CellText(2, 1), "Договор (изменен)");
    EXPECT_EQ(g.grid.SelectedFieldName(), "NAME") << "the first column until one is chosen";

    resets = 0;
    g.grid.resize(600, 300);
    g.grid.show();
    QApplication::processEvents();
    EXPECT_TRUE(g.grid.ViewMade());
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(view.model(), g.grid.Model());
    EXPECT_NE(dynamic_cast<TNGridHeader*>(view.horizontalHeader()), nullptr);
    EXPECT_TRUE(view.isColumnHidden(0));
    EXPECT_EQ(view.columnWidth(1), 250);
    EXPECT_EQ(view.columnWidth(3), 60);
    EXPECT_EQ(view.currentIndex().row(), 2);
    EXPECT_EQ(view.currentIndex().column(), 0);
    EXPECT_EQ(view.viewport()->geometry().top(), view.frameWidth() + view.horizontalHeader()->height());

    // A column chosen before the view exists is the current one once it does.
    PeriodGrid h;
    std::vector<int> entered;
    h.grid.OnColEnter = [&](TNDBGrid& grid) { entered.push_back(grid.SelectedColumn()); };
    h.grid.SetSelectedColumn(2);
    EXPECT_EQ(entered, std::vector<int>{2});
    EXPECT_EQ(h.grid.SelectedFieldName(), "VALUE");
    EXPECT_EQ(static_cast<const QTableView&>(h.grid).currentIndex().column(), 2);
    // The header measured for two-level titles, beside one level.
    h.grid.UseMultiTitle = false;
    h.grid.LayoutChanged();
    h.grid.resize(600, 300);
    h.grid.show();
    QApplication::processEvents();
    EXPECT_EQ(
        view.horizontalHeader()->height(), 2 * static_cast<const QTableView&>(h.grid).horizontalHeader()->height());
}

// Columns built while the grid is hidden (two-level titles switched on after the first
// ones) get the header a visible grid measures, as soon as the grid appears.
TEST(DBGrid, HeaderBuiltHiddenIsMeasuredWhenTheGridAppears)
{
    TNDataStore str;
    str.AddFieldDef("A", TNFieldType::ftString, 10);
    str.AddFieldDef("B", TNFieldType::ftString, 10);
    TNDataSet cds(&str);
    cds.Open();
    TNDBGrid grid;
    grid.resize(400, 200);
    grid.SetDataSet(&cds);
    grid.AddColumn("A", "Первая");
    const int oneLevel = grid.horizontalHeader()->sizeHint().height();
    grid.AddColumn("B", "Группа|Вторая");
    grid.UseMultiTitle = true;
    grid.LayoutChanged();
    grid.show();
    QApplication::processEvents();
    const int shown = grid.horizontalHeader()->sizeHint().height();
    EXPECT_EQ(shown, 2 * oneLevel);
    EXPECT_EQ(grid.horizontalHeader()->height(), shown);
    EXPECT_EQ(grid.viewport()->geometry().top(), grid.frameWidth() + shown);
}

// A group title stands over the part of its span the grid shows: a span wider than the
// grid (the online windows' "ONLINE обмен документами" over nine columns) keeps its
// title readable at the visible columns, before and after a horizontal scroll.
TEST(DBGrid, GroupTitleOverTheVisiblePartOfItsSpan)
{
    struct Case {
        int left, right, width;
        QRect expected;
    };
    const Case cases[] = {
        {100, 1300, 300, QRect(100, 0, 200, 10)}, // runs past the right edge
        {-500, 200, 300, QRect(0, 0, 200, 10)}, // scrolled in from the left
        {-500, 900, 300, QRect(0, 0, 300, 10)}, // wider than the view on both sides
        {20, 120, 300, QRect(20, 0, 100, 10)}, // all of it shows
        {400, 700, 300, QRect()}, // none of it shows
    };
    for (const Case& c : cases)
        EXPECT_EQ(TNGridHeader::GroupTitleRect(c.left, c.right, 0, 10, c.width), c.expected)
            << c.left << ".." << c.right;

    TNDataStore str;
    str.AddFieldDef("A", TNFieldType::ftString, 10);
    for (int i = 0; i < 6; ++i)
        str.AddFieldDef(QStringLiteral("G%1").arg(i), TNFieldType::ftString, 10);
    TNDataSet cds(&str);
    cds.Open();
    TNDBGrid grid;
    grid.SetDataSet(&cds);
    grid.AddColumn("A", "Бюджет", 100);
    for (int i = 0; i < 6; ++i)
        grid.AddColumn(QStringLiteral("G%1").arg(i), QStringLiteral("Обмен|Класс %1").arg(i), 200);
    grid.UseMultiTitle = true;
    grid.LayoutChanged();
    grid.resize(340, 200);
    grid.show();
    QApplication::processEvents();
    QHeaderView* header = grid.horizontalHeader();
    // Ink in the group's half of the header inside one column (away from its borders).
    auto inkIn = [&](int column) {
        const QImage img = header->grab().toImage();
        const int x0 = header->sectionViewportPosition(column) + 6;
        const int x1 = std::min(x0 + header->sectionSize(column) - 12, img.width() - 1);
        int ink = 0;
        for (int y = 3; y < header->height() / 2 - 2; ++y) {
            const QRgb background = img.pixel(x0 - 3, y); // a header shades by line only
            for (int x = x0; x < x1; ++x)
                ink += img.pixel(x, y) != background;
        }
        return ink;
    };
    EXPECT_GT(inkIn(1), 0) << "the title shows over the first visible column of its span";
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    const int lastShown = header->logicalIndexAt(header->viewport()->width() / 2);
    EXPECT_GT(inkIn(lastShown), 0) << "and over the columns scrolled into view";
}

TEST(DBGrid, HooksForTextFontSortAndDelete)
{
    TNDataStore str;
    str.AddFieldDef("NAME", TNFieldType::ftString, 50);
    str.AddFieldDef("CAPTION", TNFieldType::ftString, 255);
    str.AddFieldDef("PBS", TNFieldType::ftString, 1);
    str.AddRow({QString("b"), QString("Бета"), QString("1")});
    str.AddRow({QString("a"), QString("Альфа"), QString("0")});
    TNDataSet cds(&str);
    cds.AddField("NAME");
    cds.AddField("CAPTION");
    cds.AddField("PBS");
    cds.AddField("StrValue", Ndataset::TFieldKind::fkCalculated, TNFieldType::ftString, 255);
    cds.OnCalcFields = [](TNDataSet& ds) {
        ds.FieldByName("StrValue").SetAsString("[" + ds.FieldByName("CAPTION").AsString() + "]");
    };
    cds.FieldByName("NAME").OnGetText = [](Ndataset::TNField& f, QString& text, bool display) {
        if (display)
            text = "Контроль " + f.AsString();
    };
    cds.Open();
    TNDBGrid grid;
    grid.SetDataSet(&cds);
    ASSERT_EQ(grid.ColumnCount(), 4) << "without columns of its own, one per visible field";
    grid.OnGetCellParams = [](TNDBGrid& g, int column, TNCellParams& p) {
        if (g.Column(column).FieldName == "PBS")
            p.FontColor = g.DataSet()->FieldByName("NAME").AsString() == "a" ? QColor(0xC0C0C0) : QColor(Qt::black);
        p.Bold = g.DataSet()->FieldByName("PBS").AsString() == "1";
    };
    QModelIndex b = grid.model()->index(0, 0);
    EXPECT_EQ(b.data().toString(), "Контроль b");
    EXPECT_EQ(grid.model()->index(1, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(0xC0C0C0));
    EXPECT_EQ(grid.model()->index(0, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    EXPECT_TRUE(grid.model()->index(0, 1).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(grid.model()->index(1, 1).data(Qt::FontRole).isValid());
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 3)) & Qt::ItemIsEditable) << "calculated";

    // Sorting by a calculated field sorts by the field the hook names.
    QStringList asked;
    grid.OnGetSortField = [&](TNDBGrid&, const QString& field) {
        asked << field;
        return field == "StrValue" ? QString("CAPTION") : field;
    };
    grid.SortByColumn(3);
    EXPECT_EQ(asked, QStringList{"StrValue"});
    EXPECT_EQ(cds.IndexFieldNames(), "CAPTION");
    EXPECT_EQ(grid.model()->index(0, 3).data().toString(), "[Альфа]");
    grid.SortByColumn(3);
    EXPECT_EQ(grid.model()->index(0, 3).data().toString(), "[Бета]") << "a second click reverses";

    // Deleting asks first; a refusal keeps the row.
    int asks = 0;
    bool answer = false;
    grid.OnConfirmDelete = [&](TNDBGrid&) {
        ++asks;
        return answer;
    };
    EXPECT_FALSE(grid.DeleteRecord());
    EXPECT_EQ(str.GetRecordCount(), 2);
    answer = true;
    EXPECT_TRUE(grid.DeleteRecord());
    EXPECT_EQ(asks, 2);
    EXPECT_EQ(str.GetRecordCount(), 1);
    EXPECT_EQ(grid.model()->rowCount(), 1);

    // A new row shows at once and is posted when the grid posts.
    EXPECT_TRUE(grid.InsertRecord(true));
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_TRUE(grid.model()->setData(grid.model()->index(1, 1), "Гамма"));
    EXPECT_EQ(grid.model()->index(1, 3).data().toString(), "[Гамма]");
    EXPECT_TRUE(grid.PostPending());
    EXPECT_EQ(str.GetRecordCount(), 2);
}

TEST(DBGrid, RefusedPostIsReportedAndKeepsTheRow)
{
    PeriodGrid g;
    g.cds.FieldByName("VALUE").Required = true;
    g.grid.setCurrentIndex(g.At(0, 2));
    // A pick-list column cannot be emptied through the list, so clear by code.
    g.cds.Edit();
    g.cds.FieldByName("VALUE").Clear();
    g.grid.setCurrentIndex(g.At(1, 2)); // leaving the row posts
    ASSERT_EQ(g.errors.size(), 1);
    EXPECT_EQ(g.errors[0], "Поле 'VALUE' должно иметь значение");
    EXPECT_EQ(g.cds.RecNo(), 1) << "the refused row stays current";
    EXPECT_EQ(g.grid.currentIndex().row(), 0);
    EXPECT_EQ(g.cds.State(), TDataSetState::dsEdit);
    g.cds.Cancel();
    EXPECT_EQ(g.str.GetFieldText(0, "VALUE"), "0");
}

TEST(DBGrid, OutlivesItsDataSet)
{
    // A page's grid is a child widget, deleted after the page's own data set.
    TNDataStore str;
    str.AddFieldDef("A", TNFieldType::ftString, 5);
    str.AddRow({QString("x")});
    auto cds = std::make_unique<TNDataSet>(&str);
    cds->Open();
    TNDBGrid grid;
    grid.SetDataSet(cds.get());
    ASSERT_EQ(grid.model()->rowCount(), 1);
    cds.reset();
    EXPECT_EQ(grid.DataSet(), nullptr);
    EXPECT_EQ(grid.model()->rowCount(), 0);
}

TEST(DBGrid, EditingTellsTheFormAndBoxesGoThroughTheDialogService)
{
    PeriodGrid g;
    g.grid.OnError = nullptr;
    g.grid.AllowedOperations = kAllOperations;
    vcl::TForm form(nullptr);
    std::vector<vcl::TControl*> changed;
    form.OnChangedControl = [&](vcl::TObject*, vcl::TControl* c) { changed.push_back(c); };
    auto* holder = new vcl::TWidgetControl(&form, g.owned.release()); // the control owns its widget
    holder->SetParent(&form);

    EXPECT_TRUE(g.m()->setData(g.At(0, 2), "Месяц"));
    ASSERT_EQ(changed.size(), 1u) << "the page marks itself changed";
    EXPECT_EQ(changed[0], holder);

    orvtest::dialogs().Clear();
    orvtest::dialogs().Answer(vcl::mrCancel);
    EXPECT_FALSE(g.grid.DeleteRecord());
    ASSERT_EQ(orvtest::dialogs().Count(), 1);
    EXPECT_EQ(orvtest::dialogs().Last().Text, "Удалить запись?");
    EXPECT_EQ(g.str.GetRecordCount(), 3);
    orvtest::dialogs().Answer(vcl::mrOk);
    EXPECT_TRUE(g.grid.DeleteRecord());
    EXPECT_EQ(g.str.GetRecordCount(), 2);
    EXPECT_EQ(changed.size(), 2u);

    // A refused change shows its message in an error box.
    g.str.OnIndexViolation
        = [](TNDataStore&, const Ndatastore::TNIndexViolation&) { throw vcl::Exception("Значение уже задано."); };
    g.grid.setCurrentIndex(g.At(0, 2));
    g.cds.Edit();
    g.cds.FieldByName("NAME").SetAsString(g.str.GetFieldText(1, "NAME"));
    g.grid.setCurrentIndex(g.At(1, 2));
    EXPECT_EQ(orvtest::dialogs().Last().Text, "Значение уже задано.");
    g.cds.Cancel();
}

TEST(DBGrid, FilterThatRaisesHidesItsRowsAndIsShownOnce)
{
    // The grid asks for its rows inside Qt; a raising filter must not get there.
    PeriodGrid g;
    g.grid.OnError = nullptr;
    orvtest::dialogs().Clear();
    bool raise = false;
    g.cds.OnFilterRecord = [&](TNDataSet& ds, bool& accept) {
        if (raise && ds.FieldByName("VALUE").AsInteger() != 0)
            throw vcl::Exception("Ошибка фильтра");
        accept = true;
    };
    g.cds.SetFiltered(true);
    ASSERT_EQ(g.m()->rowCount(), 3);
    raise = true;
    g.str.SetFieldText(2, "DESCRIPTION", "Договор поставки"); // the grid shows the rows anew
    int rows = -1;
    EXPECT_NO_THROW(rows = g.m()->rowCount());
    EXPECT_EQ(rows, 1) << "the rows whose filter raised are left out";
    EXPECT_EQ(g.m()->rowCount(), 1);
    EXPECT_EQ(g.At(0, 1).data().toString(), "Платежное поручение");
    QCoreApplication::processEvents(); // the box comes after the grid's own work
    ASSERT_EQ(orvtest::dialogs().Count(), 1) << "one box for the rows that raised";
    EXPECT_EQ(orvtest::dialogs().Last().Text, "Ошибка фильтра");

    // A row added at the end is filtered on its own; its failure goes the same way.
    g.str.AddRow({QString("contract.constageterm.200"), QString("Заявка"), 5, QString("1")});
    EXPECT_NO_THROW(rows = g.m()->rowCount());
    EXPECT_EQ(rows, 1);
    raise = false;
    g.cds.Refresh();
    EXPECT_EQ(g.m()->rowCount(), 4);
    QCoreApplication::processEvents();
    EXPECT_EQ(orvtest::dialogs().Count(), 2);
}

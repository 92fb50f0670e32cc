// The event rules of the class library, one table: each row a control, an action from
// code or from the user, and the events that must run (in order) — no other may run.
#include "platform/vcl/vcl.h"
#include "tests/support/dialog_recorder.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vcl;

namespace {

using Log = std::vector<std::string>;

// Drives the controls of a form through a table of actions and compares the exact sequence of
// events left in a text log. A row brings an optional preparation, an action, the expected entries
// and an optional check of the state afterwards; the loop at the end gives it a newly built Bench,
// so no row sees another's leftovers. The Bench's handlers append to its log, and its allow flags
// let a row refuse a change from inside a handler. The log is cleared between preparation and
// action, with Qt's event queue drained on both sides, so that order must be kept. A second test,
// with forms of its own, covers the letter case of typed text.
std::string Name(TObject* o)
{
    // The cast gives null for a null sender as well as for one that is not a component, and both
    // are logged as "?" instead of being dereferenced.
    auto* c = dynamic_cast<TComponent*>(o);
    return c ? c->Name().toStdString() : std::string("?");
}

// A form with one control of every kind, every event written to the log.
struct Bench {
    // The raw pointers below are borrowed: the controls belong to the form and nothing here
    // deletes them.
    std::unique_ptr<TForm> form{new TForm(nullptr)};
    Log log;
    TCheckBox* cb;
    TDBCheckBox* dbcb;
    TRadioButton* rb1;
    TRadioButton* rb2;
    TRadioGroup* rg;
    TComboBox* cmbList;
    TComboBox* cmbEdit;
    TEdit* edt;
    TMemo* memo;
    TSpinEdit* spin;
    TDateEdit* date;
    TCheckListBox* clb;
    TTreeView* tv;
    TTreeNode* n0;
    TTreeNode* n1;
    TTreeNode* n1a;
    TPageControl* pc;
    // The handlers read these flags when the event runs, so an action can set one to false just
    // before it triggers the change. They start true so that selections made in a row's
    // preparation go through.
    bool allowTree = true;
    bool allowCheck = true;
    bool allowPage = true;
    // Values the data-aware check box writes to its field, in order. They are kept apart from the
    // log, and the loop does not clear them, so a write made during preparation would still show
    // up in a row's check.
    QStringList written;

    // Builds the controls, then attaches the handlers, then shows the form. The handlers capture
    // this, so a Bench has to stay at the address where it was built; a moved one would leave them
    // writing to the old object.
    Bench()
    {
        TLayout lay(form.get());
        cb = lay.Add<TCheckBox>("cb", "Подписывать платежные документы ЭП");
        dbcb = lay.Add<TDBCheckBox>("dbcb", "Флаг");
        // The stored texts for the two states. One row passes a lower-case "t" and expects a
        // checked box, so the match with "T" has to ignore letter case.
        dbcb->SetValueChecked("T");
        dbcb->SetValueUnchecked("F");
        dbcb->OnWriteField = [this](const QString& v) { written << v; };
        auto grp = lay.Group("grp", "Группа");
        rb1 = grp.Add<TRadioButton>("rb1", "Первый");
        rb2 = grp.Add<TRadioButton>("rb2", "Второй");
        // The radio rows rely on this start: rb1 is the one to lose its mark when rb2 is chosen,
        // and the one already checked when it is clicked. No handler is attached yet, so nothing
        // is logged.
        rb1->SetChecked(true);
        rg = lay.Add<TRadioGroup>("rg", "Уровень");
        // Three items, indexes 0 to 2. The clamping rows depend on the count: 99 becomes 2, and
        // deleting item 2 while it is selected leaves index 1.
        rg->Items().SetCommaText("Нет,Предупреждающий,Жесткий");
        cmbList = lay.Add<TComboBox>("cmbList");
        // In this style the text can only be one of the items. cmbEdit keeps its default style,
        // and its rows put in free text such as "42".
        cmbList->SetStyle(TComboBoxStyle::csDropDownList);
        cmbList->Items().SetCommaText("Мягкий,Жесткий");
        cmbEdit = lay.Add<TComboBox>("cmbEdit");
        cmbEdit->Items().SetCommaText("1,2,3");
        edt = lay.Add<TEdit>("edt");
        memo = lay.Add<TMemo>("memo");
        spin = lay.Add<TSpinEdit>("spin");
        date = lay.Add<TDateEdit>("date");
        clb = lay.Add<TCheckListBox>("clb");
        clb->Items().SetCommaText("a,b,c");
        tv = lay.Add<TTreeView>("tv");
        tv->SetCheckboxes(true);
        // n0 gets no children, so a single press of Down from it lands on n1 even though the tree
        // is fully expanded. The keyboard rows count on that.
        n0 = tv->Items().Add(nullptr, "Узел 0");
        n1 = tv->Items().Add(nullptr, "Узел 1");
        n1a = tv->Items().AddChild(n1, "Узел 1.1");
        tv->FullExpand();
        pc = lay.Add<TPageControl>("pc");
        TLayout::Sheet(pc, "ts0", "Основные настройки");
        TLayout::Sheet(pc, "ts1", "Длина полей");
        form->SetBounds(0, 0, 500, 900);

        // One handler serves several controls; the sender's name tells the entries apart, for
        // example "cb.OnClick" and "rg.OnClick".
        auto click = [this](TObject* s) { log.push_back(Name(s) + ".OnClick"); };
        auto change = [this](TObject* s) { log.push_back(Name(s) + ".OnChange"); };
        cb->OnClick = click;
        dbcb->OnClick = click;
        rb1->OnClick = click;
        rb2->OnClick = click;
        rg->OnClick = click;
        cmbList->OnChange = change;
        cmbEdit->OnChange = change;
        edt->OnChange = change;
        memo->OnChange = change;
        spin->OnChange = change;
        date->OnChange = change;
        tv->OnClick = click;
        cmbList->OnDropDown = [this](TObject* s) { log.push_back(Name(s) + ".OnDropDown"); };
        clb->OnClickCheck = [this](TObject* s) { log.push_back(Name(s) + ".OnClickCheck"); };
        // The entry is written before the answer is given, so a refused change still leaves its
        // OnChanging in the log, with no OnChange after it. The node is the one about to be
        // selected; a null node is logged as "-".
        tv->OnChanging = [this](TObject* s, TTreeNode* n, bool& allow) {
            log.push_back(Name(s) + ".OnChanging(" + (n ? n->Text().toStdString() : "-") + ")");
            allow = allowTree;
        };
        tv->OnChange = [this](TObject* s, TTreeNode* n) {
            log.push_back(Name(s) + ".OnChange(" + (n ? n->Text().toStdString() : "-") + ")");
        };
        // Works like OnChanging but for ticks: when allowCheck is false, the row expects this
        // entry alone, without OnClickCheck.
        tv->OnBeforeClickCheck = [this](TObject* s, TTreeNode*, bool& allow) {
            log.push_back(Name(s) + ".OnBeforeClickCheck");
            allow = allowCheck;
        };
        tv->OnClickCheck = [this](TObject* s, TTreeNode*) { log.push_back(Name(s) + ".OnClickCheck"); };
        // The active index is logged to pin down when the switch happens: moving from the first
        // sheet to the second must give active=0 here and active=1 in OnChange.
        pc->OnChanging = [this](TObject* s, bool& allow) {
            log.push_back(Name(s) + ".OnChanging(active=" + std::to_string(pc->ActivePageIndex()) + ")");
            allow = allowPage;
        };
        // Runs after both sheets exist; a sheet added later would have no OnShow handler and would
        // be missing from the log.
        for (int i = 0; i < pc->PageCount(); ++i)
            pc->Pages(i)->OnShow = [this](TObject* s) { log.push_back(Name(s) + ".OnShow"); };
        pc->OnChange = [this](TObject* s) {
            log.push_back(Name(s) + ".OnChange(active=" + std::to_string(pc->ActivePageIndex()) + ")");
        };
        // Logged in the same list as the controls' own events so that their relative order is
        // tested. It comes before OnClick for a check box but after OnClickCheck for the check
        // list and the tree.
        form->OnChangedControl = [this](TObject*, TControl* c) { log.push_back("changed:" + c->Name().toStdString()); };
        // Showing the form and then draining the queue lets the layout settle, so that the
        // positions used for mouse clicks are the final ones.
        form->Show();
        QApplication::processEvents();
    }
};

// Clicks with the left button at 8 pixels from the left edge and half way down, so a widget 20
// pixels high is hit at (8, 10). That is where a check box or radio button has its mark; the
// centre of a widely stretched one can lie beyond its caption, where Qt ignores the click.
void UserClick(TControl* c)
{
    QWidget* w = c->Handle();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
}

// Rows are filled by position, so the order of the fields matters. prepare and check may be left
// empty and are then skipped, but act is called without a test and must be set.
struct Row {
    const char* what;
    std::function<void(Bench&)> prepare; // before the log is cleared
    std::function<void(Bench&)> act;
    // Compared as a whole: a missing, extra or reordered entry fails the row, and an empty list
    // means that the action must be silent.
    Log expected;
    std::function<void(Bench&)> check; // state after the action
};

// The table is built once, on the first call. The rows' functions capture nothing and get the
// Bench as an argument, which is why they can outlive any single Bench.
const std::vector<Row>& Rows()
{
    static const std::vector<Row> rows = {
        // check box
        {"check box: Checked from code", {}, [](Bench& b) { b.cb->SetChecked(true); }, {"changed:cb", "cb.OnClick"},
            [](Bench& b) { EXPECT_TRUE(b.cb->Widget()->isChecked()); }},
        {"check box: the same Checked from code", [](Bench& b) { b.cb->SetChecked(true); },
            [](Bench& b) { b.cb->SetChecked(true); }, {}, {}},
        {"check box: unchecked from code", [](Bench& b) { b.cb->SetChecked(true); },
            [](Bench& b) { b.cb->SetChecked(false); }, {"changed:cb", "cb.OnClick"}, {}},
        {"check box: user click", {}, [](Bench& b) { UserClick(b.cb); }, {"changed:cb", "cb.OnClick"},
            [](Bench& b) { EXPECT_TRUE(b.cb->Checked()); }},
        {"data-aware check box: field value shown", {}, [](Bench& b) { b.dbcb->SetFieldValue("t"); },
            {"changed:dbcb", "dbcb.OnClick"},
            [](Bench& b) {
                EXPECT_TRUE(b.dbcb->Checked());
                // Showing a field's value must not write it back, or merely displaying a record
                // would change it.
                EXPECT_TRUE(b.written.isEmpty());
            }},
        {"data-aware check box: user click writes the unchecked value", [](Bench& b) { b.dbcb->SetFieldValue("T"); },
            [](Bench& b) { UserClick(b.dbcb); }, {"changed:dbcb", "dbcb.OnClick"},
            [](Bench& b) { EXPECT_EQ(b.written, QStringList{"F"}); }},
        // radio buttons
        {"radio button: Checked from code unchecks the sibling", {}, [](Bench& b) { b.rb2->SetChecked(true); },
            {"changed:rb2", "rb2.OnClick"},
            [](Bench& b) {
                // rb1 loses its mark without an event of its own: the expected list names rb2
                // alone.
                EXPECT_FALSE(b.rb1->Checked());
                // The control's property and the Qt button's state are checked separately, since
                // one could change without the other.
                EXPECT_FALSE(b.rb1->Widget()->isChecked());
            }},
        {"radio button: unchecked from code leaves none checked", {}, [](Bench& b) { b.rb1->SetChecked(false); }, {},
            [](Bench& b) {
                EXPECT_FALSE(b.rb1->Checked());
                EXPECT_FALSE(b.rb2->Checked());
                // Qt does not let setChecked(false) clear the checked button of an exclusive set,
                // so the widget is checked too: the class has to get round that for no button to
                // remain checked.
                EXPECT_FALSE(b.rb1->Widget()->isChecked());
            }},
        {"radio button: user click", {}, [](Bench& b) { UserClick(b.rb2); }, {"changed:rb2", "rb2.OnClick"},
            [](Bench& b) {
                EXPECT_TRUE(b.rb2->Checked());
                EXPECT_FALSE(b.rb1->Checked());
            }},
        {"radio button: user click on the checked one", {}, [](Bench& b) { UserClick(b.rb1); }, {},
            [](Bench& b) { EXPECT_TRUE(b.rb1->Checked()); }},
        // radio group
        {"radio group: ItemIndex from code", {}, [](Bench& b) { b.rg->SetItemIndex(1); }, {"changed:rg", "rg.OnClick"},
            [](Bench& b) { EXPECT_TRUE(b.rg->Buttons(1)->Checked()); }},
        {"radio group: the same ItemIndex", [](Bench& b) { b.rg->SetItemIndex(1); },
            [](Bench& b) { b.rg->SetItemIndex(1); }, {}, {}},
        {"radio group: below -1 gives -1", [](Bench& b) { b.rg->SetItemIndex(1); },
            [](Bench& b) { b.rg->SetItemIndex(-5); }, {},
            [](Bench& b) {
                // The index goes from 1 to -1, yet the row expects no event, while the clamp from
                // 99 to 2 in the next row does run OnClick.
                EXPECT_EQ(b.rg->ItemIndex(), -1);
                EXPECT_FALSE(b.rg->Buttons(1)->Checked());
            }},
        {"radio group: beyond the last item clamps to the last", {}, [](Bench& b) { b.rg->SetItemIndex(99); },
            {"changed:rg", "rg.OnClick"}, [](Bench& b) { EXPECT_EQ(b.rg->ItemIndex(), 2); }},
        {"radio group: user click", {}, [](Bench& b) { UserClick(b.rg->Buttons(2)); }, {"changed:rg", "rg.OnClick"},
            [](Bench& b) { EXPECT_EQ(b.rg->ItemIndex(), 2); }},
        {"radio group: fewer items clamp the index", [](Bench& b) { b.rg->SetItemIndex(2); },
            [](Bench& b) { b.rg->Items().Delete(2); }, {}, [](Bench& b) { EXPECT_EQ(b.rg->ItemIndex(), 1); }},
        // combo boxes
        {"combo list: ItemIndex from code", {}, [](Bench& b) { b.cmbList->SetItemIndex(1); }, {},
            [](Bench& b) {
                // The selection really changes from code, but no event is expected. The edits
                // differ here: setting their Text from code runs OnChange.
                EXPECT_EQ(b.cmbList->ItemIndex(), 1);
                EXPECT_EQ(b.cmbList->Text(), "Жесткий");
            }},
        {"combo list: an index outside the items selects nothing", [](Bench& b) { b.cmbList->SetItemIndex(1); },
            [](Bench& b) { b.cmbList->SetItemIndex(7); }, {},
            [](Bench& b) {
                // An index past the end is not clamped as in the radio group: with two items, 7
                // gives -1 and not 1.
                EXPECT_EQ(b.cmbList->ItemIndex(), -1);
                EXPECT_EQ(b.cmbList->Text(), "");
                EXPECT_EQ(b.cmbList->Widget()->currentIndex(), -1);
            }},
        {"combo list: items from code", {}, [](Bench& b) { b.cmbList->Items().Add("Третий"); }, {},
            [](Bench& b) { EXPECT_EQ(b.cmbList->ItemIndex(), -1); }},
        {"combo list: Text from code selects the item", {}, [](Bench& b) { b.cmbList->SetText("жесткий"); }, {},
            [](Bench& b) { EXPECT_EQ(b.cmbList->ItemIndex(), 1); }},
        {"combo list: user's choice", [](Bench& b) { b.cmbList->SetItemIndex(0); },
            [](Bench& b) { QTest::keyClick(b.cmbList->Handle(), Qt::Key_Down); },
            {"changed:cmbList", "cmbList.OnChange"}, [](Bench& b) { EXPECT_EQ(b.cmbList->ItemIndex(), 1); }},
        {"combo list: dropping down", {}, [](Bench& b) { b.cmbList->Widget()->showPopup(); }, {"cmbList.OnDropDown"},
            [](Bench& b) { b.cmbList->Widget()->hidePopup(); }},
        {"combo list: a user's choice with OnSelect runs OnSelect instead of OnChange",
            [](Bench& b) {
                // Gives the Down key a known starting point, so that the user's choice is a move
                // from item 0 to item 1.
                b.cmbList->SetItemIndex(0);
                b.cmbList->OnClick = [&b](TObject* s) { b.log.push_back(Name(s) + ".OnClick"); };
                // The OnChange handler set by the Bench is still attached; its absence from the
                // expected list shows that OnSelect takes its place.
                b.cmbList->OnSelect = [&b](TObject* s) { b.log.push_back(Name(s) + ".OnSelect"); };
            },
            [](Bench& b) { QTest::keyClick(b.cmbList->Handle(), Qt::Key_Down); },
            {"cmbList.OnClick", "changed:cmbList", "cmbList.OnSelect"}, {}},
        {"combo with text: Text from code", {}, [](Bench& b) { b.cmbEdit->SetText("42"); }, {},
            [](Bench& b) {
                EXPECT_EQ(b.cmbEdit->Text(), "42");
                // No item reads "42", so free text leaves the index at -1.
                EXPECT_EQ(b.cmbEdit->ItemIndex(), -1);
            }},
        {"combo with text: user types", {}, [](Bench& b) { QTest::keyClicks(b.cmbEdit->Widget()->lineEdit(), "2"); },
            {"changed:cmbEdit", "cmbEdit.OnChange"},
            [](Bench& b) {
                EXPECT_EQ(b.cmbEdit->Text(), "2");
                // The typed "2" equals the second of the items 1, 2, 3, so the index follows the
                // text to 1.
                EXPECT_EQ(b.cmbEdit->ItemIndex(), 1);
            }},
        // edits
        {"edit: Text from code", {}, [](Bench& b) { b.edt->SetText("160"); }, {"changed:edt", "edt.OnChange"}, {}},
        {"edit: the same Text from code", [](Bench& b) { b.edt->SetText("160"); },
            [](Bench& b) { b.edt->SetText("160"); }, {}, {}},
        {"edit: user types", {}, [](Bench& b) { QTest::keyClicks(b.edt->Handle(), "12"); },
            {"changed:edt", "edt.OnChange", "changed:edt", "edt.OnChange"},
            [](Bench& b) { EXPECT_EQ(b.edt->Text(), "12"); }},
        {"memo: a line added from code", {}, [](Bench& b) { b.memo->Lines().Add("строка"); },
            {"changed:memo", "memo.OnChange"}, [](Bench& b) { EXPECT_EQ(b.memo->Text(), "строка"); }},
        {"memo: Text from code keeps CR LF lines", {}, [](Bench& b) { b.memo->SetText("a\r\nb"); },
            {"changed:memo", "memo.OnChange"},
            [](Bench& b) {
                // The CR LF pair counts as one line break, giving two lines, and reading the text
                // back must return the same four characters, CR included.
                EXPECT_EQ(b.memo->Lines().Count(), 2);
                EXPECT_EQ(b.memo->Text(), "a\r\nb");
            }},
        {"spin edit: Value from code", {}, [](Bench& b) { b.spin->SetValue(5); }, {"changed:spin", "spin.OnChange"},
            {}},
        {"date edit: Date from code", {}, [](Bench& b) { b.date->SetDate(QDate(2024, 1, 31)); },
            {"changed:date", "date.OnChange"}, [](Bench& b) { EXPECT_EQ(b.date->Text(), "31.01.2024"); }},
        // check list
        {"check list: Checked from code", {}, [](Bench& b) { b.clb->SetChecked(1, true); }, {},
            [](Bench& b) { EXPECT_EQ(b.clb->Widget()->item(1)->checkState(), Qt::Checked); }},
        {"check list: user's tick", {},
            [](Bench& b) {
                b.clb->SetItemIndex(1);
                QTest::keyClick(b.clb->Handle(), Qt::Key_Space);
            },
            {"clb.OnClickCheck", "changed:clb"}, [](Bench& b) { EXPECT_TRUE(b.clb->Checked(1)); }},
        {"check list: a disabled item cannot be ticked", [](Bench& b) { b.clb->SetItemEnabled(1, false); },
            [](Bench& b) {
                // A disabled line can still be made the current one here; the key press that
                // follows must then change nothing and log nothing.
                b.clb->SetItemIndex(1);
                QTest::keyClick(b.clb->Handle(), Qt::Key_Space);
            },
            {}, [](Bench& b) { EXPECT_FALSE(b.clb->Checked(1)); }},
        {"check list: an added item keeps the others' ticks", [](Bench& b) { b.clb->SetChecked(2, true); },
            [](Bench& b) { b.clb->Items().Insert(0, "z"); }, {},
            [](Bench& b) {
                // The tick was set on index 2; inserting "z" at the front moves that item to index
                // 3, and the tick has to move with it.
                EXPECT_TRUE(b.clb->Checked(3));
                EXPECT_FALSE(b.clb->Checked(0));
            }},
        // tree
        {"tree: selecting from code", {}, [](Bench& b) { b.tv->SetSelected(b.n1); },
            {"tv.OnChanging(Узел 1)", "tv.OnChange(Узел 1)"}, [](Bench& b) { EXPECT_TRUE(b.n1->Selected()); }},
        {"tree: OnChanging refuses", [](Bench& b) { b.tv->SetSelected(b.n0); },
            [](Bench& b) {
                // Set here and not in the preparation, where the selection of n0 still has to be
                // allowed.
                b.allowTree = false;
                b.tv->SetSelected(b.n1);
            },
            {"tv.OnChanging(Узел 1)"},
            [](Bench& b) {
                EXPECT_EQ(b.tv->Selected(), b.n0);
                // The Qt widget's current item must match as well; otherwise the tree would
                // highlight one node while Selected returns another.
                EXPECT_EQ(TTreeNode::FromItem(b.tv->Widget()->currentItem()), b.n0);
            }},
        {"tree: the user moves down", [](Bench& b) { b.tv->SetSelected(b.n0); },
            [](Bench& b) { QTest::keyClick(b.tv->Handle(), Qt::Key_Down); },
            {"tv.OnChanging(Узел 1)", "tv.OnChange(Узел 1)"}, {}},
        {"tree: the user's move refused", [](Bench& b) { b.tv->SetSelected(b.n0); },
            [](Bench& b) {
                // Here Qt itself starts the move on the key press, and after the refusal the
                // selection must again be n0.
                b.allowTree = false;
                QTest::keyClick(b.tv->Handle(), Qt::Key_Down);
            },
            {"tv.OnChanging(Узел 1)"}, [](Bench& b) { EXPECT_EQ(b.tv->Selected(), b.n0); }},
        {"tree: Checked from code", {}, [](Bench& b) { b.n1a->SetChecked(true); }, {},
            [](Bench& b) { EXPECT_EQ(b.n1a->QtItem()->checkState(0), Qt::Checked); }},
        {"tree: the user's tick", [](Bench& b) { b.tv->SetSelected(b.n0); },
            [](Bench& b) { QTest::keyClick(b.tv->Handle(), Qt::Key_Space); },
            {"tv.OnBeforeClickCheck", "tv.OnClickCheck", "changed:tv"}, [](Bench& b) { EXPECT_TRUE(b.n0->Checked()); }},
        {"tree: the user's tick refused", [](Bench& b) { b.tv->SetSelected(b.n0); },
            [](Bench& b) {
                b.allowCheck = false;
                QTest::keyClick(b.tv->Handle(), Qt::Key_Space);
            },
            {"tv.OnBeforeClickCheck"},
            [](Bench& b) {
                EXPECT_FALSE(b.n0->Checked());
                // Both the node's property and the mark that Qt draws have to stay unticked after
                // the refusal.
                EXPECT_EQ(b.n0->QtItem()->checkState(0), Qt::Unchecked);
            }},
        {"tree: a click on a node selects it", [](Bench& b) { b.tv->SetSelected(b.n0); },
            [](Bench& b) {
                // visualItemRect gives coordinates within the viewport, so the click is sent to
                // the viewport and not to the tree widget around it. The centre of the rectangle
                // falls on the node's line.
                const QRect r = b.tv->Widget()->visualItemRect(b.n1->QtItem());
                QTest::mouseClick(b.tv->Widget()->viewport(), Qt::LeftButton, {}, r.center());
            },
            {"tv.OnChanging(Узел 1)", "tv.OnChange(Узел 1)", "tv.OnClick"}, {}},
        {"tree: right click selects when asked",
            [](Bench& b) {
                b.tv->SetSelected(b.n0);
                // The expected list has the two selection events but no OnClick: unlike a left
                // click, a right click moves the selection without counting as a click.
                b.tv->SetRightClickSelect(true);
            },
            [](Bench& b) {
                const QRect r = b.tv->Widget()->visualItemRect(b.n1->QtItem());
                QTest::mouseClick(b.tv->Widget()->viewport(), Qt::RightButton, {}, r.center());
            },
            {"tv.OnChanging(Узел 1)", "tv.OnChange(Узел 1)"}, {}},
        {"tree: right click leaves the selection otherwise", [](Bench& b) { b.tv->SetSelected(b.n0); },
            [](Bench& b) {
                // RightClickSelect is left at its initial value here, and the same click then has
                // to leave n0 selected and the log empty.
                const QRect r = b.tv->Widget()->visualItemRect(b.n1->QtItem());
                QTest::mouseClick(b.tv->Widget()->viewport(), Qt::RightButton, {}, r.center());
            },
            {}, [](Bench& b) { EXPECT_EQ(b.tv->Selected(), b.n0); }},
        // page control
        {"page control: ActivePage from code", {}, [](Bench& b) { b.pc->SetActivePageIndex(1); }, {"ts1.OnShow"},
            [](Bench& b) { EXPECT_EQ(b.pc->Widget()->currentIndex(), 1); }},
        {"page control: the user picks a tab", {}, [](Bench& b) { b.pc->Widget()->tabBar()->setCurrentIndex(1); },
            {"pc.OnChanging(active=0)", "ts1.OnShow", "pc.OnChange(active=1)"}, {}},
        {"page control: the form shown on a sheet", [](Bench& b) { b.form->Hide(); }, [](Bench& b) { b.form->Show(); },
            {"ts0.OnShow"}, {}},
        {"page control: a sheet moved keeps the active one", {}, [](Bench& b) { b.pc->Pages(1)->SetPageIndex(0); }, {},
            [](Bench& b) {
                EXPECT_EQ(b.pc->Pages(0)->Name(), QStringLiteral("ts1"));
                EXPECT_EQ(b.pc->Widget()->tabText(0), QStringLiteral("Длина полей"));
                // The active sheet is followed by identity, not by position: ts0 stays active
                // although its index goes from 0 to 1, and since the sheet on view is the same, no
                // event runs.
                EXPECT_EQ(b.pc->ActivePage()->Name(), QStringLiteral("ts0"));
                EXPECT_EQ(b.pc->Widget()->currentIndex(), 1);
            }},
        {"page control: OnChanging keeps the page", {},
            [](Bench& b) {
                b.allowPage = false;
                // Moving Qt's own tab bar plays the part of the user. SetActivePageIndex would not
                // do, because a change from code asks no OnChanging, as the first page control row
                // shows.
                b.pc->Widget()->tabBar()->setCurrentIndex(1);
            },
            {"pc.OnChanging(active=0)"},
            [](Bench& b) {
                EXPECT_EQ(b.pc->ActivePageIndex(), 0);
                // The tab bar had already been told to go to tab 1, so the refusal has to bring
                // Qt's index back to 0 and not just keep the control's own.
                EXPECT_EQ(b.pc->Widget()->currentIndex(), 0);
            }},
        {"page control: hiding a tab keeps the sheet's index", {},
            [](Bench& b) { b.pc->Pages(0)->SetTabVisible(false); }, {"ts1.OnShow"},
            [](Bench& b) {
                // PageIndex counts hidden sheets and TabIndex does not: with ts0 hidden, ts1 is
                // page 1 but tab 0.
                EXPECT_EQ(b.pc->Pages(1)->PageIndex(), 1);
                EXPECT_EQ(b.pc->Pages(1)->TabIndex(), 0);
                // Hiding the active sheet makes the next one active. That runs the sheet's OnShow,
                // but neither OnChanging nor OnChange of the page control.
                EXPECT_EQ(b.pc->ActivePageIndex(), 1);
            }},
    };
    return rows;
}

TEST(EventRules, TableOfControlsActionsAndEvents)
{
    for (const Row& row : Rows()) {
        // Adds the row's description to a failure message; without it, the shared checks below
        // would not tell which row failed.
        SCOPED_TRACE(row.what);
        Bench b;
        if (row.prepare)
            row.prepare(b);
        // Events still queued by the preparation have to arrive before the log is cleared, or they
        // would be counted as results of the action.
        QApplication::processEvents();
        b.log.clear();
        row.act(b);
        // Lets events that the action posted for later reach the log before it is compared.
        QApplication::processEvents();
        EXPECT_EQ(b.log, row.expected);
        if (row.check)
            row.check(b);
        // An exception thrown in a handler during a user's action ends up in a message box instead
        // of reaching the test, so a recorded dialog is the sign that a handler failed.
        EXPECT_EQ(orvtest::dialogs().Count(), 0) << "an event handler failed";
    }
}

// The typed "aB" has one letter of each case, so upper "AB", lower "ab" and unchanged "aB" can be
// told apart. The cases with two settings check that the last one wins and that ecNormal turns the
// conversion off again.
TEST(EventRules, AnEditCasesWhatTheUserTypesOnceACaseIsSet)
{
    struct Case {
        const char* what;
        std::vector<TEditCharCase> cases; // set in turn before the user types
        QString typed;
        QString shown;
    };
    const std::vector<Case> cases = {
        {"no case set", {}, "aB", "aB"},
        {"upper", {TEditCharCase::ecUpperCase}, "aB", "AB"},
        {"lower", {TEditCharCase::ecLowerCase}, "aB", "ab"},
        {"upper, then normal again", {TEditCharCase::ecUpperCase, TEditCharCase::ecNormal}, "aB", "aB"},
        {"lower, then upper", {TEditCharCase::ecLowerCase, TEditCharCase::ecUpperCase}, "aB", "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each case keeps a setting from carrying over. It is never shown: the keys
        // are sent straight to the edit's widget.
        TForm form(nullptr);
        TLayout lay(&form);
        auto* edt = lay.Add<TEdit>("edt");
        for (TEditCharCase cc : c.cases)
            edt->SetCharCase(cc);
        QTest::keyClicks(edt->Handle(), c.typed);
        EXPECT_EQ(edt->Text(), c.shown);
        // Text set from code is not cased.
        edt->SetText("xY");
        EXPECT_EQ(edt->Text(), "xY");
    }
}

} // namespace

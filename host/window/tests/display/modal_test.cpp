// The window after each kind of modal window a person meets on the payment-order page,
// shown by the real dialog service (not the recorder): the character-replacement rule
// editor closed by OK, the reference chooser of "Сайт областного казначейства" closed
// by Esc, and the box of a refused rule. After each, no window is left modal and the
// settings window takes a key in its tree and a click on its page.
#include "host/window/Orvane_Form.h"
#include "host/window/tests/demo_store.h"
#include "host/window/tests/test_host.h"
#include "pages/paydoc/OutPayOrderConvertChar_Form.h"
#include "pages/paydoc/OutPayOrderParams_Form.h"

#include "platform/client/listframe.h"
#include "platform/client/refchooser.h"
#include "platform/client/refedit.h"
#include "platform/vcl/stdctrls.h"
#include "tests/support/real_dialogs.h"
#include "tests/support/real_display.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>

static const bool kRealDisplay = orvtest::useRealDisplay();

namespace {

QStringList Rules(Tfrm_PayOrder* page)
{
    QStringList rows;
    for (int i = 0; i < page->str_ConvertChars_.GetRecordCount(); ++i)
        rows << page->str_ConvertChars_.GetFieldText(i, QStringLiteral("SOURCECHAR"));
    return rows;
}

class ModalWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        page = host.OpenOn<Tfrm_PayOrder>(QStringLiteral("Tfrm_PayOrder"));
        ASSERT_NE(page, nullptr);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (host.window)
            host.Close();
    }

    // What a person checks after a modal window closed: nothing is modal any more,
    // a key reaches the tree and a click reaches a check box of the page.
    void ExpectWindowAnswers()
    {
        // Right away, before a closed form is freed (which would hide the fault).
        EXPECT_EQ(QGuiApplication::modalWindow(), nullptr) << "the closed modal window is still registered as modal";
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a closed modal window still blocks the others";
        QTreeWidget* tree = host.window->TreeView->Widget();
        ASSERT_TRUE(tree->isEnabled());
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Home);
        QTest::keyClick(tree, Qt::Key_Down);
        ASSERT_NE(tree->currentItem(), nullptr);
        EXPECT_NE(tree->currentItem(), tree->topLevelItem(0)) << "the Down key did not reach the tree";
        // Back to the page, then a click on one of its boxes.
        host.Select(page);
        auto* box = vcl::FindComponentAs<vcl::TCheckBox>(page, QStringLiteral("cb_Account"));
        ASSERT_NE(box, nullptr);
        QCheckBox* widget = qobject_cast<QCheckBox*>(box->Handle());
        ASSERT_NE(widget, nullptr);
        const bool was = box->Checked();
        page->PC->SetActivePage(page->tsMain);
        QApplication::processEvents();
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
        EXPECT_NE(box->Checked(), was) << "a click on the page did not reach its check box";
    }

    orvtest::TDemoStore demo;
    orvtest::Host host;
    Tfrm_PayOrder* page = nullptr;
};

TEST_F(ModalWindows, RuleEditorClosedByOkLeavesTheWindowWorking)
{
    orvtest::RealDialogs real;
    const int rows = Rules(page).size();
    host.window->Handle()->move(0, 0);
    QApplication::processEvents();
    real.Next([this](QWidget* modal) {
        auto* form = dynamic_cast<Tfrm_OutPayOrderConvertChar*>(vcl::TControl::FromWidget(modal, true));
        ASSERT_NE(form, nullptr);
        const QPoint offset = modal->frameGeometry().center() - host.window->Handle()->frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 4) << "the editor opens centred over the settings window";
        form->edtSourceChar->SetText(QStringLiteral("—"));
        form->edtConvertedChar->SetText(QStringLiteral("-"));
        EXPECT_TRUE(orvtest::ClickButton(modal, QStringLiteral("OK")));
    });
    page->fr_ConvertChars_->NewAction->Execute();
    EXPECT_EQ(real.Pending(), 0);
    EXPECT_EQ(Rules(page).size(), rows + 1);
    ExpectWindowAnswers();
}

// A row editor opens with the keyboard in its first field, so the user types right away;
// left on the OK button, a Space or an Enter would hand the row back unchanged.
TEST_F(ModalWindows, RuleEditorOpensWithTheKeyboardInItsFirstField)
{
    orvtest::RealDialogs real;
    QWidget* focused = nullptr;
    QWidget* first = nullptr;
    real.Next([&](QWidget* modal) {
        auto* form = dynamic_cast<Tfrm_OutPayOrderConvertChar*>(vcl::TControl::FromWidget(modal, true));
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(modal));
        // On a loaded machine the window system can say the editor is active a little
        // before the keyboard follows; where the keyboard lands is what counts.
        const bool inEditor = QTest::qWaitFor(
            [modal] {
                QWidget* f = QApplication::focusWidget();
                return f && (f == modal || modal->isAncestorOf(f));
            },
            5000);
        EXPECT_TRUE(inEditor) << "the keyboard never reached the editor";
        focused = QApplication::focusWidget();
        first = form->edtSourceChar->Handle();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    page->fr_ConvertChars_->NewAction->Execute();
    EXPECT_EQ(real.Pending(), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(focused == first || (focused && first->isAncestorOf(focused)))
        << "the editor opened with the keyboard on " << (focused ? focused->metaObject()->className() : "nothing");
    ExpectWindowAnswers();
}

TEST_F(ModalWindows, ChooserCancelledByEscLeavesTheWindowWorking)
{
    orvtest::RealDialogs real;
    auto* site = vcl::FindComponentAs<TReferenceEdit>(page, QStringLiteral("edtCashSite"));
    ASSERT_NE(site, nullptr);
    const QVariant value = site->Value();
    // The window away from the screen's centre, where a chooser of its own would open.
    host.window->Handle()->move(0, 0);
    QApplication::processEvents();
    real.Next([this](QWidget* modal) {
        // The chooser stands over the settings window and stays above it.
        QWidget* window = host.window->Handle();
        ASSERT_NE(modal->windowHandle(), nullptr);
        EXPECT_EQ(modal->windowHandle()->transientParent(), window->windowHandle());
        const QPoint offset = modal->frameGeometry().center() - window->frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 4) << "the chooser opens centred over the window it was opened from";
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    EXPECT_FALSE(site->Choose());
    EXPECT_EQ(real.Pending(), 0);
    EXPECT_EQ(site->Value(), value) << "a cancelled choice changes nothing";
    ExpectWindowAnswers();
}

// The chooser driven by the keyboard alone: it opens with the search focused; Down goes
// on to the records, Down again to the next record, Enter takes the record stood on. Its
// names are read in full: the name column takes the room, not the code.
TEST_F(ModalWindows, ChooserTakesTheRecordChosenWithTheKeyboard)
{
    orvtest::RealDialogs real;
    auto* site = vcl::FindComponentAs<TReferenceEdit>(page, QStringLiteral("edtCashSite"));
    ASSERT_NE(site, nullptr);
    QString next;
    real.Next([&next](QWidget* modal) {
        auto* chooser = dynamic_cast<TRefChooserForm*>(vcl::TControl::FromWidget(modal, true));
        ASSERT_NE(chooser, nullptr);
        ASSERT_GE(chooser->ShownCount(), 3) << "the demo store offers three sites at least";
        auto* table = modal->findChild<QTableWidget*>();
        ASSERT_NE(table, nullptr);
        QHeaderView* header = table->horizontalHeader();
        EXPECT_GT(header->sectionSize(0), header->sectionSize(1)) << "the names are squeezed by the codes";
        for (int r = 0; r < table->rowCount(); ++r)
            EXPECT_GE(header->sectionSize(0), table->fontMetrics().horizontalAdvance(table->item(r, 0)->text()))
                << "cut: " << table->item(r, 0)->text().toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowActive(modal));
        auto key = [modal](Qt::Key k) {
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused ? focused : modal, k);
        };
        // The window manager hands the focus over on its own time under load: wait for it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == chooser->SearchEdit()->Handle(); }))
            << "the chooser opens in its search";
        key(Qt::Key_Down);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == table; }))
            << "Down in the search does not reach the records";
        // The records open on the chosen one (or the first); Down goes to the next.
        const int stood = table->currentRow();
        ASSERT_GE(stood, 0);
        ASSERT_LT(stood + 1, table->rowCount());
        next = chooser->ShownKey(stood + 1);
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        if (chooser->ModalResult() != vcl::mrOk) {
            ADD_FAILURE() << "Enter left the chooser open";
            QTest::keyClick(modal, Qt::Key_Escape);
        }
    });
    EXPECT_TRUE(site->Choose());
    EXPECT_EQ(real.Pending(), 0);
    EXPECT_EQ(site->Value().toString(), next) << "Enter did not take the record the keyboard stood on";
    ExpectWindowAnswers();
}

// Counts the times a window is hidden.
class HideCounter : public QObject {
public:
    explicit HideCounter(QWidget* widget) { widget->installEventFilter(this); }
    int hides = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            ++hides;
        return false;
    }
};

TEST_F(ModalWindows, ARefusedRuleIsSaidOverItsEditorWhichStaysOnScreen)
{
    // The editor is filled with a character already listed: the list refuses it in a
    // box over the editor, which stays on screen under it, where it was, with what was
    // typed; the user closes the box and goes on in the editor: he gives up, or he
    // corrects the character and confirms.
    const struct {
        const char* what;
        bool corrects;
    } cases[] = {{"then cancels", false}, {"then corrects and confirms", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        orvtest::RealDialogs real;
        const QStringList before = Rules(page);
        const QString existing = before.value(0);
        ASSERT_FALSE(existing.isEmpty()) << "the demo store holds replacement rules";
        const QString fresh = QStringLiteral("—");
        ASSERT_FALSE(before.contains(fresh));
        QPointer<QWidget> editor;
        std::unique_ptr<HideCounter> hidden;
        QRect placed;
        real.Next([&](QWidget* modal) {
            auto* form = dynamic_cast<Tfrm_OutPayOrderConvertChar*>(vcl::TControl::FromWidget(modal, true));
            ASSERT_NE(form, nullptr);
            editor = modal;
            hidden = std::make_unique<HideCounter>(modal);
            placed = modal->frameGeometry();
            form->edtSourceChar->SetText(existing);
            form->edtConvertedChar->SetText(QStringLiteral("#"));
            EXPECT_TRUE(orvtest::ClickButton(modal, QStringLiteral("OK")));
        });
        real.Next([&](QWidget* box) {
            EXPECT_EQ(box->parentWidget(), editor.data()) << "the box does not stand over the editor it refuses";
            EXPECT_TRUE(editor && editor->isVisible()) << "the editor left the screen while its refusal is shown";
            QTest::keyClick(box, Qt::Key_Return);
        });
        real.Next([&](QWidget* modal) {
            EXPECT_EQ(modal, editor.data()) << "another window than the refused editor";
            EXPECT_EQ(hidden ? hidden->hides : -1, 0) << "the editor was hidden and shown again";
            EXPECT_EQ(modal->frameGeometry(), placed) << "the editor moved";
            auto* form = dynamic_cast<Tfrm_OutPayOrderConvertChar*>(vcl::TControl::FromWidget(modal, true));
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->edtSourceChar->Text(), existing) << "what was typed is lost";
            if (c.corrects) {
                form->edtSourceChar->SetText(fresh);
                EXPECT_TRUE(orvtest::ClickButton(modal, QStringLiteral("OK")));
            } else
                QTest::keyClick(modal, Qt::Key_Escape);
        });
        page->fr_ConvertChars_->NewAction->Execute();
        EXPECT_EQ(real.Pending(), 0);
        EXPECT_EQ(real.Texts(), QStringList{QStringLiteral("Замена для этого символа уже задана.")});
        EXPECT_EQ(Rules(page), c.corrects ? before + QStringList{fresh} : before);
        EXPECT_TRUE(editor.isNull() || !editor->isVisible()) << "the closed editor is still on screen";
        ExpectWindowAnswers();
    }
}

} // namespace

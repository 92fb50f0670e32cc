// Components, forms, focus, keys, messages, actions, dialogs, rescaling, colours and
// rendering of the class library.
#include "platform/rtl/sysutils.h"
#include "platform/vcl/vcl.h"
#include "tests/support/dialog_recorder.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <memory>
#include <set>

using namespace vcl;

namespace {

// The page messages as the page protocol numbers them.
constexpr UINT WM_PAGE_NEXT = WM_APP + 1;
constexpr UINT WM_PAGE_CLOSE = WM_APP + 4;
constexpr UINT WM_PAGE_PREV = WM_APP + 5;

struct Counted : TComponent {
    explicit Counted(TComponent* owner, int* alive) : TComponent(owner), alive_(alive) { ++*alive_; }
    ~Counted() override { --*alive_; }
    int* alive_;
};

TEST(Components, OwnerFreesNamesAreUniqueAndFoundWithoutCase)
{
    int alive = 0;
    {
        TComponent owner(nullptr);
        auto* a = new Counted(&owner, &alive);
        a->SetName("edtCashSite");
        new Counted(&owner, &alive);
        EXPECT_EQ(owner.FindComponent("EDTCASHSITE"), a);
        EXPECT_EQ(owner.FindComponent("nothing"), nullptr);
        auto* b = new Counted(&owner, &alive);
        EXPECT_THROW(b->SetName("edtcashsite"), Exception);
        EXPECT_THROW(b->SetName("1bad"), Exception);
        EXPECT_THROW(b->SetName("edtСумма"), Exception); // letters outside Latin
        EXPECT_THROW(b->SetName("edt Sum"), Exception);
        EXPECT_THROW(b->SetName("edt²"), Exception);
        b->SetName("_edt_Sum2");
        EXPECT_EQ(owner.FindComponent("_EDT_sum2"), b);
        delete b; // leaves the owner's list
        EXPECT_EQ(owner.ComponentCount(), 2);
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
}

// Writes down what its owner tells it; asks for it unless told not to.
struct Watcher : TComponent {
    Watcher(TComponent* owner, std::vector<std::pair<TComponent*, bool>>* log, bool ask = true)
        : TComponent(owner), log_(log)
    {
        if (ask)
            WantNotifications();
    }
    void Notification(TComponent* c, bool inserted) override { log_->push_back({c, inserted}); }
    std::vector<std::pair<TComponent*, bool>>* log_;
};

TEST(Components, TheOwnersComponentsThatAskAreToldOfEveryOneThatJoinsOrLeaves)
{
    using Log = std::vector<std::pair<TComponent*, bool>>;
    Log log, unasked;
    TComponent owner(nullptr);
    TComponent other(nullptr);
    new Watcher(&owner, &unasked, false);
    auto* watcher = new Watcher(&owner, &log);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    delete a;
    other.InsertComponent(b); // moved: it leaves this owner
    auto* second = new Watcher(&owner, &log);
    auto* c = new TComponent(&owner);
    EXPECT_EQ(log, (Log{{a, true}, {b, true}, {a, false}, {b, false}, {second, true}, {c, true}, {c, true}}));
    EXPECT_TRUE(unasked.empty());
    log.clear();
    delete watcher; // the other watcher hears of it, the freed one hears nothing more
    delete c;
    EXPECT_EQ(log, (Log{{watcher, false}, {c, false}}));
    other.InsertComponent(second); // no watcher left in the owner: nobody is told
    new TComponent(&owner);
    EXPECT_EQ(log.size(), 2u);
}

TEST(Controls, ParentFreesChildrenAndOwnPropertiesStayAsSet)
{
    TForm form(nullptr);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    auto* edit = new TEdit(&form);
    edit->SetParent(panel);
    edit->SetName("edt");
    panel->SetEnabled(false);
    panel->SetVisible(false);
    // Own properties, not Qt's effective state.
    EXPECT_TRUE(edit->Enabled());
    EXPECT_TRUE(edit->Visible());
    EXPECT_FALSE(edit->Handle()->isEnabled());
    EXPECT_FALSE(edit->CanFocus());
    panel->SetEnabled(true);
    panel->SetVisible(true);
    EXPECT_TRUE(edit->CanFocus()); // the form itself need not be shown
    delete panel; // a parent frees its controls, whoever owns them
    EXPECT_EQ(form.FindComponent("edt"), nullptr);
    EXPECT_EQ(form.ControlCount(), 0);
}

TEST(Controls, TabOrderClampsAndNewControlsGoLast)
{
    TForm form(nullptr);
    TLayout lay(&form);
    auto* a = lay.Add<TEdit>("a");
    auto* b = lay.Add<TEdit>("b");
    auto* c = lay.Add<TEdit>("c");
    EXPECT_EQ(c->TabOrder(), 2);
    c->SetTabOrder(-4);
    EXPECT_EQ(c->TabOrder(), 0);
    EXPECT_EQ(a->TabOrder(), 1);
    a->SetTabOrder(99);
    EXPECT_EQ(a->TabOrder(), 2);
    EXPECT_EQ(b->TabOrder(), 1);
    EXPECT_EQ(form.FindNextControl(c, true, true, false), b);
    EXPECT_EQ(form.FindNextControl(a, true, true, false), c); // wraps around
    EXPECT_EQ(form.FindNextControl(c, false, true, false), a);
}

TEST(Controls, DeletedWindowedChildLeavesItsParentsListsAndTabOrder)
{
    // A windowed child freed while it still has its parent (and a parent of its own
    // children, and the form's active control inside it) drops out of every list.
    TForm form(nullptr);
    TLayout lay(&form);
    auto* a = lay.Add<TEdit>("a");
    auto* page = new TPanel(&form);
    page->SetName("page");
    page->SetParent(&form);
    page->SetTabStop(true);
    auto* inner = new TEdit(&form);
    inner->SetName("inner");
    inner->SetParent(page);
    auto* c = lay.Add<TEdit>("c");
    form.SetActiveControl(inner);
    ASSERT_EQ(form.ActiveControl(), inner);

    delete page;
    EXPECT_EQ(form.ControlCount(), 2);
    EXPECT_EQ(form.FindComponent("page"), nullptr);
    EXPECT_EQ(form.FindComponent("inner"), nullptr);
    EXPECT_EQ(form.ActiveControl(), nullptr);
    std::vector<TWinControl*> order;
    form.GetTabOrderList(order);
    EXPECT_EQ(order, (std::vector<TWinControl*>{a, c}));
    EXPECT_EQ(a->TabOrder(), 0);
    EXPECT_EQ(c->TabOrder(), 1);
    EXPECT_EQ(form.FindNextControl(a, true, true, false), c);
    EXPECT_EQ(form.FindNextControl(c, true, true, false), a);
    c->SetTabOrder(0);
    EXPECT_EQ(a->TabOrder(), 1);

    // A child freed on its own, without its parent going.
    delete a;
    order.clear();
    form.GetTabOrderList(order);
    EXPECT_EQ(order, (std::vector<TWinControl*>{c}));
    EXPECT_EQ(form.FindNextControl(c, true, true, false), c);
}

// A control that sees the events of widgets besides its own and writes them down.
struct Watching : TWidgetControl {
    Watching(TComponent* owner, QWidget* widget, std::vector<std::string>* log, std::string name)
        : TWidgetControl(owner, widget), log_(log), name_(std::move(name))
    { }
    void Watch(QWidget* w) { HookWidget(w); }
    bool PreviewEvent(QWidget* widget, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            log_->push_back(name_ + (widget == Handle() ? ":own" : ":other"));
        return false;
    }
    std::vector<std::string>* log_;
    std::string name_;
};

void Press(QWidget* w)
{
    QMouseEvent e(
        QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

TEST(Controls, WidgetsKnowTheirControlAndHookedWidgetsReachTheControlsThatHookedThem)
{
    TForm form(nullptr);
    TLayout lay(&form);
    auto* edit = lay.Add<TEdit>("edt");
    auto* inner = new QWidget(edit->Handle());
    EXPECT_EQ(TControl::FromWidget(edit->Handle(), true), edit);
    EXPECT_EQ(TControl::FromWidget(inner), edit);
    EXPECT_EQ(TControl::FromWidget(inner, true), nullptr);
    EXPECT_EQ(TControl::FromWidget(form.Handle(), true), &form);

    // Two controls hook one widget of a third: the latest first, then the widget's own.
    std::vector<std::string> log;
    auto* shared = new QWidget(form.Handle());
    auto* owner = new Watching(&form, shared, &log, "owner");
    owner->SetParent(&form);
    auto* a = new Watching(&form, new QWidget, &log, "a");
    auto* b = new Watching(&form, new QWidget, &log, "b");
    a->SetParent(&form);
    b->SetParent(&form);
    a->Watch(shared);
    b->Watch(shared);
    Press(shared);
    EXPECT_EQ(log, (std::vector<std::string>{"b:other", "a:other", "owner:own"}));

    // A control freed no longer sees the widget it hooked; the others still do.
    log.clear();
    delete b;
    Press(shared);
    EXPECT_EQ(log, (std::vector<std::string>{"a:other", "owner:own"}));

    // With no hook left on it, the widget's own control sees each event once.
    log.clear();
    delete a;
    Press(shared);
    EXPECT_EQ(log, (std::vector<std::string>{"owner:own"}));

    // A widget Qt frees with a foreign parent leaves no control behind for a widget
    // made later at its address.
    auto* foreign = new QWidget;
    auto* lost = new QWidget(foreign);
    auto* orphan = new Watching(&form, lost, &log, "orphan");
    delete foreign;
    EXPECT_EQ(orphan->Handle(), nullptr);
    std::vector<std::unique_ptr<QWidget>> fresh;
    for (int i = 0; i < 64; ++i)
        fresh.push_back(std::make_unique<QWidget>());
    for (const auto& w : fresh)
        EXPECT_EQ(TControl::FromWidget(w.get(), true), nullptr);
    log.clear();
    for (const auto& w : fresh)
        Press(w.get());
    EXPECT_TRUE(log.empty());
    delete orphan;
}

TEST(Controls, AControlMadeAfterEveryOtherWentSeesItsEvents)
{
    // The application's filter goes with the last control and comes back with the next.
    std::vector<std::string> log;
    for (const char* name : {"first", "second"}) {
        auto* w = new QWidget;
        Watching c(nullptr, w, &log, name);
        Press(w);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"first:own", "second:own"}));
}

// What Qt says of a control's window: its place among its parent's children, shown or
// hidden (and whether on purpose), polished, its window and the focus chain after it.
std::string WidgetState(const TControl* c)
{
    const QWidget* w = c->Handle();
    const QWidget* p = w->parentWidget();
    const int index = p ? int(p->children().indexOf(const_cast<QWidget*>(w))) : -1;
    return std::to_string(index) + (w->isHidden() ? " hidden" : " shown")
        + (w->testAttribute(Qt::WA_WState_ExplicitShowHide) ? " explicit" : "")
        + (w->testAttribute(Qt::WA_WState_Polished) ? " polished" : "") + (w->isWindow() ? " window" : "")
        + (w->nextInFocusChain() == w ? " alone" : "");
}

TEST(Controls, MadeInsideTheirParentTheyEndAsControlsGivenItLater)
{
    // Each control made and set up the usual way, and made inside its coming parent:
    // once parented, Qt sees the same, shown or hidden from code before the parent.
    struct Case {
        const char* name;
        std::function<TControl*(TComponent*)> make;
    };
    const std::vector<Case> cases = {
        {"edit", [](TComponent* o) { return new TEdit(o); }},
        {"label", [](TComponent* o) { return new TLabel(o); }},
        {"combo", [](TComponent* o) { return new TComboBox(o); }},
        {"check", [](TComponent* o) { return new TCheckBox(o); }},
        {"radio", [](TComponent* o) { return new TRadioButton(o); }},
        {"group", [](TComponent* o) { return new TGroupBox(o); }},
        {"panel", [](TComponent* o) { return new TPanel(o); }},
        {"memo", [](TComponent* o) { return new TMemo(o); }},
        {"tree", [](TComponent* o) { return new TTreeView(o); }},
        {"list", [](TComponent* o) { return new TListBox(o); }},
        {"spin", [](TComponent* o) { return new TSpinEdit(o); }},
        {"pages", [](TComponent* o) { return new TPageControl(o); }},
        {"scroll", [](TComponent* o) { return new TScrollBox(o); }},
        {"frame", [](TComponent* o) { return new TFrame(o); }},
        {"speed", [](TComponent* o) { return new TSpeedButton(o); }},
    };
    for (const bool formShown : {false, true}) {
        for (const int visible : {-1, 0, 1}) { // not set, hidden, shown before the parent
            for (const Case& k : cases) {
                SCOPED_TRACE(std::string(k.name) + " visible " + std::to_string(visible)
                    + (formShown ? " in a shown form" : ""));
                TForm form(nullptr);
                form.SetBounds(0, 0, 300, 200);
                auto* panel = new TPanel(&form);
                panel->SetParent(&form);
                // A sibling made before, so that the place among the children counts.
                (new TLabel(&form))->SetParent(panel);
                if (formShown)
                    form.Show();
                auto make = [&](bool inside) {
                    TControl* c = nullptr;
                    if (inside) {
                        TCreateIn in(panel);
                        c = k.make(&form);
                    } else
                        c = k.make(&form);
                    c->SetCaption(QStringLiteral("Текст"));
                    if (visible >= 0)
                        c->SetVisible(visible == 1);
                    EXPECT_FALSE(c->Handle()->testAttribute(Qt::WA_WState_Polished));
                    c->SetParent(panel);
                    return c;
                };
                TControl* usual = make(false);
                const std::string expected = WidgetState(usual);
                delete usual;
                TControl* inside = make(true);
                EXPECT_EQ(WidgetState(inside), expected);
                EXPECT_EQ(inside->Visible(), visible != 0);
                EXPECT_EQ(TControl::FromWidget(inside->Handle(), true), inside);
                delete inside;
            }
        }
    }
    // Shown from code inside a parent that is not on screen, a control is left to show
    // with it, unpolished until then; hidden and shown again, it comes back.
    {
        TForm form(nullptr);
        auto* panel = new TPanel(&form);
        panel->SetParent(&form);
        auto* edit = new TEdit(&form);
        edit->SetParent(panel);
        edit->SetVisible(true);
        EXPECT_FALSE(edit->Handle()->testAttribute(Qt::WA_WState_Polished));
        EXPECT_FALSE(edit->Handle()->isHidden());
        edit->SetVisible(false);
        EXPECT_TRUE(edit->Handle()->isHidden());
        edit->SetVisible(true);
        EXPECT_FALSE(edit->Handle()->isHidden());
        form.Show();
        EXPECT_TRUE(edit->Handle()->isVisible());
        EXPECT_TRUE(edit->Showing());
        edit->SetVisible(false);
        EXPECT_FALSE(edit->Handle()->isVisible());
        edit->SetVisible(true);
        EXPECT_TRUE(edit->Handle()->isVisible());
    }
    // Only the first control made takes the parent, and none after the scope.
    TForm form(nullptr);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    TEdit* first = nullptr;
    TEdit* second = nullptr;
    {
        TCreateIn in(panel);
        first = new TEdit(&form);
        second = new TEdit(&form);
    }
    auto* after = new TEdit(&form);
    EXPECT_EQ(first->Handle()->parentWidget(), panel->ClientWidget());
    EXPECT_EQ(second->Handle()->parentWidget(), nullptr);
    EXPECT_EQ(after->Handle()->parentWidget(), nullptr);
    EXPECT_EQ(first->Parent(), nullptr); // until it is given the parent
    first->SetParent(&form); // another parent than the one it was made in
    EXPECT_EQ(first->Handle()->parentWidget(), form.ClientWidget());
    EXPECT_EQ(form.ControlCount(), 2);
}

// The lines of a check list follow its items however they change, each with its own
// check mark and enabled state, and the current line stays.
TEST(Controls, ACheckListsLinesFollowItsItemsWithTheirMarks)
{
    TForm form(nullptr);
    TLayout lay(&form);
    auto* clb = lay.Add<TCheckListBox>("clb");
    QListWidget* w = clb->Widget();
    auto lines = [w] {
        QStringList out;
        for (int i = 0; i < w->count(); ++i) {
            QListWidgetItem* item = w->item(i);
            out << item->text() + (item->checkState() == Qt::Checked ? "+" : "")
                    + ((item->flags() & Qt::ItemIsEnabled) ? "" : "~");
        }
        return out;
    };
    for (const char* t : {"A", "B", "C"})
        clb->Items().Add(t);
    clb->SetChecked(1, true);
    clb->SetItemEnabled(2, false);
    clb->SetItemIndex(1);
    clb->Items().Add("D"); // added at the end
    EXPECT_EQ(lines(), (QStringList{"A", "B+", "C~", "D"}));
    EXPECT_EQ(clb->ItemIndex(), 1);
    clb->Items().Insert(0, "Z"); // before them: the marks move with their items
    EXPECT_EQ(lines(), (QStringList{"Z", "A", "B+", "C~", "D"}));
    clb->Items().Delete(1);
    EXPECT_EQ(lines(), (QStringList{"Z", "B+", "C~", "D"}));
    clb->Items().Put(3, "E"); // changed in place
    EXPECT_EQ(lines(), (QStringList{"Z", "B+", "C~", "E"}));
    EXPECT_TRUE(clb->Checked(1));
    EXPECT_FALSE(clb->ItemEnabled(2));
    clb->Items().Clear();
    EXPECT_EQ(w->count(), 0);
    clb->Items().Add("A");
    EXPECT_EQ(lines(), (QStringList{"A"}));
    EXPECT_FALSE(clb->Checked(0));
}

TEST(Focus, EnterAndExitRunUpAndDownTheContainers)
{
    TForm form(nullptr);
    TLayout lay(&form);
    auto g1 = lay.Group("g1", "Один");
    auto* e1 = g1.Add<TEdit>("e1");
    auto g2 = lay.Group("g2", "Два");
    auto* e2 = g2.Add<TEdit>("e2");
    std::vector<std::string> log;
    for (const char* n : {"g1", "e1", "g2", "e2"}) {
        auto* c = FindComponentAs<TWinControl>(&form, n);
        c->OnEnter = [&log, n](TObject*) { log.push_back(std::string(n) + ".OnEnter"); };
        c->OnExit = [&log, n](TObject*) { log.push_back(std::string(n) + ".OnExit"); };
    }
    form.Show();
    e1->SetFocus();
    e2->SetFocus();
    EXPECT_EQ(log,
        (std::vector<std::string>{"g1.OnEnter", "e1.OnEnter", "e1.OnExit", "g1.OnExit", "g2.OnEnter", "e2.OnEnter"}));
    EXPECT_EQ(form.ActiveControl(), e2);
    e2->SetEnabled(false);
    EXPECT_THROW(e2->SetFocus(), Exception);
}

// A key-preview form: the form sees keys before the control; a handler can replace
// or swallow a character; KillMessage drops the Enter character.
struct KeyForm {
    TForm form{nullptr};
    TEdit* edt;
    TMemo* memo;
    std::vector<std::string> log;
    KeyForm()
    {
        TLayout lay(&form);
        edt = lay.Add<TEdit>("edt");
        memo = lay.Add<TMemo>("memo");
        form.SetKeyPreview(true);
        form.Show();
        QApplication::setActiveWindow(form.Handle());
    }
};

TEST(Keys, PreviewReplaceSwallowAndKillTheEnterCharacter)
{
    KeyForm k;
    k.form.OnKeyDown
        = [&](TObject*, Word& key, TShiftState) { k.log.push_back("form.KeyDown " + std::to_string(key)); };
    k.edt->OnKeyDown = [&](TObject*, Word& key, TShiftState) { k.log.push_back("edt.KeyDown " + std::to_string(key)); };
    k.edt->OnKeyPress = [&](TObject*, QChar& c) {
        if (c == QLatin1Char('.'))
            c = QLatin1Char(','); // the decimal point typed as a comma
        else if (c == QLatin1Char('x'))
            c = QChar(); // swallowed
    };
    k.edt->SetFocus();
    QTest::keyClicks(k.edt->Handle(), "1.5x");
    EXPECT_EQ(k.edt->Text(), "1,5");
    ASSERT_GE(k.log.size(), 2u);
    EXPECT_EQ(k.log[0], "form.KeyDown 49");
    EXPECT_EQ(k.log[1], "edt.KeyDown 49");

    // Enter in a memo: the form moves on and removes the character, no line break.
    bool pressed = false;
    k.memo->OnKeyPress = [&](TObject*, QChar&) { pressed = true; };
    k.form.OnKeyDown = [&](TObject*, Word& key, TShiftState) {
        if (key == VK_RETURN) {
            EXPECT_TRUE(Utils::KillMessage(k.form.Handle(), WM_CHAR));
        }
    };
    k.memo->SetFocus();
    QTest::keyClicks(k.memo->Handle(), "ab");
    QTest::keyClick(k.memo->Handle(), Qt::Key_Return);
    EXPECT_EQ(k.memo->Text(), "ab");
    EXPECT_TRUE(pressed); // the letters reached the memo
    pressed = false;
    QTest::keyClick(k.memo->Handle(), Qt::Key_Return);
    EXPECT_FALSE(pressed);
    // Outside key handling there is nothing to remove.
    EXPECT_FALSE(Utils::KillMessage(k.form.Handle(), WM_CHAR));
}

TEST(Keys, TabMovesAmongTabStopsInTabOrderAndShortcutsRunActions)
{
    KeyForm k;
    auto* chk = new TCheckBox(&k.form);
    chk->SetParent(&k.form);
    auto* lbl = new TEdit(&k.form);
    lbl->SetParent(&k.form);
    lbl->SetTabStop(false);
    k.edt->SetFocus();
    QTest::keyClick(k.edt->Handle(), Qt::Key_Tab);
    EXPECT_EQ(k.form.ActiveControl(), k.memo);
    QTest::keyClick(k.memo->Handle(), Qt::Key_Tab);
    EXPECT_EQ(k.form.ActiveControl(), chk); // the edit without a tab stop is skipped
    QTest::keyClick(chk->Handle(), Qt::Key_Tab);
    EXPECT_EQ(k.form.ActiveControl(), k.edt); // wraps
    QTest::keyClick(k.edt->Handle(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(k.form.ActiveControl(), chk);

    auto* list = new TActionList(&k.form);
    auto* close = new TAction(list);
    close->SetShortCut(TextToShortCut("Esc"));
    auto* history = new TAction(list);
    history->SetShortCut(ShortCut(VK_F6, ssCtrl));
    EXPECT_EQ(ShortCutToText(history->ShortCut()), "Ctrl+F6");
    int closed = 0;
    int shown = 0;
    close->OnExecute = [&](TObject*) { ++closed; };
    history->OnExecute = [&](TObject*) { ++shown; };
    bool enabled = true;
    history->OnUpdate = [&](TObject* a) { static_cast<TAction*>(a)->SetEnabled(enabled); };
    QTest::keyClick(chk->Handle(), Qt::Key_Escape);
    QTest::keyClick(chk->Handle(), Qt::Key_F6, Qt::ControlModifier);
    enabled = false;
    QTest::keyClick(chk->Handle(), Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(shown, 1);
}

TEST(Keys, ShortcutTextsReadBackEveryKeyTheyName)
{
    // Every key with a name, with each set of modifiers, reads back from its text, also
    // written in other letter case.
    int named = 0;
    for (Word key = 1; key < 0x100; ++key)
        for (TShortCut mods : {TShortCut(0), TShortCut(scCtrl), TShortCut(scShift | scAlt)}) {
            const TShortCut sc = TShortCut(key) | mods;
            const QString text = ShortCutToText(sc);
            if (text.isEmpty())
                continue;
            ++named;
            EXPECT_EQ(TextToShortCut(text), sc) << text.toStdString();
            EXPECT_EQ(TextToShortCut(text.toLower()), sc) << text.toStdString();
            EXPECT_EQ(TextToShortCut(QStringLiteral("  ") + text.toUpper() + QStringLiteral(" ")), sc);
        }
    EXPECT_EQ(named, 3 * (15 + 24 + 10 + 26));
    const struct {
        const char* text;
        TShortCut sc;
    } cases[] = {
        {"Ctrl+Enter", TShortCut(VK_RETURN) | scCtrl},
        {"ctrl+shift+v", TShortCut('V') | scCtrl | scShift},
        {"Alt+F24", TShortCut(VK_F1 + 23) | scAlt},
        {"F0", 0},
        {"F25", 0},
        {"F01", 0},
        {"F1x", 0},
        {"Ctrl+", 0},
        {"", 0},
        {"Escape", 0},
        {"Ctrl+#", 0},
        {"\u0416", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToShortCut(QString::fromUtf8(c.text)), c.sc) << c.text;
}

TEST(Messages, SendMessageReachesTheWindowSynchronously)
{
    TForm host(nullptr);
    std::vector<UINT> got;
    host.SetMessageHandler(WM_PAGE_NEXT, [&](TMessage& m) {
        got.push_back(m.Msg);
        m.Result = 7;
    });
    EXPECT_EQ(SendMessage(host.Handle(), WM_PAGE_NEXT), 7);
    EXPECT_EQ(SendMessage(host.Handle(), WM_PAGE_PREV), 0); // no handler: nothing happens
    EXPECT_EQ(got, std::vector<UINT>{WM_PAGE_NEXT});

    // A plain widget gets the message as an event.
    struct Plain : QWidget {
        bool event(QEvent* e) override
        {
            if (e->type() == TWindowMessageEvent::Type()) {
                static_cast<TWindowMessageEvent*>(e)->Message.Result
                    = LRESULT(static_cast<TWindowMessageEvent*>(e)->Message.Msg);
                return true;
            }
            return QWidget::event(e);
        }
    } plain;
    EXPECT_EQ(SendMessage(&plain, WM_PAGE_CLOSE), LRESULT(WM_PAGE_CLOSE));
}

TEST(ChangeMessage, ReachesTheFormThroughNestedContainersAndFrames)
{
    TForm form(nullptr);
    TLayout lay(&form);
    auto* frame = new TFrame(&form);
    lay.Place(frame);
    TLayout inner(frame);
    auto grp = inner.Group("grp", "Группа");
    auto* cb = grp.Add<TCheckBox>("cb", "Флаг");
    std::vector<TControl*> changed;
    form.OnChangedControl = [&](TObject*, TControl* c) { changed.push_back(c); };
    cb->SetChecked(true);
    frame->Changed(); // a grid or a page sends it itself
    EXPECT_EQ(changed, (std::vector<TControl*>{cb, frame}));
    EXPECT_EQ(cb->Owner(), frame); // a frame owns what is built in it
}

TEST(Dialogs, EveryBoxGoesThroughTheServiceAndIsRecorded)
{
    Application()->SetTitle("Орвейн");
    auto& d = orvtest::dialogs();
    EXPECT_EQ(Utils::ShowMessage("Введенное значение превышает установленное значение НПА (210)", 0), IDOK);
    EXPECT_EQ(d.Last().Caption, "Орвейн");
    EXPECT_EQ(d.Last().Flags, 0u);

    EXPECT_EQ(Utils::ShowMessage("Сохранить?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO); // default button
    d.Answer(IDYES);
    EXPECT_EQ(Utils::ShowMessage("Сохранить?", MB_YESNO), IDYES);

    EXPECT_EQ(ErrorBox("Ошибка сервера"), IDOK);
    EXPECT_EQ(d.Last().Flags, MB_OK | MB_ICONERROR | MB_TASKMODAL);
    EXPECT_EQ(d.Last().Caption, "Орвейн");

    d.Answer(mrNo);
    EXPECT_EQ(Msg_dlg::TMsgDlg::ShowDlg(TMsgDlgType::mtWarning, nullptr, "Имена повторяются", "a\r\nb", mbYesNo), mrNo);
    EXPECT_EQ(d.Last().Details, "a\r\nb");
    EXPECT_EQ(d.Last().Buttons, mbYesNo);
    EXPECT_EQ(MessageDlg("Удалить?", TMsgDlgType::mtConfirmation, mbYesNoCancel), mrYes);

    TFontDialog fd(nullptr);
    EXPECT_FALSE(fd.Execute()); // cancelled unless a test chooses
    d.AnswerWith([](TDialogRequest& r) {
        r.Font->SetName("DejaVu Sans");
        r.Font->SetSize(12);
        return 1;
    });
    EXPECT_TRUE(fd.Execute());
    EXPECT_EQ(fd.Font().Size(), 12);

    EXPECT_EQ(d.Count(), 8);
    EXPECT_EQ(d.Dialogs()[0].Kind, TDialogKind::MessageBox);
}

TEST(Dialogs, ModalFormsAreAnsweredAndHandlerErrorsAreShown)
{
    TForm editor(nullptr);
    TLayout lay(&editor);
    auto* edt = lay.Add<TEdit>("edt");
    auto* ok = lay.Add<TButton>("ok", "OK");
    ok->SetModalResult(mrOk);
    orvtest::dialogs().AnswerWith([&](TDialogRequest& r) {
        EXPECT_EQ(r.Form, &editor);
        edt->SetText("42");
        ok->Click();
        return r.Form->ModalResult();
    });
    EXPECT_EQ(editor.ShowModal(), mrOk);
    EXPECT_EQ(edt->Text(), "42");
    EXPECT_EQ(editor.ShowModal(), mrCancel); // not answered: cancelled

    // An exception in a handler run by the user's click is shown, not lost in Qt.
    ok->SetModalResult(mrNone);
    ok->OnClick = [](TObject*) { throw Exception("Счет не должен содержать \";\""); };
    editor.Show();
    ok->Widget()->click();
    EXPECT_EQ(orvtest::dialogs().Last().Text, "Счет не должен содержать \";\"");
    EXPECT_EQ(orvtest::dialogs().Last().Flags & MB_ICONMASK, MB_ICONERROR);
}

TEST(Rescaling, DesignedSizeGrowsWithTheTextHeight)
{
    struct Case {
        int textHeight;
        int width;
        int height;
    };
    for (const Case c : {Case{16, 488, 400}, Case{20, 610, 500}, Case{13, 397, 325}}) {
        TForm form(nullptr);
        form.SetBounds(0, 0, 488, 400);
        form.ScaleForTextHeight(c.textHeight);
        EXPECT_EQ(form.Width(), c.width) << c.textHeight;
        EXPECT_EQ(form.Height(), c.height) << c.textHeight;
    }
    // The measured height follows the form's font.
    TForm form(nullptr);
    form.Font().SetName("MS Sans Serif");
    form.Font().SetHeight(-13);
    const int h13 = form.MeasureTextHeight();
    form.Font().SetHeight(-26);
    EXPECT_GT(form.MeasureTextHeight(), h13);
}

TEST(Graphics, SystemColoursFollowThePaletteAndFontsFallBack)
{
    const QPalette pal = QApplication::palette();
    EXPECT_LT(clBtnFace, 0);
    EXPECT_EQ(ColorToQColor(clBtnFace), pal.color(QPalette::Active, QPalette::Button));
    EXPECT_EQ(ColorToQColor(clWindow), pal.color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(ColorToQColor(clGrayText), pal.color(QPalette::Disabled, QPalette::Text));
    EXPECT_EQ(ColorToQColor(clInactiveCaptionText), pal.color(QPalette::Inactive, QPalette::HighlightedText));
    EXPECT_EQ(ColorToQColor(clSilver), QColor(192, 192, 192));
    EXPECT_EQ(ColorToQColor(clBlack), QColor(0, 0, 0));
    EXPECT_EQ(ColorToQColor(clRed), QColor(255, 0, 0));

    TFont f;
    f.SetName("MS Sans Serif");
    f.SetHeight(-13);
    EXPECT_EQ(f.ToQFont().pixelSize(), 13);
    EXPECT_EQ(f.ToQFont().family(), QApplication::font().family());
    f.SetSize(10);
    EXPECT_EQ(f.ToQFont().pointSize(), 10);
    f.SetStyle(fsBold);
    EXPECT_TRUE(f.ToQFont().bold());
}

TEST(Menus, ItemsAreAddedHiddenDisabledAndRemoved)
{
    TForm form(nullptr);
    auto* pm = new TPopupMenu(&form);
    int clicked = 0;
    TMenuItem* a = pm->Items()->AddItem("%NAME%", [&](TObject*) { ++clicked; });
    TMenuItem* b = pm->Items()->AddItem("%SUM%");
    EXPECT_EQ(pm->QtMenu()->actions().size(), 2);
    b->SetVisible(false);
    a->SetEnabled(false);
    EXPECT_FALSE(b->QtAction()->isVisible());
    EXPECT_FALSE(a->QtAction()->isEnabled());
    a->SetEnabled(true);
    a->QtAction()->trigger();
    EXPECT_EQ(clicked, 1);
    pm->Items()->Delete(1);
    EXPECT_EQ(pm->Items()->Count(), 1);
    EXPECT_EQ(pm->QtMenu()->actions().size(), 1);
    pm->Items()->Clear();
    EXPECT_EQ(pm->QtMenu()->actions().size(), 0);
}

// The Qt menu is made when first asked for and then follows every change: the items
// in their order, submenus with theirs, whether filled before or after.
TEST(Menus, TheQtMenuFollowsItsItemsBeforeAndAfterItIsMade)
{
    TForm form(nullptr);
    auto* pm = new TPopupMenu(&form);
    TMenuItem* root = pm->Items();
    TMenuItem* fields = root->AddItem("Поля");
    fields->AddItem("%NAME%");
    fields->AddItem("%SUM%");
    root->AddItem("%DATE%");
    auto texts = [](QMenu* m) {
        QStringList t;
        for (QAction* a : m->actions())
            t << a->text();
        return t;
    };
    QMenu* menu = pm->QtMenu();
    EXPECT_EQ(texts(menu), (QStringList{"Поля", "%DATE%"}));
    ASSERT_NE(fields->QtAction()->menu(), nullptr);
    EXPECT_EQ(texts(fields->QtAction()->menu()), (QStringList{"%NAME%", "%SUM%"}));

    // After the menu exists: an item at the front, one more field, a new submenu.
    auto* first = new TMenuItem(&form);
    first->SetCaption("%NUM%");
    root->Insert(0, first);
    fields->Insert(1, new TMenuItem(&form));
    fields->Items(1)->SetCaption("%INN%");
    TMenuItem* date = root->Items(2);
    date->AddItem("%DAY%");
    EXPECT_EQ(texts(menu), (QStringList{"%NUM%", "Поля", "%DATE%"}));
    EXPECT_EQ(texts(fields->QtAction()->menu()), (QStringList{"%NAME%", "%INN%", "%SUM%"}));
    ASSERT_NE(date->QtAction()->menu(), nullptr);
    EXPECT_EQ(texts(date->QtAction()->menu()), (QStringList{"%DAY%"}));

    delete first;
    fields->Delete(0);
    EXPECT_EQ(texts(menu), (QStringList{"Поля", "%DATE%"}));
    EXPECT_EQ(texts(fields->QtAction()->menu()), (QStringList{"%INN%", "%SUM%"}));
}

// Items a maker owes are made once, before anyone sees the menu: asked for, shown (its
// pop-up handler sees them) or turned into the Qt menu; a later maker replaces one
// that has not run.
TEST(Menus, AMakerAddsItsItemsOnceWhenTheMenuIsFirstAskedFor)
{
    TForm form(nullptr);
    struct TCase {
        const char* what;
        std::function<void(TPopupMenu*)> ask;
    };
    const TCase cases[] = {
        {"items", [](TPopupMenu* pm) { (void)pm->Items(); }},
        {"qt menu", [](TPopupMenu* pm) { (void)pm->QtMenu(); }},
        {"popup", [](TPopupMenu* pm) { pm->Popup(0, 0); }},
    };
    for (const TCase& c : cases) {
        auto* pm = new TPopupMenu(&form);
        int made = 0;
        QStringList seenOnPopup;
        pm->OnPopup = [&](TObject*) {
            for (int i = 0; i < pm->Items()->Count(); ++i)
                seenOnPopup << pm->Items()->Items(i)->Caption();
        };
        pm->SetItemsMaker([&] {
            ++made;
            pm->Items()->AddItem("%OLD%");
        });
        pm->SetItemsMaker([&] {
            ++made;
            pm->Items()->AddItem("%NAME%");
            pm->Items()->AddItem("%SUM%");
        });
        EXPECT_EQ(made, 0) << c.what;
        c.ask(pm);
        c.ask(pm);
        EXPECT_EQ(made, 1) << c.what;
        ASSERT_EQ(pm->Items()->Count(), 2) << c.what;
        EXPECT_EQ(pm->Items()->Items(1)->Caption(), "%SUM%") << c.what;
        EXPECT_EQ(pm->QtMenu()->actions().size(), 2) << c.what;
        if (std::string(c.what) == "popup") {
            EXPECT_EQ(seenOnPopup.mid(0, 2), (QStringList{"%NAME%", "%SUM%"}));
            pm->QtMenu()->hide();
        }
        delete pm;
    }
}

TEST(Keys, EnterClicksTheFocusedButtonElseTheDefaultOne)
{
    KeyForm k;
    auto* ok = new TButton(&k.form);
    ok->SetParent(&k.form);
    ok->SetDefault(true);
    auto* other = new TButton(&k.form);
    other->SetParent(&k.form);
    std::vector<std::string> clicked;
    ok->OnClick = [&](TObject*) { clicked.push_back("ok"); };
    other->OnClick = [&](TObject*) { clicked.push_back("other"); };
    k.edt->SetFocus();
    QTest::keyClick(k.edt->Handle(), Qt::Key_Return);
    other->SetFocus();
    QTest::keyClick(other->Handle(), Qt::Key_Return);
    EXPECT_EQ(clicked, (std::vector<std::string>{"ok", "other"}));

    // With Ctrl, Alt or Shift held, Enter and Esc click no button: the key goes on to
    // the form's own key handling.
    auto* cancel = new TButton(&k.form);
    cancel->SetParent(&k.form);
    cancel->SetCancel(true);
    cancel->OnClick = [&](TObject*) { clicked.push_back("cancel"); };
    std::vector<Word> formKeys;
    k.form.OnKeyDown = [&](TObject*, Word& key, TShiftState) { formKeys.push_back(key); };
    k.form.SetKeyPreview(true);
    clicked.clear();
    for (Qt::KeyboardModifier m : {Qt::ControlModifier, Qt::AltModifier, Qt::ShiftModifier}) {
        other->SetFocus();
        QTest::keyClick(other->Handle(), Qt::Key_Return, m);
        QTest::keyClick(other->Handle(), Qt::Key_Escape, m);
    }
    EXPECT_TRUE(clicked.empty()) << clicked.front();
    EXPECT_EQ(std::count(formKeys.begin(), formKeys.end(), Word(VK_RETURN)), 3);
    QTest::keyClick(other->Handle(), Qt::Key_Escape);
    EXPECT_EQ(clicked, (std::vector<std::string>{"cancel"}));
}

TEST(Containers, ScrollBoxFlowPanelAndTheWheelOverAnUnfocusedList)
{
    KeyForm k;
    TLayout lay(&k.form);
    auto inner = lay.ScrollBox("ScrollBoxMain");
    auto* box = FindComponentAs<TScrollBox>(&k.form, "ScrollBoxMain");
    auto* cmb = inner.Add<TComboBox>("cmb");
    cmb->SetStyle(TComboBoxStyle::csDropDownList);
    cmb->Items().SetCommaText("1,2,3,4,5,6,7");
    cmb->SetItemIndex(0);
    for (int i = 0; i < 40; ++i)
        inner.Add<TCheckBox>(QStringLiteral("cb%1").arg(i), QStringLiteral("Флаг %1").arg(i));
    auto flow = inner.Flow("flow");
    for (int i = 0; i < 6; ++i)
        flow.Add<TButton>(QStringLiteral("b%1").arg(i), QStringLiteral("Кнопка %1").arg(i));
    k.form.SetBounds(0, 0, 300, 200);
    QApplication::processEvents();
    EXPECT_EQ(FindComponentAs<TFlowPanel>(&k.form, "flow")->ControlCount(), 6);
    EXPECT_EQ(FindComponentAs<TButton>(&k.form, "b5")->Parent()->Name(), "flow");
    box->VertScrollBar().SetPosition(40);
    EXPECT_EQ(box->VertScrollBar().Position(), 40);
    EXPECT_GT(box->VertScrollBar().Range(), 200);

    k.edt->SetFocus();
    auto wheel = [&] {
        QWheelEvent e(QPointF(5, 5), cmb->Handle()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(cmb->Handle(), &e);
    };
    wheel();
    EXPECT_EQ(cmb->ItemIndex(), 0); // not focused: the value stays
    // ...and the wheel itself never focuses it (as Qt's wheel focus would).
    EXPECT_FALSE(cmb->Handle()->focusPolicy() & Qt::WheelFocus & ~Qt::StrongFocus);
    cmb->SetFocus();
    if (cmb->Handle()->hasFocus()) {
        wheel();
        EXPECT_EQ(cmb->Widget()->currentIndex(), 1);
    }
}

// Check boxes whose captions wrap take the height their width needs: a scroll box
// over them ends at its last control instead of leaving a blank stretch below it
// (each box's wrapped height at its narrowest width was taken as its minimum).
TEST(Containers, ScrollBoxOverWrappingCaptionsEndsAtItsLastControl)
{
    KeyForm k;
    TLayout lay(&k.form);
    auto inner = lay.ScrollBox("ScrollBoxMain");
    auto* box = FindComponentAs<TScrollBox>(&k.form, "ScrollBoxMain");
    const QString caption = QStringLiteral(
        "Подставлять ИНН, КПП и код организации-владельца бланка расходов заявки или бюджетополучателя без счета");
    std::vector<TCheckBox*> boxes;
    for (int i = 0; i < 12; ++i)
        boxes.push_back(inner.Add<TCheckBox>(QStringLiteral("cb%1").arg(i), caption));
    auto* last = inner.Add<TEdit>("edtLast");
    k.form.SetBounds(0, 0, 420, 200);
    k.form.Show();
    QApplication::processEvents();

    const QWidget* content = box->Widget()->widget();
    const int oneLine = boxes.front()->Handle()->fontMetrics().height();
    int bottom = 0;
    for (TCheckBox* b : boxes) {
        EXPECT_GT(b->Height(), oneLine + oneLine / 2) << "the caption wraps onto a second line";
        EXPECT_GE(b->Top(), bottom) << "no box overlaps the one above";
        bottom = b->Top() + b->Height();
    }
    EXPECT_GE(last->Top(), bottom);
    const int end = last->Top() + last->Height();
    EXPECT_GT(content->height(), box->Widget()->viewport()->height()) << "the box scrolls";
    EXPECT_LE(content->height(), end + 12) << "scrolled to the end, the last control is at the bottom";
    box->VertScrollBar().SetPosition(box->VertScrollBar().Range());
    QApplication::processEvents();
    EXPECT_TRUE(last->Handle()->visibleRegion().boundingRect().height() == last->Height());
}

TEST(SpeedButtons, OneButtonOfAGroupIsDown)
{
    TForm form(nullptr);
    TLayout lay(&form);
    auto* filter = lay.Add<TSpeedButton>("btnFilter", "Фильтр");
    auto* a = lay.Add<TSpeedButton>("a", "А");
    auto* b = lay.Add<TSpeedButton>("b", "Б");
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    a->SetDown(true);
    b->SetDown(true);
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(b->Widget()->isChecked());
    b->Widget()->click(); // a down button of a group without all-up stays down
    EXPECT_TRUE(b->Down());
    int clicks = 0;
    filter->OnClick = [&](TObject*) { ++clicks; };
    filter->SetDown(true); // the filter panel button is down at start
    filter->Widget()->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(filter->Down()); // no group: the page decides
}

TEST(MaskEdit, EditMasksBecomeQtInputMasks)
{
    struct Case {
        const char* mask;
        const char* qt;
        bool keep;
    };
    const Case cases[] = {
        {"!99/99/0000;1;_", "00/00/9999;_", true},
        {"000.000.000-00;0;_", "999.999.999-99;_", false},
        {">LL<ll;1; ", ">AA<aa; ", true},
        {"\\A\\9aa;1;*", "\\A\\9nn;*", true},
        {"", "", true},
    };
    for (const Case& c : cases) {
        bool keep = false;
        EXPECT_EQ(TMaskEdit::ToQtMask(c.mask, &keep), QString::fromLatin1(c.qt)) << c.mask;
        if (*c.mask) {
            EXPECT_EQ(keep, c.keep) << c.mask;
        }
    }
    TMaskEdit e(nullptr);
    e.SetEditMask("000.000;0;_");
    e.SetEditText("123456");
    EXPECT_EQ(e.EditText(), "123.456");
    EXPECT_EQ(e.Text(), "123456");
}

TEST(Rendering, CyrillicFormGrabsToANonEmptyPicture)
{
    TForm form(nullptr);
    form.SetCaption("Системные параметры");
    TLayout lay(&form);
    lay.MinSize(488, 400);
    lay.Add<TCheckBox>("cbINNKPP",
        "Подставлять ИНН, КПП и код организации-владельца бланка расходов заявки или "
        "бюджетополучателя без лицевого счета");
    auto grp = lay.Group("grbCashSite", "Кассовое обслуживание:");
    grp.Add<TCheckBox>("cbUsePassedStatus", "Подписывать платежные документы ЭП")->SetChecked(true);
    auto* cmb = grp.Labeled<TComboBox>("cmbCntrl", "Контроль ключа счета:", TLabelPos::Above);
    cmb->SetStyle(TComboBoxStyle::csDropDownList);
    cmb->Items().SetCommaText("Мягкий,Жесткий");
    cmb->SetItemIndex(1);
    auto* rg = lay.Add<TRadioGroup>("rg", "Уровень контроля");
    rg->Items().SetCommaText("Нет,Предупреждающий,Жесткий");
    rg->SetColumns(3);
    rg->SetItemIndex(2);
    auto* pc = lay.Add<TPageControl>("PC");
    TLayout::Sheet(pc, "tsMain", "Основные настройки").Add<TEdit>("edt")->SetText("Срок действия ПП");
    TLayout::Sheet(pc, "tsLength", "Длина полей");
    form.Show();
    QApplication::processEvents();
    // A long caption wraps within the form's width instead of being cut off.
    auto* longBox = FindComponentAs<TCheckBox>(&form, "cbINNKPP");
    EXPECT_LE(longBox->Width(), form.ClientWidth());
    EXPECT_GT(longBox->Height(), 2 * longBox->Handle()->fontMetrics().height() - 2);
    // Controls sit at the top of their box: the group keeps its natural height.
    auto* box = FindComponentAs<TGroupBox>(&form, "grbCashSite");
    EXPECT_LE(box->Height(), box->Handle()->sizeHint().height() + 2);
    const QImage img = form.Handle()->grab().toImage();
    ASSERT_FALSE(img.isNull());
    EXPECT_GE(img.width(), 488);
    std::set<QRgb> colours;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3)
            colours.insert(img.pixel(x, y));
    EXPECT_GT(colours.size(), 8u) << "nothing was drawn";
    // Beside the test binary in the build tree, where CI keeps it.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("vcl_cyrillic_form.png");
    EXPECT_TRUE(img.save(path));
    EXPECT_GT(QFileInfo(path).size(), 1000);
}

} // namespace

// The knobs a form grid needs: the label column takes the spare width, a short edit
// keeps its width, a long label wraps, and a read-only field looks it.
TEST(Layout, GridColumnsFixedWidthsWrappingLabelsAndTheReadOnlyLook)
{
    TForm form(nullptr);
    TLayout lay(&form);
    lay.MinSize(500, 200);
    TLayout grid = lay.Grid();
    grid.ColumnStretch(0, 1);
    auto* edit = new TEdit(&form);
    TLayout::FixedWidth(edit, 80);
    TLabel* label = grid.PlaceLabeled(edit,
        "Максимальная длина назначения платежа в заявках БУ/АУ по счету ЛСФО "
        "и еще несколько слов, чтобы подпись не уместилась в одну строку:",
        TLabelPos::Left, 0, true);
    grid.Place(new TComboBox(&form));
    EXPECT_EQ(label->FocusControl(), edit);
    EXPECT_TRUE(label->WordWrap());
    auto* q = dynamic_cast<QGridLayout*>(grid.QtLayout());
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->columnStretch(0), 1);
    EXPECT_EQ(q->columnStretch(1), 0);
    form.Show();
    QApplication::processEvents();
    EXPECT_EQ(edit->Width(), 80);
    EXPECT_GT(label->Width(), edit->Width()) << "the label column takes the spare width";
    EXPECT_GT(label->Height(), label->Handle()->fontMetrics().height() + 2) << "the long label wraps";

    // Beside its label a narrow control keeps its width in a box layout too.
    auto row = lay.Row();
    auto* spin = new TSpinEdit(&form);
    TLayout::FixedWidth(spin, 60);
    row.PlaceLabeled(spin, "Дней:", TLabelPos::Left, 0);
    QApplication::processEvents();
    EXPECT_EQ(spin->Width(), 60);

    SetReadOnlyLook(edit);
    EXPECT_TRUE(edit->ReadOnly());
    EXPECT_FALSE(edit->TabStop());
    EXPECT_EQ(edit->Color(), clBtnFace);
    SetReadOnlyLook(edit, false);
    EXPECT_FALSE(edit->ReadOnly());
    EXPECT_TRUE(edit->TabStop());
    EXPECT_EQ(edit->Color(), clWindow);
    // Keep leaves the text; Clear empties it, and the editable look does not give it back.
    edit->SetText("1*=3");
    SetReadOnlyLook(edit, true, TLookClear::Keep);
    EXPECT_EQ(edit->Text(), QStringLiteral("1*=3"));
    SetReadOnlyLook(edit, true, TLookClear::Clear);
    EXPECT_EQ(edit->Text(), QString());
    edit->SetText("5");
    SetReadOnlyLook(edit, false, TLookClear::Clear);
    EXPECT_EQ(edit->Text(), QStringLiteral("5")) << "only the read-only look empties the field";
    auto* combo = new TComboBox(&form);
    combo->SetParent(&form);
    SetReadOnlyLook(combo);
    EXPECT_FALSE(combo->Enabled()) << "a control that cannot be read-only is disabled";
}

TEST(Showing, ACentredWindowTallerThanItsStartSizeStaysOnTheScreen)
{
    // The height comes from a panel inside, as a document window's body gives it: the
    // form learns it only when its layout runs.
    TForm form(nullptr);
    form.SetPosition(TPosition::poScreenCenter);
    TLayout lay(&form);
    TLayout body = lay.Panel("pnlClient");
    const QRect avail = form.Handle()->screen()->availableGeometry();
    body.MinSize(300, avail.height() * 4 / 5);
    body.Add<TButton>("btnOK", "OK");
    form.Show();
    const QRect at = form.Handle()->geometry();
    EXPECT_GE(at.top(), avail.top());
    EXPECT_LE(at.bottom(), avail.bottom())
        << "the buttons at the bottom stay reachable: " << at.top() << "+" << at.height() << " in " << avail.height();
    form.Close();
}

namespace {

// A window sized from code is not thereby placed: Qt would take the geometry as a
// place the program chose, and the window would open at the screen's corner with its
// title bar off the screen. A place given on purpose still moves it.
TEST(FormPlacement, SizingAWindowFromCodeLeavesItsPlaceToTheWindowSystem)
{
    TForm sized(nullptr);
    sized.SetClientWidth(640);
    sized.SetHeight(480);
    EXPECT_EQ(sized.Handle()->width(), 640);
    EXPECT_EQ(sized.Handle()->height(), 480);
    EXPECT_FALSE(sized.Handle()->testAttribute(Qt::WA_Moved));

    TForm placed(nullptr);
    placed.SetBounds(120, 80, 300, 200);
    EXPECT_TRUE(placed.Handle()->testAttribute(Qt::WA_Moved));
    EXPECT_EQ(placed.Handle()->pos(), QPoint(120, 80));
    placed.SetWidth(320); // once placed, a new size keeps the place
    EXPECT_EQ(placed.Handle()->pos(), QPoint(120, 80));
    EXPECT_EQ(placed.Handle()->width(), 320);
}

} // namespace

namespace {

// Qt's own texts in a window that speaks Russian: a box's details button, the font
// dialog, an edit's context menu.
TEST(ApplicationTexts, QtsOwnTextsComeInRussian)
{
    ASSERT_TRUE(vcl::Application()->UseRussianQtTexts()) << "Qt's Russian translation (qt6-translations-l10n)";
    EXPECT_TRUE(vcl::Application()->UseRussianQtTexts()) << "a second call keeps the one translation";
    for (const char* source : {"Show Details...", "Hide Details..."}) {
        const QString text = QCoreApplication::translate("QMessageBox", source);
        EXPECT_NE(text, QString::fromUtf8(source));
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("[А-Яа-я]")))) << text.toStdString();
    }
}

} // namespace

// A form laid out while it is not on screen is placed when it shows, and a sheet of a
// page control when it comes on screen (made active before or after), as the same form
// laid out on screen; a second layout pass changes nothing in either, so no layout was
// left waiting.
TEST(Layout, AFormBuiltHiddenIsPlacedAsTheSameFormBuiltOnScreen)
{
    auto build = [](TForm& form) {
        TLayout lay(&form);
        auto* pc = lay.Add<TPageControl>("PC", {}, 1);
        TLayout main = TLayout::Sheet(pc, "tsMain", "Основные");
        TLayout grp = main.Group("grpA", "Группа:");
        grp.Labeled<TEdit>("edtA", "Поле А:");
        grp.Labeled<TComboBox>("cmbB", "Поле Б:", TLabelPos::Above);
        TLayout row = main.Row();
        row.Label("Дней:", "lblDays");
        row.Add<TSpinEdit>("spnDays");
        row.Stretch();
        main.Add<TRadioGroup>("rgLevel", "Уровень")->Items().SetCommaText("Нет,Предупреждающий,Жесткий");
        TLayout flow = main.Flow("flwChecks");
        flow.Add<TCheckBox>("cbOne", "Первый");
        flow.Add<TCheckBox>("cbTwo", "Второй");
        main.Stretch();
        TLayout other = TLayout::Sheet(pc, "tsOther", "Другие");
        TLayout grid = other.Grid();
        grid.Labeled<TEdit>("edtC", "Поле В:");
        grid.NextRow();
        grid.Labeled<TMemo>("memD", "Поле Г:");
        other.Panel("pnlButtons").Add<TButton>("btnGo", "Выполнить");
        other.ScrollBox("sbxE").Labeled<TEdit>("edtE", "Поле Д:");
        auto* tabs = other.Add<TTabControl>("tcF");
        tabs->Tabs().SetCommaText("Один,Два");
    };
    // Where each control on screen sits in the form (those off screen keep whatever
    // place they last had).
    auto places = [](TForm& form, const char* sheet) {
        std::vector<std::string> out;
        RequireComponent<TPageControl>(&form, "PC")->SetActivePage(RequireComponent<TTabSheet>(&form, sheet));
        QApplication::processEvents();
        for (int i = 0; i < form.ComponentCount(); ++i)
            if (auto* c = dynamic_cast<TControl*>(form.Components(i)); c && c->Handle() && c->Handle()->isVisible()) {
                const QRect r(c->Handle()->mapTo(form.Handle(), QPoint()), c->Handle()->size());
                out.push_back(c->Name().toStdString() + " " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " "
                    + std::to_string(r.width()) + "x" + std::to_string(r.height()));
            }
        return out;
    };
    // Every layout asked again, the way a changed child asks it.
    auto relayout = [](TForm& form) {
        for (QWidget* w : form.Handle()->findChildren<QWidget*>())
            if (w->layout())
                w->layout()->invalidate();
        QApplication::processEvents();
    };
    for (const char* sheet : {"tsMain", "tsOther"}) {
        SCOPED_TRACE(sheet);
        TForm hidden(nullptr);
        hidden.SetBounds(0, 0, 520, 420);
        build(hidden);
        // The sheet made active before the form shows.
        RequireComponent<TPageControl>(&hidden, "PC")->SetActivePage(RequireComponent<TTabSheet>(&hidden, sheet));
        hidden.Show();
        const std::vector<std::string> built = places(hidden, sheet);
        relayout(hidden);
        EXPECT_EQ(places(hidden, sheet), built);

        TForm shown(nullptr);
        shown.SetBounds(0, 0, 520, 420);
        shown.Show();
        QApplication::processEvents();
        build(shown);
        EXPECT_EQ(places(shown, sheet), built);
        relayout(shown);
        EXPECT_EQ(places(shown, sheet), built);
    }
}

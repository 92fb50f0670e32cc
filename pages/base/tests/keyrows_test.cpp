// Key rows: the factory makes each kind of control as its row says, the placer puts it
// where the layout list says, and a page whose rows and list disagree fails at creation
// with the control's name.
#include "pages/base/page.h"
#include "pages/base/testing/pagekit.h"

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <map>
#include <memory>

using namespace StdOrvane_Form;

namespace {

// Turns a UTF-8 literal into a QString, which the Cyrillic captions need.
QString Q(const char* s) { return QString::fromUtf8(s); }

// A plain form and a key table, enough to build rows without a page or a client object. Members
// are destroyed in reverse order, so the key table goes before the form and its controls.
struct TBuilt {
    std::unique_ptr<vcl::TForm> form{new vcl::TForm(nullptr)};
    TKeyTable keys;
    void Build(const TKeyRows& rows, const TLayoutList& layout, const TCustomKeys& custom = {})
    {
        // The form fills both leading parameters, just as the example page passes itself twice.
        BuildPage(form.get(), form.get(), rows, layout, keys, custom);
    }
};

// Builds one row of each kind and follows it through three stages: the properties the control was
// made with, the label attached to it, and a load followed by a save of the whole table.
TEST(KeyRows, EveryKindIsMadeAsItsRowSays)
{
    // clang-format off
    const TKeyRows rows = {
        TKeyRow{.name = "a.flag", .control = "cbxFlag", .kind = TControlKind::CheckBox, .caption = "Флаг",
                .initialChecked = true},
        TKeyRow{.name = "a.level", .control = "cmbLevel", .kind = TControlKind::ComboBox, .caption = "Уровень:",
                .def = 1, .items = {"Нет", "Мягкий", "Жесткий"}},
        TKeyRow{.name = "a.kind", .control = "rgKind", .kind = TControlKind::RadioGroup, .caption = "Вид",
                .items = {"Первый", "Второй"}},
        TKeyRow{.name = "a.len", .control = "edtLen", .kind = TControlKind::NumEdit, .caption = "Длина:", .def = 160,
                .min = 1, .max = 2000, .hint = "Подсказка"},
        TKeyRow{.name = "a.path", .control = "edtPath", .kind = TControlKind::Edit, .caption = "Каталог:",
                .label = vcl::TLabelPos::Above, .maxLength = 20},
        TKeyRow{.name = "a.text", .control = "memText", .kind = TControlKind::Memo, .caption = "Текст:",
                .oneLine = true},
        TKeyRow{.name = "a.site", .control = "edtSite", .kind = TControlKind::ReferenceEdit, .caption = "Сайт:",
                .reference = {.name = "MSGSITE"}},
        TKeyRow{.name = "a.days", .control = "sedDays", .kind = TControlKind::SpinEdit, .caption = "Дней:", .def = 5,
                .min = 1, .max = 31},
        TKeyRow{.name = "a.date", .control = "edtDate", .kind = TControlKind::DateEdit, .caption = "С даты:",
                .readOnlyLook = true},
        TKeyRow{.name = "a.mask", .control = "clbMask", .kind = TControlKind::CheckList, .def = 3,
                .items = {"ИНН", "КПП", "Наименование"}, .bits = {0, 1, 4}},
        TKeyRow{.name = "a.flag.copy", .mirrors = "a.flag"},
    };
    // clang-format on
    TBuilt b;
    // Ten controls for eleven rows: the mirror "a.flag.copy" has no control and so no place in the
    // list.
    b.Build(rows,
        {"cbxFlag", "cmbLevel", "rgKind", "edtLen", "edtPath", "memText", "edtSite", "sedDays", "edtDate", "clbMask",
            Stretch()});
    auto* form = b.form.get();
    EXPECT_TRUE(vcl::RequireComponent<vcl::TCheckBox>(form, "cbxFlag")->Checked()) << "designed ticked";
    EXPECT_EQ(vcl::RequireComponent<vcl::TComboBox>(form, "cmbLevel")->Style(), vcl::TComboBoxStyle::csDropDownList);
    EXPECT_EQ(vcl::RequireComponent<vcl::TRadioGroup>(form, "rgKind")->Caption(), Q("Вид"));
    auto* len = vcl::RequireComponent<Zunumedit::TZuNumEdit>(form, "edtLen");
    EXPECT_EQ(len->MaxValue(), 2000);
    EXPECT_EQ(len->Hint(), Q("Подсказка"));
    EXPECT_EQ(len->Handle()->width(), 80) << "a numeric edit keeps its short width";
    EXPECT_EQ(vcl::RequireComponent<vcl::TEdit>(form, "edtPath")->MaxLength(), 20);
    EXPECT_EQ(vcl::RequireComponent<TReferenceEdit>(form, "edtSite")->RefName(), Q("MSGSITE"));
    EXPECT_EQ(vcl::RequireComponent<vcl::TSpinEdit>(form, "sedDays")->MaxValue(), 31);
    auto* date = vcl::RequireComponent<Ndateedit::TNDateEdit>(form, "edtDate");
    // The read-only look is three settings together: no typing, no Tab stop and the button-face
    // colour. Loading still fills the edit, as the date saved further down shows.
    EXPECT_TRUE(date->ReadOnly());
    EXPECT_FALSE(date->TabStop());
    EXPECT_EQ(date->Color(), vcl::clBtnFace);
    // Each labelled control has the label that names it.
    for (const char* name : {"cmbLevel", "edtLen", "edtPath", "memText", "edtSite", "sedDays", "edtDate"}) {
        // Starts empty for each control, so a control without a label fails the comparison with
        // its row's caption. The label is recognised by the control it focuses, not by its own
        // name or position.
        QString label;
        for (int i = 0; i < form->ComponentCount(); ++i)
            if (auto* l = dynamic_cast<vcl::TLabel*>(form->Components(i));
                l && l->FocusControl() == form->FindComponent(Q(name)))
                label = l->Caption();
        EXPECT_EQ(label, rows.FindControl(Q(name))->caption) << name;
    }

    // Names in row order; the key table's defaults; the mirror saves its key's value.
    EXPECT_EQ(b.keys.Names(),
        QStringList({"a.flag", "a.level", "a.kind", "a.len", "a.path", "a.text", "a.site", "a.days", "a.date", "a.mask",
            "a.flag.copy"}));
    Zuutils::TStringValueList in, out;
    // The line break inside "a.text" is written as character references, since a real one would
    // end the "name=value" line. The mirror's name is absent on purpose: its saved 0 has to come
    // from "a.flag".
    in.SetText(Q("a.flag=0\r\na.level=7\r\na.kind=1\r\na.len=abc\r\na.path=C:\\x\r\na.text=a&#13;&#10;b\r\n"
                 "a.site=42\r\na.days=20\r\na.date=31.12.2026\r\na.mask=16\r\n"));
    b.keys.Load(in);
    b.keys.Save(out);
    // What the controls cannot show ("7" of three items, "abc" in a number) is kept.
    EXPECT_EQ(out.Text(),
        Q("a.flag=0\r\na.level=7\r\na.kind=1\r\na.len=abc\r\na.path=C:\\x\r\na.text=a&#13;&#10;b\r\n"
          "a.site=42\r\na.days=20\r\na.date=31.12.2026\r\na.mask=16\r\na.flag.copy=0\r\n"));
    // The row gives its items bits 0, 1 and 4, so the stored 16 (1 shifted left by 4) ticks the
    // third item. Numbering by position would have needed 4.
    EXPECT_EQ(Pagetesting::ControlState(form, "clbMask"), Q("Наименование"));
    // Radio group values count from zero, so the stored 1 is the second item.
    EXPECT_EQ(Pagetesting::ControlState(form, "rgKind"), Q("Второй"));
}

// One limit row stands for two keys and two controls. The test checks the expansion, the placing
// of both controls in a grid, and the level's default.
TEST(KeyRows, ALimitRowIsTheLimitAndItsLevel)
{
    // clang-format off
    const TKeyRows rows = {TLimitRow{.name = "x.max_len", .control = "edtMax", .caption = "Длина:", .def = 160,
                                     .min = 1, .max = 999, .level = "cbbMax", .levels = {"Нет", "Жесткий"},
                                     .levelDef = 1}};
    // An assertion that stops the test, because the next line reads the second row and would run
    // past the end if the limit had stayed a single row.
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.Rows()[1].name, Q("x.max_len.controltype"));
    TBuilt b;
    // Just the limit's edit is listed. The level combo "cbbMax" is never named here, yet it must
    // be placed as well.
    b.Build(rows, {Grid(), ColumnStretch(0, 1), "edtMax", End()});
    auto* edit = vcl::RequireComponent<vcl::TControl>(b.form.get(), "edtMax");
    auto* level = vcl::RequireComponent<vcl::TControl>(b.form.get(), "cbbMax");
    // The grid is the first thing in the list, so it is the first item of the form's layout.
    // Anything placed before it makes this cast give null.
    auto* grid = dynamic_cast<QGridLayout*>(b.form->Handle()->layout()->itemAt(0)->layout());
    ASSERT_NE(grid, nullptr);
    int row = -1, col = -1, span = 0;
    // The row span and column span both go into the same variable, since neither is used. If the
    // widget were not in the grid, col would keep its old value and the check below would fail.
    grid->getItemPosition(grid->indexOf(edit->Handle()), &row, &col, &span, &span);
    EXPECT_EQ(col, 1);
    grid->getItemPosition(grid->indexOf(level->Handle()), &row, &col, &span, &span);
    EXPECT_EQ(col, 2) << "the level stands beside its limit";
    EXPECT_EQ(grid->columnStretch(0), 1);
    // A lookup that answers every name with a null string plays the part of a server with nothing
    // stored, so the controls take their defaults.
    b.keys.Load([](const QString&) { return QString(); });
    // The level's own default, levelDef, is what gets saved: 1, the second of its two items.
    EXPECT_EQ(b.keys.SavedValue("x.max_len.controltype"), Q("1"));
}

// Mistakes in a page's tables must stop its creation with a message that points at the culprit, so
// that a control or key cannot go missing unnoticed.
TEST(KeyRows, RowsAndLayoutThatDisagreeFailWithTheName)
{
    const TKeyRow flag{.name = "a.flag", .control = "cbxFlag", .kind = TControlKind::CheckBox, .caption = "Флаг"};
    // The message is a fragment the exception's text has to contain, mostly the name of the
    // control or key at fault. The cases spell out the rules for rows and lists: a control with a
    // row is placed exactly once, a custom rule and its code come in pairs, a mirror follows its
    // key, a sheet stands inside a page control, and a row's rule fits its control's kind.
    const struct {
        const char* title;
        TKeyRows rows;
        TLayoutList layout;
        TCustomKeys custom;
        const char* message;
    } cases[] = {
        {"a misspelt control in the list", {flag}, {"cbxFlg"}, {}, "cbxFlg"},
        {"a control the list never places", {flag}, {}, {}, "Раскладка: компонент \"cbxFlag\" не размещен"},
        {"a control placed twice", {flag}, {"cbxFlag", "cbxFlag"}, {}, "размещен дважды"},
        {"a custom row without code",
         {flag, TKeyRow{.name = "a.list", .rule = TKeyRule::Custom}}, {"cbxFlag"}, {}, "a.list"},
        {"code for no row", {flag}, {"cbxFlag"}, {{"a.nothing", {}}}, "a.nothing"},
        {"a mirror of a later key",
         {TKeyRow{.name = "a.copy", .mirrors = "a.flag"}, flag}, {"cbxFlag"}, {}, "a.copy"},
        {"a sheet outside a page control", {flag}, {Sheet("tsMain", "Основные"), "cbxFlag"}, {}, "tsMain"},
        {"a row bound to a control of another kind",
         {TKeyRow{.name = "a.flag", .control = "cbxFlag", .kind = TControlKind::CheckBox, .rule = TKeyRule::Integer}},
         {"cbxFlag"}, {}, "cbxFlag"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // A new form and key table for each case, so controls made before one failure cannot clash
        // by name with those of the next case.
        TBuilt b;
        try {
            b.Build(c.rows, c.layout, c.custom);
            ADD_FAILURE() << "built";
        } catch (const vcl::Exception& e) {
            // Just the library's own exception type is caught; a different type would escape and
            // fail the test.
            EXPECT_TRUE(e.Message().contains(Q(c.message))) << e.Message().toStdString();
        }
    }
}

// The rows are in names order, the list in the order the user meets the controls:
// Tab follows the list.
TEST(KeyRows, TabOrderFollowsTheLayoutNotTheRows)
{
    // clang-format off
    const TKeyRows rows = {
        TKeyRow{.name = "z.last", .control = "edtLast", .kind = TControlKind::Edit, .caption = "Последнее:"},
        TKeyRow{.name = "a.first", .control = "edtFirst", .kind = TControlKind::Edit, .caption = "Первое:"},
        TKeyRow{.name = "m.middle", .control = "cbxMiddle", .kind = TControlKind::CheckBox, .caption = "Среднее"},
    };
    // clang-format on
    TBuilt b;
    // The list turns the rows' order around: the first row's control stands last, outside the
    // group, and the other two are nested in it.
    b.Build(rows, {Group("grp", "Группа"), "edtFirst", "cbxMiddle", End(), "edtLast"});
    auto* form = b.form.get();
    auto* first = vcl::RequireComponent<vcl::TWinControl>(form, "edtFirst");
    auto* middle = vcl::RequireComponent<vcl::TWinControl>(form, "cbxMiddle");
    auto* last = vcl::RequireComponent<vcl::TWinControl>(form, "edtLast");
    // Starting from null asks for the first control. The arguments mean forward, Tab stops only,
    // and not limited to the form's direct children; without that last one the controls inside the
    // group would be passed over.
    EXPECT_EQ(form->FindNextControl(nullptr, true, true, false), first);
    EXPECT_EQ(form->FindNextControl(first, true, true, false), middle);
    EXPECT_EQ(form->FindNextControl(middle, true, true, false), last);
    // The layout changes just the Tab order. Names, and with them the save order, still follow the
    // rows.
    EXPECT_EQ(b.keys.Names(), QStringList({"z.last", "a.first", "m.middle"}));
}

// A row can bind to a control that the page made itself. It then gives no kind, and the key's rule
// is chosen from the control's class, here a check box.
TEST(KeyRows, APageMadeControlTakesTheRuleOfItsClass)
{
    TBuilt b;
    // Has to exist and carry its name before the build, which finds it by that name. The form owns
    // it, so the bare pointer is not deleted here.
    auto* own = new vcl::TCheckBox(b.form.get());
    own->SetName(Q("cbxOwn"));
    const TKeyRows rows = {TKeyRow{.name = "a.own", .control = "cbxOwn", .read = TFlagRead::Unless0}};
    b.Build(rows, {"cbxOwn"});
    b.keys.Load([](const QString&) { return QString(); });
    EXPECT_TRUE(own->Checked()) << "ticked unless 0";
    // Works from the list and rows alone, with no form. Each control comes with the names of the
    // containers around it: "cbxOwn" is in the group, while "x" stands after End and so has none.
    // A name without a row, such as "x", is reported too.
    EXPECT_EQ(PlacedControls({Group("grp", "Группа"), "cbxOwn", End(), "x"}, rows),
        (std::vector<std::pair<QString, QStringList>>{{"cbxOwn", {"grp"}}, {"x", {}}}));
}

// An index no item has: item `def` by default; as the class library has it with
// rawIndex (a combo none, a radio group its nearest item), kept as stored unless the
// key converts, when the combo's "-1" is saved.
TEST(KeyRows, AnIndexNoItemHasTakesTheDefaultOrGoesToTheControlAsIs)
{
    // clang-format off
    const TKeyRows rows = {
        TKeyRow{.name = "a.bounded", .control = "cmbBounded", .kind = TControlKind::ComboBox, .def = 1, .items = {"Нет", "Да"}},
        TKeyRow{.name = "a.raw", .control = "cmbRaw", .kind = TControlKind::ComboBox, .def = 1, .rawIndex = true, .items = {"Нет", "Да"}},
        TKeyRow{.name = "a.rawconv", .control = "cmbRawConv", .kind = TControlKind::ComboBox, .def = 1, .converts = true,
                .rawIndex = true, .items = {"Нет", "Да"}},
        TKeyRow{.name = "a.group", .control = "rgRaw", .kind = TControlKind::RadioGroup, .caption = "Вариант", .rawIndex = true,
                .items = {"Первый", "Второй", "Третий"}},
    };
    // clang-format on
    TBuilt b;
    b.Build(rows, {"cmbBounded", "cmbRaw", "cmbRawConv", "rgRaw"});
    // Answers 7 for all four keys, past the end of the two-item combos and of the three-item
    // group.
    b.keys.Load([](const QString&) { return Q("7"); });
    EXPECT_EQ(vcl::RequireComponent<vcl::TComboBox>(b.form.get(), "cmbBounded")->ItemIndex(), 1);
    EXPECT_EQ(vcl::RequireComponent<vcl::TComboBox>(b.form.get(), "cmbRaw")->ItemIndex(), -1);
    // The nearest item to 7 in a group of three is the last one, index 2.
    EXPECT_EQ(vcl::RequireComponent<vcl::TRadioGroup>(b.form.get(), "rgRaw")->ItemIndex(), 2);
    std::map<QString, QString> saved;
    // Collected by name, so this test does not depend on save order. A name that was not saved
    // would read as an empty string below and fail its check.
    b.keys.Save([&](const QString& n, const QString& v) { saved[n] = v; });
    EXPECT_EQ(saved["a.bounded"], Q("7"));
    EXPECT_EQ(saved["a.raw"], Q("7"));
    EXPECT_EQ(saved["a.rawconv"], Q("-1"));
    EXPECT_EQ(saved["a.group"], Q("7"));
}

// A panel nests like a group; the list's stretch reaches a row's control too, and a
// reference edit takes its row's maximum length.
TEST(KeyRows, PanelsStretchesAndReferenceLengths)
{
    // clang-format off
    const TKeyRows rows = {
        TKeyRow{.name = "a.list", .control = "clbList", .kind = TControlKind::CheckList, .items = {"Один"}},
        TKeyRow{.name = "a.memo", .control = "memText", .kind = TControlKind::Memo},
        TKeyRow{.name = "a.code", .control = "edtCode", .kind = TControlKind::ReferenceEdit, .caption = "Код:",
                .maxLength = 17, .reference = {.name = "INDUSTRYCODE", .shown = "CODE"}},
    };
    // clang-format on
    TBuilt b;
    // The 0 given with "clbList" is its stretch in the panel. End closes the panel, which leaves
    // "edtCode" directly on the form.
    b.Build(rows, {Panel("pnlOwn"), PlaceControl("clbList", 0), "memText", End(), "edtCode"});
    EXPECT_EQ(PlacedControls({Panel("pnlOwn"), "clbList", End()}, rows),
        (std::vector<std::pair<QString, QStringList>>{{"clbList", {"pnlOwn"}}}));
    auto* panel = vcl::RequireComponent<vcl::TPanel>(b.form.get(), "pnlOwn");
    auto* list = vcl::RequireComponent<vcl::TControl>(b.form.get(), "clbList");
    auto* memo = vcl::RequireComponent<vcl::TControl>(b.form.get(), "memText");
    EXPECT_EQ(list->Parent(), panel);
    // The panel's children are laid out in its client widget, so the stretches are read from that
    // widget's layout. The cast gives null if it is not a box layout, and the assertion then stops
    // the test before the pointer is used.
    auto* box = qobject_cast<QBoxLayout*>(panel->ClientWidget()->layout());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->stretch(box->indexOf(list->Handle())), 0) << "the list's own stretch";
    EXPECT_EQ(box->stretch(box->indexOf(memo->Handle())), 1) << "a memo fills by its kind";
    EXPECT_EQ(vcl::RequireComponent<TReferenceEdit>(b.form.get(), "edtCode")->MaxLength(), 17);
}

// The designed tab is the active one once the page is built, whichever tab it is, and
// each tab holds its own controls; a page control without a designed tab shows its
// first.
TEST(KeyRows, TheDesignedSheetIsActiveAndEachSheetHoldsItsControls)
{
    // The three arguments are the key name, the control name and the caption of a check box row.
    const TKeyRows rows
        = {Box("a.one", "cbxOne", "Один"), Box("a.two", "cbxTwo", "Два"), Box("a.three", "cbxThree", "Три")};
    // The layouts use no End: a new sheet closes the one before it, and the list may finish with
    // the last sheet and the page control still open. CurrentSheet marks the designed tab. Placing
    // it in the middle and at the end shows that sheets added before or after it do not take the
    // selection away.
    struct {
        const char* title;
        TLayoutList layout;
        const char* active;
    } cases[] = {
        {"the second designed",
            {PageControl("pc"), Sheet("ts1", "1"), "cbxOne", CurrentSheet("ts2", "2"), "cbxTwo", Sheet("ts3", "3"),
                "cbxThree"},
            "ts2"},
        {"the last designed",
            {PageControl("pc"), Sheet("ts1", "1"), "cbxOne", Sheet("ts2", "2"), "cbxTwo", CurrentSheet("ts3", "3"),
                "cbxThree"},
            "ts3"},
        {"none designed",
            {PageControl("pc"), Sheet("ts1", "1"), "cbxOne", Sheet("ts2", "2"), "cbxTwo", Sheet("ts3", "3"),
                "cbxThree"},
            "ts1"},
    };
    for (const auto& c : cases) {
        TBuilt b;
        b.Build(rows, c.layout);
        auto* pc = vcl::RequireComponent<vcl::TPageControl>(b.form.get(), "pc");
        EXPECT_EQ(pc->ActivePage(), vcl::RequireComponent<vcl::TTabSheet>(b.form.get(), c.active)) << c.title;
        // The component's index and the tab widget's own index are compared, since the component
        // could name one sheet while the screen shows another.
        EXPECT_EQ(pc->ActivePageIndex(), pc->Widget()->currentIndex()) << c.title;
        const char* boxes[] = {"cbxOne", "cbxTwo", "cbxThree"};
        for (int i = 0; i < 3; ++i) {
            // Box i belongs on sheet i + 1, so "cbxOne" is looked for on "ts1" and "cbxThree" on
            // "ts3". Sheets that are not active are checked as well.
            const QString sheet = QStringLiteral("ts%1").arg(i + 1);
            EXPECT_EQ(vcl::RequireComponent<vcl::TControl>(b.form.get(), boxes[i])->Parent(),
                vcl::RequireComponent<vcl::TTabSheet>(b.form.get(), sheet))
                << c.title << " " << boxes[i];
        }
    }
}

} // namespace

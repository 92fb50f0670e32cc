// The report property editors over a record as the server hands it: the stored value
// in each of its forms, what the editor shows, and the value its save writes.
#include "reports/property/tests/editor_support.h"

#include "reports/property/ReportPropertyBoolean_Form.h"
#include "reports/property/ReportPropertyInteger_Form.h"
#include "reports/property/ReportPropertyString_Form.h"
#include "reports/property/ReportPropertyXML_Form.h"

#include "platform/client/client_utils.h"
#include "platform/kernel/nerror.h"
#include "platform/runtime/controls/zunumedit.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/stdctrls.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

using reptest::FreshRecord;
using reptest::Record;
using reptest::SavedValue;
using reptest::Structured;
using reptest::TRecord;

// Loads the stored value into the editor, lets the test change the controls, saves
// into a fresh record and answers the value saved.
template <class TForm, class Edit>
QString LoadEditSave(TForm& form, const TRecord& r, Edit edit, xml::Element* savedRecord = nullptr)
{
    // The record passes through text and back before loading, so the form sees what a server reply
    // would give it. The record saved into carries identity attributes but no PARAM_VALUE, so the
    // value read at the end can only come from FormToXML.
    const xml::Element loaded = Record(r);
    form.XMLToForm(loaded);
    // Runs after loading, since loading sets the controls and would overwrite anything typed
    // earlier; tests also use this step just to read what is shown.
    edit(form);
    xml::Element saved = FreshRecord(loaded);
    form.FormToXML(saved);
    if (savedRecord)
        *savedRecord = saved;
    // Counts the PARAM_VALUE elements in the saved record, so a save that added a second one would
    // be noticed even if the first held the right text.
    int count = 0;
    const QString value = SavedValue(saved, &count);
    EXPECT_EQ(count, 1) << "one PARAM_VALUE per save";
    return value;
}

// Each case is loaded into a string editor, optionally retyped, and saved. Values without a PARAMS
// element stay in the flat form, with the text directly under DATA, while structured ones keep
// their PARAMS and only have VALUE changed or added.
TEST(ReportPropertyEditor, StoredValueShownAndSaved)
{
    // The second title contains an escaped ampersand, so the list must be written back with its
    // escaping intact.
    const QString flatList = QStringLiteral(
        "<ENABLE_VALUES><ENABLE_VALUE TITLE=\"Книжная\"/><ENABLE_VALUE TITLE=\"A&amp;B\"/></ENABLE_VALUES>");
    struct Case {
        const char* what;
        QString stored;
        QString shown;
        // No value here means that the control is left alone, which is not the same as typing an
        // empty text; the save must still write a complete value.
        std::optional<QString> typed; // the user's text, or nothing typed
        QString saved;
        // True for each case without a PARAMS element, including the empty value and the missing
        // PARAM_VALUE.
        bool oldFormat;
    } cases[] = {
        {"empty", QString(), QString(), QStringLiteral("новое"), QStringLiteral("<DATA>новое</DATA>"), true},
        {"no PARAM_VALUE", QString(), QString(), std::nullopt, QStringLiteral("<DATA></DATA>"), true},
        {"plain", QStringLiteral("текст & <b"), QStringLiteral("текст & <b"), std::nullopt,
            QStringLiteral("<DATA>текст &amp; &lt;b</DATA>"), true},
        {"flat with allowed values", QStringLiteral("<DATA>Книжная") + flatList + QStringLiteral("</DATA>"),
            QStringLiteral("Книжная"), QStringLiteral("x & <y>"),
            QStringLiteral("<DATA>x &amp; &lt;y&gt;") + flatList + QStringLiteral("</DATA>"), true},
        {"structured without TYPE", QStringLiteral("<DATA><PARAMS/><VALUE>v</VALUE></DATA>"), QStringLiteral("v"),
            std::nullopt, QStringLiteral("<DATA><PARAMS TYPE=\"1\"/><VALUE>v</VALUE></DATA>"), false},
        {"structured without VALUE", QStringLiteral("<DATA><PARAMS TYPE=\"1\"/><X/></DATA>"), QString(),
            QStringLiteral("w"), QStringLiteral("<DATA><PARAMS TYPE=\"1\"/><X/><VALUE>w</VALUE></DATA>"), false},
        {"VALUE nested in PARAMS comes first",
            QStringLiteral("<DATA><PARAMS TYPE=\"1\"><VALUE>in</VALUE></PARAMS><VALUE>out</VALUE></DATA>"),
            QStringLiteral("in"), QStringLiteral("new"),
            QStringLiteral("<DATA><PARAMS TYPE=\"1\"><VALUE>new</VALUE></PARAMS><VALUE>out</VALUE></DATA>"), false},
        {"other content kept",
            QStringLiteral("<DATA A=\"1\"><X>y</X><PARAMS TYPE=\"0\" CLIENTOBJECT=\"Q\" E=\"e\"><Z/></PARAMS>"
                           "<VALUE>v</VALUE><!--c--></DATA>"),
            QStringLiteral("v"), std::nullopt,
            QStringLiteral("<DATA A=\"1\"><X>y</X><PARAMS TYPE=\"0\" CLIENTOBJECT=\"Q\" E=\"e\"><Z/></PARAMS>"
                           "<VALUE>v</VALUE><!--c--></DATA>"),
            false},
        {"a CDATA end marker in the value", QStringLiteral("<DATA><PARAMS TYPE=\"1\"/><VALUE>a]]&gt;b</VALUE></DATA>"),
            QStringLiteral("a]]>b"), QStringLiteral("c]]>d"),
            QStringLiteral("<DATA><PARAMS TYPE=\"1\"/><VALUE>c]]&gt;d</VALUE></DATA>"), false},
        {"a plain text with the end marker", QStringLiteral("x]]>y"), QStringLiteral("x]]>y"), std::nullopt,
            QStringLiteral("<DATA>x]]&gt;y</DATA>"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TReportPropertyStringForm form;
        TRecord r;
        r.Value = c.stored;
        // The case is picked out by its description, so rewording that text in the table would
        // quietly turn it into a second empty-value case.
        r.WithValue = QLatin1String(c.what) != QLatin1String("no PARAM_VALUE");
        QString shown;
        xml::Element saved;
        const QString value = LoadEditSave(
            form, r,
            [&](TReportPropertyStringForm& f) {
                // Read before the typed text replaces it.
                shown = f.edtValue->Text();
                if (c.typed)
                    f.edtValue->SetText(*c.typed);
            },
            &saved);
        EXPECT_EQ(shown, c.shown);
        // Checked after the save, so it also shows that saving does not switch a flat value to the
        // structured form.
        EXPECT_EQ(form.OldFormat(), c.oldFormat);
        EXPECT_EQ(value, c.saved);
        xml::Document check;
        EXPECT_TRUE(check.loadXML(value)) << "the saved value is well-formed XML";
        // FreshRecord does not copy an action attribute, so this one must have been written by
        // FormToXML.
        EXPECT_EQ(saved.getAttribute(QStringLiteral("action")), QStringLiteral("update"));
        EXPECT_EQ(form.edtCaption->Text(), QStringLiteral("Параметр для проверки"));
    }
}

// The owner sent with a save is the owner loaded, except that an empty one is sent as -99999, the
// id the common rows carry.
TEST(ReportPropertyEditor, CommonRowsSaveAsCommonAndUserRowsStayTheUsers)
{
    struct Case {
        QString user;
        QString sent;
    } cases[] = {
        {QStringLiteral("-99999"), QStringLiteral("-99999")},
        {QStringLiteral("2"), QStringLiteral("2")},
        {QString(), QStringLiteral("-99999")},
    };
    for (const Case& c : cases) {
        TReportPropertyBooleanForm form;
        TRecord r;
        // The attribute is written even when the text is empty, so the third case tests an empty
        // SYSUSER_ID, not an absent one.
        r.User = c.user;
        r.Value = QStringLiteral("<DATA><PARAMS TYPE=\"3\"/><VALUE>1</VALUE></DATA>");
        xml::Element saved;
        // Nothing is edited; the owner has to be right even when the value itself is unchanged.
        LoadEditSave(
            form, r, [](auto&) {}, &saved);
        EXPECT_EQ(saved.getAttribute(QStringLiteral("SYSUSER_ID")), c.sent) << c.user.toStdString();
    }
}

TEST(ReportPropertyEditor, SaveReplacesAValueAlreadyOnTheRecordAndRunsTwice)
{
    TReportPropertyStringForm form;
    TRecord r;
    r.Value = QStringLiteral("<DATA><PARAMS TYPE=\"1\"/><VALUE>a</VALUE></DATA>");
    const xml::Element loaded = Record(r);
    form.XMLToForm(loaded);
    // A record that still carries the loaded value: the save leaves only its own.
    xml::Element record = loaded.cloneNode(true).toElement();
    form.edtValue->SetText(QStringLiteral("b"));
    // The record already holds the value "a". Adding without removing would leave two PARAM_VALUE
    // elements, which the count below would show.
    form.FormToXML(record);
    int count = 0;
    EXPECT_EQ(SavedValue(record, &count), QStringLiteral("<DATA><PARAMS TYPE=\"1\"/><VALUE>b</VALUE></DATA>"));
    EXPECT_EQ(count, 1);
    // Apply, then OK: the document is written again without reloading.
    form.edtValue->SetText(QStringLiteral("c"));
    xml::Element second = FreshRecord(loaded);
    // The form was not loaded again after the first save, so it must still hold a document it can
    // write from, and "c" must replace "b" in it without leaving a second VALUE.
    form.FormToXML(second);
    EXPECT_EQ(SavedValue(second, &count), QStringLiteral("<DATA><PARAMS TYPE=\"1\"/><VALUE>c</VALUE></DATA>"));
    EXPECT_EQ(count, 1);
}

// The yes/no and integer editors: stored text, what the control shows, saved text.
TEST(ReportPropertyEditor, ScalarReadsAndWrites)
{
    // For type 3, "true" in any letter case and any of the nonzero integers here read as yes and
    // are saved as 1; other words, "ДА" included, read as no. For type 2, text that is not a whole
    // number becomes 0, so "12,5" gives 0 and not 12. The last number is 2^53 + 1, which a double
    // cannot hold: a detour through floating point would give ...992.
    struct Case {
        int type;
        const char* stored;
        int64_t shown; // the radio index, the number
        // Differs from the stored text wherever that was not in normal form: "2" and "-1" come
        // back as "1", "abc" as "0", although the user changed nothing.
        const char* saved;
    } cases[] = {
        {3, "True", 1, "1"},
        {3, "tRUE", 1, "1"},
        {3, "1", 1, "1"},
        {3, "2", 1, "1"},
        {3, "-1", 1, "1"},
        {3, "0", 0, "0"},
        {3, "", 0, "0"},
        {3, "abc", 0, "0"},
        {3, "ДА", 0, "0"},
        {2, "-5", -5, "-5"},
        {2, "12,5", 0, "0"},
        {2, "abc", 0, "0"},
        {2, "9007199254740993", 9007199254740993LL, "9007199254740993"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TRecord r;
        r.Value = Structured(c.type, QString::fromUtf8(c.stored));
        // A start value that no case expects, so a callback that did not run cannot pass for a
        // correct reading.
        int64_t shown = -2;
        QString saved;
        // The type selects the editor class; each case gets a new form, so nothing is carried over
        // from the one before.
        if (c.type == 3) {
            TReportPropertyBooleanForm form;
            saved = LoadEditSave(form, r, [&](TReportPropertyBooleanForm& f) { shown = f.rgValue->ItemIndex(); });
        } else {
            TReportPropertyIntegerForm form;
            saved = LoadEditSave(form, r, [&](TReportPropertyIntegerForm& f) { shown = f.edtValue->GetAsInteger(); });
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(saved, Structured(c.type, QString::fromUtf8(c.saved)));
    }
    // Without VALUE both start from the type's default, 0 ("НЕТ").
    TRecord r;
    r.Value = QStringLiteral("<DATA><PARAMS TYPE=\"3\"/></DATA>");
    TReportPropertyBooleanForm boolean;
    // Loading and saving without an edit is enough to add the missing VALUE element with the
    // default in it.
    EXPECT_EQ(LoadEditSave(boolean, r, [](auto&) {}), Structured(3, QStringLiteral("0")));
    r.Value = QStringLiteral("<DATA><PARAMS TYPE=\"2\"/></DATA>");
    TReportPropertyIntegerForm integer;
    EXPECT_EQ(LoadEditSave(integer, r,
                  [](TReportPropertyIntegerForm& f) { EXPECT_EQ(f.edtValue->Text(), QStringLiteral("0")); }),
        Structured(2, QStringLiteral("0")));
    // The user's number.
    TReportPropertyIntegerForm typed;
    // The minus sign has to survive both the control and the save.
    EXPECT_EQ(
        LoadEditSave(typed, r, [](TReportPropertyIntegerForm& f) { f.edtValue->SetAsString(QStringLiteral("-42")); }),
        Structured(2, QStringLiteral("-42")));
}

// The memo holds the whole VALUE element as XML text, and a save parses that text and puts it into
// the stored document.
TEST(ReportPropertyEditor, XMLMemo)
{
    // VALUE occurs twice, inside PARAMS and directly under DATA. The memo shows the nested one
    // because it comes first, but a save removes both and puts a single new VALUE after PARAMS, as
    // the expected texts below show.
    const QString stored = QStringLiteral(
        "<DATA><PARAMS TYPE=\"4\"><VALUE><OLD/></VALUE></PARAMS><VALUE A=\"1\"><EXPORT F=\"x\"/></VALUE></DATA>");
    struct Case {
        const char* what;
        // In the second case the line breaks between the tags are missing from the saved text,
        // because white space on its own is not kept.
        QString memo;
        QString saved; // empty: refused
    } cases[] = {
        {"a VALUE root replaces the value", QStringLiteral("<VALUE B=\"2\"><N/></VALUE>"),
            QStringLiteral("<DATA><PARAMS TYPE=\"4\"/><VALUE B=\"2\"><N/></VALUE></DATA>")},
        {"another root goes inside a new VALUE", QStringLiteral("<COLUMNS>\n<C/>\n</COLUMNS>"),
            QStringLiteral("<DATA><PARAMS TYPE=\"4\"/><VALUE><COLUMNS><C/></COLUMNS></VALUE></DATA>")},
        {"text only is refused", QStringLiteral("просто текст"), QString()},
        {"an empty memo is refused", QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TReportPropertyXMLForm form;
        TRecord r;
        r.Value = stored;
        const xml::Element loaded = Record(r);
        form.XMLToForm(loaded);
        // The first VALUE in document order, with its own tags.
        EXPECT_EQ(form.edtValue->Text(), QStringLiteral("<VALUE><OLD/></VALUE>"));
        form.edtValue->SetText(c.memo);
        xml::Element saved = FreshRecord(loaded);
        // An empty expected text marks the cases in which saving must throw.
        if (c.saved.isEmpty()) {
            // Text without a root element and an empty memo cannot be parsed as a document, so
            // FormToXML throws, and the check after it makes sure that the record was not left
            // with a partial value.
            EXPECT_THROW(form.FormToXML(saved), Nerror::ENError);
            EXPECT_TRUE(saved.getElementsByTagName(QStringLiteral("PARAM_VALUE")).empty()) << "nothing to send";
            // A later save with a well-formed text writes the value normally.
            form.edtValue->SetText(QStringLiteral("<VALUE>ok</VALUE>"));
            // A new record for the same form: the refused save must not have damaged the document
            // the form holds, so the corrected text is saved as if nothing had happened.
            xml::Element retry = FreshRecord(loaded);
            form.FormToXML(retry);
            EXPECT_EQ(SavedValue(retry), QStringLiteral("<DATA><PARAMS TYPE=\"4\"/><VALUE>ok</VALUE></DATA>"));
        } else {
            form.FormToXML(saved);
            EXPECT_EQ(SavedValue(saved), c.saved);
        }
    }
    // A new value opens as an empty VALUE element.
    TReportPropertyXMLForm fresh;
    TRecord r;
    r.Value = QStringLiteral("<DATA><PARAMS TYPE=\"4\"/></DATA>");
    // The stored value has PARAMS but no VALUE, so the form has to supply the element itself; the
    // user then starts from a valid root.
    fresh.XMLToForm(Record(r));
    EXPECT_EQ(fresh.edtValue->Text(), QStringLiteral("<VALUE/>"));
}

TEST(ReportPropertyEditor, XMLMemoKeepsEnter)
{
    TReportPropertyXMLForm form;
    TRecord r;
    r.Value = QStringLiteral("<DATA><PARAMS TYPE=\"4\"/><VALUE><A/></VALUE></DATA>");
    form.XMLToForm(Record(r));
    form.Show();
    // The memo is made the active control before any key is tried, because the question is what
    // Enter does while the user is typing in it.
    form.SetActiveControl(form.edtValue);
    bool okRan = false;
    // The action's handler is replaced by a flag, so a press of OK would be noticed here without
    // saving anything.
    form.OKAction->OnExecute = [&](vcl::TObject*) { okRan = true; };
    // False means that the form did not consume the key, which leaves it to the memo.
    EXPECT_FALSE(form.CMDialogKey(vcl::VK_RETURN, {})) << "Enter is not the window's";
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // The first check asked only the form; this one sends a real key press to the Qt widget and
    // looks at its effect on the text, on OK and on the window.
    QApplication::sendEvent(form.edtValue->Widget(), &press);
    EXPECT_FALSE(okRan) << "Enter in the memo does not press OK";
    EXPECT_TRUE(form.edtValue->Text().contains(QLatin1Char('\n'))) << "Enter breaks the line";
    EXPECT_TRUE(form.Visible());
    // Tab, too, is typed into the memo and does not move the focus.
    EXPECT_TRUE(form.edtValue->WantTabs());
}

TEST(ReportPropertyEditor, SignatureFormatMenus)
{
    {
        // Without allowed values: the name tokens, put in framed by "%".
        TReportPropertyStringForm form;
        TRecord r;
        r.Name = QStringLiteral("report.sign.fio_format");
        r.Value = QStringLiteral("<DATA>%Фамилия%</DATA>");
        form.XMLToForm(Record(r));
        // The tokens are counted as items added to the edit's own menu, which is why the form's
        // PopupMenu is not the one attached here.
        EXPECT_EQ(Client_utils::AddedMenuItems(form.edtValue), reptest::kTokens);
        EXPECT_NE(form.edtValue->PopupMenu(), form.PopupMenu);
        // The token goes in at the cursor, so the cursor is first put at the end of the text.
        form.edtValue->Widget()->setCursorPosition(int(form.edtValue->Text().size()));
        // Indexes count from zero, so 3 is "ИмяКратко"; framed by percent signs, it follows the
        // text already there.
        Client_utils::ChooseAddedMenuItem(form.edtValue, 3);
        EXPECT_EQ(form.edtValue->Text(), QStringLiteral("%Фамилия%%ИмяКратко%"));
    }
    {
        // With allowed values: the allowed values instead, appended at the end.
        TReportPropertyStringForm form;
        TRecord r;
        r.Name = QStringLiteral("report.sign.fio_format");
        // The second ENABLE_VALUE has no TITLE. It still gets a menu item, with an empty caption,
        // so item positions match the order of the elements.
        r.Value = QStringLiteral("<DATA>x<ENABLE_VALUES><ENABLE_VALUE TITLE=\"Фамилия\"/><ENABLE_VALUE/>"
                                 "</ENABLE_VALUES></DATA>");
        form.XMLToForm(Record(r));
        ASSERT_EQ(form.edtValue->PopupMenu(), form.PopupMenu);
        ASSERT_EQ(form.PopupMenu->Items()->Count(), 2);
        EXPECT_EQ(form.PopupMenu->Items()->Items(1)->Caption(), QString());
        // The cursor is put at the start on purpose: an allowed value is appended at the end
        // wherever the cursor stands, so "x" becomes "x%Фамилия%" and not "%Фамилия%x".
        form.edtValue->Widget()->setCursorPosition(0);
        form.PopupMenu->Items()->Items(0)->Click();
        EXPECT_EQ(form.edtValue->Text(), QStringLiteral("x%Фамилия%"));
    }
    {
        // Any other name without allowed values has no menu of its own.
        TReportPropertyStringForm form;
        TRecord r;
        // The record keeps its default name, report_property.test, and has no ENABLE_VALUES, so
        // neither reason for a menu applies.
        r.Value = QStringLiteral("<DATA>x</DATA>");
        form.XMLToForm(Record(r));
        EXPECT_EQ(form.edtValue->PopupMenu(), nullptr);
    }
}

TEST(ReportPropertyEditor, EveryEditorOpensOverDamagedValues)
{
    // Every value is tried on new forms, so a failure can be put down to that value and not to
    // what an earlier one left behind.
    for (const QString& v : reptest::DamagedValues()) {
        TReportPropertyStringForm text;
        // Loads and saves without an edit, and requires that the result is well-formed XML even
        // where the stored text was not.
        reptest::OpensAndSaves(text, v);
        TReportPropertyIntegerForm integer;
        reptest::OpensAndSaves(integer, v);
        TReportPropertyBooleanForm boolean;
        reptest::OpensAndSaves(boolean, v);
        // The XML editor shows what it can; a text it cannot store is refused on save.
        TReportPropertyXMLForm xmlForm;
        TRecord r;
        r.Value = v;
        // Only loading is checked for this editor, since a save may rightly throw when the memo's
        // text is not XML.
        EXPECT_NO_THROW(xmlForm.XMLToForm(Record(r)));
    }
}

} // namespace

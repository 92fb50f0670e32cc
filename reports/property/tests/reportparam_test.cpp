// The report parameter editor over a record as the server hands it: what it shows and
// offers, and the value it saves for every form of a stored value.
#include "reports/property/tests/editor_support.h"

#include "reports/property/ReportParamDoc_Form.h"

#include "platform/client/client_utils.h"
#include "platform/vcl/stdctrls.h"

#include <gtest/gtest.h>

namespace {

using reptest::FreshRecord;
using reptest::Record;
using reptest::SavedValue;
using reptest::TRecord;

// Used in both the stored and the expected texts, so a case that keeps the allowed values proves
// that they come back character for character and in the same order.
const QString kTwoAllowed
    = QStringLiteral("<ENABLE_VALUES><ENABLE_VALUE TITLE=\"Полный код\"/><ENABLE_VALUE TITLE=\"Код без главы\"/>"
                     "</ENABLE_VALUES>");

// Each case loads a record, types a text if it has one, and saves. A plain or flat value is saved
// as the text of DATA, a value with PARAMS as the text of VALUE, and in both the typed text is
// trimmed and escaped while everything around it stays.
TEST(ReportParamEditor, StoredValueShownAndSaved)
{
    struct Case {
        const char* what;
        QString stored;
        // Text in the box right after loading, before any trimming: the blanks and the tab of the
        // plain case are still there.
        QString shown;
        QStringList menu;
        // No value leaves the box untouched, which matters for an XML VALUE: untouched, it is
        // saved with its elements A and B, while typing "u" replaces both with that text.
        std::optional<QString> typed;
        QString saved;
    } cases[] = {
        {"empty", QString(), QString(), {}, std::nullopt, QStringLiteral("<DATA/>")},
        {"plain with blanks is trimmed", QStringLiteral("  8 (800) 100 \t"), QStringLiteral("  8 (800) 100 \t"), {},
            std::nullopt, QStringLiteral("<DATA>8 (800) 100</DATA>")},
        {"flat with two allowed values", QStringLiteral("<DATA>Полный код") + kTwoAllowed + QStringLiteral("</DATA>"),
            QStringLiteral("Полный код"), {QStringLiteral("Полный код"), QStringLiteral("Код без главы")},
            QStringLiteral(" A & <B> "),
            QStringLiteral("<DATA>A &amp; &lt;B&gt;") + kTwoAllowed + QStringLiteral("</DATA>")},
        {"flat text only", QStringLiteral("<DATA>Руководитель</DATA>"), QStringLiteral("Руководитель"), {},
            std::nullopt, QStringLiteral("<DATA>Руководитель</DATA>")},
        // A value a property editor wrote keeps its PARAMS and allowed values.
        {"structured keeps its structure",
            QStringLiteral("<DATA><PARAMS TYPE=\"3\" CLIENTOBJECT=\"X\"/><VALUE>0</VALUE>") + kTwoAllowed
                + QStringLiteral("</DATA>"),
            QStringLiteral("0"), {QStringLiteral("Полный код"), QStringLiteral("Код без главы")}, QStringLiteral(" 1 "),
            QStringLiteral("<DATA><PARAMS TYPE=\"3\" CLIENTOBJECT=\"X\"/><VALUE>1</VALUE>") + kTwoAllowed
                + QStringLiteral("</DATA>")},
        {"an XML VALUE unchanged stays whole",
            QStringLiteral("<DATA><PARAMS TYPE=\"4\"/><VALUE><A T=\"1\">t</A><B/></VALUE></DATA>"), QStringLiteral("t"),
            {}, std::nullopt, QStringLiteral("<DATA><PARAMS TYPE=\"4\"/><VALUE><A T=\"1\">t</A><B/></VALUE></DATA>")},
        {"an XML VALUE edited takes the text",
            QStringLiteral("<DATA><PARAMS TYPE=\"4\"/><VALUE><A T=\"1\">t</A><B/></VALUE></DATA>"), QStringLiteral("t"),
            {}, QStringLiteral("u"), QStringLiteral("<DATA><PARAMS TYPE=\"4\"/><VALUE>u</VALUE></DATA>")},
        {"structured without VALUE gets one", QStringLiteral("<DATA><PARAMS TYPE=\"1\"/></DATA>"), QString(), {},
            QStringLiteral("v"), QStringLiteral("<DATA><PARAMS TYPE=\"1\"/><VALUE>v</VALUE></DATA>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TReportParamDocForm form;
        TRecord r;
        r.Name = QStringLiteral("report.kbk_reference_mode");
        r.Value = c.stored;
        const xml::Element loaded = Record(r);
        form.XMLToForm(loaded);
        EXPECT_EQ(form.edtCaption->Text(), QStringLiteral("Параметр для проверки"));
        EXPECT_EQ(form.edtValue->Text(), c.shown);
        EXPECT_EQ(Client_utils::AddedMenuItems(form.edtValue), c.menu);
        if (c.typed)
            form.edtValue->SetText(*c.typed);
        // Saving goes into a record other than the loaded one, so the checks below cannot simply
        // read the stored value back from it.
        xml::Element saved = FreshRecord(loaded);
        form.FormToXML(saved);
        int count = 0;
        EXPECT_EQ(SavedValue(saved, &count), c.saved);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(saved.getAttribute(QStringLiteral("action")), QStringLiteral("update"));
        // Saving also leaves the trimmed text in the box, so the user sees what was sent: the
        // blanks around the typed " 1 " are gone afterwards.
        EXPECT_EQ(form.edtValue->Text(), ReportPropertyValue::TrimValue(form.edtValue->Text()));
    }
}

// Loads the same record twice into one form, as a reload does. The list of allowed values has to
// start afresh each time, so two values stay two and do not become four. The owner, user 2, and
// the stored value must both come back unchanged.
TEST(ReportParamEditor, OwnerKeptAndAllowedValuesNotRepeatedOnReload)
{
    TReportParamDocForm form;
    TRecord r;
    r.User = QStringLiteral("2");
    r.Value = QStringLiteral("<DATA>Полный код") + kTwoAllowed + QStringLiteral("</DATA>");
    const xml::Element loaded = Record(r);
    form.XMLToForm(loaded);
    form.XMLToForm(loaded);
    EXPECT_EQ(form.fDefValuesList.Count(), 2);
    xml::Element saved = FreshRecord(loaded);
    form.FormToXML(saved);
    EXPECT_EQ(saved.getAttribute(QStringLiteral("SYSUSER_ID")), QStringLiteral("2"));
    EXPECT_EQ(SavedValue(saved), r.Value);
}

// For this one name the menu offers the name tokens and not the record's own allowed value. That
// value must survive all the same, so the saved text is checked together with its ENABLE_VALUES.
TEST(ReportParamEditor, SignatureFormatOffersTheNameTokens)
{
    TReportParamDocForm form;
    TRecord r;
    r.Name = QStringLiteral("report.sign.fio_format");
    r.Value = QStringLiteral("<DATA>%Фамилия% <ENABLE_VALUES><ENABLE_VALUE TITLE=\"Фамилия\"/></ENABLE_VALUES></DATA>");
    const xml::Element loaded = Record(r);
    form.XMLToForm(loaded);
    // The tokens take the menu's place; the allowed values are still saved.
    EXPECT_EQ(Client_utils::AddedMenuItems(form.edtValue), reptest::kTokens);
    // The loaded text ends in a blank, and loading keeps it. With the cursor placed behind that
    // blank, the chosen token lands there and the two tokens stay apart.
    form.edtValue->Widget()->setCursorPosition(int(form.edtValue->Text().size()));
    Client_utils::ChooseAddedMenuItem(form.edtValue, 4);
    EXPECT_EQ(form.edtValue->Text(), QStringLiteral("%Фамилия% %ОтчествоКратко%"));
    xml::Element saved = FreshRecord(loaded);
    form.FormToXML(saved);
    EXPECT_EQ(SavedValue(saved),
        QStringLiteral("<DATA>%Фамилия% %ОтчествоКратко%<ENABLE_VALUES><ENABLE_VALUE "
                       "TITLE=\"Фамилия\"/></ENABLE_VALUES></DATA>"));
}

TEST(ReportParamEditor, OpensOverDamagedValues)
{
    for (const QString& v : reptest::DamagedValues()) {
        // Each damaged text gets a new form, so nothing left over from one can help or spoil the
        // opening of the next.
        TReportParamDocForm form;
        reptest::OpensAndSaves(form, v);
    }
}

} // namespace

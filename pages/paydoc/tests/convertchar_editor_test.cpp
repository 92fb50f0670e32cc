// The editor of one replacement rule: captions, required characters, the row it hands
// back.
#include "pages/paydoc/OutPayOrderConvertChar_Form.h"

#include "platform/vcl/stdctrls.h"
#include "platform/xml/dom.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Takes one form through each incomplete state in turn: replacement only, source only, then both.
// The steps build on each other, since the edits keep their text between calls of Validate.
TEST(ConvertCharEditor, NewRuleIsRefusedUntilBothCharactersAreGiven)
{
    Tfrm_OutPayOrderConvertChar form;
    xml::Document doc;
    xml::Element row = doc.createElement(QStringLiteral("ROW"));
    // The row has no attributes, which gives the caption of a new rule.
    form.XMLToForm(row);
    EXPECT_EQ(form.Caption(), QStringLiteral("Новое правило замены символов"));
    EXPECT_EQ(form.lblSourceChar->Caption(), QStringLiteral("Исходный символ"));
    EXPECT_EQ(form.lblConvertedChar->Caption(), QStringLiteral("Заменить на символ"));
    // The source is limited to a single character by the edit itself.
    EXPECT_EQ(form.edtSourceChar->MaxLength(), 1);

    // With the replacement given and the source empty, the message has to name the label of the
    // source edit.
    form.edtConvertedChar->SetText(QStringLiteral("N"));
    try {
        form.Validate();
        ADD_FAILURE() << "a rule without its source character was accepted";
    } catch (const vcl::Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Исходный символ"))) << e.what();
    }
    // The reverse state: the source is filled and the replacement cleared again, which must be
    // refused too.
    form.edtSourceChar->SetText(QStringLiteral("№"));
    form.edtConvertedChar->SetText(QString());
    EXPECT_THROW(form.Validate(), vcl::Exception);

    // The replacement may be the character itself.
    form.edtConvertedChar->SetText(QStringLiteral("№"));
    EXPECT_NO_THROW(form.Validate());
    // A fresh element, so both attributes can only have come from the form and not from the row
    // loaded earlier.
    xml::Element out = doc.createElement(QStringLiteral("ROW"));
    form.FormToXML(out);
    EXPECT_EQ(out.getAttribute(QStringLiteral("SOURCECHAR")), QStringLiteral("№"));
    EXPECT_EQ(out.getAttribute(QStringLiteral("CONVERTEDCHAR")), QStringLiteral("№"));
}

TEST(ConvertCharEditor, EditingShowsTheRowAndHandsBackTheChange)
{
    Tfrm_OutPayOrderConvertChar form;
    xml::Document doc;
    xml::Element row = doc.createElement(QStringLiteral("ROW"));
    // This row carries an ID and both characters, and is shown under the editing caption instead
    // of the one for a new rule.
    row.setAttribute(QStringLiteral("ID"), QStringLiteral("5"));
    row.setAttribute(QStringLiteral("SOURCECHAR"), QStringLiteral("«"));
    row.setAttribute(QStringLiteral("CONVERTEDCHAR"), QStringLiteral("\""));
    form.XMLToForm(row);
    EXPECT_EQ(form.Caption(), QStringLiteral("Редактирование правила замены символов"));
    EXPECT_EQ(form.edtSourceChar->Text(), QStringLiteral("«"));
    EXPECT_EQ(form.edtConvertedChar->Text(), QStringLiteral("\""));
    // Only the replacement changes, from a double quote to an apostrophe. The source must come
    // back as it was loaded.
    form.edtConvertedChar->SetText(QStringLiteral("'"));
    form.Validate();
    form.FormToXML(row);
    EXPECT_EQ(row.getAttribute(QStringLiteral("SOURCECHAR")), QStringLiteral("«"));
    EXPECT_EQ(row.getAttribute(QStringLiteral("CONVERTEDCHAR")), QStringLiteral("'"));

    // A second row loaded into the same window replaces the first.
    xml::Element other = doc.createElement(QStringLiteral("ROW"));
    other.setAttribute(QStringLiteral("ID"), QStringLiteral("6"));
    other.setAttribute(QStringLiteral("SOURCECHAR"), QStringLiteral("a"));
    other.setAttribute(QStringLiteral("CONVERTEDCHAR"), QStringLiteral("b"));
    form.XMLToForm(other);
    // Loading twice must leave one record in the form's store. If the second row were appended,
    // the count would be 2 and the edits could still show the first rule.
    EXPECT_EQ(form.str.GetRecordCount(), 1);
    EXPECT_EQ(form.edtSourceChar->Text(), QStringLiteral("a"));
}

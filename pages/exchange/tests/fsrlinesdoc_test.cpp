// The KVFO list's row editor: what a row shows, what it writes and what it refuses.
#include "pages/exchange/FSRLinesDoc_Form.h"
#include "pages/exchange/tests/online_fake.h"

#include "platform/client/refedit.h"
#include "platform/kernel/nerror.h"
#include "platform/vcl/stdctrls.h"

#include <gtest/gtest.h>

namespace {

using TAttrs = std::vector<std::pair<QString, QString>>;

// The form is a member, so every test gets a new one. It is built together with the fixture,
// before SetUp installs the fake server.
class FsrLinesDoc : public onlinetest::OnlineFixture {
protected:
    TFSRLinesDocForm form{nullptr};
    xml::Document doc;
    xml::Element Row(const TAttrs& attrs)
    {
        xml::Element e = doc.createElement(QStringLiteral("aubu.expense.fsr_list"));
        for (const auto& [n, v] : attrs)
            e.setAttribute(n, v);
        return e;
    }
    void Set(const QString& budget, const QString& fsr, bool uncontrolled)
    {
        // An empty string is set as a null value, the state of a field with nothing chosen, and
        // not as an empty text.
        form.edtBUDGETS->SetValue(budget.isEmpty() ? QVariant() : QVariant(budget));
        form.edtFSR->SetValue(fsr.isEmpty() ? QVariant() : QVariant(fsr));
        form.cbControl->SetChecked(uncontrolled);
    }
    // The refusal of Validate and of FormToXML (they must agree), or the written row.
    QString Save(TAttrs* written = nullptr)
    {
        // Both calls run even when the first one throws, so that their messages can be compared.
        // Two empty strings mean that both accepted the row.
        QString validateMsg, saveMsg;
        try {
            form.Validate();
        } catch (const vcl::Exception& e) {
            validateMsg = e.Message();
        }
        xml::Element out = Row({});
        try {
            form.FormToXML(out);
        } catch (const vcl::Exception& e) {
            saveMsg = e.Message();
        }
        EXPECT_EQ(validateMsg, saveMsg);
        // Attributes are appended, so the caller passes an empty list. After a refusal it may hold
        // whatever was written before the exception.
        if (written)
            for (const auto& a : out.attributes())
                written->push_back({a.name, a.value});
        return saveMsg;
    }
};

TEST_F(FsrLinesDoc, RowsAreCheckedInTheEditorsOrder)
{
    const QString fsr = QStringLiteral("Поле КВФО обязательное для заполнения при активном контроле!");
    const QString budget = QStringLiteral("Поле Бюджет обязательное для заполнения!");
    struct Case {
        const char* what;
        QString budget, fsr;
        bool uncontrolled;
        QString refusal;
        TAttrs written;
    };
    // The KVFO is required only while control is on, the budget in every case. With both empty and
    // control on, the KVFO message wins, which fixes the order of the two checks.
    const Case cases[] = {
        {"uncontrolled without KVFO is accepted", "1", "", true, {},
            {{"ID", "1"}, {"FSR_LIST", ""}, {"UNCONTROLLED", "1"}}},
        {"controlled with two sources", "11", "4,5", false, {},
            {{"ID", "11"}, {"FSR_LIST", "4,5"}, {"UNCONTROLLED", "0"}}},
        {"no budget, uncontrolled", "", "", true, budget, {}},
        {"no budget, with sources", "", "4", false, budget, {}},
        {"neither: the KVFO first", "", "", false, fsr, {}},
    };
    for (const Case& c : cases) {
        // All three controls are set for each case, so nothing carries over from the one before.
        Set(c.budget, c.fsr, c.uncontrolled);
        TAttrs written;
        EXPECT_EQ(Save(&written), c.refusal) << c.what;
        if (c.refusal.isEmpty()) {
            // The attributes are compared as a sequence, so their order ID, FSR_LIST, UNCONTROLLED
            // counts as well as their values.
            EXPECT_EQ(written, c.written) << c.what;
        }
    }
}

TEST_F(FsrLinesDoc, RowShowsItsValues)
{
    form.XMLToForm(Row({{"ID", "11"}, {"FSR_LIST", "4,6"}, {"UNCONTROLLED", "0"}}));
    EXPECT_EQ(form.edtBUDGETS->Value().toString(), QStringLiteral("11"));
    EXPECT_EQ(form.edtFSR->Value().toString(), QStringLiteral("4,6"));
    EXPECT_FALSE(form.cbControl->Checked());

    // The same form is loaded again: the empty FSR_LIST has to clear the earlier "4,6" and leave
    // null.
    form.XMLToForm(Row({{"ID", "25"}, {"FSR_LIST", ""}, {"UNCONTROLLED", "1"}}));
    EXPECT_TRUE(form.cbControl->Checked());
    EXPECT_TRUE(form.edtFSR->Value().isNull());

    // a new row starts unchecked
    form.XMLToForm(Row({}));
    // The row before had this box ticked, so a missing attribute must actively clear it.
    EXPECT_FALSE(form.cbControl->Checked());
    EXPECT_TRUE(form.edtBUDGETS->Value().isNull());

    EXPECT_EQ(form.Caption(), QStringLiteral("Бюджеты и типы договоров"));
    // Lists such as "4,5" need more than one source to be selectable.
    EXPECT_TRUE(form.edtFSR->MultiSelect());
}

} // namespace

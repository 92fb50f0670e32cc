// The kernel's date edit: the text a page stores, read as a date or as no date.
#include "platform/kernel/data/ndateedit.h"
#include "platform/vcl/forms.h"

#include <gtest/gtest.h>

#include <memory>

using Ndateedit::TNDateEdit;

// The edit is made, filled and read without the form being shown.
TEST(NDateEdit, ShowsAndReadsTheHostDateText)
{
    std::unique_ptr<vcl::TForm> form{new vcl::TForm(nullptr)};
    auto* edit = new TNDateEdit(form.get());
    edit->SetParent(form.get());
    // Being read-only does not stop SetDate and SetText, which change the text further down.
    EXPECT_TRUE(edit->ReadOnly()) << "read-only as designed";
    EXPECT_EQ(edit->MaxLength(), 10);
    EXPECT_TRUE(edit->IsEmpty());

    edit->SetDate(QDate(2026, 3, 7));
    EXPECT_EQ(edit->Text(), QStringLiteral("07.03.2026"));
    EXPECT_EQ(edit->Date(), QDate(2026, 3, 7));
    edit->SetDate(QDate());
    EXPECT_EQ(edit->Text(), QString()) << "no date empties the edit";

    // Reading is looser than writing: 1.2.2026 is read as 1 February, while a well-formed text
    // that names no real day, such as 30.02.2026, gives no date.
    const struct {
        const char* text;
        QDate date;
    } cases[] = {
        {"", QDate()},
        {"31.12.2026", QDate(2026, 12, 31)},
        {"1.2.2026", QDate(2026, 2, 1)},
        {"30.02.2026", QDate()},
        {"abc", QDate()},
        {"2026-12-31", QDate()},
    };
    for (const auto& c : cases) {
        edit->SetText(QString::fromUtf8(c.text));
        EXPECT_EQ(edit->Date(), c.date) << c.text;
        // Empty means "no date" here, not "no text": an edit holding "abc" counts as empty.
        EXPECT_EQ(edit->IsEmpty(), !c.date.isValid()) << c.text;
    }

    int exits = 0;
    edit->OnExit = [&](vcl::TObject*) { ++exits; };
    edit->DoExit();
    EXPECT_EQ(exits, 1);
}

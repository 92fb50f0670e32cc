// The Qt boxes behind the dialog service speak the system's language: a question asked
// with MB_YESNO offers "Да" and "Нет", whatever translation Qt itself carries.
#include "platform/vcl/dialogs.h"
#include "tests/support/real_dialogs.h"

#include <QAbstractButton>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace vcl;

struct BoxCase {
    UINT flags;
    QStringList captions; // in the order the box lists them
    QString answer; // the button pressed
    int result;
};

class QtBoxButtons : public testing::TestWithParam<BoxCase> { };

TEST_P(QtBoxButtons, CarryRussianCaptionsAndAnswerByThem)
{
    const BoxCase& c = GetParam();
    orvtest::RealDialogs real;
    QStringList shown;
    real.Next([&](QWidget* box) {
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
            if (b->isVisible())
                shown << b->text();
        EXPECT_TRUE(orvtest::ClickButton(box, c.answer));
    });
    EXPECT_EQ(
        vcl::MessageBoxW(nullptr, QStringLiteral("Сохранить изменения?"), QStringLiteral("Вопрос"), c.flags), c.result);
    shown.sort();
    QStringList expected = c.captions;
    expected.sort();
    EXPECT_EQ(shown, expected);
}

INSTANTIATE_TEST_SUITE_P(Boxes, QtBoxButtons,
    testing::Values(BoxCase{MB_YESNO, {QStringLiteral("Да"), QStringLiteral("Нет")}, QStringLiteral("Нет"), IDNO},
        BoxCase{MB_YESNOCANCEL, {QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("Отмена")},
            QStringLiteral("Отмена"), IDCANCEL},
        BoxCase{MB_OKCANCEL, {QStringLiteral("OK"), QStringLiteral("Отмена")}, QStringLiteral("OK"), IDOK},
        BoxCase{MB_RETRYCANCEL, {QStringLiteral("Повторить"), QStringLiteral("Отмена")}, QStringLiteral("Повторить"),
            IDRETRY}));

} // namespace

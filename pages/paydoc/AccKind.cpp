/*
 * Converts an account kind mask between its number, its text and a check list, with bit i standing
 * for item i throughout. Text that is not a number reads as 0, so nothing is set.
 */
#include "pages/paydoc/AccKind.h"

#include "platform/rtl/sysutils.h"
#include "platform/vcl/stdctrls.h"

namespace AccKind {

namespace {
constexpr int kKinds = 4;
}

// Mask "5" has bits 0 and 2 set and gives "Бюджетный,Для выдачи наличных"; bits above 3 are
// ignored.
QString MaskText(const QString& mask)
{
    static const char* const names[kKinds]
        = {"Бюджетный", "Распорядительный", "Для выдачи наличных", "Счет иного получателя"};
    const int64_t value = vcl::StrToInt64Def(mask.trimmed(), 0);
    QStringList set;
    for (int i = 0; i < kKinds; ++i)
        if (value & (int64_t(1) << i))
            set << QString::fromUtf8(names[i]);
    return set.join(QLatin1Char(','));
}

QStringList CheckItems()
{
    return {QStringLiteral("Бюджетный"), QStringLiteral("Распорядительный"), QStringLiteral("Для выдачи наличных"),
        QStringLiteral("Иной")};
}

void MaskToChecks(vcl::TCheckListBox& list, const QString& mask)
{
    const int64_t value = vcl::StrToInt64Def(mask.trimmed(), 0);
    // The i < 63 test comes first so that the 64-bit shift stays in range; later items are
    // unchecked.
    for (int i = 0; i < list.Count(); ++i)
        list.SetChecked(i, i < 63 && (value & (int64_t(1) << i)) != 0);
}

int ChecksToMask(const vcl::TCheckListBox& list)
{
    int mask = 0;
    // Stopping at 31 items keeps 1 << i within a positive int.
    for (int i = 0; i < list.Count() && i < 31; ++i)
        if (list.Checked(i))
            mask += 1 << i;
    return mask;
}

} // namespace AccKind

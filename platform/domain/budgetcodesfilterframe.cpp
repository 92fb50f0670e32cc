/*
 * Supplies three variants of the shared code-list filter frame, which differ only in their code
 * tables and component names. Each constructor hands its FrameCodes() table to the base class,
 * which builds one row per entry in table order. FrameCodes() has to be static because it runs
 * before the base object is constructed.
 */
#include "platform/domain/budgetcodesfilterframe.h"

using Linefilter_frame::TFilterCode;

namespace {
// The code doubles as the name of the reference its editor opens; the caption goes through UTF-8
// because it is Cyrillic.
TFilterCode Code(const char* code, const char* caption)
{
    return {QString::fromLatin1(code), QString::fromUtf8(caption), QString::fromLatin1(code)};
}
// These rows are keyed by ID instead of CODE, and ApplyBudgetLine() skips them for that reason.
TFilterCode FinSource(const char* code)
{
    return {QString::fromLatin1(code), QStringLiteral("КВФО"), QStringLiteral("FINSOURCE"), QStringLiteral("ID")};
}
} // namespace

namespace Budgetcodesfilterframe {

std::vector<TFilterCode> Tfr_ExpBudgetCodesFilter::FrameCodes()
{
    return {Code("KFSR", "КФСР"), Code("KCSR", "КЦСР"), Code("KVR", "КВР"), Code("KESR", "КОСГУ"),
        Code("KADMR", "КВСР"), Code("KDF", "Доп. ФК"), Code("KDE", "Доп. ЭК"), Code("KDR", "Доп. КР"),
        FinSource("FSR")};
}

Tfr_ExpBudgetCodesFilter::Tfr_ExpBudgetCodesFilter(vcl::TComponent* AOwner) : TCodeListFilterFrame(AOwner, FrameCodes())
{
    SetName(QStringLiteral("fr_ExpBudgetCodes"));
}

} // namespace Budgetcodesfilterframe

namespace Incfullbudgetcodesfilter_frame {

std::vector<TFilterCode> Tfr_IncFullBudgetCodesFilter::FrameCodes()
{
    return {Code("KADMD", "КАДМ"), Code("KD", "КД"), Code("KESD", "КОСГУ"), Code("KDD", "Доп. КД"),
        Code("KDT", "Доп. КТ"), FinSource("FSD")};
}

Tfr_IncFullBudgetCodesFilter::Tfr_IncFullBudgetCodesFilter(vcl::TComponent* AOwner)
    : TCodeListFilterFrame(AOwner, FrameCodes())
{
    SetName(QStringLiteral("fr_IncBudgetCodes"));
}

} // namespace Incfullbudgetcodesfilter_frame

namespace Srcbudgetcodesfilter_frame {

std::vector<TFilterCode> Tfr_SrcBudgetCodesFilter::FrameCodes()
{
    return {Code("KADMI", "КАДМИ"), Code("KI", "КИ"), Code("KESI", "КОСГУ"), Code("KDI", "Доп. КИ"), FinSource("FSI")};
}

Tfr_SrcBudgetCodesFilter::Tfr_SrcBudgetCodesFilter(vcl::TComponent* AOwner) : TCodeListFilterFrame(AOwner, FrameCodes())
{
    SetName(QStringLiteral("fr_SrcBudgetCodes"));
}

} // namespace Srcbudgetcodesfilter_frame

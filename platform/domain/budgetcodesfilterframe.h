#pragma once
// The filter frames of expense, income and source classification.
#include "platform/domain/linefilter_frame.h"

namespace Budgetcodesfilterframe {

// KFSR, KCSR, KVR, KESR, KADMR, KDF, KDE, KDR and the financing source FSR.
class Tfr_ExpBudgetCodesFilter : public Linefilter_frame::TCodeListFilterFrame {
public:
    explicit Tfr_ExpBudgetCodesFilter(vcl::TComponent* AOwner);
    static std::vector<Linefilter_frame::TFilterCode> FrameCodes();
};

} // namespace Budgetcodesfilterframe

namespace Incfullbudgetcodesfilter_frame {

// KADMD, KD, KESD, KDD, KDT and the financing source FSD.
class Tfr_IncFullBudgetCodesFilter : public Linefilter_frame::TCodeListFilterFrame {
public:
    explicit Tfr_IncFullBudgetCodesFilter(vcl::TComponent* AOwner);
    static std::vector<Linefilter_frame::TFilterCode> FrameCodes();
};

} // namespace Incfullbudgetcodesfilter_frame

namespace Srcbudgetcodesfilter_frame {

// KADMI, KI, KESI, KDI and the financing source FSI.
class Tfr_SrcBudgetCodesFilter : public Linefilter_frame::TCodeListFilterFrame {
public:
    explicit Tfr_SrcBudgetCodesFilter(vcl::TComponent* AOwner);
    static std::vector<Linefilter_frame::TFilterCode> FrameCodes();
};

} // namespace Srcbudgetcodesfilter_frame

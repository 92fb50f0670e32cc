#pragma once
// The account kind mask ACCKIND of the request and bank naming rules: bit 0 (1) budget
// account, bit 1 (2) administrative account, bit 2 (4) account for cash issue, bit 3 (8)
// account of another recipient.
#include <QString>
#include <QStringList>

namespace vcl {
class TCheckListBox;
}

namespace AccKind {

// The kinds as the lists name them: "Бюджетный,Распорядительный,..." for the set bits
// in bit order, no blanks; 0 (or no number) gives the empty text.
QString MaskText(const QString& mask);

// The four items of the editors' check list, item i standing for bit i.
QStringList CheckItems();

// Checks exactly the items of the mask's bits (0 when empty or no number).
void MaskToChecks(vcl::TCheckListBox& list, const QString& mask);
// The sum of 2^i over the checked items i.
int ChecksToMask(const vcl::TCheckListBox& list);

} // namespace AccKind

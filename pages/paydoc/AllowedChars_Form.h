#pragma once
// TfrmAllowedChars: the characters allowed in the texts of payment documents, kept as
// one run of characters and shown in lines of 55.
#include "pages/base/page.h"

#include <QStringList>

namespace AllowedChars_Form {

// The width of a shown line, in UTF-16 units as the class library counts characters.
inline constexpr int kLineLength = 55;
// Lines of 55 from the start while more than 55 remain; the rest (possibly empty) is
// the last line.
QStringList SplitAllowedChars(const QString& stored);
// The lines joined with nothing between them.
QString JoinAllowedChars(const QStringList& lines);

} // namespace AllowedChars_Form

class TfrmAllowedChars : public TStdOrvaneForm {
public:
    explicit TfrmAllowedChars(vcl::TComponent* AOwner = nullptr);

    vcl::TMemo* memoAllowedChars = nullptr;
};

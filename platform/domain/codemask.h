#pragma once
// TCodeMask: an edit for a mask over a code (which positions of a code a rule takes), in
// the simple mode: the code mask it follows, the class library's edit mask, and a text in
// which every unfilled position reads as a blank, so the positions keep their places.
#include "platform/vcl/extctrls.h"

namespace Codemask {

class TCodeMask : public vcl::TMaskEdit {
public:
    explicit TCodeMask(vcl::TComponent* AOwner);

    const QString& CodeMask() const { return FCodeMask; }
    void SetCodeMask(const QString& mask) { FCodeMask = mask; }

    // The text as shown, each blank position (the edit mask's blank character) read as
    // " "; without an edit mask the plain text.
    QString Caption() const override;
    // Blanks stand for unfilled positions.
    void SetCaption(const QString& text) override;

private:
    QChar BlankChar() const;
    QString FCodeMask;
};

} // namespace Codemask

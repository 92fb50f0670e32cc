#pragma once
// The client framework's user settings that windows read by name: the short cuts the
// host gives its standard commands.
#include "platform/vcl/actions.h"

namespace Client_params {

class TShortCuts {
public:
    // Showing the XML of the document or record a window edits (default Ctrl+Alt+X).
    vcl::TShortCut GetDocShowXML() const { return FDocShowXML; }
    void SetDocShowXML(vcl::TShortCut value) { FDocShowXML = value; }

private:
    vcl::TShortCut FDocShowXML = vcl::TextToShortCut(QStringLiteral("Ctrl+Alt+X"));
};

// The short cuts of the process.
TShortCuts& ShortCuts();

} // namespace Client_params

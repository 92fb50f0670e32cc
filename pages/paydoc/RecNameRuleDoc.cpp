/*
 * Runs the inherited document setup first, then creates, attaches and initialises the recipient
 * rule editor.
 */
#include "pages/paydoc/RecNameRuleDoc.h"

#include "pages/paydoc/RecNameRule_Form.h"

void TRecNameRuleDoc::InternalInit()
{
    TStdDocument::InternalInit();
    auto* form = new Tfrm_RecNameRule;
    SetForm(form);
    form->Init(QStringLiteral("RECNAMERULEDOC"), Intf(), Params());
}

/*
 * Runs the inherited document setup first, then creates, attaches and initialises the payer rule
 * editor.
 */
#include "pages/paydoc/PayerNameRuleDoc.h"

#include "pages/paydoc/PayerNameRule_Form.h"

void TPayerNameRuleDoc::InternalInit()
{
    TStdDocument::InternalInit();
    auto* form = new Tfrm_PayerNameRule;
    SetForm(form);
    form->Init(QStringLiteral("PAYERNAMERULE"), Intf(), Params());
}

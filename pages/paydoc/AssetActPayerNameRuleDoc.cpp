/*
 * Runs the base initialisation, then creates the payer rule editor, attaches it to the document
 * and initialises it.
 */
#include "pages/paydoc/AssetActPayerNameRuleDoc.h"

#include "pages/paydoc/AssetActPayerNameRuleDoc_Form.h"

void TAssetActPayerNameRuleDoc::InternalInit()
{
    TStdDocument::InternalInit();
    auto* form = new TAssetActPayerNameRuleDocForm;
    SetForm(form);
    form->Init(QStringLiteral("ASSETACTPAYERNAMERULEDOC"), Intf(), Params());
}

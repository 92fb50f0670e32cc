/*
 * Runs the base initialisation, then creates the recipient rule editor, attaches it to the
 * document and initialises it.
 */
#include "pages/paydoc/AssetActRecNameRuleDoc.h"

#include "pages/paydoc/AssetActRecNameRuleDoc_Form.h"

void TAssetActRecNameRuleDoc::InternalInit()
{
    TStdDocument::InternalInit();
    auto* form = new TAssetActRecNameRuleDocForm;
    SetForm(form);
    form->Init(QStringLiteral("ASSETACTRECNAMERULEDOC"), Intf(), Params());
}

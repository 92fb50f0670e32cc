#include "pages/paydoc/OutPayOrderParams_ConvertChars.h"

#include "pages/paydoc/OutPayOrderParams_Keys.h"
#include "platform/xml/dom.h"

namespace OutPayOrderParams_Form {

using Ndatastore::TNDataStore;
using Ndatastore::TNFieldType;

EConvertCharDuplicate::EConvertCharDuplicate() : vcl::Exception(ConvertCharDuplicateMessage()) {}

void SetupConvertCharsStore(TNDataStore& store)
{
    store.AddFieldDef(QStringLiteral("SOURCECHAR"), TNFieldType::ftString, 1, true);
    store.AddFieldDef(QStringLiteral("CONVERTEDCHAR"), TNFieldType::ftString, 1, true);
    store.AddHeadField(QStringLiteral("RECORD_COUNT"), TNFieldType::ftInteger);
    store.SetKeyFields(QStringLiteral("SOURCECHAR"));
    store.SetIndexFields(QStringLiteral("SOURCECHAR"));
    store.OnIndexViolation = [](TNDataStore&, const Ndatastore::TNIndexViolation&) {
        throw EConvertCharDuplicate();
    };
}

void ConvertCharsFromXML(TNDataStore& store, const QString& value)
{
    xml::Document doc;
    if (!doc.loadXML(value))
        return;
    for (const xml::Element& e : doc.getElementsByTagName(ConvertCharName())) {
        try {
            store.AddXMLRow(e);
        } catch (const EConvertCharDuplicate&) {
            // The first rule for a character wins.
        }
    }
}

QString ConvertCharsToXML(const TNDataStore& store)
{
    xml::Document doc;
    xml::Element root = doc.createElement(ConvertCharsRootName());
    for (int row = 0; row < store.GetRecordCount(); ++row) {
        xml::Element e = doc.createElement(ConvertCharName());
        store.GetXMLRow(row, e);
        root.appendChild(e);
    }
    return root.xml();
}

} // namespace OutPayOrderParams_Form

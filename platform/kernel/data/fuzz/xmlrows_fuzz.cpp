// Any stored rule list either loads into the record store (rows whose values cannot be
// read come in with null fields, a repeated key is refused with a message) or fails to
// parse; whatever loaded writes back into elements that load again into the very same
// rows.
#include "platform/kernel/data/ndatastore.h"

#include <cstdint>
#include <cstdlib>

using namespace Ndatastore;

static void define(TNDataStore& s)
{
    s.AddFieldDef(QStringLiteral("ACCOUNT"), TNFieldType::ftString, 255);
    s.AddFieldDef(QStringLiteral("RULE"), TNFieldType::ftMemo);
    s.AddFieldDef(QStringLiteral("ACCOUNT_ID"), TNFieldType::ftInteger);
    s.AddFieldDef(QStringLiteral("ID"), TNFieldType::ftLargeint);
    s.AddFieldDef(QStringLiteral("D"), TNFieldType::ftDateTime);
    s.AddFieldDef(QStringLiteral("F"), TNFieldType::ftFloat);
    s.SetKeyFields(QStringLiteral("ACCOUNT;ID"));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    xml::Document doc;
    if (!doc.loadXML(text))
        return 0;
    TNDataStore s;
    define(s);
    s.UseHeadData = true;
    s.AddHeadField(QStringLiteral("RECORD_COUNT"), TNFieldType::ftInteger);
    try {
        s.AddXMLRows(doc.documentElement(), QStringLiteral("r"));
    } catch (const vcl::Exception&) {
        // a repeated key: the rows before it stay
    }
    xml::Document out;
    xml::Element root = out.createElement(QStringLiteral("rs"));
    s.GetXMLData(root, QStringLiteral("r"));
    xml::Document back;
    if (!back.loadXML(root.xml()))
        std::abort();
    TNDataStore again;
    define(again);
    again.AddXMLRows(back.documentElement(), QStringLiteral("r"));
    if (again.GetRecordCount() != s.GetRecordCount())
        std::abort();
    for (int i = 0; i < s.GetRecordCount(); ++i)
        for (int f = 0; f < s.FieldCount(); ++f)
            if (s.GetFieldText(i, f) != again.GetFieldText(i, f) || s.IsNull(i, f) != again.IsNull(i, f))
                std::abort();
    return 0;
}

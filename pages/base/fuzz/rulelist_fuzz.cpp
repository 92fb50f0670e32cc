// The rule list parameter as stored: any text loads without a crash, and what the
// store then holds saves and loads back to the same rows.
#include "pages/base/rulelistxml.h"
#include "pages/base/rulematch.h"

#include "platform/kernel/data/ndatastore.h"
#include "platform/runtime/zuutils.h"

#include <QString>
#include <cstddef>
#include <cstdint>

namespace {
void Define(Ndatastore::TNDataStore& s)
{
    StdRuleList_Form::DefineRuleRow(s);
    s.Activate();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    Zuutils::TStringValueList values;
    values.SetValue("k", text);
    Ndatastore::TNDataStore store;
    Define(store);
    BaseStdRuleList_Form::RulesFromXML(values, store, "k");

    Zuutils::TStringValueList saved;
    BaseStdRuleList_Form::RulesToXML(saved, store, "k");
    Ndatastore::TNDataStore back;
    Define(back);
    BaseStdRuleList_Form::RulesFromXML(saved, back, "k");
    if (back.GetRecordCount() != store.GetRecordCount())
        __builtin_trap();
    for (int r = 0; r < store.GetRecordCount(); ++r)
        if (back.GetRowValues(r) != store.GetRowValues(r))
            __builtin_trap();
    return 0;
}

/*
 * Converts the character replacement list between its stored XML text and a record store with one
 * row per source character. LoadConvertChars and SaveConvertChars work through the same keeper,
 * which carries what the load learned to the later save, so both must be given the same one.
 */
#include "pages/paydoc/OutPayOrderParams_ConvertChars.h"

#include "pages/base/rulelistxml.h"
#include "pages/paydoc/OutPayOrderParams_Keys.h"

namespace OutPayOrderParams_Form {

using Ndatastore::TNDataStore;
using Ndatastore::TNFieldType;

EConvertCharDuplicate::EConvertCharDuplicate() : Nerror::ENError(ConvertCharDuplicateMessage()) { }

void SetupConvertCharsStore(TNDataStore& store)
{
    store.AddFieldDef(QStringLiteral("SOURCECHAR"), TNFieldType::ftString, 1, true);
    store.AddFieldDef(QStringLiteral("CONVERTEDCHAR"), TNFieldType::ftString, 1, true);
    store.AddHeadField(QStringLiteral("RECORD_COUNT"), TNFieldType::ftInteger);
    store.SetKeyFields(QStringLiteral("SOURCECHAR"));
    store.SetIndexFields(QStringLiteral("SOURCECHAR"));
    store.OnIndexViolation = [](TNDataStore&, const Ndatastore::TNIndexViolation&) { throw EConvertCharDuplicate(); };
}

// The list is a rule list parameter; these adapt the page's one value to it.
BaseStdRuleList_Form::TRuleListLoad ConvertCharsFromXML(TNDataStore& store, QStringView value)
{
    // The clearing and the new rows reach the list's grid as one change.
    store.BeginUpdate();
    // Ends the update on every way out, also when reading the rules throws; otherwise the store
    // would stay in its update state.
    struct End {
        TNDataStore& store;
        ~End() { store.EndUpdate(); }
    } end{store};
    store.Clear();
    return BaseStdRuleList_Form::RulesFromXML(value, store, ConvertCharName());
}

QString ConvertCharsToXML(const TNDataStore& store)
{
    return BaseStdRuleList_Form::RulesToXML(store, ConvertCharName());
}

QString LoadConvertChars(TNDataStore& store, BaseStdRuleList_Form::TRuleListKeeper& keeper, QStringView value)
{
    const auto load = ConvertCharsFromXML(store, value);
    // For an unreadable value the keeper also gets the text the store yields right after the load.
    // Saved later receives the store's current text, so an untouched list can be told from an
    // edited one.
    keeper.Loaded(ConvertCharName(), value, load, load.unreadable ? ConvertCharsToXML(store) : QString());
    return keeper.Message();
}

QString SaveConvertChars(const TNDataStore& store, const BaseStdRuleList_Form::TRuleListKeeper& keeper)
{
    return keeper.Saved(ConvertCharsToXML(store));
}

} // namespace OutPayOrderParams_Form

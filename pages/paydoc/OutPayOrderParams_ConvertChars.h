#pragma once
// The character replacement list of the payment-order page: its record store as the
// page declares it, and the list parameter "payorder.convertchar" it is kept in (a root
// element "payorder.convertchars" holding one element "payorder.convertchar" per rule,
// the rule's fields SOURCECHAR and CONVERTEDCHAR as attributes).
#include "pages/base/rulelistxml.h"
#include "platform/kernel/data/ndatastore.h"
#include "platform/kernel/nerror.h"

#include <QString>

namespace OutPayOrderParams_Form {

// A second rule for a source character already listed.
class EConvertCharDuplicate : public Nerror::ENError {
public:
    EConvertCharDuplicate();
};

// Fields SOURCECHAR and CONVERTEDCHAR (text of one character, required), the unique
// key and index on SOURCECHAR, the head field RECORD_COUNT; a row repeating a source
// character is refused with EConvertCharDuplicate.
void SetupConvertCharsStore(Ndatastore::TNDataStore& store);

// Replaces the rows by one row for every "payorder.convertchar" element of the stored
// value, at any depth, in document order (a page loaded again shows only what was
// stored last). A value that is empty or not XML adds nothing; a rule that
// repeats the source character of an earlier one is skipped, so a damaged value still
// loads; what was left out is answered (the page keeps an unreadable value and says
// what it left out, TRuleListKeeper).
BaseStdRuleList_Form::TRuleListLoad ConvertCharsFromXML(Ndatastore::TNDataStore& store, QStringView value);

// The list parameter of the store's rows, first to last; the empty root element for an
// empty list.
QString ConvertCharsToXML(const Ndatastore::TNDataStore& store);

// The page's load and save of the list, with the keeper of what the load could not
// show: the load answers the message for the user (empty when nothing was left out);
// the save keeps a stored text that does not read while the list is untouched.
QString LoadConvertChars(
    Ndatastore::TNDataStore& store, BaseStdRuleList_Form::TRuleListKeeper& keeper, QStringView value);
QString SaveConvertChars(const Ndatastore::TNDataStore& store, const BaseStdRuleList_Form::TRuleListKeeper& keeper);

} // namespace OutPayOrderParams_Form

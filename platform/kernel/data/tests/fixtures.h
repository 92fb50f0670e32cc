#pragma once
// What the record store tests and the benchmark share: the common rule row of the
// payment rule lists and the message of a refused operation.
#include "platform/kernel/data/ndatastore.h"

#include <functional>

namespace datatest {

// ACCOUNT, RULE, ACCTYPE, DOCUMENTCLASS (texts of 255), ACCOUNT_ID, MBT_FLAG (integers).
inline void DefineRuleRow(Ndatastore::TNDataStore& s)
{
    using Ndatastore::TNFieldType;
    s.AddFieldDef(QStringLiteral("ACCOUNT"), TNFieldType::ftString, 255);
    s.AddFieldDef(QStringLiteral("RULE"), TNFieldType::ftString, 255);
    s.AddFieldDef(QStringLiteral("ACCTYPE"), TNFieldType::ftString, 255);
    s.AddFieldDef(QStringLiteral("DOCUMENTCLASS"), TNFieldType::ftString, 255);
    s.AddFieldDef(QStringLiteral("ACCOUNT_ID"), TNFieldType::ftInteger);
    s.AddFieldDef(QStringLiteral("MBT_FLAG"), TNFieldType::ftInteger);
}

// The message of the exception the action raises, or "<no exception>".
inline QString MessageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vcl::Exception& e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

} // namespace datatest

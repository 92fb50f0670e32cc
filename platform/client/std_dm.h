#pragma once
// The standard data module: data sets over the server references the pages look rows
// up in by "ID" (organisation accounts, organisations, budgets, exchange sites), and
// the edit masks of account numbers. Each data set is filled from the server at its
// first use.
#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndatastore.h"

#include <QString>
#include <map>
#include <memory>

namespace Std_dm {

class TStdDM {
public:
    TStdDM();
    ~TStdDM();

    // The edit mask of account numbers of an account type (the type's "MASK" when the
    // reference gives one; 20 digits for settlement accounts, type 2; else no mask).
    QString GetAccountMask(int64_t accType);

    // Organisation accounts (ORGACCOUNT): ID, ACCOUNT_NUMBER, ACCTYPE, ORG_ID, ...
    Ndataset::TNDataSet& cds_OrgAccount_();
    // Organisations (ORG): ID, CAPTION, DESCRIPTION (the caption when the server has
    // no description), ...
    Ndataset::TNDataSet& cds_Org_();
    Ndataset::TNDataSet& cds_Budget_();
    Ndataset::TNDataSet& cds_MsgSite_();
    // Any reference as a data set.
    Ndataset::TNDataSet& Reference(const QString& refName);

    // A field of the row with that ID; empty when there is no such row.
    QString Lookup(const QString& refName, int64_t id, const QString& field);
    QString GetBudgetCaption(int64_t id) { return Lookup(QStringLiteral("BUDGET"), id, QStringLiteral("CAPTION")); }
    QString GetMsgSiteCaption(int64_t id) { return Lookup(QStringLiteral("MSGSITE"), id, QStringLiteral("CAPTION")); }

    // Forgets the rows; the next use asks the server again.
    void Reset();

private:
    struct Ref {
        Ndatastore::TNDataStore Store;
        Ndataset::TNDataSet DataSet;
    };
    std::map<QString, std::unique_ptr<Ref>> refs_;
};

TStdDM& StdDM();

} // namespace Std_dm

namespace Client_params {

// Client-wide flags of the host (set by the host at start; all off by default).
class TClientParams {
public:
    bool Flag(const QString& name) const;
    void SetFlag(const QString& name, bool value);
    // The full client edition (pages show their extended options).
    bool FullClient() const { return Flag(QStringLiteral("FullClient")); }

private:
    std::map<QString, bool> flags_;
};

TClientParams& ClientParams();

} // namespace Client_params

#include "platform/client/std_dm.h"

#include "platform/client/refdata.h"
#include "platform/rtl/sysutils.h"

using Ndatastore::TNFieldType;

namespace Std_dm {

TStdDM::TStdDM() = default;
TStdDM::~TStdDM() = default;

Ndataset::TNDataSet& TStdDM::Reference(const QString& refName)
{
    auto it = refs_.find(refName);
    if (it != refs_.end())
        return it->second->DataSet;
    const TRefRows rows = Refdata::List(refName);
    auto ref = std::make_unique<Ref>();
    QStringList fields{QStringLiteral("ID")};
    for (const TRefRow& row : rows)
        for (const auto& f : row.Fields)
            if (!fields.contains(f.first))
                fields << f.first;
    const bool aliasDescription
        = !fields.contains(QStringLiteral("DESCRIPTION")) && fields.contains(QStringLiteral("CAPTION"));
    if (aliasDescription)
        fields << QStringLiteral("DESCRIPTION");
    for (const QString& f : fields)
        ref->Store.AddFieldDef(f, f == QLatin1String("ID") ? TNFieldType::ftLargeint : TNFieldType::ftString, 255);
    ref->Store.Activate();
    for (const TRefRow& row : rows) {
        QVector<QVariant> values(fields.size());
        values[0] = qint64(row.ID);
        for (const auto& [name, value] : row.Fields)
            if (name != QLatin1String("ID"))
                values[fields.indexOf(name)] = value;
        if (aliasDescription)
            values[fields.indexOf(QStringLiteral("DESCRIPTION"))] = row.Field(QStringLiteral("CAPTION"));
        ref->Store.AddRow(values);
    }
    ref->DataSet.SetDataStore(&ref->Store);
    ref->DataSet.Open();
    return refs_.emplace(refName, std::move(ref)).first->second->DataSet;
}

Ndataset::TNDataSet& TStdDM::cds_OrgAccount_() { return Reference(QStringLiteral("ORGACCOUNT")); }
Ndataset::TNDataSet& TStdDM::cds_Org_() { return Reference(QStringLiteral("ORG")); }
Ndataset::TNDataSet& TStdDM::cds_Budget_() { return Reference(QStringLiteral("BUDGET")); }
Ndataset::TNDataSet& TStdDM::cds_MsgSite_() { return Reference(QStringLiteral("MSGSITE")); }

QString TStdDM::Lookup(const QString& refName, int64_t id, const QString& field)
{
    if (const auto row = Refdata::Find(refName, id))
        return field == QLatin1String("DESCRIPTION") && !row->Has(field) ? row->Field(QStringLiteral("CAPTION"))
                                                                         : row->Field(field);
    return {};
}

QString TStdDM::GetAccountMask(int64_t accType)
{
    if (const auto row = Refdata::Find(QStringLiteral("ORGACCTYPE"), accType); row && row->Has(QStringLiteral("MASK")))
        return row->Field(QStringLiteral("MASK"));
    return accType == 2 ? QStringLiteral("00000000000000000000;0;_") : QString();
}

void TStdDM::Reset() { refs_.clear(); }

TStdDM& StdDM()
{
    static TStdDM dm;
    return dm;
}

} // namespace Std_dm

namespace Client_params {

bool TClientParams::Flag(const QString& name) const
{
    const auto it = flags_.find(name.toUpper());
    return it != flags_.end() && it->second;
}

void TClientParams::SetFlag(const QString& name, bool value) { flags_[name.toUpper()] = value; }

TClientParams& ClientParams()
{
    static TClientParams params;
    return params;
}

} // namespace Client_params

#pragma once
// What the two report lists share: a data set over the framework's cached system
// parameters, filtered by name, ordered by name and owner, with calculated columns,
// and a grid whose value column sorts by another field.
#include "platform/kernel/data/ndataset.h"

#include <QString>
#include <functional>
#include <vector>

class TStdListForm;

namespace ReportSysParamList {

struct TFieldDef {
    QString Name;
    Ndataset::TFieldKind Kind = Ndataset::TFieldKind::fkData;
    Ndatastore::TNFieldType Type = Ndatastore::TNFieldType::ftString;
    int Size = 0;
    QString Label;
    int DisplayWidth = 0;
    bool Visible = true;
};

struct TListDef {
    std::vector<TFieldDef> Fields;
    // Whether a parameter of that name is listed.
    std::function<bool(const QString& name)> Accept;
    // Sets the calculated fields of the record being calculated.
    std::function<void(Ndataset::TNDataSet&)> CalcFields;
    // The field a click on a column title sorts by.
    std::function<QString(const QString& fieldName)> SortField;
};

// Declares the fields and hooks; the data set is bound to the window's grid. Nothing is
// read until Open.
void SetUp(TStdListForm& form, Ndataset::TNDataSet& cds, const TListDef& def);
// Opens the data set over the cached parameters (loading them at the first use), or
// refreshes it in place when it is open already.
void OpenOrRefresh(Ndataset::TNDataSet& cds);

} // namespace ReportSysParamList

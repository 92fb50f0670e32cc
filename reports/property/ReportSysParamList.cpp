/*
 * Builds the common part of both report lists: SetUp wires fields, filter, calculation and
 * sorting, and OpenOrRefresh then loads the rows.
 */
#include "reports/property/ReportSysParamList.h"

#include "platform/client/stdlistform.h"
#include "platform/client/sys_dm.h"
#include "platform/kernel/data/ndbgrid.h"

namespace ReportSysParamList {

void SetUp(TStdListForm& form, Ndataset::TNDataSet& cds, const TListDef& def)
{
    for (const TFieldDef& f : def.Fields) {
        Ndataset::TNField& field = cds.AddField(f.Name, f.Kind, f.Type, f.Size);
        field.DisplayLabel = f.Label;
        field.DisplayWidth = f.DisplayWidth;
        field.Visible = f.Visible;
    }
    // The index and the filter below use NAME and SYSUSER_ID, so every field table passed in must
    // declare them.
    cds.SetIndexFieldNames(QStringLiteral("NAME;SYSUSER_ID"));
    // The hooks are copied into the callbacks because the definition is a local of the calling
    // constructor and is gone before the data set opens.
    if (def.Accept)
        cds.OnFilterRecord = [accept = def.Accept](Ndataset::TNDataSet& ds, bool& accepted) {
            accepted = accept(ds.FieldByName(QStringLiteral("NAME")).AsString());
        };
    cds.OnCalcFields = def.CalcFields;
    cds.SetFiltered(true);
    form.SetDataSet(&cds);
    form.Grid->TitleSort = true;
    if (def.SortField)
        form.Grid->OnGetSortField
            = [sort = def.SortField](Ndbgrid::TNDBGrid&, const QString& field) { return sort(field); };
}

void OpenOrRefresh(Ndataset::TNDataSet& cds)
{
    // An open data set keeps its store and is only refreshed; the store is bound once, before the
    // first Open.
    if (cds.Active()) {
        cds.SoftRefresh();
        return;
    }
    cds.SetDataStore(&Sys_dm::SysDM().SysParam());
    cds.Open();
}

} // namespace ReportSysParamList

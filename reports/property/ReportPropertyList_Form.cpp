/*
 * Lists the report settings found among the system parameters and opens a fitting editor for each.
 * The constructor hands the field table and three static hooks to ReportSysParamList, and Init
 * then opens the data set. For each record cdsCalcFields lets ListValue turn PARAM_VALUE into a
 * readable text, an editor name and the PARAMS text. EditActionExecute passes the last two to the
 * framework, so the choice of editor travels through the hidden calculated fields.
 */
#include "reports/property/ReportPropertyList_Form.h"

#include "reports/property/ReportPropertyValue.h"
#include "reports/property/ReportSysParamList.h"

#include "platform/kernel/data/ndbgrid.h"
#include "platform/vcl/actions.h"

using Ndataset::TFieldKind;
using Ndatastore::TNFieldType;

TReportPropertyListForm::TReportPropertyListForm(vcl::TComponent* AOwner) : TStdListForm(AOwner)
{
    SetName(QStringLiteral("ReportPropertyListForm"));
    SetCaption(QStringLiteral("Настройки отчетов"));
    SetPosition(vcl::TPosition::poScreenCenter);
    SetClientWidth(874);
    SetClientHeight(480);
    ReportSysParamList::TListDef def;
    // The fkCalculated entries are filled by cdsCalcFields and must keep the names it writes to.
    // ClientObject and Params are hidden because only EditActionExecute reads them.
    def.Fields = {
        {QStringLiteral("CAPTION"), TFieldKind::fkData, TNFieldType::ftString, 255, QStringLiteral("Наименование"),
            150},
        {QStringLiteral("StrValue"), TFieldKind::fkCalculated, TNFieldType::ftString, 255, QStringLiteral("Значение"),
            50},
        {QStringLiteral("Params"), TFieldKind::fkCalculated, TNFieldType::ftString, 4096, QString(), 0, false},
        {QStringLiteral("NAME"), TFieldKind::fkData, TNFieldType::ftString, 255, QStringLiteral("Имя")},
        {QStringLiteral("ClientObject"), TFieldKind::fkCalculated, TNFieldType::ftString, 100, QString(), 0, false},
        {QStringLiteral("ID"), TFieldKind::fkData, TNFieldType::ftLargeint, 0, QString(), 0, false},
        {QStringLiteral("VERSION"), TFieldKind::fkData, TNFieldType::ftLargeint, 0, QString(), 0, false},
        {QStringLiteral("SYSUSER_ID"), TFieldKind::fkData, TNFieldType::ftLargeint, 0, QString(), 0, true},
        {QStringLiteral("PARAM_VALUE"), TFieldKind::fkData, TNFieldType::ftMemo, 0, QString(), 0, false},
    };
    // The three hooks are static functions, so the data set and grid callbacks hold no pointer to
    // this form.
    def.Accept = &cdsFilterRecord;
    def.CalcFields = &cdsCalcFields;
    def.SortField = &GridGetSortField;
    // SetUp declares the fields and binds the grid to cds, so it comes before the columns that
    // name those fields.
    ReportSysParamList::SetUp(*this, cds, def);
    Grid->AddColumn(QStringLiteral("CAPTION"), QString(), 606);
    Grid->AddColumn(QStringLiteral("StrValue"), QString(), 150);
    Grid->AddColumn(QStringLiteral("SYSUSER_ID"), QString(), 70);

    // Rows can be edited here but not created, copied or deleted.
    NewAction->SetEnabled(false);
    NewCopyAction->SetEnabled(false);
    DeleteAction->SetEnabled(false);
    DeleteAction->SetVisible(false);
    act_RestoreFilter->SetEnabled(false);
    FilterPnlAction->SetEnabled(false);
}

TReportPropertyListForm::~TReportPropertyListForm() = default;

void TReportPropertyListForm::Init(
    const QString& editorName, IClientObject* obj, const QString& editParams, bool isReference)
{
    TStdListForm::Init(editorName, obj, editParams, isReference);
    ReportSysParamList::OpenOrRefresh(cds);
}

IClientObject* TReportPropertyListForm::GetEditorParentObject() { return GetObj(); }

bool TReportPropertyListForm::cdsFilterRecord(const QString& name)
{
    // This name carries the accepted prefix, so it has to be turned away before the prefix test
    // below.
    if (name == QLatin1String("report_property.planning.uniplstatetaskdoc"))
        return false;
    return name.startsWith(QLatin1String("report_property.")) || name == QLatin1String("report.round_to_int")
        || name == QLatin1String("doclist.report.uniprintlist.enabled")
        || name == QLatin1String("report.sign.fio_format") || name == QLatin1String("report.kbk_reference_mode");
}

void TReportPropertyListForm::cdsCalcFields(Ndataset::TNDataSet& ds)
{
    // One parse of the stored text yields all three calculated fields, which keeps the shown
    // value, the editor and its parameters in step.
    const ReportPropertyValue::TListValue v
        = ReportPropertyValue::ListValue(ds.FieldByName(QStringLiteral("PARAM_VALUE")).AsString());
    ds.FieldByName(QStringLiteral("StrValue")).SetValue(v.StrValue);
    ds.FieldByName(QStringLiteral("ClientObject")).SetValue(v.ClientObject);
    ds.FieldByName(QStringLiteral("Params")).SetValue(v.Params);
}

QString TReportPropertyListForm::GridGetSortField(const QString& fieldName)
{
    // StrValue is calculated from the XML text, so its title sorts by the stored CAPTION; other
    // columns sort by themselves.
    return fieldName == QLatin1String("StrValue") ? QStringLiteral("CAPTION") : fieldName;
}

void TReportPropertyListForm::EditActionExecute(vcl::TObject* Sender)
{
    // Both settings must be in place before the base action runs, since they differ from row to
    // row. With a closed or empty data set they stay as they were.
    if (cds.Active() && !cds.IsEmpty()) {
        SetEditParams(cds.FieldByName(QStringLiteral("Params")).AsString());
        SetEditorName(cds.FieldByName(QStringLiteral("ClientObject")).AsString());
    }
    TStdListForm::EditActionExecute(Sender);
}

void TReportPropertyModule::InternalInit()
{
    TClientObject::InternalInit();
    auto* form = new TReportPropertyListForm(nullptr);
    SetForm(form);
    // The boolean editor is only the initial name; EditActionExecute replaces it with the current
    // row's ClientObject.
    form->Init(ReportPropertyValue::kBooleanEditor, Intf(), Params(), false);
}

/*
 * Lists the system parameters whose names begin with "report." and shows the text of each value
 * without its markup. The constructor describes the fields and hooks to ReportSysParamList, and
 * Init opens or refreshes the data set after the framework's own set-up. Unlike the property list,
 * it uses one editor for all rows, so EditRecord tells that editor which parameter to load by name
 * and owner.
 */
#include "reports/property/Report_Form.h"

#include "reports/property/ReportPropertyValue.h"
#include "reports/property/ReportSysParamList.h"

#include "platform/vcl/actions.h"
#include "platform/vcl/extctrls.h"

using Ndataset::TFieldKind;
using Ndatastore::TNFieldType;

TReportParamForm::TReportParamForm(vcl::TComponent* AOwner) : TStdListForm(AOwner)
{
    SetName(QStringLiteral("ReportParamForm"));
    SetCaption(QStringLiteral("Настройки отчетов"));
    SetPosition(vcl::TPosition::poScreenCenter);
    SetClientWidth(874);
    SetClientHeight(420);
    ReportSysParamList::TListDef def;
    // Only the caption and the calculated value are visible; the hidden NAME and SYSUSER_ID still
    // serve the filter, the order and EditRecord.
    def.Fields = {
        {QStringLiteral("ID"), TFieldKind::fkData, TNFieldType::ftLargeint, 0, QString(), 0, false},
        {QStringLiteral("VERSION"), TFieldKind::fkData, TNFieldType::ftLargeint, 0, QString(), 0, false},
        {QStringLiteral("NAME"), TFieldKind::fkData, TNFieldType::ftString, 50, QStringLiteral("Имя"), 0, false},
        {QStringLiteral("PARAM_VALUE"), TFieldKind::fkData, TNFieldType::ftMemo, 0, QStringLiteral("Значение"), 0,
            false},
        {QStringLiteral("SYSUSER_ID"), TFieldKind::fkData, TNFieldType::ftLargeint, 0, QString(), 0, false},
        {QStringLiteral("CAPTION"), TFieldKind::fkData, TNFieldType::ftString, 255, QStringLiteral("Название"), 60},
        {QStringLiteral("strParamValue"), TFieldKind::fkCalculated, TNFieldType::ftString, 255,
            QStringLiteral("Значение"), 50},
    };
    def.Accept = &cdsSysParam_FilterRecord;
    def.CalcFields = &cdsCalcFields;
    def.SortField = &GridGetSortField;
    ReportSysParamList::SetUp(*this, cds, def);

    ToolButton1->SetVisible(false);
    // Parameters can only be edited here, so the actions that add, copy or delete rows are both
    // disabled and hidden.
    for (vcl::TAction* a : {NewAction, DeleteAction, NewCopyAction}) {
        a->SetEnabled(false);
        a->SetVisible(false);
    }
    act_RestoreFilter->SetEnabled(false);
    FilterPnlAction->SetEnabled(false);
}

TReportParamForm::~TReportParamForm() = default;

void TReportParamForm::Init(const QString& editorName, IClientObject* obj, const QString& editParams, bool isReference)
{
    // The framework's set-up runs before the rows are read; a repeated Init refreshes the open
    // data set in place.
    TStdListForm::Init(editorName, obj, editParams, isReference);
    ReportSysParamList::OpenOrRefresh(cds);
}

bool TReportParamForm::cdsSysParam_FilterRecord(const QString& name)
{
    // The point is part of the prefix: "report.round_to_int" is listed, a name beginning with
    // "report_property." is not.
    return name.startsWith(QLatin1String("report."));
}

void TReportParamForm::cdsCalcFields(Ndataset::TNDataSet& ds)
{
    // Values that are not XML appear unchanged; for the others the texts of all elements run
    // together, including those of nested ones.
    ds.FieldByName(QStringLiteral("strParamValue"))
        .SetValue(ReportPropertyValue::ParamListText(ds.FieldByName(QStringLiteral("PARAM_VALUE")).AsString()));
}

QString TReportParamForm::GridGetSortField(const QString& fieldName)
{
    // The value column is calculated, so a click on its title orders the rows by ID instead.
    return fieldName == QLatin1String("strParamValue") ? QStringLiteral("ID") : fieldName;
}

void TReportParamForm::EditRecord()
{
    // A name alone may occur for several owners, so the owner goes along, for example
    // "NAME=report.round_to_int;SYSUSER_ID=5". The parameters must be set before the base method
    // runs.
    SetEditParams(QStringLiteral("NAME=") + cds.FieldByName(QStringLiteral("NAME")).AsString()
        + QStringLiteral(";SYSUSER_ID=") + QString::number(cds.FieldByName(QStringLiteral("SYSUSER_ID")).AsLargeInt()));
    TStdListForm::EditRecord();
}

void TReportParamModule::InternalInit()
{
    TClientObject::InternalInit();
    auto* form = new TReportParamForm(nullptr);
    // The form is handed to the module before Init, which receives the module's interface and
    // parameters.
    SetForm(form);
    form->Init(QStringLiteral("REPORTPARAM"), Intf(), Params(), false);
}

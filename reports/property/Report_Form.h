#pragma once
// "Настройки отчетов" of the "report." parameters: each shown by its text, edited as one
// line of text in the "REPORTPARAM" editor.
#include "platform/client/clientobject.h"
#include "platform/client/stdlistform.h"
#include "platform/kernel/data/ndataset.h"

class TReportParamForm : public TStdListForm {
public:
    explicit TReportParamForm(vcl::TComponent* AOwner = nullptr);
    ~TReportParamForm() override;

    // The framework's Init; then the rows are read (or, on a second Init, refreshed).
    void Init(const QString& editorName, IClientObject* obj, const QString& editParams, bool isReference) override;
    using TStdListForm::Init;
    // Hands the editor the row's name and owner: "NAME=<name>;SYSUSER_ID=<id>".
    void EditRecord() override;

    static bool cdsSysParam_FilterRecord(const QString& name);
    static void cdsCalcFields(Ndataset::TNDataSet& ds);
    // The value column sorts by ID.
    static QString GridGetSortField(const QString& fieldName);

    Ndataset::TNDataSet cds{nullptr};
};

class TReportParamModule : public TClientObject {
protected:
    void InternalInit() override;
};

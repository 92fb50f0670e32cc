#pragma once
// "Настройки отчетов": the report properties (the parameters beginning with
// "report_property." and four named report keys), each with its readable value; the
// edit action opens the editor the value itself names, for that row.
#include "platform/client/clientobject.h"
#include "platform/client/stdlistform.h"
#include "platform/kernel/data/ndataset.h"

class TReportPropertyListForm : public TStdListForm {
public:
    explicit TReportPropertyListForm(vcl::TComponent* AOwner = nullptr);
    ~TReportPropertyListForm() override;

    // The framework's Init; then the rows are read (or, on a second Init, refreshed).
    void Init(const QString& editorName, IClientObject* obj, const QString& editParams, bool isReference) override;
    using TStdListForm::Init;
    // Every editor opened from the list is a child of the list's client object.
    IClientObject* GetEditorParentObject() override;
    // Opens the current row's editor with its PARAMS text.
    void EditActionExecute(vcl::TObject* Sender) override;

    // Whether a parameter of that name is a report property.
    static bool cdsFilterRecord(const QString& name);
    static void cdsCalcFields(Ndataset::TNDataSet& ds);
    // The value column sorts by the caption.
    static QString GridGetSortField(const QString& fieldName);

    Ndataset::TNDataSet cds{nullptr};
};

class TReportPropertyModule : public TClientObject {
protected:
    void InternalInit() override;
};

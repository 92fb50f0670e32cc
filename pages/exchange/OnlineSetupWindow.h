#pragma once
// The online exchange setup window of one edition: the global mode and site, one row
// per budget in a list frame whose row editor the host opens by the edition's object
// name, a budget filter, Apply (Ctrl+S) sending every value in one request, refresh
// (Ctrl+R) and the close question.
//
// Values come from the host's cache of system parameters. The save is one request:
//   <REFERENCE ref_name="SYSPARAM" action="save" SYSUSER_ID="-99999">
//     <SYSPARAM NAME="planning.online_mode" ID="41" VERSION="3"><PARAM_VALUE><![CDATA[1]]></PARAM_VALUE></SYSPARAM>
//     <SYSPARAM NAME="planning.online_site">...            the two global values
//     <SYSPARAM NAME="planning.online_mode.17">...         each row's values, ascending budget
//     <SYSPARAM NAME="planning.online_mode.25">0...        budgets taken out of the list
//     <SYSPARAM NAME="planning.online_mode.budget_list">17 the list of budgets, last
//   </REFERENCE>
// Every record of a name the cache held at the last load (or the last save) carries
// that row's ID and VERSION, so a save over another administrator's later change is
// refused by the server instead of overwriting it; names the server lacks go without.
#include "pages/exchange/OnlineSetup_Editions.h"
#include "platform/client/clientobject.h"
#include "platform/client/listframe.h"
#include "platform/client/refedit.h"
#include "platform/client/stdcustomform.h"
#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndatastore.h"

#include <QHash>
#include <QPair>
#include <QStringList>

namespace vcl {
class TButton;
class TComboBox;
class TLabel;
class TPanel;
} // namespace vcl

class TOnlineSetupCustomForm : public TStdCustomForm {
public:
    TOnlineSetupCustomForm(vcl::TComponent* AOwner, const Onlinesetup::TEdition& edition);
    ~TOnlineSetupCustomForm() override;

    const Onlinesetup::TEdition& Edition() const { return FEdition; }

    // The framework's Init, then the list frame over the edition's row object name
    // (key "BUDGET_ID", version "VERSION") and the tool buttons' actions.
    void Init(IClientObject* obj, const QString& params) override;
    using TStdCustomForm::Init;
    // Event 0 of the budget filter's selection object is noted; everything else goes
    // to the list frame (its row editors' confirmations).
    void NotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled) override;

    // Reads the global values and one row per listed budget from the cache; clears the
    // modified mark. A budget list item that is no whole number, -1, or a budget the
    // host does not know gives no row.
    void LoadSetups();
    // The save request (exactly what SaveSetups sends), built with the filter off.
    QString SaveRequest();
    // Sends SaveRequest; on success the cache is read again, the modified mark is
    // cleared and the budget list written becomes the remembered one. A refusal
    // raises and changes nothing.
    void SaveSetups();
    // One SYSPARAM child of the request: NAME (name, or name "." budget id), the
    // remembered ID and VERSION of that name when there is one, the value as CDATA.
    void AddSysParam(xml::Element& root, const QString& name, const QString& budgetId, const QString& value);

    bool IsModified() const { return FIsModified; }
    // The budget list as read at the last load (or written by the last save), sorted.
    const QStringList& BudgetList() const { return FBudgetList; }

    void CMChanged(vcl::TControl* changed) override;
    void ApplyActionUpdate(vcl::TObject* Sender);
    void ApplyActionExecute(vcl::TObject* Sender);
    void RefreshActionExecute(vcl::TObject* Sender);
    void FormCloseQuery(vcl::TObject* Sender, bool& CanClose);
    void edtBudgetExit(vcl::TObject* Sender);
    void edtOnlineModeChange(vcl::TObject* Sender);
    void cds_OnlineSetup_FilterRecord(Ndataset::TNDataSet& DataSet, bool& Accept);
    void str_OnlineSetupIndexViolation(Ndatastore::TNDataStore& store, const Ndatastore::TNIndexViolation& violation);
    void BUDGET_IDGetText(Ndataset::TNField& Sender, QString& Text, bool DisplayText);

    vcl::TPanel* pnlTop = nullptr;
    vcl::TComboBox* edtOnlineMode = nullptr;
    vcl::TLabel* lblOnlineSite = nullptr;
    TReferenceEdit* edtOnlineSite = nullptr;
    vcl::TLabel* lblBudget = nullptr;
    TReferenceEdit* edtBudget = nullptr;
    Tfr_List* fr_OnlineSetup = nullptr;
    vcl::TPanel* pnlBottom = nullptr;
    vcl::TButton* btnOK = nullptr;
    vcl::TButton* btnCancel = nullptr;
    vcl::TAction* ApplyAction = nullptr;

    Ndatastore::TNDataStore str_OnlineSetup;
    Ndataset::TNDataSet cds_OnlineSetup_{nullptr};

protected:
    void SetModified(bool value);
    void FormShow(vcl::TObject* Sender);

private:
    // Whether a whole-number budget id of the list is a budget the host knows.
    static bool KnownBudget(int64_t id);
    // The ID and VERSION of every common row of the cache, by name.
    void RememberVersions();

    const Onlinesetup::TEdition& FEdition;
    bool FIsModified = false;
    // A budget-filter selection was reported and its change message is still due.
    bool FIsRefFilter = false;
    // The last load failed: nothing is saved until a load succeeds (a save would
    // otherwise write an empty list over the stored one).
    bool FLoadFailed = false;
    QStringList FBudgetList;
    QHash<QString, QPair<QString, QString>> FVersions;
};

// The client object of one edition's window: it creates the window at its
// initialisation (without owner: the object owns it) and hands it its client object
// and parameter text; Show shows it, and showing loads it.
template <class TWindow> class TOnlineSetupModuleT : public TClientObject {
protected:
    void InternalInit() override
    {
        TClientObject::InternalInit();
        auto* form = new TWindow(nullptr);
        SetForm(form);
        form->Init(Intf(), Params());
    }
};

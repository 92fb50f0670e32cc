#pragma once
// TAuBuParamsForm: the settings page of budgetary and autonomous institutions ("БУ/АУ"):
// general flags and controls, the control level per institution control and financing
// source, the conformity control per document class, the matching of budget-line
// coordinates onto the analytic line (per budget), the classification type and the
// operation direction per document class, and the per-budget KVFO list edited in its
// row editor "FSRLISTDOC".
#include "pages/base/StdOrvane_Form.h"
#include "pages/base/rulelistxml.h"
#include "pages/exchange/AuBuParams_Matching.h"
#include "pages/exchange/AuBuParams_Rules.h"
#include "platform/kernel/data/ndataset.h"
#include "platform/kernel/data/ndatastore.h"

#include <QHash>

#include <array>
#include <memory>

class TReferenceEdit;
class Tfr_ListFilter;
namespace Codemask {
class TCodeMask;
}
namespace Ndbgrid {
class TNDBGrid;
}
namespace vcl {
class TCheckBox;
class TComboBox;
class TGroupBox;
class TPageControl;
class TPanel;
class TScrollBox;
class TTabSheet;
} // namespace vcl

class TAuBuParamsForm : public TStdOrvaneForm {
public:
    using TLookup = StdOrvane_Form::TKeyTable::Lookup;
    using TStore = StdOrvane_Form::TKeyTable::Store;

    explicit TAuBuParamsForm(vcl::TComponent* AOwner = nullptr);
    ~TAuBuParamsForm() override;

    bool HandlesNotifications() const override { return true; }
    // Notifications of the KVFO row editor go to the list frame; others are ignored.
    void NotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled) override;

    // ----- per budget and per financing source -----
    static QString UnclassifiedKey(); // "aubu.unclassified.rules." + the current budget
    static QString MatchingKey(); // "aubu.matching_rules." + the current budget
    static QString LevelKey(const QString& code); // "aubu.amount_control_level." + code
    const QStringList& FsrCodes() const { return FFsrCodes; }

    // ----- control levels -----
    void CreateLevelColumns();
    void LoadControlLevels(const TLookup& values);
    void SaveControlLevels(const TStore& values);
    // The level cell of a row (0 based) and a financing source code.
    QString LevelCell(int row, const QString& code) const;
    void SetLevelCell(int row, const QString& code, const QString& level);
    // The level list of a financing source's column as the page writes it.
    QString LevelListText(const QString& code) const;

    // ----- conformity and classification grids -----
    void LoadConformityRules(const TLookup& values);
    void SaveConformityRules(const TStore& values);
    void LoadClassificationRules(const TLookup& values);
    void SaveClassificationRules(const TStore& values);
    QString DefaultAnalKind(int docClass) const { return AuBuParams_Form::DefaultAnalKind(docClass); }
    QString DefaultDirection(int docClass) const { return AuBuParams_Form::DefaultDirection(docClass); }

    // ----- the KVFO list -----
    void LoadFsrList(const QString& stored);
    QString SaveFsrList() const;
    void edtBUDGETSChange(vcl::TObject* Sender);
    void ClearBudgetFilter();
    void ApplyBudgetFilter();

    // ----- matching rules -----
    void LoadMatchingRules(const TLookup& values);
    void LoadMatchingRow(int row, const AuBuParams_Form::TMatchingSetting& setting);
    // Saves the rows' document; while the rows are as they were loaded, the stored text
    // as it was.
    void SaveMatchingRules(const TStore& values);
    QString MakeMatchingElement() const;
    AuBuParams_Form::TMatchingSettings MatchingSettings() const;
    void ApplyCoordinateChoice(int row);
    void ApplyMatchingType(int row);
    // Raises the first failed check; the page shows the matching tab and focuses the
    // control of the failure first.
    void ValidateMatchingRules();
    // The unclassified receipts rule the three edits hold.
    AuBuParams_Form::TUnclassifiedRule UnclassifiedRule() const;

    // ----- handlers -----
    void cmbChequeAuBuLsfoChange(vcl::TObject* Sender);
    void edtExpenseFsrListChange(vcl::TObject* Sender);
    void ScrollBox1MouseWheel(int wheelDelta);

    bool AdvancedAuBuEnabled() const { return FAdvancedAuBuEnabled; }

    vcl::TPageControl* pcMain = nullptr;
    vcl::TTabSheet* tsMain = nullptr;
    vcl::TScrollBox* ScrollBox1 = nullptr;
    vcl::TTabSheet* tsBudgetControls = nullptr;
    Ndbgrid::TNDBGrid* Grid = nullptr;
    vcl::TTabSheet* TabSheet1 = nullptr;
    Ndbgrid::TNDBGrid* Grid2 = nullptr;
    vcl::TTabSheet* tsMatchingRules = nullptr;
    vcl::TTabSheet* tsCrDataRules = nullptr;
    Ndbgrid::TNDBGrid* GridCrDataRules = nullptr;

    vcl::TCheckBox* cbxAutoprocess = nullptr;
    TReferenceEdit* edtFsrForceList = nullptr;
    vcl::TComboBox* cbLineExistsControl = nullptr;
    TReferenceEdit* edtLineExistsFSRFilter = nullptr;
    vcl::TGroupBox* gbUnclassified = nullptr;
    TReferenceEdit* edtUnclassifiedFSR = nullptr;
    TReferenceEdit* edtUnclassifiedIndustryCode = nullptr;
    TReferenceEdit* edtUnclassifiedKesr = nullptr;
    vcl::TCheckBox* cbxClearGUID = nullptr;
    vcl::TCheckBox* cbNotEditSrcLines = nullptr;
    vcl::TComboBox* cmbChequeAuBuLsfo = nullptr;
    vcl::TCheckBox* cbxNotNeedFillChequeAuBuLsfo = nullptr;
    vcl::TComboBox* edtAuBuDocsCheckDate = nullptr;
    vcl::TCheckBox* cbxShowAuBuSpawnParamsForm = nullptr;
    vcl::TCheckBox* cbxExpenseControl = nullptr;
    TReferenceEdit* edtExpenseFsrList = nullptr;
    Tfr_ListFilter* fr_fsrList = nullptr;
    vcl::TPanel* ZuPanel1 = nullptr;
    TReferenceEdit* edtBUDGETS = nullptr;
    vcl::TCheckBox* cbxAUBUGrantProvision = nullptr;
    TReferenceEdit* edtGrantProvisionFSR = nullptr;
    vcl::TCheckBox* cbxCashOrderRestCheck = nullptr;
    vcl::TComboBox* cbxForbidProcessingDocToIntegratedIndustryCode = nullptr;
    vcl::TComboBox* cbxForbidProcessingDocToIntegratedKesCode = nullptr;
    vcl::TComboBox* cmbNoFhdControl = nullptr;
    vcl::TCheckBox* chkTFOEnabled = nullptr;
    vcl::TCheckBox* cbxFillPayorderPayer = nullptr;
    vcl::TComboBox* cmbControlCrDirection = nullptr;
    vcl::TComboBox* cmbCheckRecIsInOrg = nullptr;
    vcl::TComboBox* cmbCheckPPIncludedIn198MultipleTimes = nullptr;

    // The matching rows: cbAUBU_CODE_<name>, cbTYPE_<name>, edMASK_<name>.
    std::array<vcl::TComboBox*, AuBuParams_Form::kMatchingRows> cbAUBU_CODE{};
    std::array<vcl::TComboBox*, AuBuParams_Form::kMatchingRows> cbTYPE{};
    std::array<Codemask::TCodeMask*, AuBuParams_Form::kMatchingRows> edMASK{};

    Ndatastore::TNDataStore str_Levels;
    Ndataset::TNDataSet cds_Levels;
    Ndatastore::TNDataStore str_Conformity;
    Ndataset::TNDataSet cds_Conformity;
    Ndatastore::TNDataStore str_CrDataRules;
    Ndataset::TNDataSet cds_CrDataRules;
    Ndatastore::TNDataStore str_FSRList;
    Ndataset::TNDataSet cds_FSRList_;

protected:
    void InternalInit(IClientObject* aObj) override;
    void GetPropNames(vcl::TStrings& names) override;
    bool DoValidate(QString& msg) override;

private:
    void BuildGeneral();
    void BuildGrids();
    void BuildMatching();
    void DeclareKeys();
    void ApplyExpenseControl();
    void ApplyGrantProvision();
    void ExitCheck(int row, AuBuParams_Form::TMatchingResult result);
    void FocusFailure(const AuBuParams_Form::TMatchingError& error);
    bool FAdvancedAuBuEnabled = false;
    bool FLevelColumns = false;
    QStringList FFsrCodes;
    BaseStdRuleList_Form::TRuleListKeeper FFsrListKeeper;
    // Values the page writes in a form of its own (the mask edits pad a mask with blanks,
    // a level list gets an item per row), per key: a value the user left alone saves the
    // stored text again.
    QHash<QString, StdOrvane_Form::TKeptText> FKept;
};

/*
 * Holds the table of the library's classes and turns it into the one COM server that hands them
 * out. The first call of ComServer walks the table in order: for each row with a maker,
 * ClassInfoOf describes the class and the maker builds a factory, which is added to the server.
 * The exported DLL functions and the in-process register and revoke calls all go through that same
 * server object. RegistrationTable shows the raw rows to other code, including those that never
 * become a factory. To serve another class, give its row a maker; no other step here names single
 * classes.
 */
#include "host/server/registration.h"

#include "host/tlb/orvane_tlb.h"
#include "host/window/Orvane_Form.h"
#include "pages/admin/SignProp_Form.h"
#include "pages/admin/System_Form.h"
#include "pages/admin/Zeb2System_Form.h"
#include "pages/admin/ZebSignProp_Form.h"
#include "pages/base/EmptyParams_Form.h"
#include "pages/base/Err_Form.h"
#include "pages/exchange/AcceptedObligationsParams_Form.h"
#include "pages/exchange/AuBuDictsParams_Form.h"
#include "pages/exchange/AuBuParams_Form.h"
#include "pages/exchange/AuBuProductRequestParams_Form.h"
#include "pages/exchange/FSRLinesDoc_Form.h"
#include "pages/exchange/OnlineBuSetupEditor_Form.h"
#include "pages/exchange/OnlineBuSetup_Form.h"
#include "pages/exchange/OnlineSetupEditor_Form.h"
#include "pages/exchange/OnlineSetup_Form.h"
#include "pages/execution/BudgManagerProcessing_Form.h"
#include "pages/execution/CalcProp_Form.h"
#include "pages/execution/DocProcessing_Form.h"
#include "pages/execution/LimDocParams_Form.h"
#include "pages/execution/ReqProcessing_Form.h"
#include "pages/paydoc/AllowedChars_Form.h"
#include "pages/paydoc/AssetActPayerNameRuleDoc.h"
#include "pages/paydoc/AssetActPayerNameRule_Form.h"
#include "pages/paydoc/AssetActRecNameRuleDoc.h"
#include "pages/paydoc/AssetActRecNameRule_Form.h"
#include "pages/paydoc/BankNameInDocRuleList_Form.h"
#include "pages/paydoc/BankNameInDocRule_Form.h"
#include "pages/paydoc/BankNameRecRule_Form.h"
#include "pages/paydoc/BankNameRule_Form.h"
#include "pages/paydoc/BudgRequestRule_Form.h"
#include "pages/paydoc/CheckBaseLength_Form.h"
#include "pages/paydoc/DescParams_Form.h"
#include "pages/paydoc/DescRuleBudgMandate_Form.h"
#include "pages/paydoc/DescRuleBudgRequest_Form.h"
#include "pages/paydoc/DescRuleContract_Form.h"
#include "pages/paydoc/DescRuleOrders_Form.h"
#include "pages/paydoc/DescRuleTemplate_Form.h"
#include "pages/paydoc/GenDescRule_Form.h"
#include "pages/paydoc/NameBankRequestParams_Form.h"
#include "pages/paydoc/NameBankRequestRecParams_Form.h"
#include "pages/paydoc/OutPayOrderConvertChar_Form.h"
#include "pages/paydoc/OutPayOrderDescRuleEdit_Form.h"
#include "pages/paydoc/OutPayOrderDescRule_Form.h"
#include "pages/paydoc/OutPayOrderParams_Form.h"
#include "pages/paydoc/OutPayOrderPayKind_Form.h"
#include "pages/paydoc/OutPayOrderPayerNameRule_Form.h"
#include "pages/paydoc/OutPayOrderQueue_Form.h"
#include "pages/paydoc/OutPayOrderRecAccountRuleDoc_Form.h"
#include "pages/paydoc/OutPayOrderRecAccountRule_Form.h"
#include "pages/paydoc/OutPayOrderRecNameRule_Form.h"
#include "pages/paydoc/PayIndexParams_Form.h"
#include "pages/paydoc/PayerNameRuleDoc.h"
#include "pages/paydoc/ReasonSubordinate_Form.h"
#include "pages/paydoc/RecNameRuleDoc.h"
#include "pages/paydoc/RequestRecNameRuleList_Form.h"
#include "pages/paydoc/RequestRecNameRule_Form.h"
#include "reports/property/ReportParamDoc_Form.h"
#include "reports/property/ReportPropertyBoolean_Form.h"
#include "reports/property/ReportPropertyInteger_Form.h"
#include "reports/property/ReportPropertyList_Form.h"
#include "reports/property/ReportPropertyString_Form.h"
#include "reports/property/ReportPropertyXML_Form.h"
#include "reports/property/Report_Form.h"
#include "reports/sysparam/SysParam_Form.h"

#include <QString>

#include <dlfcn.h>

namespace orvane {

namespace {

// Registration order is what the server serves: of two rows of one coclass the later
// one wins. A row without a maker is a class not built yet.
const std::vector<TRegistrationRow> kTable = {
    // The window's client object is the first registration, then the pages, then the
    // other automation objects.
    {TRowKind::AutoObject, "TOrvane", "SysParams", &MakeAutoObjectFactory<TOrvane>},
    {TRowKind::Page, "TfrmSystem", "System", &StdOrvane_Form::MakePageFactory<System_Form::TfrmSystem>, "System_Form"},
    {TRowKind::Page, "TfrmZeb2System", "System", &StdOrvane_Form::MakePageFactory<Zeb2System_Form::TfrmZeb2System>,
        "Zeb2System_Form"},
    {TRowKind::Page, "Tfrm_Err", "Err", &StdOrvane_Form::MakePageFactory<Tfrm_Err>, "Err_Form"},
    {TRowKind::Page, "TfrmCalc", "Calc", &StdOrvane_Form::MakePageFactory<TfrmCalc>, "CalcProp_Form"},
    {TRowKind::Page, "TfrmLinker", "Linker", nullptr},
    {TRowKind::Page, "Tfrm_PayOrder", "OutPayOrder", &StdOrvane_Form::MakePageFactory<Tfrm_PayOrder>,
        "OutPayOrderParams_Form"},
    {TRowKind::Page, "TfrmDescRuleBudgMandate", "DescRuleBudgMandate",
        &StdOrvane_Form::MakePageFactory<TfrmDescRuleBudgMandate>, "DescRuleBudgMandate_Form"},
    {TRowKind::Page, "TfrmDescRuleBudgRequest", "DescRuleBudgRequest",
        &StdOrvane_Form::MakePageFactory<TfrmDescRuleBudgRequest>, "DescRuleBudgRequest_Form"},
    {TRowKind::Page, "TfrmDescRuleCredit", "DescRuleCredit", &StdOrvane_Form::MakePageFactory<TfrmDescRuleCredit>,
        "DescRuleCredit_Form"},
    {TRowKind::Page, "TfrmDescRuleContract", "DescRuleContract", &StdOrvane_Form::MakePageFactory<TfrmDescRuleContract>,
        "DescRuleContract_Form"},
    {TRowKind::Page, "Tfrm_QueueRule", "QueueRule", &StdOrvane_Form::MakePageFactory<Tfrm_QueueRule>,
        "OutPayOrderQueue_Form"},
    {TRowKind::Page, "TfrmDescRuleIncome", "DescRuleIncome", &StdOrvane_Form::MakePageFactory<TfrmDescRuleIncome>,
        "DescRuleIncome_Form"},
    {TRowKind::Page, "Tfrm_DocProcessing", "DocProcessing", &StdOrvane_Form::MakePageFactory<Tfrm_DocProcessing>,
        "DocProcessing_Form"},
    {TRowKind::Page, "Tfrm_IncomeParams", "IncomeParams", nullptr},
    {TRowKind::Page, "Tfrm_LoanParams", "LoanParams", nullptr},
    {TRowKind::Page, "Tfrm_BudgManagerProcessingForm", "BudgManagerProcessing",
        &StdOrvane_Form::MakePageFactory<Tfrm_BudgManagerProcessingForm>, "BudgManagerProcessing_Form"},
    {TRowKind::Page, "TfrmGenDescRule", "GeneratorsDescRule", &StdOrvane_Form::MakePageFactory<TfrmGenDescRule>,
        "GenDescRule_Form"},
    {TRowKind::Page, "Tfrm_ContractParams", "ContractParams", nullptr},
    {TRowKind::Page, "TEmptyParamsForm", "EmptyParams", &StdOrvane_Form::MakePageFactory<TEmptyParamsForm>,
        "EmptyParams_Form"},
    {TRowKind::Page, "TReqProcessingForm", "ReqProcessing", &StdOrvane_Form::MakePageFactory<TReqProcessingForm>,
        "ReqProcessing_Form"},
    {TRowKind::Page, "Tfrm_TreasureParams", "UFKParams", nullptr},
    {TRowKind::Page, "TOrgParamsForm", "OrgParams", nullptr},
    {TRowKind::Page, "TfrmPlanningParams", "Planning", nullptr},
    {TRowKind::Page, "TAssetParamsForm", "AssetParams", nullptr},
    {TRowKind::Page, "TfrmUDODProperties", "UDODProperties", nullptr},
    {TRowKind::Page, "TDirectionParamsForm", "DirectionParams", nullptr},
    {TRowKind::Page, "TTFOParamsForm", "TFOParams", nullptr},
    {TRowKind::Page, "TfrmDescRuleTFO", "DescRuleTFO", &StdOrvane_Form::MakePageFactory<TfrmDescRuleTFO>,
        "DescRuleTFO_Form"},
    {TRowKind::Page, "TfrmDescRuleSources", "DescRuleSources", &StdOrvane_Form::MakePageFactory<TfrmDescRuleSources>,
        "DescRuleSources_Form"},
    {TRowKind::Page, "TfrmDescRulePayables", "DescRulePayables", &StdOrvane_Form::MakePageFactory<TfrmDescRulePayables>,
        "DescRulePayables_Form"},
    {TRowKind::Page, "TfrmClientUpdate", "ClientUpdate", nullptr},
    {TRowKind::Page, "TPayablesForm", "Payables", nullptr},
    {TRowKind::Page, "TPayKindForm", "PayKind", &StdOrvane_Form::MakePageFactory<TPayKindForm>,
        "OutPayOrderPayKind_Form"},
    {TRowKind::Page, "TfrmTdxParams", "TdxParams", nullptr},
    {TRowKind::Page, "TfrmDescRuleAssets", "DescRuleAssets", &StdOrvane_Form::MakePageFactory<TfrmDescRuleAssets>,
        "DescRuleAssets_Form"},
    {TRowKind::Page, "TfrmInterbudgetParams", "Interbudget", nullptr},
    {TRowKind::Page, "TDocAttachProp_Form", "DocAttachProp", nullptr},
    {TRowKind::Page, "TOutPayOrderPayerNameRuleForm", "PayerNameRules",
        &StdOrvane_Form::MakePageFactory<TOutPayOrderPayerNameRuleForm>, "OutPayOrderPayerNameRule_Form"},
    {TRowKind::Page, "TConsRepForm", "ConsRepParams", nullptr},
    {TRowKind::Page, "TfrmPlanningExpense", "PlanningExpense", nullptr},
    {TRowKind::Page, "TServerInstancePropForm", "ServerInstance", nullptr},
    {TRowKind::Page, "Tfrm_NameBankRequestParams", "NameBankRequest",
        &StdOrvane_Form::MakePageFactory<Tfrm_NameBankRequestParams>, "NameBankRequestParams_Form"},
    {TRowKind::Page, "Tfrm_NameBankRequestRecParams", "NameBankRequestRec",
        &StdOrvane_Form::MakePageFactory<Tfrm_NameBankRequestRecParams>, "NameBankRequestRecParams_Form"},
    {TRowKind::Page, "TSourceParamsForm", "SourceParams", nullptr},
    {TRowKind::Page, "TMailParamsForm", "MailParams", nullptr},
    {TRowKind::Page, "TfrmPlanningIncome", "PlanningIncome", nullptr},
    {TRowKind::Page, "TAuthenticationParamsForm", "Authentication", nullptr},
    {TRowKind::Page, "TExpControlForm", "ExpControl", nullptr},
    {TRowKind::Page, "TfrmCustomCalcParams", "CustomCalc", nullptr},
    {TRowKind::Page, "TPurposefulGrantsForm", "PurposefulGrants", nullptr},
    {TRowKind::Page, "Tfrm_OutPayOrderRecNameRuleForm", "RecNameRules",
        &StdOrvane_Form::MakePageFactory<Tfrm_OutPayOrderRecNameRuleForm>, "OutPayOrderRecNameRule_Form"},
    {TRowKind::Page, "TfrmPlDebtorPolitics", "PlDebtorPolitics", nullptr},
    {TRowKind::Page, "TfrmKasPlanProps", "KasPlanProps", nullptr},
    {TRowKind::Page, "TOutPayOrderDescRuleForm", "DescRuleOutPayOrder",
        &StdOrvane_Form::MakePageFactory<TOutPayOrderDescRuleForm>, "OutPayOrderDescRule_Form"},
    {TRowKind::Page, "TfrmDescRuleOrders", "DescRuleOrders", &StdOrvane_Form::MakePageFactory<TfrmDescRuleOrders>,
        "DescRuleOrders_Form"},
    {TRowKind::Page, "TCapInvestParamsForm", "CapInvestParams", nullptr},
    {TRowKind::Page, "TOutPayOrderRecAccountRuleForm", "OutPayOrderRecAccountRules",
        &StdOrvane_Form::MakePageFactory<TOutPayOrderRecAccountRuleForm>, "OutPayOrderRecAccountRule_Form"},
    {TRowKind::Page, "Tfrm_PlanningBor", "PlanningBor", nullptr},
    {TRowKind::Page, "TfrmCheckBaseLength", "CheckBaseLength", &StdOrvane_Form::MakePageFactory<TfrmCheckBaseLength>,
        "CheckBaseLength_Form"},
    {TRowKind::Page, "TAssetActPayerNameRuleForm", "AssetActPayerNameRule",
        &StdOrvane_Form::MakePageFactory<TAssetActPayerNameRuleForm>, "AssetActPayerNameRule_Form"},
    {TRowKind::Page, "TAssetActRecNameRuleForm", "AssetActRecNameRule",
        &StdOrvane_Form::MakePageFactory<TAssetActRecNameRuleForm>, "AssetActRecNameRule_Form"},
    {TRowKind::Page, "TTfrmReasonSubordinate", "ReasonSubordinate",
        &StdOrvane_Form::MakePageFactory<TTfrmReasonSubordinate>, "ReasonSubordinate_Form"},
    {TRowKind::Page, "TPayIndexParamsForm", "PayIndexParams", &StdOrvane_Form::MakePageFactory<TPayIndexParamsForm>,
        "PayIndexParams_Form"},
    {TRowKind::Page, "TLimDocParamsForm", "LimDocParams", &StdOrvane_Form::MakePageFactory<TLimDocParamsForm>,
        "LimDocParams_Form"},
    {TRowKind::Page, "TfrmPlanningStateTask", "PlanningStateTask", nullptr},
    {TRowKind::Page, "TfrmPlanningBudgService", "PlanningBudgService", nullptr},
    {TRowKind::Page, "TExecProcParamsForm", "ExecProcParams", nullptr},
    {TRowKind::Page, "Tfrm_BudgRequestRecRuleList", "BudgRequestRecNameRules",
        &StdOrvane_Form::MakePageFactory<Tfrm_BudgRequestRecRuleList>, "BudgRequestRecRuleList_Form"},
    {TRowKind::Page, "Tfrm_PayRequestRecRuleList", "PayRequestRecNameRules",
        &StdOrvane_Form::MakePageFactory<Tfrm_PayRequestRecRuleList>, "PayRequestRecRuleList_Form"},
    {TRowKind::Page, "Tfrm_SrcRequestRecRuleList", "SrcRequestRecNameRules",
        &StdOrvane_Form::MakePageFactory<Tfrm_SrcRequestRecRuleList>, "SrcRequestRecRuleList_Form"},
    {TRowKind::Page, "Tfrm_IncOrderRecRuleList", "IncOrderRecNameRules",
        &StdOrvane_Form::MakePageFactory<Tfrm_IncOrderRecRuleList>, "IncOrderRecRuleList_Form"},
    {TRowKind::Page, "Tfrm_SrcDebtRecRuleList", "SrcDebtRecNameRules",
        &StdOrvane_Form::MakePageFactory<Tfrm_SrcDebtRecRuleList>, "SrcDebtRecNameRuleList_Form"},
    {TRowKind::Page, "Tfrm_RefParams", "ZebRefParams", nullptr},
    {TRowKind::Page, "TSanctioningPropForm", "SanctioningProp", nullptr},
    {TRowKind::Page, "TAuBuParamsForm", "AuBuParams", &StdOrvane_Form::MakePageFactory<TAuBuParamsForm>,
        "AuBuParams_Form"},
    {TRowKind::Page, "TSignPropForm", "SignParams", &StdOrvane_Form::MakePageFactory<SignProp_Form::TSignPropForm>,
        "SignProp_Form"},
    {TRowKind::Page, "TZebSignPropForm", "SignParams",
        &StdOrvane_Form::MakePageFactory<ZebSignProp_Form::TZebSignPropForm>, "ZebSignProp_Form"},
    {TRowKind::Page, "TAcceptedObligationsParamsForm", "AcceptedObligationsParams",
        &StdOrvane_Form::MakePageFactory<TAcceptedObligationsParamsForm>, "AcceptedObligationsParams_Form"},
    {TRowKind::Page, "TfrmAllowedChars", "AllowedChars", &StdOrvane_Form::MakePageFactory<TfrmAllowedChars>,
        "AllowedChars_Form"},
    {TRowKind::Page, "TRisouParamsForm", "RisouParams", nullptr},
    {TRowKind::Page, "TAuBuDictsParamsForm", "AuBuDictsParams", &StdOrvane_Form::MakePageFactory<TAuBuDictsParamsForm>,
        "AuBuDictsParams_Form"},
    {TRowKind::Page, "TAuBuProductRequestParamsForm", "AuBuProductRequestParams",
        &StdOrvane_Form::MakePageFactory<TAuBuProductRequestParamsForm>, "AuBuProductRequestParams_Form"},
    {TRowKind::Page, "TGisGmpParamsForm", "GisGmpParams", nullptr},
    {TRowKind::Page, "Tfrm_ParseIncome", "ParseIncome", nullptr},
    {TRowKind::Page, "Tfrm_AuBuCashRequestRecRuleList", "AuBuCashRequestRecNameRules",
        &StdOrvane_Form::MakePageFactory<Tfrm_AuBuCashRequestRecRuleList>, "AuBuCashRequestRecRuleList_Form"},
    {TRowKind::Page, "Tfrm_AuBuFundsRequestRecRuleList", "AuBuFundsRequestRecNameRules",
        &StdOrvane_Form::MakePageFactory<Tfrm_AuBuFundsRequestRecRuleList>, "AuBuFundsRequestRecRuleList_Form"},
    {TRowKind::Page, "Tfrm_BankNameInDocRuleList", "BankNameInDocRuleList",
        &StdOrvane_Form::MakePageFactory<Tfrm_BankNameInDocRuleList>, "BankNameInDocRuleList_Form"},
    {TRowKind::Page, "TDocResponsiblePersons", "DocResponsiblePersons", nullptr},
    {TRowKind::Page, "TTfrmDescParams", "DescParams", &StdOrvane_Form::MakePageFactory<TTfrmDescParams>,
        "DescParams_Form"},
    {TRowKind::AutoObject, "TReportParamModule", "ReportParamModule", &MakeAutoObjectFactory<TReportParamModule>},
    {TRowKind::AutoObject, "TReportParamDocument", "ReportParamDocument", &MakeAutoObjectFactory<TReportParamDocument>},
    {TRowKind::AutoObject, "TPayerNameRuleDoc", "PayerNameRuleDoc", &MakeAutoObjectFactory<TPayerNameRuleDoc>},
    {TRowKind::AutoObject, "TBudgRequestRuleDoc", "BudgRequestRuleDoc", &MakeAutoObjectFactory<TBudgRequestRuleDoc>},
    {TRowKind::AutoObject, "TBankNameRuleDoc", "BankNameRuleDoc", &MakeAutoObjectFactory<TBankNameRuleDoc>},
    {TRowKind::AutoObject, "TReportPropertyModule", "ReportPropertyModule",
        &MakeAutoObjectFactory<TReportPropertyModule>},
    {TRowKind::AutoObject, "TReportPropertyIntegerDocument", "ReportPropertyIntegerDocument",
        &MakeAutoObjectFactory<TReportPropertyIntegerDocument>},
    {TRowKind::AutoObject, "TReportPropertyStringDocument", "ReportPropertyStringDocument",
        &MakeAutoObjectFactory<TReportPropertyStringDocument>},
    {TRowKind::AutoObject, "TReportPropertyBooleanDocument", "ReportPropertyBooleanDocument",
        &MakeAutoObjectFactory<TReportPropertyBooleanDocument>},
    {TRowKind::AutoObject, "TReportPropertyXMLDocument", "ReportPropertyXMLDocument",
        &MakeAutoObjectFactory<TReportPropertyXMLDocument>},
    {TRowKind::AutoObject, "TReportPropertyExpNeedDocsDocument", "ReportPropertyExpNeedDocsDocument", nullptr},
    {TRowKind::AutoObject, "TReportPropertyHeaderDocument", "ReportPropertyHeaderDocument", nullptr},
    {TRowKind::AutoObject, "TReportPropertyTemplateOptionsDocument", "ReportPropertyTemplateOptionsDocument", nullptr},
    {TRowKind::AutoObject, "TReportPropertyIBSubfinDocGRBSDocument", "ReportPropertyIBSubfinDocGRBSDocument", nullptr},
    {TRowKind::AutoObject, "TRecNameRuleDoc", "RecNameRuleDoc", &MakeAutoObjectFactory<TRecNameRuleDoc>},
    {TRowKind::AutoObject, "TSysParamModule", "SysParam", &MakeAutoObjectFactory<TSysParamModule>},
    {TRowKind::AutoObject, "TBOContractControlDoc", "BOContractControlDoc", nullptr},
    {TRowKind::AutoObject, "TReportPropertyTargetProgramDocument", "ReportPropertyTargetProgramDocument", nullptr},
    {TRowKind::AutoObject, "TReportPropertyTargetDocument", "ReportPropertyTargetDocument", nullptr},
    {TRowKind::AutoObject, "TOutPayOrderDescRuleDoc", "OutPayOrderDescRuleDoc",
        &MakeAutoObjectFactory<TOutPayOrderDescRuleDoc>},
    {TRowKind::AutoObject, "TReportPropertyBudgetExecParamsDocument", "ReportPropertyBudgetExecParamsDocument",
        nullptr},
    {TRowKind::AutoObject, "TEstimateAccountsDoc", "EstimateAccountsDoc", nullptr},
    {TRowKind::AutoObject, "TOutPayOrderRecAccountRuleDoc", "OutPayOrderRecAccountRulesDoc",
        &MakeAutoObjectFactory<TOutPayOrderRecAccountRuleDoc>},
    {TRowKind::AutoObject, "TNameRuleByDocumentClassAndAccType", "NameRuleByDocumentClassAndAccType", nullptr},
    {TRowKind::AutoObject, "TResponsiblePersons", "ResponsiblePersons", nullptr},
    {TRowKind::AutoObject, "TControlFillPurposefulGrantDocsByKcsrKvr", "ControlFillPurposefulGrantDocsByKcsrKvr",
        nullptr},
    {TRowKind::AutoObject, "TConvertCharDoc", "ConvertCharDoc", &MakeAutoObjectFactory<TConvertCharDoc>},
    {TRowKind::AutoObject, "TAssetActPayerNameRuleDoc", "AssetActPayerNameRuleDoc",
        &MakeAutoObjectFactory<TAssetActPayerNameRuleDoc>},
    {TRowKind::AutoObject, "TAssetActRecNameRuleDoc", "AssetActRecNameRuleDoc",
        &MakeAutoObjectFactory<TAssetActRecNameRuleDoc>},
    {TRowKind::AutoObject, "TBudgetMapSetupDoc", "BudgetMapSetupDoc", nullptr},
    {TRowKind::AutoObject, "TOnlineSetupModule", "OnlineSetupModule", &MakeAutoObjectFactory<TOnlineSetupModule>},
    {TRowKind::AutoObject, "TOnlineSetupDoc", "OnlineSetupDoc", &MakeAutoObjectFactory<TOnlineSetupDoc>},
    {TRowKind::AutoObject, "TOrgParamsRoleControlDoc", "OrgParamsRoleControlDoc", nullptr},
    {TRowKind::AutoObject, "TBudgetConTypeDocument", "BudgetConTypeDocument", nullptr},
    {TRowKind::AutoObject, "TUDODDoc", "UDODDoc", nullptr},
    {TRowKind::AutoObject, "TReportPropertyKvsrEstimate", "ReportPropertyKvsrEstimate", nullptr},
    {TRowKind::AutoObject, "TRequestRecNameRuleDoc", "RequestRecNameRuleDoc",
        &MakeAutoObjectFactory<TRequestRecNameRuleDoc>},
    {TRowKind::AutoObject, "TBankNameRecRuleDoc", "BankNameRecRuleDoc", &MakeAutoObjectFactory<TBankNameRecRuleDoc>},
    {TRowKind::AutoObject, "TGisGmpRuleDoc", "GisGmpRuleDoc", nullptr},
    {TRowKind::AutoObject, "TBankNameInDocRuleDoc", "BankNameInDocRuleDoc",
        &MakeAutoObjectFactory<TBankNameInDocRuleDoc>},
    {TRowKind::AutoObject, "TRisouIdsClientRuleDoc", "RisouIdsClientRuleDoc", nullptr},
    {TRowKind::AutoObject, "TOnlineBuSetupModule", "OnlineBuSetupModule", &MakeAutoObjectFactory<TOnlineBuSetupModule>},
    {TRowKind::AutoObject, "TOnlineBuSetupDoc", "OnlineBuSetupDoc", &MakeAutoObjectFactory<TOnlineBuSetupDoc>},
    {TRowKind::AutoObject, "TFSRLinesDocDocument", "FSRListDoc", &MakeAutoObjectFactory<TFSRLinesDocDocument>},
    {TRowKind::AutoObject, "TPeriodDoc", "PeriodDoc", nullptr},
    {TRowKind::AutoObject, "TAutoFindCoupleDoc", "AutoFindCoupleDoc", nullptr},
};

// Finds the path of the binary this code was linked into by asking the dynamic loader which module
// holds the function's own address. Inside the shared library that is the library's file, not the
// program that loaded it; linked straight into a program, it is the program. The function
// therefore has to stay in the same binary as the server it names. The answer is an empty string
// when the loader can't tell.
QString thisModuleFile()
{
    Dl_info info{};
    // dladdr reports failure with 0, unlike most C calls, where 0 means success. The file name is
    // checked as well before it is read as a string.
    if (::dladdr(reinterpret_cast<const void*>(&thisModuleFile), &info) == 0 || !info.dli_fname)
        return {};
    // The loader gives the path as bytes in the system's 8-bit encoding. The conversion copies
    // them, so the result doesn't depend on memory the loader owns.
    return QString::fromLocal8Bit(info.dli_fname);
}

} // namespace

const std::vector<TRegistrationRow>& RegistrationTable() { return kTable; }

// Translates one table row into the description its factory is made with. The names come from the
// row, the class ID from the type library, and the threading model and the other COM settings from
// the row's kind alone. So a class that needs different settings from others of its kind can't get
// them through the table as it is. For example, the row TfrmCalc / Calc / CalcProp_Form becomes an
// apartment-threaded control with the class ID that the type library gives for Calc.
com::TComClassInfo ClassInfoOf(const TRegistrationRow& row)
{
    // Whatever isn't assigned below keeps the value that TComClassInfo starts with.
    com::TComClassInfo info;
    // The implementing class and the coclass are separate names and need not resemble each other:
    // TFSRLinesDocDocument serves FSRListDoc, and TOrvane serves SysParams.
    info.ClassName = QString::fromLatin1(row.className);
    info.CoClassName = QString::fromLatin1(row.coClassName);
    // In the table, the page rows that have a maker give a unit name; the automation objects and
    // the pages without a maker leave it at the row's default.
    info.UnitName = QString::fromLatin1(row.unitName);
    // The lookup goes by the coclass name, not the class name, so the name in the row must match
    // the type library's. Rows that share a coclass get the same class ID: TfrmSystem and
    // TfrmZeb2System both get the ID of System, which is why their order in the table matters.
    // When the library has no such coclass, the ID stays at its initial value and the row is still
    // described.
    if (const auto* coclass = Orvane_TLB::FindCoClass(row.coClassName))
        info.ClassID = coclass->clsid;
    // Pages are ActiveX controls that a container hosts, so they alone carry the status flags and
    // the toolbox bitmap; both are shared by all pages.
    if (row.kind == TRowKind::Page) {
        info.Kind = com::TComClassKind::Control;
        // Apartment lets COM create a page directly in the single-threaded apartment of the thread
        // that asks for it, so the page is used on that thread without a proxy.
        info.ThreadingModel = com::TThreadingModel::Apartment;
        info.Instancing = com::TClassInstancing::MultiInstance;
        info.MiscStatus = kPageMiscStatus;
        info.ToolboxBitmap = kPageToolboxBitmap;
    } else {
        // This branch takes every kind that is not Page, so a new TRowKind would be described as
        // an automation object until it gets a branch of its own. The settings window's client
        // object, TOrvane, comes through here too, since its row is an AutoObject.
        info.Kind = com::TComClassKind::AutoObject;
        // Single ties these objects to the process's main single-threaded apartment, where
        // Apartment would allow any such apartment. Calls from other threads are marshalled to
        // that one, so code in these objects may count on running on one thread.
        info.ThreadingModel = com::TThreadingModel::Single;
        info.Instancing = com::TClassInstancing::MultiInstance;
    }
    return info;
}

// Answers the library's only server, built and filled on the first call. Two local statics do this
// in order: first the server, then `filled`, whose initialiser adds the factories. C++ runs each
// initialiser once even when several threads arrive together, and the others wait, so no caller
// gets a server that is only partly filled. Whichever comes first, an exported entry point or
// RegisterInProcessServer, pays for the filling; later calls just return the reference.
com::TComServer& ComServer()
{
    // Lives until the library is unloaded, which a client does only once
    // DllCanUnloadNow says no object is alive.
    static com::TComServer server(Orvane_TLB::TypeLibrary().name, &Orvane_TLB::TypeLibrary());
    // Only the side effect of this initialiser counts; the flag is never read for its value.
    // Makers run while it is still being initialised, so a maker must not call ComServer itself:
    // entering the initialisation again from the same thread is undefined behaviour. The server is
    // passed to it as an argument instead.
    static const bool filled = [] {
        // The constructor gets just the type library and its name, so the path of the module has
        // to be supplied separately. It is asked for at run time because the library may be
        // installed anywhere.
        server.SetServerFileName(thisModuleFile());
        // The walk must keep the table's order, because a later row of the same coclass takes over
        // from an earlier one. For SignParams, the factory of TSignPropForm is added first and
        // that of TZebSignPropForm second, so the second is the one served; sorting the table or
        // swapping the two rows would change which page opens. A row without a maker, such as
        // Linker, adds no factory, although RegistrationTable still lists it.
        for (const TRegistrationRow& row : kTable)
            if (row.maker)
                server.AddFactory(row.maker(server, ClassInfoOf(row)));
        // The value merely gives the static something to hold, so that the language's run-once
        // rule covers the whole loop.
        return true;
    }();
    (void)filled;
    return server;
}

// For a program that links these classes in and creates them by class ID in its own process,
// without going through the exported DLL functions. The first call also builds the server and all
// its factories. It has to come before the first object is created that way: the benchmark store
// calls it before it opens any window.
void RegisterInProcessServer() { ComServer().RegisterClassObjects(); }
// The counterpart of RegisterInProcessServer, to be called once the objects made through it are
// gone; the benchmark store lets its closed windows finish first. It withdraws the class objects
// but doesn't destroy the server, which is a static and stays with its factories. Called without
// an earlier registration, it would first build the whole server just to revoke it.
void RevokeInProcessServer() { ComServer().RevokeClassObjects(); }

} // namespace orvane

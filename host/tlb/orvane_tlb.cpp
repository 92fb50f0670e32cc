/*
 * Holds the description of a COM type library as plain data and serves it in two forms: a fixed
 * table of coclass names, CLSIDs and kinds, and a full library model with interfaces, enumerations
 * and coclasses. Small builders turn names, dispatch ids and type names into member records, the
 * interface functions collect these, and the library builder joins them with one coclass per table
 * row. The table is the single source for both forms, so a row added there reaches the lookup by
 * name and the type library alike. The library is built on first request and then shared; the
 * lookup keeps a small cursor between calls.
 */
#include "host/tlb/orvane_tlb.h"

#include <atomic>
#include <cstring>
#include <iterator>

namespace Orvane_TLB {

namespace {

using namespace Qt::StringLiterals;

// One fixed CLSID per coclass, the same in the type library and in the registration;
// never change one: hosts and page catalogues know the classes by them.
const TCoClassEntry kCoClasses[] = {
    {"StdOrvaneForm", MakeGUID("2b31eba5-d6cf-4446-a806-eeba0dec087b"), TCoClassKind::Template},
    {"System", MakeGUID("918d2e03-501e-4def-bd4e-e021b9659f55"), TCoClassKind::Page},
    {"Err", MakeGUID("20cff384-315e-48e9-ab1f-0f25adaffc47"), TCoClassKind::Page},
    {"Calc", MakeGUID("a87fa23e-a161-4ee5-9dac-f7173231e283"), TCoClassKind::Page},
    {"Linker", MakeGUID("f0371b5b-4336-414c-ab86-7c6a6181c999"), TCoClassKind::Page},
    {"OutPayOrder", MakeGUID("c38a2372-f07e-42d6-ba8f-e061dd46bfaf"), TCoClassKind::Page},
    {"DescRuleBudgMandate", MakeGUID("c8cc08ae-4307-4cd4-8143-bd3e78657599"), TCoClassKind::Page},
    {"DescRuleBudgRequest", MakeGUID("c6bf65bd-12b2-4585-b473-c54a176c534b"), TCoClassKind::Page},
    {"DescRuleCredit", MakeGUID("d43b4772-4792-4741-98af-2646f49110a0"), TCoClassKind::Page},
    {"DescRuleContract", MakeGUID("a3a24cd7-a899-4473-88e6-8a700b3c368b"), TCoClassKind::Page},
    {"QueueRule", MakeGUID("2e70aadd-f240-452c-bf0c-0d8b58e0cfa3"), TCoClassKind::Page},
    {"DescRuleIncome", MakeGUID("4f008946-4440-4e78-bf44-e1ce91db29aa"), TCoClassKind::Page},
    {"DocProcessing", MakeGUID("a0953fad-35e9-4e9c-a7a3-64c73ee2a844"), TCoClassKind::Page},
    {"IncomeParams", MakeGUID("15652090-9b27-4e74-947d-2e2d644d1b60"), TCoClassKind::Page},
    {"LoanParams", MakeGUID("7c22e988-2e62-4adb-b860-e8155bfbc65c"), TCoClassKind::Page},
    {"BudgManagerProcessing", MakeGUID("65d8f935-b76b-4475-92fd-c1f264a75076"), TCoClassKind::Page},
    {"GeneratorsDescRule", MakeGUID("cfacf5f6-0cbe-486f-8125-8bc3647e4e70"), TCoClassKind::Page},
    {"ContractParams", MakeGUID("7885e38f-f095-4670-8d60-980c1952ddd1"), TCoClassKind::Page},
    {"EmptyParams", MakeGUID("243a1465-bab5-45ba-bb93-9fafa1baae35"), TCoClassKind::Page},
    {"ReqProcessing", MakeGUID("a4fb8f41-65d7-4d5c-bd29-480b8cb7672b"), TCoClassKind::Page},
    {"UFKParams", MakeGUID("61318b50-95e9-42e4-b5aa-cfe1b376d84e"), TCoClassKind::Page},
    {"OrgParams", MakeGUID("760af961-6b1d-49a9-86a6-f2f98930140e"), TCoClassKind::Page},
    {"Planning", MakeGUID("df82cfdb-fb5b-42ec-9e11-731ef45d18bc"), TCoClassKind::Page},
    {"AssetParams", MakeGUID("9d2e9937-b8ed-480e-a25a-0a7b33cc436c"), TCoClassKind::Page},
    {"UDODProperties", MakeGUID("e3cdb849-e424-4dd9-88eb-a149ef59e104"), TCoClassKind::Page},
    {"DirectionParams", MakeGUID("aa363df5-969c-4b84-b446-6bcbe2dd4596"), TCoClassKind::Page},
    {"TFOParams", MakeGUID("9093aa21-8c81-4d63-b58e-49194d9aa07a"), TCoClassKind::Page},
    {"DescRuleTFO", MakeGUID("9a0708b9-9092-4596-abe0-36fb97367e65"), TCoClassKind::Page},
    {"DescRuleSources", MakeGUID("7e0795c2-70f3-43c8-8faa-01a795198da5"), TCoClassKind::Page},
    {"DescRulePayables", MakeGUID("02fcdcd9-4bcc-4877-a696-5302bc1ff18e"), TCoClassKind::Page},
    {"ClientUpdate", MakeGUID("51d47908-155b-4073-ba46-31b57db59f64"), TCoClassKind::Page},
    {"Payables", MakeGUID("3951ec3c-9c41-4e99-9288-4d160c003d04"), TCoClassKind::Page},
    {"PayKind", MakeGUID("71fc250b-0955-4763-8ebc-8f2ac284ef6e"), TCoClassKind::Page},
    {"TdxParams", MakeGUID("baf69d0f-ad0f-440a-939f-b1b235d3f20c"), TCoClassKind::Page},
    {"DescRuleAssets", MakeGUID("6a8654e1-76f2-4691-8bdf-c0e7256d7e23"), TCoClassKind::Page},
    {"Interbudget", MakeGUID("ce4359b9-b847-4fb3-b044-c845a3fb7f57"), TCoClassKind::Page},
    {"DocAttachProp", MakeGUID("34d50162-99cd-4454-b613-2f8c5ab18183"), TCoClassKind::Page},
    {"PayerNameRules", MakeGUID("25a4f460-4cdb-4ec8-b1d6-d1cdeabbc54a"), TCoClassKind::Page},
    {"ConsRepParams", MakeGUID("7d338c6d-7b92-4340-b7be-18416e99bbfc"), TCoClassKind::Page},
    {"PlanningExpense", MakeGUID("b5648b5d-55f4-4cd4-8e7c-af317ea62299"), TCoClassKind::Page},
    {"ServerInstance", MakeGUID("e7424c0f-d19c-420a-8bf0-4abbb24688c0"), TCoClassKind::Page},
    {"NameBankRequest", MakeGUID("7514f2e3-c0dd-4e48-878f-a59e4ad936b1"), TCoClassKind::Page},
    {"NameBankRequestRec", MakeGUID("a2da4045-16e6-4eb7-ac44-aac195035c5f"), TCoClassKind::Page},
    {"SourceParams", MakeGUID("84b3ad68-dc9c-469c-854a-7b856e74631c"), TCoClassKind::Page},
    {"MailParams", MakeGUID("a0b59b73-4eca-4c12-be5d-3691b40e16e9"), TCoClassKind::Page},
    {"PlanningIncome", MakeGUID("dce81c37-ab15-4aad-8d64-c8600ce8ded0"), TCoClassKind::Page},
    {"Authentication", MakeGUID("6c0280b6-07c7-46c4-8a3e-4ff4a4b6a632"), TCoClassKind::Page},
    {"ExpControl", MakeGUID("03cffb97-53e8-4a2e-bb0a-eee929b2a456"), TCoClassKind::Page},
    {"CustomCalc", MakeGUID("272065d1-5379-4df0-bd7e-3afc3d125cd5"), TCoClassKind::Page},
    {"PurposefulGrants", MakeGUID("b6f039db-4233-4b2d-9fc3-960e31a9eff3"), TCoClassKind::Page},
    {"RecNameRules", MakeGUID("f4ebd636-4f0b-40d2-96fc-6ac4643032a6"), TCoClassKind::Page},
    {"PlDebtorPolitics", MakeGUID("5a8613b6-0b1f-4219-a670-d12442a9d628"), TCoClassKind::Page},
    {"KasPlanProps", MakeGUID("be0965b6-1d7a-4d75-8755-c011ed4f5bdc"), TCoClassKind::Page},
    {"DescRuleOutPayOrder", MakeGUID("804e8448-2f12-4969-8770-f613031e69e1"), TCoClassKind::Page},
    {"DescRuleOrders", MakeGUID("a9c9ffc0-bb96-4970-bb21-ac7481b70605"), TCoClassKind::Page},
    {"CapInvestParams", MakeGUID("c9d1eeea-f98b-47be-bee4-f38119e71075"), TCoClassKind::Page},
    {"OutPayOrderRecAccountRules", MakeGUID("38932a30-ce64-45e1-b191-b051afc9fcc7"), TCoClassKind::Page},
    {"PlanningBor", MakeGUID("a1a5e038-ff03-4139-999b-eee8b94b9b5a"), TCoClassKind::Page},
    {"CheckBaseLength", MakeGUID("a14e70e4-e6b8-4c23-b630-e55fc69b4075"), TCoClassKind::Page},
    {"AssetActPayerNameRule", MakeGUID("839e8e4a-eed2-4c03-9bf5-844ac6bcfbed"), TCoClassKind::Page},
    {"AssetActRecNameRule", MakeGUID("19e303ef-e52d-4dec-8fd9-7e84f5b66d19"), TCoClassKind::Page},
    {"ReasonSubordinate", MakeGUID("f8d67edf-3938-4c63-8312-d46f7b762d33"), TCoClassKind::Page},
    {"PayIndexParams", MakeGUID("b4ce7079-6db2-4fde-9d5b-c81c2f515283"), TCoClassKind::Page},
    {"LimDocParams", MakeGUID("e2ab82a0-6d73-4454-a48e-7c8272d87ed6"), TCoClassKind::Page},
    {"PlanningStateTask", MakeGUID("09e87527-396b-4954-a30a-d48f7e57cdfd"), TCoClassKind::Page},
    {"PlanningBudgService", MakeGUID("bdd85838-31f9-4812-a7eb-8bf38cfa662f"), TCoClassKind::Page},
    {"ExecProcParams", MakeGUID("a6442b0d-331e-4007-b07d-3399b01517cd"), TCoClassKind::Page},
    {"BudgRequestRecNameRules", MakeGUID("210dc14f-e239-4b06-b2b2-3fdbb7a3edc1"), TCoClassKind::Page},
    {"PayRequestRecNameRules", MakeGUID("04ccf9a0-3a83-42f7-96ae-588574a1d3ab"), TCoClassKind::Page},
    {"SrcRequestRecNameRules", MakeGUID("18e3de5c-ae19-4725-882f-41f819b4d198"), TCoClassKind::Page},
    {"IncOrderRecNameRules", MakeGUID("107a7417-ff6b-4a84-b4e0-f819bc9010e7"), TCoClassKind::Page},
    {"SrcDebtRecNameRules", MakeGUID("fb9fb84d-a5d2-400d-8e81-c2b3dda455da"), TCoClassKind::Page},
    {"ZebRefParams", MakeGUID("182339f7-8b62-4edd-81fb-384f9cea2ce9"), TCoClassKind::Page},
    {"SanctioningProp", MakeGUID("c050b603-52b5-489d-889b-60697715f971"), TCoClassKind::Page},
    {"AuBuParams", MakeGUID("3fda55cb-679b-4908-9123-7aa6aceabe90"), TCoClassKind::Page},
    {"SignParams", MakeGUID("27d979fc-f3ad-4bc7-b818-fc65e435989d"), TCoClassKind::Page},
    {"AcceptedObligationsParams", MakeGUID("b314f305-dadf-4ca3-8d01-a6008f4f180b"), TCoClassKind::Page},
    {"AllowedChars", MakeGUID("a6dccc3b-39c3-4fed-b17e-d21f273655cf"), TCoClassKind::Page},
    {"RisouParams", MakeGUID("a2e0ee60-f8da-43b4-93ff-e23e2b181afa"), TCoClassKind::Page},
    {"AuBuDictsParams", MakeGUID("8188a4d1-670c-4e3e-b1f1-8b4b2de5e8fb"), TCoClassKind::Page},
    {"AuBuProductRequestParams", MakeGUID("46832abc-2a62-4414-b645-70ec78c9cdcf"), TCoClassKind::Page},
    {"GisGmpParams", MakeGUID("8949ae87-0511-4506-a66a-b500b01f4160"), TCoClassKind::Page},
    {"ParseIncome", MakeGUID("4bd161f0-2373-4ee6-b226-8a277df51ce5"), TCoClassKind::Page},
    {"AuBuCashRequestRecNameRules", MakeGUID("c02ec577-2a94-4e05-bfeb-556208d1dd9e"), TCoClassKind::Page},
    {"AuBuFundsRequestRecNameRules", MakeGUID("8e80f619-abd0-41c1-841b-ded47416c1ad"), TCoClassKind::Page},
    {"BankNameInDocRuleList", MakeGUID("207dde9e-2da8-402d-bdc0-2c602dd1da6f"), TCoClassKind::Page},
    {"DocResponsiblePersons", MakeGUID("d2725228-8724-4367-9e2f-aed0f2c612e5"), TCoClassKind::Page},
    {"DescParams", MakeGUID("89c9cbda-adac-4d5e-af3a-b341cb6e06ee"), TCoClassKind::Page},
    {"FSRList", MakeGUID("25a40b52-a3e1-4766-89ef-0c1f3d163b91"), TCoClassKind::Page},
    {"SysParams", MakeGUID("eb47f09e-2ef5-4658-a14f-e63e57d4f0c8"), TCoClassKind::ClientObject},
    {"ReportParamModule", MakeGUID("b2f53bcd-311b-4e0f-928c-4abfec31fcea"), TCoClassKind::ClientObject},
    {"ReportParamDocument", MakeGUID("f5f5feea-7ec6-4b2e-9fad-ea9649490e42"), TCoClassKind::Document},
    {"PayerNameRuleDoc", MakeGUID("61c22f6c-9d7c-4a1b-84fe-085b8814883b"), TCoClassKind::Document},
    {"BudgRequestRuleDoc", MakeGUID("689b5e7b-2fb0-4cc8-bfd0-8aad5f7e1683"), TCoClassKind::Document},
    {"BankNameRuleDoc", MakeGUID("4977e98a-2205-4228-854c-ec3f9d53c3e0"), TCoClassKind::Document},
    {"ReportPropertyModule", MakeGUID("d9bab521-6c35-4a76-8160-cb40c346a047"), TCoClassKind::ClientObject},
    {"ReportPropertyIntegerDocument", MakeGUID("8cb409a3-3c04-4da8-9b7c-682b53a26a21"), TCoClassKind::Document},
    {"ReportPropertyStringDocument", MakeGUID("88f99b64-6714-4364-91f5-63c274b8c95d"), TCoClassKind::Document},
    {"ReportPropertyBooleanDocument", MakeGUID("1f523054-a2af-417f-a66f-60584b835e2c"), TCoClassKind::Document},
    {"ReportPropertyXMLDocument", MakeGUID("2c7d1d57-167b-4cec-9006-9077ccaeb85e"), TCoClassKind::Document},
    {"ReportPropertyExpNeedDocsDocument", MakeGUID("4adaec23-5982-4044-b144-f0a9b4e5830b"), TCoClassKind::Document},
    {"ReportPropertyHeaderDocument", MakeGUID("4f4ba5c0-b013-43e5-8fb4-e3207266de1a"), TCoClassKind::Document},
    {"ReportPropertyTemplateOptionsDocument", MakeGUID("0ceb9683-1022-4035-9685-636465c682dc"), TCoClassKind::Document},
    {"ReportPropertyIBSubfinDocGRBSDocument", MakeGUID("d89a830b-c57d-4df9-88f1-8a59f096bb11"), TCoClassKind::Document},
    {"RecNameRuleDoc", MakeGUID("a07f292b-dc1d-4167-b8d3-0e06baba5e85"), TCoClassKind::Document},
    {"SysParam", MakeGUID("8cddf022-11d1-4c0b-bcbc-6e191e97eed2"), TCoClassKind::ClientObject},
    {"BOContractControlDoc", MakeGUID("dc95b9c4-f89d-4f01-90c1-28f36c7d73ae"), TCoClassKind::Document},
    {"ReportPropertyTargetProgramDocument", MakeGUID("78247bf4-cd90-4f9e-9a15-59238ebc9ab1"), TCoClassKind::Document},
    {"ReportPropertyTargetDocument", MakeGUID("77539034-fb00-4281-8047-5fa66971c2d3"), TCoClassKind::Document},
    {"OutPayOrderDescRuleDoc", MakeGUID("6b4bca01-904c-4292-b092-8561f3b309ac"), TCoClassKind::Document},
    {"ReportPropertyBudgetExecParamsDocument", MakeGUID("236d89e1-21e3-4e7b-91d2-cc22bd902bd8"),
        TCoClassKind::Document},
    {"EstimateAccountsDoc", MakeGUID("cf937762-e703-4ea3-abe5-7c2920057ffe"), TCoClassKind::Document},
    {"OutPayOrderRecAccountRulesDoc", MakeGUID("e7acc605-0ad1-4002-9117-c7ee011d04a0"), TCoClassKind::Document},
    {"NameRuleByDocumentClassAndAccType", MakeGUID("9d368fb8-6267-4fdb-b022-89d29586487d"), TCoClassKind::Document},
    {"ResponsiblePersons", MakeGUID("a86a3772-3af5-4468-84ba-698394c16798"), TCoClassKind::Document},
    {"ControlFillPurposefulGrantDocsByKcsrKvr", MakeGUID("0fa6d6f1-70ca-4180-9d99-9e3009ef4068"),
        TCoClassKind::Document},
    {"ConvertCharDoc", MakeGUID("27d97ab0-9e7e-4723-985b-8723323e2a76"), TCoClassKind::Document},
    {"AssetActPayerNameRuleDoc", MakeGUID("96201fea-0076-465a-a4f1-a06e645e6499"), TCoClassKind::Document},
    {"AssetActRecNameRuleDoc", MakeGUID("ab56ad67-1de3-4280-bf09-3d73f52fa331"), TCoClassKind::Document},
    {"BudgetMapSetupDoc", MakeGUID("c89cc128-843f-46f9-95c7-b564e105c3ae"), TCoClassKind::Document},
    {"OnlineSetupModule", MakeGUID("423a5abb-7a1f-45aa-83db-3dd3c64bd277"), TCoClassKind::ClientObject},
    {"OnlineSetupDoc", MakeGUID("4d42abb7-193b-4609-9bd9-a60b4250aed1"), TCoClassKind::Document},
    {"OrgParamsRoleControlDoc", MakeGUID("3d01f3ab-af49-43ac-a7f1-bd50721af7d9"), TCoClassKind::Document},
    {"BudgetConTypeDocument", MakeGUID("95bbf187-5f9a-49e4-8a40-68bd59dedac3"), TCoClassKind::Document},
    {"UDODDoc", MakeGUID("ac624f2a-2d6e-4588-9fc6-e4268402284f"), TCoClassKind::Document},
    {"ReportPropertyKvsrEstimate", MakeGUID("7f8cf429-72d3-45ef-adf5-78c9b5232edf"), TCoClassKind::Document},
    {"RequestRecNameRuleDoc", MakeGUID("64f40e4f-8f88-480d-be63-58098ead74e0"), TCoClassKind::Document},
    {"BankNameRecRuleDoc", MakeGUID("8a3e4987-08da-4840-bec1-a806f2592b34"), TCoClassKind::Document},
    {"GisGmpRuleDoc", MakeGUID("424e5c8a-6647-423b-9ea5-9006c6ee318a"), TCoClassKind::Document},
    {"BankNameInDocRuleDoc", MakeGUID("8f302de2-7cb4-4a05-a8a8-b5cf731c57bc"), TCoClassKind::Document},
    {"RisouIdsClientRuleDoc", MakeGUID("979dcb9e-93fe-4c26-a72c-04c51175bb84"), TCoClassKind::Document},
    {"OnlineBuSetupModule", MakeGUID("fa52e6e5-b6da-4dbf-a499-382d1e6db5db"), TCoClassKind::ClientObject},
    {"OnlineBuSetupDoc", MakeGUID("377011c5-cedc-4177-81c1-b15380e5845f"), TCoClassKind::Document},
    {"FSRListDoc", MakeGUID("a070039d-5867-4259-8741-e7cc3f4ea4d1"), TCoClassKind::Document},
    {"PeriodDoc", MakeGUID("ec53cb6c-7a55-45da-bd1b-f017f246d9ca"), TCoClassKind::Document},
    {"AutoFindCoupleDoc", MakeGUID("f7d1fbbd-b9ab-43a3-8df4-eb9fec44b30e"), TCoClassKind::Document},
};

using com::TCoClassInfo;
using com::TEnumInfo;
using com::TInterfaceInfo;
using com::TMemberInfo;
using com::TParamInfo;

// Builds the record of a callable member. The arguments are taken by value and moved on, so
// temporaries from the callers aren't copied again. The default result suits a dual interface,
// where a method returns HRESULT and hands its real answer back through a Retval parameter; a
// caller that wants another result must also pass the parameter list, even when it is empty.
TMemberInfo method(QString name, DISPID id, std::vector<TParamInfo> params = {}, QString result = u"HRESULT"_s)
{
    // The closing false fills the slot where prop() puts its hidden flag, so a method built here
    // is never marked hidden.
    return TMemberInfo{std::move(name), id, TMemberInfo::Method, std::move(result), std::move(params), false};
}

// Builds one accessor of a property, not the whole property: kind says whether it is the get, the
// put or the put by reference. The property's type goes into the slot where method() puts its
// result, and the parameter list stays empty even for a put, so a reader of the record must take
// the type of the assigned value from there.
TMemberInfo prop(QString name, DISPID id, TMemberInfo::Kind kind, QString type, bool hidden = false)
{
    return TMemberInfo{std::move(name), id, kind, std::move(type), {}, hidden};
}

// The type is kept as text, such as "BSTR*", and isn't checked here. Out, InOut and Retval
// parameters are written with the pointer star, since the callee writes through them; the star has
// to be part of the string.
TParamInfo param(QString name, QString type, TParamInfo::Dir dir)
{
    return TParamInfo{std::move(name), std::move(type), dir};
}

// A read-write property: get, then put, as the vtable holds them.
void readWrite(std::vector<TMemberInfo>& m, const QString& name, DISPID id, const QString& type, bool hidden = false)
{
    // Both accessors carry the same dispatch id, as Automation expects: the caller's invoke flags,
    // not the id, tell a read from a write. Name and type are copied into each record, which is
    // why they come in by const reference and aren't moved.
    m.push_back(prop(name, id, TMemberInfo::PropGet, type, hidden));
    m.push_back(prop(name, id, TMemberInfo::PropPut, type, hidden));
}

// Describes a dual interface, reachable both through IDispatch and through its vtable. The order
// of the calls below is the order of the members, and early-bound clients call by slot, so moving
// or inserting an entry changes the described layout even when the dispatch ids stay the same.
TInterfaceInfo orvaneInterface()
{
    // The member list starts empty and is filled through the reference taken on the next line;
    // that reference stays good because i itself isn't moved or replaced before the return.
    TInterfaceInfo i{QStringLiteral("IOrvane"), IID_IOrvane, TInterfaceInfo::Dual, QStringLiteral("IDispatch"), {}, {}};
    auto& m = i.members;
    m.push_back(method(u"SetFirst"_s, dispid::SetFirst));
    // Retval marks the parameter that a scripting client sees as the value of the call, while a
    // vtable client passes a pointer and gets an HRESULT back.
    m.push_back(
        method(u"GetPropNamesStr"_s, dispid::GetPropNamesStr, {param(u"Result"_s, u"BSTR*"_s, TParamInfo::Retval)}));
    m.push_back(method(u"GetPropsStr"_s, dispid::GetPropsStr, {param(u"Result"_s, u"BSTR*"_s, TParamInfo::Retval)}));
    m.push_back(method(u"SetPropsStr"_s, dispid::SetPropsStr, {param(u"Props"_s, u"BSTR"_s, TParamInfo::In)}));
    m.push_back(method(u"Init"_s, dispid::Init, {param(u"aObj"_s, u"IClientObject*"_s, TParamInfo::In)}));
    m.push_back(method(u"SetLast"_s, dispid::SetLast));
    // Only a get is recorded, so the description offers no way to assign this property;
    // readWrite() would add a put as well.
    m.push_back(prop(u"ControlConstraints"_s, dispid::ControlConstraints, TMemberInfo::PropGet, u"long"_s));
    // The id is OrvaneValidate, whereas the method of the same name in IStdOrvaneForm uses
    // dispid::Validate. Ids belong to their interface, so the two constants must not be swapped on
    // the strength of the shared name.
    m.push_back(method(u"Validate"_s, dispid::OrvaneValidate,
        {param(u"msg"_s, u"BSTR*"_s, TParamInfo::Out), param(u"validated"_s, u"VARIANT_BOOL*"_s, TParamInfo::Retval)}));
    readWrite(m, u"HideProp"_s, dispid::HideProp, u"VARIANT_BOOL"_s);
    return i;
}

// Describes the dual interface that the Template and Page coclasses list first. A trailing true
// marks a member as hidden, which in a type library affects what browsers show, not whether the
// member can be called; hidden members therefore need correct ids and positions like the rest.
TInterfaceInfo stdOrvaneFormInterface()
{
    TInterfaceInfo i{QStringLiteral("IStdOrvaneForm"), IID_IStdOrvaneForm, TInterfaceInfo::Dual,
        QStringLiteral("IDispatch"), {}, {}};
    auto& m = i.members;
    readWrite(m, u"Visible"_s, dispid::Visible, u"VARIANT_BOOL"_s, true);
    readWrite(m, u"AutoScroll"_s, dispid::AutoScroll, u"VARIANT_BOOL"_s);
    readWrite(m, u"AutoSize"_s, dispid::AutoSize, u"VARIANT_BOOL"_s);
    // The type is named by text and has to match the alias passed to enumeration() in
    // buildTypeLibrary(), as does TxPrintScale below. Renaming an enumeration in one place only
    // would leave the member pointing at a name the library doesn't define.
    readWrite(m, u"AxBorderStyle"_s, dispid::AxBorderStyle, u"TxActiveFormBorderStyle"_s);
    readWrite(m, u"Caption"_s, dispid::Caption, u"BSTR"_s);
    readWrite(m, u"Color"_s, dispid::Color, u"OLE_COLOR"_s);
    readWrite(m, u"Font"_s, dispid::Font, u"IFontDisp*"_s);
    // Font gets a third accessor beside its get and put, with the same id, because it holds an
    // object: Automation tells assignment by reference (Set in Basic) from plain assignment. It
    // follows the pair directly, so the three records of Font stay together in the member order.
    m.push_back(prop(u"Font"_s, dispid::Font, TMemberInfo::PropPutRef, u"IFontDisp*"_s));
    readWrite(m, u"KeyPreview"_s, dispid::KeyPreview, u"VARIANT_BOOL"_s);
    readWrite(m, u"PixelsPerInch"_s, dispid::PixelsPerInch, u"long"_s);
    readWrite(m, u"PrintScale"_s, dispid::PrintScale, u"TxPrintScale"_s);
    readWrite(m, u"Scaled"_s, dispid::Scaled, u"VARIANT_BOOL"_s);
    // Read-only and hidden: a single PropGet record with the flag set, built by prop() directly
    // because readWrite() can't leave out the put.
    m.push_back(prop(u"Active"_s, dispid::Active, TMemberInfo::PropGet, u"VARIANT_BOOL"_s, true));
    readWrite(m, u"DropTarget"_s, dispid::DropTarget, u"VARIANT_BOOL"_s, true);
    readWrite(m, u"HelpFile"_s, dispid::HelpFile, u"BSTR"_s, true);
    readWrite(m, u"ScreenSnap"_s, dispid::ScreenSnap, u"VARIANT_BOOL"_s, true);
    readWrite(m, u"SnapBuffer"_s, dispid::SnapBuffer, u"long"_s, true);
    readWrite(m, u"DoubleBuffered"_s, dispid::DoubleBuffered, u"VARIANT_BOOL"_s, true);
    m.push_back(prop(u"AlignDisabled"_s, dispid::AlignDisabled, TMemberInfo::PropGet, u"VARIANT_BOOL"_s, true));
    m.push_back(
        prop(u"VisibleDockClientCount"_s, dispid::VisibleDockClientCount, TMemberInfo::PropGet, u"long"_s, true));
    readWrite(m, u"Enabled"_s, dispid::Enabled, u"VARIANT_BOOL"_s, true);
    // The message comes first and the verdict last, since a type library allows retval only on the
    // final parameter. A new parameter would have to go before validated.
    m.push_back(method(u"Validate"_s, dispid::Validate,
        {param(u"msg"_s, u"BSTR*"_s, TParamInfo::Out), param(u"validated"_s, u"VARIANT_BOOL*"_s, TParamInfo::Retval)}));
    m.push_back(prop(u"IsCancel"_s, dispid::IsCancel, TMemberInfo::PropGet, u"VARIANT_BOOL"_s));
    return i;
}

// Describes the events as a pure dispinterface: a sink is called through IDispatch::Invoke by id
// and has no vtable slots of its own for these members. Here the ids, more than the order, are
// what ties a handler to its event.
TInterfaceInfo eventsInterface()
{
    TInterfaceInfo i{QStringLiteral("IStdOrvaneFormEvents"), DIID_IStdOrvaneFormEvents, TInterfaceInfo::DispInterface,
        QStringLiteral("IDispatch"), {}, {}};
    auto& m = i.members;
    // The empty braces are needed to reach the fourth argument: an event is declared with a void
    // result, in place of the HRESULT that method() gives by default.
    m.push_back(method(u"OnActivate"_s, DISPID_OnActivate, {}, u"void"_s));
    m.push_back(method(u"OnClick"_s, DISPID_OnClick, {}, u"void"_s));
    m.push_back(method(u"OnCreate"_s, DISPID_OnCreate, {}, u"void"_s));
    m.push_back(method(u"OnDblClick"_s, DISPID_OnDblClick, {}, u"void"_s));
    m.push_back(method(u"OnDestroy"_s, DISPID_OnDestroy, {}, u"void"_s));
    m.push_back(method(u"OnDeactivate"_s, DISPID_OnDeactivate, {}, u"void"_s));
    // The key goes by pointer and is marked InOut, so a handler can change the value and the side
    // that raised the event can read the change after the call.
    m.push_back(
        method(u"OnKeyPress"_s, DISPID_OnKeyPress, {param(u"Key"_s, u"short*"_s, TParamInfo::InOut)}, u"void"_s));
    m.push_back(method(u"OnPaint"_s, DISPID_OnPaint, {}, u"void"_s));
    return i;
}

// Gives an enumeration two names in the manner of a C typedef: the alias "TxPrintScale" yields the
// tag "tagTxPrintScale" and stays itself as the alias. Members refer to the alias, not the tag.
// The text is read as Latin-1, so the alias should keep to that range.
TEnumInfo enumeration(const char* alias, std::vector<std::pair<QString, int32_t>> values)
{
    return TEnumInfo{QStringLiteral("tag") + QString::fromLatin1(alias), QString::fromLatin1(alias), std::move(values)};
}

// Assembles the whole model by value and hands it to the caller. It keeps no state, so each call
// would make a new and equal copy; TypeLibrary() is what limits this to one.
com::TTypeLibrary buildTypeLibrary()
{
    com::TTypeLibrary lib;
    lib.name = QStringLiteral("Orvane");
    lib.helpString = QStringLiteral("Orvane Library");
    // A type library is identified by its LIBID together with its version, so these three fields
    // have to agree with what is registered. A change in the numbers makes it another version to
    // COM, even if the id stays.
    lib.libid = LIBID_Orvane;
    lib.majorVersion = OrvaneMajorVersion;
    lib.minorVersion = OrvaneMinorVersion;
    // The library refers to types it doesn't describe itself: IClientObject appears as a parameter
    // type of Init and as a coclass interface, yet it isn't among the three interfaces set below.
    lib.imports.push_back({QStringLiteral("maincontroller.tlb"), LIBID_MainController});
    lib.interfaces = {stdOrvaneFormInterface(), eventsInterface(), orvaneInterface()};
    // Each enumerator pairs the name shown to clients with the constant the C++ code uses, so the
    // published number follows the constant. The name is separate text and has to be changed by
    // hand along with it.
    lib.enums = {
        enumeration("TxActiveFormBorderStyle",
            {{QStringLiteral("afbNone"), afbNone}, {QStringLiteral("afbSingle"), afbSingle},
                {QStringLiteral("afbSunken"), afbSunken}, {QStringLiteral("afbRaised"), afbRaised}}),
        enumeration("TxPrintScale",
            {{QStringLiteral("poNone"), poNone}, {QStringLiteral("poProportional"), poProportional},
                {QStringLiteral("poPrintToFit"), poPrintToFit}}),
        enumeration("TxMouseButton",
            {{QStringLiteral("mbLeft"), mbLeft}, {QStringLiteral("mbRight"), mbRight},
                {QStringLiteral("mbMiddle"), mbMiddle}}),
        enumeration("TxHelpType", {{QStringLiteral("htKeyword"), htKeyword}, {QStringLiteral("htContext"), htContext}}),
    };
    // Built once outside the loop and copied into every Template and Page class, so a change here
    // touches all of them together.
    const com::TCoClassInterface form{QStringLiteral("IStdOrvaneForm"), IID_IStdOrvaneForm, true, false};
    // Table order carries over: the entry at index n of kCoClasses becomes lib.coclasses[n]. For
    // example, StdOrvaneForm is at 0 and System at 1 in both.
    for (const TCoClassEntry& e : kCoClasses) {
        TCoClassInfo c{QString::fromLatin1(e.name), e.clsid, {}, {}};
        // The kind alone decides the interface list. There is no default branch, so a new
        // TCoClassKind value needs its own case; without one the class would still be added below,
        // but with an empty list.
        switch (e.kind) {
        case TCoClassKind::Template:
            // Only this kind sets a help string; for the others it keeps the empty value from the
            // initializer above.
            c.helpString = QStringLiteral("StdOrvaneForm Control");
            c.interfaces = {form, {QStringLiteral("IStdOrvaneFormEvents"), DIID_IStdOrvaneFormEvents, true, true}};
            break;
        case TCoClassKind::Page:
            // The same two interfaces as for Template, but the events entry has both flags false
            // where Template has both true. The two cases therefore can't be folded into one.
            c.interfaces = {form, {QStringLiteral("IStdOrvaneFormEvents"), DIID_IStdOrvaneFormEvents, false, false}};
            break;
        case TCoClassKind::ClientObject:
            // Client objects and documents list a single interface and no events interface, so
            // nothing in their entry tells a host of events to connect to.
            c.interfaces = {{QStringLiteral("IClientObject"), IID_IClientObject, true, false}};
            break;
        case TCoClassKind::Document:
            c.interfaces = {{QStringLiteral("IDocumentObject"), IID_IDocumentObject, true, false}};
            break;
        }
        // Moved, as c is made anew on each pass and isn't read again after this.
        lib.coclasses.push_back(std::move(c));
    }
    return lib;
}

} // namespace

// Gives direct access to the static table, for callers that walk all the classes. The pointer
// stays valid for the life of the program's static data and must not be freed. The table has no
// end marker, so the count is the only bound for a walk.
const TCoClassEntry* CoClassTable(size_t* count)
{
    // A null count is accepted, for a caller that needs only the start of the table.
    if (count)
        *count = std::size(kCoClasses);
    return kCoClasses;
}

// Finds a class by exact, case-sensitive name and returns a pointer into the table, or null if no
// name matches. The name must be a valid terminated string, since strcmp reads it without a check.
// The starting point affects only the speed: as the names are unique, the result is the same
// wherever the search begins.
const TCoClassEntry* FindCoClass(const char* name)
{
    // The registration table lists the classes nearly in this table's order: the search
    // starts after the last one found and comes round (the names are unique).
    static std::atomic<size_t> next{0};
    constexpr size_t count = std::size(kCoClasses);
    // The modulo is needed because a hit on the last entry stores count itself, one past the end;
    // the remainder turns that into 0. Relaxed order is enough: the cursor is only a hint and no
    // other data is handed over through it, so a stale value from another thread costs extra
    // comparisons, not a wrong answer.
    const size_t from = next.load(std::memory_order_relaxed) % count;
    // n counts the comparisons while i walks the table and wraps to 0, so each entry is tried at
    // most once and a miss ends after count steps. Asking for StdOrvaneForm and then System finds
    // System on the first comparison, at 1. Asking for StdOrvaneForm again starts at 2 and runs to
    // the end before coming round to 0.
    for (size_t n = 0, i = from; n < count; ++n, i = i + 1 == count ? 0 : i + 1)
        if (std::strcmp(kCoClasses[i].name, name) == 0) {
            // Stores the place after the hit, so that a caller going through the names in table
            // order needs one comparison for each. With several threads the last store wins, which
            // does no harm to a hint.
            next.store(i + 1, std::memory_order_relaxed);
            return &kCoClasses[i];
        }
    // A miss leaves the cursor where it was, so an unknown name in the middle of a run doesn't
    // lose the place for the next one.
    return nullptr;
}

// Returns the one shared model by const reference; callers don't own it and can keep the reference
// until static objects are destroyed at exit.
const com::TTypeLibrary& TypeLibrary()
{
    // A function-local static is built on the first call, and C++ makes other threads that arrive
    // meanwhile wait until it is complete. If the building throws, the object counts as not built
    // and the next call tries again.
    static const com::TTypeLibrary lib = buildTypeLibrary();
    return lib;
}

} // namespace Orvane_TLB

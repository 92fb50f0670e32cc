#include "pages/base/BaseStdRuleList_Form.h"

#include "pages/base/rulelistxml.h"

#include "platform/client/hostintf.h"
#include "platform/vcl/layout.h"

using namespace vcl;

TBaseStdRuleListForm::TBaseStdRuleListForm(TComponent* AOwner)
    : TStdOrvaneForm(AOwner), FStore(std::make_unique<Ndatastore::TNDataStore>()),
      FDataSet(std::make_unique<Ndataset::TNDataSet>(FStore.get()))
{
    SetBounds(0, 0, 702, 484);
    str_Rules_ = FStore.get();
    str_Rules_->PacketSize = -1;
    str_Rules_->UseHeadData = true;
    str_Rules_->AddHeadField(QStringLiteral("RECORD_COUNT"), Ndatastore::TNFieldType::ftInteger);
    str_Rules_->OnIndexViolation
        = [this](Ndatastore::TNDataStore& s, const Ndatastore::TNIndexViolation& v) { str_Rules_IndexViolation(s, v); };
    cds_Rules_ = FDataSet.get();

    TLayout lay(this);
    PageControl1 = lay.Add<TPageControl>(QStringLiteral("PageControl1"), QString(), 1);
    TLayout sheet = TLayout::Sheet(PageControl1, QStringLiteral("tsClientOrder"), QStringLiteral("ПП"));
    tsClientOrder = PageControl1->ActivePage();
    fr_Rules_ = sheet.Add<Tfr_List>(QStringLiteral("fr_Rules_"), QString(), 1);
    fr_Rules_->SetDataSet(cds_Rules_);
}

TBaseStdRuleListForm::~TBaseStdRuleListForm()
{
    // The frame's grid lets go of the data set before the data set goes.
    if (fr_Rules_)
        fr_Rules_->SetDataSet(nullptr);
}

void TBaseStdRuleListForm::str_Rules_IndexViolation(Ndatastore::TNDataStore&, const Ndatastore::TNIndexViolation&)
{
    throw Exception(QStringLiteral("Данное правило уже существует."));
}

void TBaseStdRuleListForm::InternalInit(IClientObject* aObj)
{
    TStdOrvaneForm::InternalInit(aObj);
    GetListParams();
    const QString docClass = GetRuleDocClass();
    fr_Rules_->Init(docClass, aObj, FParams, QString(), QString(), QStringLiteral("ID"), QString(),
        QStringLiteral("VERSION"), QString(), QString(), QString(), true);
}

void TBaseStdRuleListForm::GetPropNames(TStrings& names) { names.Add(GetRulesParamName()); }

void TBaseStdRuleListForm::GetProps(Zuutils::TStringValueList& values)
{
    const QString key = GetRulesParamName();
    values.SetValue(key, FKeeper.Saved(BaseStdRuleList_Form::RulesToXML(*str_Rules_, key)));
}

void TBaseStdRuleListForm::SetProps(Zuutils::TStringValueList& values)
{
    // Every load replaces the list: rows of an earlier load must not stay behind (an
    // empty value would otherwise keep them and save them again).
    if (!str_Rules_->Active())
        str_Rules_->Activate();
    // The clearing and the stored rows reach the grid as one change.
    str_Rules_->BeginUpdate();
    struct End {
        Ndatastore::TNDataStore& store;
        ~End() { store.EndUpdate(); }
    } end{*str_Rules_};
    str_Rules_->Clear();
    const QString key = GetRulesParamName();
    // Read where the props hold it: a list of thousands of rows is not copied out.
    const QStringView stored = values.ValueView(key);
    const auto load = BaseStdRuleList_Form::RulesFromXML(stored, *str_Rules_, key);
    // Only a value that did not read needs the list's text to compare saves with.
    FKeeper.Loaded(key, stored, load, load.unreadable ? BaseStdRuleList_Form::RulesToXML(*str_Rules_, key) : QString());
    ReportAfterLoad(FKeeper.Message());
    if (!cds_Rules_->Active())
        cds_Rules_->Open();
}

void TBaseStdRuleListForm::NotifyEvent(
    IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled)
{
    // The list hears only its rule document's confirmation (the frame takes no other
    // event): every edit on any page (event 9) reaches every page, and asking each
    // sender for its name would be wasted on those.
    if (eventNo != evChildConfirmed || !sender || Hostintf::GetName(sender) != GetRuleDocClass())
        return;
    fr_Rules_->NotifyEvent(sender, eventNo, params, handled);
}

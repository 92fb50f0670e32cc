/*
 * Builds the rule-list page in its constructor: the store and data set are opened, the fields
 * labelled, the grid's columns made, then the filter panel and its toolbar actions. InternalInit
 * later hooks the row checks into the frame. The filter keeps no state of its own:
 * cds_Rules_FilterRecord reads the three edits whenever a record is tested, and setFilter makes
 * the data set test its records again. Changing an edit just enables the search button; searching
 * or clearing then applies the conditions.
 */
#include "pages/base/StdRuleList_Form.h"

#include "pages/base/rulematch.h"

#include "platform/kernel/data/ndbgrid.h"
#include "platform/vcl/layout.h"

using namespace vcl;
using Ndatastore::TNFieldType;

TStdRuleListForm::TStdRuleListForm(TComponent* AOwner) : TBaseStdRuleListForm(AOwner)
{
    // The store gets its fields and index before it is activated, and the data set opens after
    // that, because the FieldByName calls below need the fields to exist.
    StdRuleList_Form::DefineRuleRow(*str_Rules_);
    str_Rules_->SetIndexFields(StdRuleList_Form::kRuleRowKey);
    str_Rules_->Activate();
    cds_Rules_->Open();

    cds_Rules_->FieldByName(QStringLiteral("ACCOUNT")).DisplayLabel = QStringLiteral("Счет");
    cds_Rules_->FieldByName(QStringLiteral("RULE")).DisplayLabel = QStringLiteral("Правило формирования");
    cds_Rules_->FieldByName(QStringLiteral("ACCTYPE")).DisplayLabel = QStringLiteral("Тип счета");
    cds_Rules_->FieldByName(QStringLiteral("DOCUMENTCLASS")).DisplayLabel = QStringLiteral("Класс документа");
    auto& mbt = cds_Rules_->FieldByName(QStringLiteral("MBT_FLAG"));
    mbt.DisplayLabel = QStringLiteral("МБТ");
    StdRuleList_Form::ShowYesNo(mbt);
    cds_Rules_->OnFilterRecord = [this](Ndataset::TNDataSet& ds, bool& accept) { cds_Rules_FilterRecord(ds, accept); };
    // The data set is indexed on the rule's five key fields, as the store is keyed.
    cds_Rules_->SetIndexFieldNames(StdRuleList_Form::kRuleRowKey);

    // The grid's columns, titled by the fields' labels; the inter-budget flag is kept
    // out of sight (a descendant that edits it shows its column).
    Ndbgrid::TNDBGrid* grid = fr_Rules_->Grid();
    grid->ClearColumns();
    grid->AddColumn(QStringLiteral("ACCTYPE"), QString(), 130);
    grid->AddColumn(QStringLiteral("DOCUMENTCLASS"), QString(), 180);
    grid->AddColumn(QStringLiteral("MBT_FLAG"), QString(), 64).Visible = false;
    grid->AddColumn(QStringLiteral("ACCOUNT"), QString(), 175);
    grid->AddColumn(QStringLiteral("RULE"), QString(), 435);
    grid->LayoutChanged();

    // The filter panel below the list.
    TLayout sheet(tsClientOrder, this);
    TLayout panel = sheet.Panel(QStringLiteral("pnl_ListFilter"));
    pnl_ListFilter = static_cast<TPanel*>(panel.Container());
    TLayout row = panel.Row();
    edtAccount = row.Labeled<TReferenceEdit>(QStringLiteral("edtAccount"), QStringLiteral("Счет"));
    edtAccount->SetReference(QStringLiteral("ORGACCOUNT"), QStringLiteral("ID"), QStringLiteral("ACCOUNT_NUMBER"));
    edtAccount->SetRefParams(QStringLiteral("MULTISELECT=1"));
    edtDocumentClasses
        = row.Labeled<TReferenceEdit>(QStringLiteral("edtDocumentClasses"), QStringLiteral("Класс документа"));
    edtDocumentClasses->SetReference(QStringLiteral("DOCUMENTCLASS"), QStringLiteral("ID"), QStringLiteral("ID"));
    edtDocumentClasses->SetRefParams(QStringLiteral("MULTISELECT=1"));
    edtAccType = row.Labeled<TReferenceEdit>(QStringLiteral("edtAccType"), QStringLiteral("Тип счета"));
    edtAccType->SetReference(QStringLiteral("ORGACCTYPE"), QStringLiteral("ID"), QStringLiteral("ID"));
    edtAccType->SetRefParams(QStringLiteral("MULTISELECT=1"));
    btnSearch = row.Add<TButton>(QStringLiteral("btnSearch"), QStringLiteral("Искать"));
    btnSearch->SetEnabled(false);
    btnSearch->OnClick = [this](TObject* s) { btnSearchClick(s); };
    for (TReferenceEdit* e : {edtAccount, edtDocumentClasses, edtAccType})
        e->OnChange = [this](TObject*) { btnSearch->SetEnabled(true); };

    actFilterPnlAction = new TAction(this);
    actFilterPnlAction->SetName(QStringLiteral("actFilterPnlAction"));
    actFilterPnlAction->SetActionList(ActionList);
    actFilterPnlAction->SetCaption(QStringLiteral("Фильтр"));
    actFilterPnlAction->SetHint(QStringLiteral("Фильтр"));
    actFilterPnlAction->SetImageIndex(6);
    actFilterPnlAction->OnExecute = [this](TObject* s) { actFilterPnlActionExecute(s); };
    act_RestoreFilter = new TAction(this);
    act_RestoreFilter->SetName(QStringLiteral("act_RestoreFilter"));
    act_RestoreFilter->SetActionList(ActionList);
    act_RestoreFilter->SetCaption(QStringLiteral("Очистить фильтр"));
    act_RestoreFilter->SetHint(QStringLiteral("Очистить фильтр"));
    act_RestoreFilter->SetImageIndex(11);
    act_RestoreFilter->OnExecute = [this](TObject* s) { act_RestoreFilterExecute(s); };
    fr_Rules_->btn_User1->SetAction(act_RestoreFilter);
    fr_Rules_->btn_User2->SetAction(actFilterPnlAction);
    // Pressed, with the hint for hiding, matches a visible panel; actFilterPnlActionExecute keeps
    // button, panel and hint in step from then on.
    fr_Rules_->btn_User2->SetDown(true);
    fr_Rules_->btn_User2->SetHint(QStringLiteral("Скрыть панель фильтрации"));
}

void TStdRuleListForm::InternalInit(IClientObject* aObj)
{
    TBaseStdRuleListForm::InternalInit(aObj);
    // Both hooks go through virtual methods, so a descendant that overrides CheckNewRule or
    // CheckRule takes part without setting the hooks again.
    fr_Rules_->OnCheckNewRow = [this](const xml::Element& e) { CheckNewRule(e); };
    fr_Rules_->OnCheckRow = [this](const xml::Element& e, int64_t rowId) { CheckRule(e, rowId); };
    for (TSpeedButton* b : {fr_Rules_->btn_User1, fr_Rules_->btn_User2}) {
        b->SetVisible(true);
        b->SetEnabled(true);
    }
}

// A new row is checked with -1 in place of a row id. CheckRule is virtual, so overriding it alone
// changes the check of new and edited rows alike.
void TStdRuleListForm::CheckNewRule(const xml::Element& element) { CheckRule(element, -1); }

void TStdRuleListForm::CheckRule(const xml::Element& element, int64_t rowId)
{
    // An absent flag attribute becomes "-1", while one that is present but empty is passed on
    // empty. An element without CARD_FLAG is thus checked with "-1", not with "0".
    auto flag = [&](const char* name) {
        const QString n = QString::fromLatin1(name);
        return element.hasAttribute(n) ? element.getAttribute(n) : QStringLiteral("-1");
    };
    StdRuleList_Form::FindDuplicateRule(*cds_Rules_, element.getAttribute(QStringLiteral("ACCOUNT")),
        element.getAttribute(QStringLiteral("ACCTYPE")), element.getAttribute(QStringLiteral("DOCUMENTCLASS")),
        flag("MBT_FLAG"), flag("AUBU_FLAG"), flag("CARD_FLAG"), rowId);
}

// The conditions are joined with AND: once one filled condition fails, Accept stays false and the
// remaining ones are not compared. With just an account type chosen, ACCTYPE alone decides.
void TStdRuleListForm::cds_Rules_FilterRecord(Ndataset::TNDataSet& DataSet, bool& Accept)
{
    Accept = true;
    const struct {
        TReferenceEdit* edit;
        const char* field;
    } conditions[] = {{edtAccount, "ACCOUNT_ID"}, {edtAccType, "ACCTYPE"}, {edtDocumentClasses, "DOCUMENTCLASS"}};
    for (const auto& c : conditions) {
        const QVariant v = c.edit->Value();
        // An edit with no value or an empty caption sets no condition, so a record passes when all
        // three are empty.
        if (v.isNull() || !v.isValid() || c.edit->Caption().isEmpty())
            continue;
        if (Accept)
            Accept
                = StdRuleList_Form::findStr(DataSet.FieldByName(QString::fromLatin1(c.field)).AsString(), v.toString());
    }
}

void TStdRuleListForm::setFilter(Ndataset::TNDataSet& dataSet)
{
    // Setting the flag to true on a data set that is already filtered need not test the records
    // again; switching it off and on makes the filter run with the edits' present values.
    dataSet.SetFiltered(false);
    dataSet.SetFiltered(true);
}

void TStdRuleListForm::btnSearchClick(TObject*)
{
    setFilter(*cds_Rules_);
    btnSearch->SetEnabled(false);
}

void TStdRuleListForm::act_RestoreFilterExecute(TObject*)
{
    edtAccount->Clear();
    edtAccType->Clear();
    edtDocumentClasses->Clear();
    setFilter(*cds_Rules_);
    // The button is disabled last, since clearing the edits may run their OnChange, which enables
    // it.
    btnSearch->SetEnabled(false);
}

void TStdRuleListForm::actFilterPnlActionExecute(TObject*)
{
    TSpeedButton* button = fr_Rules_->btn_User2;
    // The new state is taken from the panel, not from the button. With the panel shown, Down
    // becomes false, the panel is hidden and the hint turns into the one for showing it.
    button->SetDown(!pnl_ListFilter->Visible());
    pnl_ListFilter->SetVisible(button->Down());
    button->SetHint(pnl_ListFilter->Visible() ? QStringLiteral("Скрыть панель фильтрации")
                                              : QStringLiteral("Показать панель фильтрации"));
}

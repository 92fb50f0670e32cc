/*
 * Adds a tab of signature-check exemptions to the parent page and keeps it under two more keys,
 * one for the choice by system and one for the organisation list. The organisations live in
 * strOrg; cdsOrg is the view of it that the grid shows and the class filter narrows. A load fills
 * the store from XML, the list's add and edit actions change it through choice windows, and a save
 * writes the store back as XML. Those changes go straight to the store, so the code that makes
 * them also refreshes the view and reports the edit.
 */
#include "pages/admin/ZebSignProp_Form.h"

#include "platform/rtl/classes.h"
#include "platform/xml/dom.h"

#include <algorithm>

namespace ZebSignProp_Form {

namespace {
const QString kOrgsKey = QStringLiteral("sign.orgs.ignore");
const QString kRulesKey = QStringLiteral("sign.rules.ignore");
const QString kOrgRef = QStringLiteral("ORG");
} // namespace

// These ids limit what the class window offers; rows loaded from the stored value are not checked
// against them.
const std::vector<int64_t>& ExemptDocClasses()
{
    static const std::vector<int64_t> classes = {
        3,
        10,
        11,
        12,
        13,
        18,
        19,
        22,
        23,
        24,
        25,
        26,
        27,
        28,
        35,
        39,
        40,
        42,
        43,
        46,
        58,
        66,
        75,
        77,
        78,
        79,
        80,
        114,
        118,
        127,
        128,
        130,
        132,
        133,
        134,
        135,
        138,
        139,
        140,
        141,
        143,
        144,
        145,
        147,
        148,
        149,
        182,
        193,
        194,
        195,
        196,
        197,
        198,
        199,
        210,
        212,
        214,
        12001,
        12002,
    };
    return classes;
}

// The ID_LIST part is quoted as a whole because its commas would otherwise read as separators
// between parameters, breaking "3,10" in two.
QString DocClassChoiceParams()
{
    QStringList ids;
    for (const int64_t id : ExemptDocClasses())
        ids << QString::number(id);
    return QStringLiteral("MULTISELECT=1,MULTISELECTNULLABLE=1,\"ID_LIST=") + ids.join(QLatin1Char(','))
        + QLatin1Char('"');
}

QString OrgChoiceParams(const QStringList& listedIds)
{
    return QStringLiteral("MULTISELECT=1,\"LIST_EXCEPT=") + listedIds.join(QLatin1Char(',')) + QLatin1Char('"');
}

// Parts are converted one by one up to the first match: with filter {11} the text "11,abc" passes,
// while "12,abc" raises. Blank parts, as in "11,,13", are skipped. An empty filter matches
// nothing, so the caller has to switch filtering off for it.
bool ClassesPassFilter(const QString& docClassIds, const std::vector<int64_t>& filter)
{
    for (const QString& part : docClassIds.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (part.trimmed().isEmpty())
            continue;
        const int64_t id = vcl::StrToInt64(part.trimmed());
        if (std::find(filter.begin(), filter.end(), id) != filter.end())
            return true;
    }
    return false;
}

TZebSignPropForm::TZebSignPropForm(vcl::TComponent* AOwner) : TSignPropForm(AOwner)
{
    // NotifyEvent adds rows as a plain list of values in the order of these definitions: the ID
    // first, then the classes.
    strOrg.AddFieldDef(QStringLiteral("ID"), Ndatastore::TNFieldType::ftLargeint);
    strOrg.AddFieldDef(QStringLiteral("DOCCLASS_IDS"), Ndatastore::TNFieldType::ftMemo);
    strOrg.SetIndexFields(QStringLiteral("ID"));
    strOrg.Activate();
    cdsOrg.SetDataStore(&strOrg);
    cdsOrg.AddField(QStringLiteral("ID"), Ndataset::TFieldKind::fkData, Ndatastore::TNFieldType::ftLargeint).Visible
        = false;
    // Looked up when shown: the organisation reference is asked for only once there
    // are rows to show.
    Ndataset::TNField& caption = cdsOrg.AddField(QStringLiteral("OrgCaption"), Ndataset::TFieldKind::fkCalculated);
    caption.DisplayLabel = QStringLiteral("Наименование организации");
    caption.DisplayWidth = 60;
    cdsOrg.AddField(QStringLiteral("DOCCLASS_IDS"), Ndataset::TFieldKind::fkData, Ndatastore::TNFieldType::ftMemo)
        .DisplayLabel
        = QStringLiteral("Классы документов");
    cdsOrg.FieldByName(QStringLiteral("DOCCLASS_IDS")).DisplayWidth = 30;
    // A row without an ID gets an empty caption and causes no lookup.
    cdsOrg.OnCalcFields = [](Ndataset::TNDataSet& ds) {
        const Ndataset::TNField& id = ds.FieldByName(QStringLiteral("ID"));
        ds.FieldByName(QStringLiteral("OrgCaption"))
            .SetAsString(id.IsNull()
                    ? QString()
                    : SignProp_Form::LookupCaption(kOrgRef, id.AsLargeInt(), QStringLiteral("CAPTION")));
    };
    cdsOrg.OnFilterRecord = [this](Ndataset::TNDataSet& ds, bool& accept) { cdsOrgFilter(ds, accept); };
    cdsOrg.Open();

    // The tab of exemptions, third among the tabs.
    vcl::TLayout usage = vcl::TLayout::Sheet(pcSign, QStringLiteral("tbUsage"), QStringLiteral("Применение правил ЭП"));
    tbUsage = vcl::RequireComponent<vcl::TTabSheet>(this, "tbUsage");
    tbUsage->SetPageIndex(2);
    rgrSignRulesIgnore_Sys
        = usage.Add<vcl::TRadioGroup>(QStringLiteral("rgrSignRulesIgnore_Sys"), QStringLiteral("В разрезе систем"));
    // The item position is the stored value, 0 to 2, so the order of these lines must stay as it
    // is.
    rgrSignRulesIgnore_Sys->Items().BeginUpdate();
    rgrSignRulesIgnore_Sys->Items().Add(QStringLiteral("Проверять ЭП для ЭД всех систем"));
    rgrSignRulesIgnore_Sys->Items().Add(QStringLiteral("Проверять ЭП для всех ЭД, кроме импортированных"));
    rgrSignRulesIgnore_Sys->Items().Add(QStringLiteral("Проверять ЭП только для ЭД, созданных в веб-клиенте"));
    rgrSignRulesIgnore_Sys->Items().EndUpdate();
    rgrSignRulesIgnore_Sys->SetItemIndex(0);
    vcl::TLayout orgs = usage.Group(QStringLiteral("gbxOrgs"), QStringLiteral("В разрезе организаций"));
    orgs.Label(QStringLiteral("Не проверять ЭП для ЭД следующих организаций:"), QStringLiteral("lblOrgs"));
    fr_OrgList = new Tfr_ListFilter(this);
    fr_OrgList->SetName(QStringLiteral("fr_OrgList"));
    orgs.Place(fr_OrgList, 1);

    // The class filter, inside the frame below its tool bar.
    panOrgListFilter = new vcl::TPanel(this);
    panOrgListFilter->SetName(QStringLiteral("panOrgListFilter"));
    vcl::TLayout filter(panOrgListFilter, this);
    filter.Margins(0, 1, 0, 0);
    vcl::TLayout line = filter.Row();
    edtDocClassFilter = new TReferenceEdit(this);
    edtDocClassFilter->SetName(QStringLiteral("edtDocClassFilter"));
    edtDocClassFilter->SetReference(QStringLiteral("DOCUMENTCLASS"), QStringLiteral("ID"), QStringLiteral("ID"));
    edtDocClassFilter->SetRefParams(QStringLiteral("MULTISELECT=1"));
    line.PlaceLabeled(edtDocClassFilter, QStringLiteral("Класс документа:"));
    fr_OrgList->SetFilterPanel(panOrgListFilter);
    edtDocClassFilter->OnChange = [this](vcl::TObject* s) { edtDocClassFilterChange(s); };

    // The class choice of a row: never shown itself, only its window.
    refDocClass = new TReferenceEdit(this);
    refDocClass->SetName(QStringLiteral("refDocClass"));
    refDocClass->SetParent(tbUsage);
    refDocClass->SetVisible(false);
    refDocClass->SetReference(QStringLiteral("DOCUMENTCLASS"), QStringLiteral("ID"), QStringLiteral("ID"));
    refDocClass->SetRefParams(DocClassChoiceParams());

    fr_OrgList->SetDataSet(&cdsOrg);
    fr_OrgList->SetActionVisible(TListAction::laCopy, false);
    fr_OrgList->SetActionEnabled(TListAction::laCopy, false);
    fr_OrgList->OnNewRecord = [this](vcl::TObject* s) { fr_OrgListNewActionExecute(s); };
    fr_OrgList->OnEditRecord = [this](vcl::TObject* s) { fr_OrgListEditActionExecute(s); };

    // The parent's 22 keys, then these two.
    Keys().Custom(
        kRulesKey, [this](const QString& v) { rgrSignRulesIgnore_Sys->SetItemIndex(vcl::StrToIntDef(v.trimmed(), 0)); },
        [this] { return vcl::IntToStr(rgrSignRulesIgnore_Sys->ItemIndex()); });
    // The message is asked for after LoadOrgs, which tells the keeper how this load went. On a
    // save the keeper gets the present rows and returns the text to store.
    Keys().Custom(
        kOrgsKey,
        [this](const QString& v) {
            LoadOrgs(v);
            ReportAfterLoad(FOrgsKeeper.Message());
        },
        [this] { return FOrgsKeeper.Saved(OrgsXML()); });
}

void TZebSignPropForm::InternalInit(IClientObject* aObj)
{
    TSignPropForm::InternalInit(aObj);
    pcSign->SetActivePage(tsECP);
    // The list frame needs the client object, which is not at hand in the constructor.
    fr_OrgList->InitReference(
        kOrgRef, aObj, QStringLiteral("MULTISELECT=1"), QStringLiteral("ID"), QStringLiteral("VERSION"));
}

// An empty value is simply an empty list. Text that does not parse shows no rows either, but is
// marked unreadable so that the keeper can tell the two apart.
void TZebSignPropForm::LoadOrgs(const QString& value)
{
    // The window may load the page again: the rows of an earlier load go first.
    cdsOrg.Close();
    strOrg.Clear();
    strOrg.Activate();
    BaseStdRuleList_Form::TRuleListLoad load;
    if (!value.isEmpty()) {
        xml::Document doc;
        if (doc.loadXML(value) && !doc.documentElement().isNull())
            strOrg.PutXMLData(doc.documentElement());
        else
            load.unreadable = true;
    }
    cdsOrg.Open();
    // The XML is taken after the rows are in, giving the keeper the list as loaded to compare with
    // at a save.
    FOrgsKeeper.Loaded(kOrgsKey, value, load, OrgsXML());
}

// Reads the store and not the filtered view: with three organisations listed and one shown, three
// are written. An empty list gives a root element without children, not an empty string.
QString TZebSignPropForm::OrgsXML() const
{
    xml::Document doc;
    xml::Element root = doc.createElement(QStringLiteral("ORGS_IGNORE"));
    doc.appendChild(root);
    strOrg.GetXMLData(root, QStringLiteral("ORG_IGNORE"));
    return root.xml();
}

QStringList TZebSignPropForm::ListedOrgIds() const
{
    QStringList ids;
    for (int row = 0; row < strOrg.GetRecordCount(); ++row)
        ids << strOrg.GetFieldText(row, QStringLiteral("ID"));
    return ids;
}

// The parameters are set afresh before the window opens, because the listed ids change as rows are
// added.
void TZebSignPropForm::fr_OrgListNewActionExecute(vcl::TObject*)
{
    // The window offers only the organisations not listed yet, several at a time.
    fr_OrgList->SetParams(OrgChoiceParams(ListedOrgIds()));
    fr_OrgList->NewRecord();
}

// Reacts to the confirmation of the window opened by the list's add action, recognised by its
// child name. With 101 listed, a choice of "101,205" adds one row, for 205.
void TZebSignPropForm::NotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant&, bool&)
{
    if (eventNo != evChildConfirmed || !sender || Hostintf::GetName(sender) != fr_OrgList->InsertChildName())
        return;
    vcl::TStringList chosen;
    chosen.SetCommaText(Hostintf::GetSelectedValues(sender, QStringLiteral("ID")).ToString());
    const QStringList listed = ListedOrgIds();
    bool added = false;
    for (int i = 0; i < chosen.Count(); ++i) {
        const QString id = chosen[i].trimmed();
        // A second window opened before the first was confirmed may offer a row again.
        if (id.isEmpty() || listed.contains(id))
            continue;
        // A new row has no classes, so an active class filter does not accept it, though it is
        // listed and saved.
        strOrg.AddRow(QVector<QVariant>{QVariant(qint64(vcl::StrToInt64(id))), QVariant(QString())});
        added = true;
    }
    // One refresh and one report cover the whole choice, and there are none when nothing was new.
    // The qualified call runs the base version of CMChanged and not the override below.
    if (added) {
        cdsOrg.SoftRefresh();
        TStdOrvaneForm::CMChanged(fr_OrgList);
    }
}

void TZebSignPropForm::fr_OrgListEditActionExecute(vcl::TObject*)
{
    // With a filter on, a position in the view differs from the position in the store, so the
    // store row is asked for.
    const int row = cdsOrg.Active() && !cdsOrg.IsEmpty() ? cdsOrg.CurrentStoreRow() : -1;
    if (row < 0)
        return;
    // Remembered by row ID, since a row number may no longer fit once the window closes.
    FClassesRowID = strOrg.GetRowID(row);
    refDocClass->SetValue(strOrg.GetFieldText(row, QStringLiteral("DOCCLASS_IDS")));
    const bool chosen = refDocClass->Choose();
    if (chosen)
        refDocClassCloseOK(refDocClass);
    // Without a remembered row, a later refDocClassCloseOK does nothing.
    FClassesRowID = -1;
}

// Writes the chosen classes to the remembered row, a null choice as empty text. It stops early
// when the row is gone or the text is the same, so confirming an unchanged choice does not mark
// the page as edited.
void TZebSignPropForm::refDocClassCloseOK(vcl::TObject*)
{
    const int row = FClassesRowID < 0 ? -1 : strOrg.FindRowByID(FClassesRowID);
    if (row < 0)
        return;
    const QVariant value = refDocClass->Value();
    const QString ids = value.isNull() || !value.isValid() ? QString() : value.toString();
    if (ids == strOrg.GetFieldText(row, QStringLiteral("DOCCLASS_IDS")))
        return;
    strOrg.SetValue(row, QStringLiteral("DOCCLASS_IDS"), ids);
    cdsOrg.SoftRefresh();
    // The classes are part of the value: Apply enables and closing asks to save.
    TStdOrvaneForm::CMChanged(fr_OrgList);
}

void TZebSignPropForm::edtDocClassFilterChange(vcl::TObject*)
{
    std::vector<int64_t> filter;
    const QString text = edtDocClassFilter->Text().trimmed();
    if (!text.isEmpty())
        for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!part.trimmed().isEmpty())
                filter.push_back(vcl::StrToInt64(part.trimmed()));
    // Replaced after the whole text is converted, so a part that is not a number raises and leaves
    // the former filter in force.
    FDocClassFilter = std::move(filter);
    // Switching off and on makes the dataset test its rows again with the new classes. For an
    // empty filter it stays off, as ClassesPassFilter would then refuse every row and the list
    // would look empty.
    cdsOrg.SetFiltered(false);
    if (!FDocClassFilter.empty())
        cdsOrg.SetFiltered(true);
}

void TZebSignPropForm::cdsOrgFilter(Ndataset::TNDataSet& dataSet, bool& accept)
{
    accept = ClassesPassFilter(dataSet.FieldByName(QStringLiteral("DOCCLASS_IDS")).AsString(), FDocClassFilter);
}

// The filter edit changes the view and not the stored value. The hidden choice is filled by code
// with the row's classes before its window opens; a real change of classes is reported through
// fr_OrgList instead.
void TZebSignPropForm::CMChanged(vcl::TControl* changed)
{
    if (changed && (changed == edtDocClassFilter || changed == refDocClass))
        return;
    TSignPropForm::CMChanged(changed);
}

} // namespace ZebSignProp_Form

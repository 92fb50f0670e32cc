/*
 * Builds the request processing page from two tables: the rows give each stored key its control,
 * and the layout places those controls on two sheets. The constructor makes the switch list
 * itself, supplies load and save functions for the reasons, has the page built, and then hooks the
 * switches into the key table and sets the load and save orders. The switch list is filled later,
 * on the first request for names, load or save. From then on item i of the list belongs to keeper
 * i, and that shared index carries each tick to and from its key.
 */
#include "pages/execution/ReqProcessing_Form.h"

#include "pages/execution/ReqProcessing_Items.h"
#include "platform/client/refedit.h"

#include <QAbstractItemView>
#include <QFontMetrics>

#include <algorithm>

namespace ReqProcessing_Form {

using namespace StdOrvane_Form;
using K = TControlKind;

// The AU/BU row has the same text as its initial text, and the constructor's loader falls back on
// this one, so the two have to stay equal.
QString NoFundsReason() { return QStringLiteral("Нет средств."); }

// The constructor looks each name up in Rows() and reads its control at once, so a name added here
// needs a row there. The AU/BU reason is not among them, as it loads by a rule of its own.
const QStringList& ReasonNames()
{
    static const QStringList names = {"budgorder.autodeclinereason_assign", "budgorder.autodeclinereason_distrib",
        "budgorder.autodeclinereason_limit", "budgorder.autodeclinereason2", "budgorder.autodeclinereason4",
        "payreq.autodeclinereason1", "payreq.autodeclinereason2", "budgorder.autodeclinereasonnomo"};
    return names;
}

namespace {

// A reason: a reference edit over the decline reasons that also takes free text.
TKeyRow Reason(const char* name, const char* control, const char* caption)
{
    // TKeyRule::Custom leaves loading and saving to the pair of functions the constructor
    // registers under the same name.
    return TKeyRow{.name = name,
        .control = control,
        .kind = K::ReferenceEdit,
        .caption = caption,
        .label = vcl::TLabelPos::Above,
        .rule = TKeyRule::Custom,
        .maxLength = 255,
        .reference = {.name = "DECREASON", .key = "ID", .shown = "DESCRIPTION"}};
}

// A combo box selects by position in these two lists, so their order matters: initialIndex 2 in
// the limiting date rows picks "Жесткий". Rows() copies the lists on its first call, which has to
// come after this file's globals are initialised.
const QStringList kDateItems = {"Не контролируема", "Меньше или равна Дате регистрации", "Равна Дате регистрации"};
const QStringList kLevelItems = {"Не контролировать", "Предупреждающий", "Жесткий"};

} // namespace

// clang-format off
const TKeyRows& Rows()
{
    // Built once, on the first call. The control name ties a row to its place in Layout(), and the
    // key name ties it to the load and save orders set in the constructor, so a rename has to be
    // made in those places too.
    static const TKeyRows rows = {
        TKeyRow{.name = "budgorder.autodeclinereq_assign", .control = "cbx_AutoDeclineReqAssign", .kind = K::CheckBox,
                .caption = "Отказывать заявки не прошедшие контроль лимитов"},
        TKeyRow{.name = "budgorder.autodeclinereq_distrib", .control = "cbx_AutoDeclineReqDistrib", .kind = K::CheckBox,
                .caption = "Отказывать заявки не прошедшие контроль ассигнований"},
        TKeyRow{.name = "budgorder.autodeclinereq_limit", .control = "cbx_AutoDeclineReqLimit", .kind = K::CheckBox,
                .caption = "Отказывать заявки не прошедшие контроль кассового прогноза"},
        TKeyRow{.name = "budgorder.autodeclinereq2", .control = "cbx_AutoDeclineReq2", .kind = K::CheckBox,
                .caption = "Отказывать заявки не прошедшие контроль кассового плана"},
        TKeyRow{.name = "budgorder.autodeclinereq4", .control = "cmbxDeclineReq", .kind = K::ComboBox,
                .caption = "Отказывать заявки, не прошедшие контроль финансирования",
                .converts = true, .items = {"Нет", "Да", "Только по спец.средствам"}},
        Reason("budgorder.autodeclinereason_assign", "edt_DeclineReasonAssign",
               "Причина отказа для документов на статусе \"Нет лимита\""),
        Reason("budgorder.autodeclinereason_distrib", "edt_DeclineReasonDistrib",
               "Причина отказа для документов на статусе \"Нет ассигнований\""),
        Reason("budgorder.autodeclinereason_limit", "edt_DeclineReasonLimit",
               "Причина отказа для документов на статусе \"Нет кассового прогноза\""),
        Reason("budgorder.autodeclinereason2", "edt_DeclineReason2",
               "Причина отказа для документов на статусе \"Нет кассового плана\""),
        Reason("budgorder.autodeclinereason4", "edt_DeclineReason4",
               "Причина отказа для документов на статусе \"Нет финансирования\""),
        Reason("budgorder.autodeclinereasonnomo", "edtReqDeclineReasonNoMO",
               "Причина отказа для документов со ссылкой на отсутствующее в системе ДО"),
        Reason("payreq.autodeclinereason1", "edt_PayDeclineReason1",
               "Причина отказа для заявок на оплату расходов и заявок на списание спецсредств с ЛС при "
               "несоответствии расходной строки документа разрешению"),
        Reason("payreq.autodeclinereason2", "edt_PayDeclineReason2",
               "Причина отказа для заявок на списание спецсредств с ЛС при неактуальности разрешения"),
        TKeyRow{.name = "budgrequestorderfo.checkdate", .control = "edtBudgRequestOrderFOCheckDate", .kind = K::ComboBox,
                .caption = "В ЗОР, ЗССС по счету ЛСФО Дата документа должна быть:", .label = vcl::TLabelPos::Above,
                .converts = true, .items = kDateItems},
        TKeyRow{.name = "budgrequestorderfk.checkdate", .control = "edtBudgRequestOrderFKCheckDate", .kind = K::ComboBox,
                .caption = "В ЗОР, ЗССС по счету ЛСФК Дата документа должна быть:", .label = vcl::TLabelPos::Above,
                .converts = true, .items = kDateItems},
        TKeyRow{.name = "budgreq.check_limiting_date_FK_inner", .control = "cbxInner", .kind = K::ComboBox,
                .caption = "Локальный", .converts = true, .items = kLevelItems, .initialIndex = 2},
        TKeyRow{.name = "budgreq.check_limiting_date_FK_outer", .control = "cbxOuter", .kind = K::ComboBox,
                .caption = "Внешний", .converts = true, .items = kLevelItems, .initialIndex = 2},
        TKeyRow{.name = "budgreq.check_uniqreq", .control = "clbCheckUniqReq", .kind = K::CheckList,
                .caption = "Проверять уникальность импортированных ЗОР по набору полей:", .label = vcl::TLabelPos::Above,
                .def = 7, .converts = true, .items = {"Номер документа", "Сумма документа", "Владелец бланка расходов", "Дата документа"}},
        TKeyRow{.name = "auburequest.autodecline", .control = "chkAutoDeclineAuBuRequest", .kind = K::CheckBox,
                .caption = "Отказывать заявки БУ/АУ на статусе \"Нет средств\""},
        TKeyRow{.name = "auburequest.autodeclinereason", .control = "edtDeclineReasonAuBuRequest",
                .kind = K::ReferenceEdit, .caption = "Причина отказа для заявок БУ/АУ ", .label = vcl::TLabelPos::Above,
                .rule = TKeyRule::Custom, .initialText = "Нет средств.", .maxLength = 255,
                .reference = {.name = "DECREASON", .key = "ID", .shown = "DESCRIPTION"}},
        TKeyRow{.name = "request.check.budgetline", .control = "cmbCheckBLine", .kind = K::ComboBox,
                .caption = "Контролировать наличие строки в бюджете при сохранении ЗОР и Заявки на списание спец. средств:",
                .label = vcl::TLabelPos::Above, .converts = true, .items = {"Нет", "Мягко", "Жестко"}},
        TKeyRow{.name = "request.check.account", .control = "cbxCheckAccount", .kind = K::CheckBox,
                .caption = "Контролировать соответствие бланка расходов и счета в ЗОР и Заявке на списание спец. средств"},
        TKeyRow{.name = "scanning.check.offcontrolbasedate", .control = "cbxOffControlBaseDate", .kind = K::ComboBox,
                .caption = "Контроль соответствия документа по исполнению обязательств периоду действия "
                           "контракта/договора при обработке Заявок БУ/АУ ",
                .label = vcl::TLabelPos::Above, .converts = true, .items = {"Игнорируемый", "Отключен"}},
    };
    // clang-format on
    return rows;
}

// clang-format off
const TLayoutList& Layout()
{
    // A plain string places the control of that name from Rows(); CLB has no row, so PlaceControl
    // puts in the list the constructor made. End() closes the innermost open container: on the
    // first sheet the first one closes the grid, the second the group, and the one after Stretch()
    // the scroll box. On the second sheet each decline switch stands directly before its reason,
    // an order Rows() does not have.
    static const TLayoutList layout = {
        PageControl("PageControl1"),
        Sheet("TabSheet1", "Настройки"),
        ScrollBox("ScrollBox"),
        PlaceControl("CLB", 0),
        "edtBudgRequestOrderFOCheckDate", "edtBudgRequestOrderFKCheckDate", "clbCheckUniqReq",
        Group("grbxCheckDate_FK", "Контроль заполнения предельной даты в ЗОР по счету ЛСФК"),
        Grid(), "cbxInner", "cbxOuter", End(),
        End(),
        "cmbCheckBLine", "cbxCheckAccount", "cbxOffControlBaseDate",
        Stretch(),
        End(),
        Sheet("TabSheet2", " Автоматический отказ "),
        ScrollBox("ScrollBox2"),
        "cbx_AutoDeclineReqDistrib", "edt_DeclineReasonDistrib", "cbx_AutoDeclineReqAssign", "edt_DeclineReasonAssign",
        "cbx_AutoDeclineReq2", "edt_DeclineReason2", "cbx_AutoDeclineReqLimit", "edt_DeclineReasonLimit",
        "cmbxDeclineReq", "edt_DeclineReason4", "edt_PayDeclineReason1", "edt_PayDeclineReason2",
        "edtReqDeclineReasonNoMO", "chkAutoDeclineAuBuRequest", "edtDeclineReasonAuBuRequest",
        Stretch(),
        End(),
    };
    // clang-format on
    return layout;
}

} // namespace ReqProcessing_Form

using namespace ReqProcessing_Form;
using vcl::RequireComponent;

// The steps depend on their order: CLB and the custom functions have to exist before BuildPage,
// and the controls made from the rows can be looked up only after it.
TReqProcessingForm::TReqProcessingForm(vcl::TComponent* AOwner) : TStdOrvaneForm(AOwner)
{
    CLB = new vcl::TCheckListBox(this);
    CLB->SetName(QStringLiteral("CLB"));
    CLB->Handle()->setMinimumHeight(300);

    StdOrvane_Form::TCustomKeys custom;
    // The edits do not exist yet, so each pair of functions keeps its own copy of the control name
    // and looks the edit up when a load or save runs.
    for (const QString& name : ReasonNames()) {
        const QString control = Rows().FindName(name)->control;
        custom[name]
            = {[this, control](const QString& v) { RequireComponent<TReferenceEdit>(this, control)->SetCaption(v); },
                [this, control] { return RequireComponent<TReferenceEdit>(this, control)->Caption(); }};
    }
    // The AU/BU reason keeps its design text unless a text is stored.
    custom["auburequest.autodeclinereason"]
        = {[this](const QString& v) {
               // An empty v shows "Нет средств.", while "Отказ" shows as it is. The save function
               // returns the text unchanged, so an edit the user empties stores an empty text and
               // shows the default again on the next load.
               RequireComponent<TReferenceEdit>(this, QStringLiteral("edtDeclineReasonAuBuRequest"))
                   ->SetCaption(v.isEmpty() ? NoFundsReason() : v);
           },
            [this] {
                return RequireComponent<TReferenceEdit>(this, QStringLiteral("edtDeclineReasonAuBuRequest"))->Caption();
            }};
    StdOrvane_Form::BuildPage(this, this, Rows(), Layout(), Keys(), custom);

    clbCheckUniqReq = RequireComponent<vcl::TCheckListBox>(this, QStringLiteral("clbCheckUniqReq"));
    ScrollBox = RequireComponent<vcl::TScrollBox>(this, QStringLiteral("ScrollBox"));
    // Nine edits: the eight of ReasonNames() and the AU/BU one. With the list limit off, an edit
    // also accepts a reason that the DECREASON reference does not hold.
    for (const QString& name : ReasonNames() + QStringList{QStringLiteral("auburequest.autodeclinereason")}) {
        auto* edit = RequireComponent<TReferenceEdit>(this, Rows().FindName(name)->control);
        edit->SetLimitToList(false);
        edit->SetMaxLength(255);
    }

    // The orders of the page (the names are the rows').
    const QStringList flags = {"budgorder.autodeclinereq_assign", "budgorder.autodeclinereq_distrib",
        "budgorder.autodeclinereq_limit", "budgorder.autodeclinereq2"};
    const QStringList lists = {"budgrequestorderfo.checkdate", "budgrequestorderfk.checkdate",
        "budgreq.check_limiting_date_FK_inner", "budgreq.check_limiting_date_FK_outer"};
    // The 32 items of the check list, last; the list itself is built with the names.
    QStringList itemKeys;
    for (const TCheckItemRow& item : CheckItems())
        itemKeys << item.Key;
    // The switches have no rows, so the table reaches them through this pair of functions. The
    // name "items" is what the two orders below use to place them.
    Keys().Hook(
        QStringLiteral("items"), [this](const StdOrvane_Form::TKeyTable::Lookup& l) { LoadCheckItems(l); },
        [this](const StdOrvane_Form::TKeyTable::Store& s) { SaveCheckItems(s); }, itemKeys);
    // Both orders hold the 23 row keys and "items". They differ in one place: loading takes
    // request.check.budgetline before auburequest.autodeclinereason, saving takes it after.
    Keys().SetLoadOrder(flags + QStringList{"budgorder.autodeclinereq4"} + ReasonNames() + lists
        + QStringList{"auburequest.autodecline", "request.check.budgetline", "auburequest.autodeclinereason",
            "request.check.account", "scanning.check.offcontrolbasedate", "budgreq.check_uniqreq", "items"});
    Keys().SetSaveOrder(flags + QStringList{"budgorder.autodeclinereq4"} + ReasonNames() + lists
        + QStringList{"auburequest.autodecline", "auburequest.autodeclinereason", "request.check.budgetline",
            "request.check.account", "scanning.check.offcontrolbasedate", "budgreq.check_uniqreq", "items"});

    ScrollBox->OnMouseWheel = [this](vcl::TObject* s, vcl::TShiftState sh, int d, int x, int y, bool& h) {
        ScrollBoxMouseWheel(s, sh, d, x, y, h);
    };
}

TReqProcessingForm::~TReqProcessingForm() = default;

void TReqProcessingForm::ActiveFormCreate(vcl::TObject* Sender)
{
    TStdOrvaneForm::ActiveFormCreate(Sender);
    // The four uniqueness fields show without scrolling.
    int item = QFontMetrics(clbCheckUniqReq->Handle()->font()).height() + 4;
    // Row 0 stands for all rows, so the list must not be empty. If the handle is no item view, the
    // cast gives null and the height taken from the font stays.
    if (auto* view = qobject_cast<QAbstractItemView*>(clbCheckUniqReq->Handle()); view && clbCheckUniqReq->Count() > 0)
        item = std::max(item, view->sizeHintForRow(0)); // the check box may be taller than the text
    clbCheckUniqReq->Handle()->setFixedHeight(item * clbCheckUniqReq->Count() + 2 * 2);
}

// Caption and keeper are added together, which keeps item i of CLB and FKeepers[i] on the same
// switch. The caption decides whether an item is there already, so two keys must not share one:
// the second would get neither item nor keeper.
QString TReqProcessingForm::AddCheckItem(const QString& key, const QString& caption)
{
    if (CLB->Items().IndexOf(caption) < 0) {
        CLB->Items().Add(caption);
        FKeepers.push_back(std::make_unique<TPropKeeper>(key));
    }
    return key;
}

// The names, load and save paths all call this, whichever comes first. Once every caption is found
// it returns without touching the list, so ticks already set survive.
void TReqProcessingForm::BuildCheckItems()
{
    const auto& rows = CheckItems();
    const bool complete = std::all_of(rows.begin(), rows.end(),
        [this](const TCheckItemRow& item) { return CLB->Items().IndexOf(item.Caption) >= 0; });
    if (complete)
        return;
    // The items missing go into the list in one change: the list box takes them at once.
    CLB->Items().BeginUpdate();
    // AddCheckItem() skips the items already present and appends the others, so existing keepers
    // keep their index.
    for (const TCheckItemRow& item : rows)
        AddCheckItem(item.Key, item.Caption);
    CLB->Items().EndUpdate();
}

void TReqProcessingForm::GetPropNames(vcl::TStrings& names)
{
    // The table reports the item keys last; the list takes its items now, once.
    BuildCheckItems();
    TStdOrvaneForm::GetPropNames(names);
}

// Sets each tick from the text stored under the keeper's key. Just "1" ticks an item; "0", "2" or
// an empty text clears it.
void TReqProcessingForm::LoadCheckItems(const StdOrvane_Form::TKeyTable::Lookup& lookup)
{
    // A load or save before the names were asked for still finds the items, so no
    // stored switch is dropped.
    BuildCheckItems();
    // Bounded by both sizes, so an item without a keeper is left alone.
    for (int i = 0; i < CLB->Count() && i < int(FKeepers.size()); ++i)
        CLB->SetChecked(i, lookup(FKeepers[size_t(i)]->fPropName) == QLatin1String("1"));
}

// Stores each item in list order, so a clear switch is written out as "0" rather than left absent.
void TReqProcessingForm::SaveCheckItems(const StdOrvane_Form::TKeyTable::Store& store)
{
    BuildCheckItems();
    for (int i = 0; i < CLB->Count() && i < int(FKeepers.size()); ++i)
        store(FKeepers[size_t(i)]->fPropName, vcl::BoolTo01Str(CLB->Checked(i)));
}

// Scrolls by the wheel delta itself: from position 300 a delta of 120, the wheel turned away from
// the user, gives 180, and -120 gives 420.
void TReqProcessingForm::ScrollBoxMouseWheel(vcl::TObject*, vcl::TShiftState, int WheelDelta, int, int, bool& Handled)
{
    ScrollBox->VertScrollBar().SetPosition(ScrollBox->VertScrollBar().Position() - WheelDelta);
    // Marks the event as dealt with, so that no default wheel scrolling is added to the move
    // above.
    Handled = true;
}

/*
 * Extends the parent System page by handing it key rows, a layout and custom keys that turn stored
 * text into control values and back. The parent builds the controls from these; the constructor
 * here then binds the members by name, sets up the editors and moves new controls from the end of
 * the common panel to places behind the parent's. The three autoload levels and the subtotals mode
 * load and save through lambdas that find their control by name. Order matters: rows, layout and
 * Label3 are needed for the build, and the moves need the built panel.
 */
#include "pages/admin/Zeb2System_Form.h"

namespace Zeb2System_Form {

using K = TControlKind;

namespace {

// The position in this list is the stored value, so "2" means the third entry. Reordering would
// change the meaning of values already stored.
const QStringList kSubtotals = {QStringLiteral("всегда"), QStringLiteral("только по требованию"),
    QStringLiteral("по требованию с сохранением состояния")};

TKeyRow Level(const char* name, const char* control, const char* caption)
{
    return TKeyRow{.name = name, .control = control, .kind = K::SpinEdit, .caption = caption, .min = 0, .max = 20};
}

// A 64-bit number counted from 1: the default, the lower bound and the text shown at first agree.
TKeyRow Epd(const char* name, const char* control, const char* caption)
{
    return TKeyRow{.name = name,
        .control = control,
        .kind = K::NumEdit,
        .caption = caption,
        .rule = TKeyRule::Integer64,
        .def = 1,
        .min = 1,
        .initialText = "1",
        .width = 160};
}

// Text that does not parse counts as 1: "abc" and "" give 1, " 3 " gives 3. The range is left to
// the callers, so "25" comes back as 25.
int LevelOf(const QString& v)
{
    int n = 1;
    return vcl::TryStrToInt(v.trimmed(), n) ? n : 1;
}

} // namespace

// clang-format off
const TKeyRows& Zeb2SystemRows()
{
    static const TKeyRows rows(
        System_Form::SystemRows(),
        {
            TKeyRow{.name = "consistency.checkredstorno", .control = "cbxCheckRedStorno", .kind = K::CheckBox,
                    .caption = "проверка остатков по счетам на соответствие типу счета"},
            TKeyRow{.name = "consistency.checkrsv", .control = "cbxCheckRsv", .kind = K::CheckBox,
                    .caption = "проверка резервов по проводкам"},
            Level("expbudget.autoloadlevel", "edtExpAutoLoadLevel", "РЧБ:"),
            Level("incbudget.autoloadlevel", "edtIncAutoLoadLevel", "ДЧБ:"),
            Level("srcbudget.autoloadlevel", "edtSrcAutoLoadLevel", "ИЧБ:"),
            TKeyRow{.name = "budget.finsource.setdefault", .control = "cbxFinSourceOption", .kind = K::CheckBox,
                    .caption = "В документах заполнять вид финансового обеспечения по умолчанию"},
            TKeyRow{.name = "list.autorefresh", .control = "cbxListAutoRefresh", .kind = K::CheckBox,
                    .caption = "Отключить автоматическое обновление неактивных списков при изменении документов",
                    .rule = TKeyRule::InverseFlag, .read = TFlagRead::Unless0},
            TKeyRow{.name = "payment.use_exchange", .control = "cbxUseExchange", .kind = K::CheckBox,
                    .caption = "Использовать Exchange"},
            TKeyRow{.name = "autocalc_subtotals", .control = "cmbAutoCalcSubtotals", .kind = K::ComboBox,
                    .items = kSubtotals},
            TKeyRow{.name = "estimate.actual", .control = "cbxEstimateActual", .kind = K::CheckBox,
                    .caption = "Запретить выбирать в документы неактуальные бланки расходов"},
            Epd("exchange.initial_number_EPD", "edtInitialNumberEPD", "Начальный номер ЭПД:"),
            Epd("exchange.initial_number_portion", "edtInitialNumberPortion", "Начальный номер порции:"),
            TKeyRow{.name = "textrel.send.not_smtp", .control = "cbxTextrelSendNotSmtp", .kind = K::CheckBox,
                    .caption = "Пересылка Универсальных документов без использования почтового сервера"},
        });
    return rows;
}

const TLayoutList& Zeb2SystemLayout()
{
    // The new controls go to the end of the common tab's panel; the constructor moves
    // them after their anchors.
    static const TLayoutList layout = [] {
        TLayoutList l = System_Form::MakeSystemLayout({});
        // A flat list in which Group, Row and Grid open a container and End closes it. The level
        // group ends with two End() calls, one for its row and one for itself; with one fewer, the
        // controls that follow would land inside the group.
        TLayoutList tail = {
            "cbxCheckRedStorno", "cbxCheckRsv",
            Group("AutoloadLevelGroupBox", "Уровень автопоказа бюджетных строк (0 - определяется пользователем)"),
            Row(), "edtExpAutoLoadLevel", Space(12), "edtIncAutoLoadLevel", Space(12), "edtSrcAutoLoadLevel",
            Stretch(), End(), End(),
            "cbxListAutoRefresh", "Label3", "cmbAutoCalcSubtotals", "cbxFinSourceOption", "cbxEstimateActual",
            "cbxUseExchange",
            Group("gbxEPD", "Выгрузка ЭПД в подсистеме Exchange"), Grid(), "edtInitialNumberEPD",
            "edtInitialNumberPortion", End(), End(),
            "cbxTextrelSendNotSmtp",
        };
        // Right after the parent's last control of the panel.
        auto at = std::find_if(l.begin(), l.end(), [](const TPlace& p) { return p.name == "cbxAutoCleanGeneration"; });
        l.insert(at + 1, tail.begin(), tail.end());
        l.push_back(MinSize(463, 406));
        return l;
    }();
    return layout;
}

// Label3 has no key row to create it, yet the layout names it, so it is made before the layout is
// built. The page owns it, which lets it be found by name.
static void MakeLabel3(vcl::TComponent* owner)
{
    auto* l = new vcl::TLabel(owner);
    l->SetName(QStringLiteral("Label3"));
    l->SetCaption(QStringLiteral("Автоматический подсчет итогов в списках"));
}

// Runs before the parent is constructed, so it just captures the page pointer. The lambdas look
// controls up by name when they run and do not need this class's pointer members, which are bound
// later.
static TCustomKeys Zeb2Keys(TfrmZeb2System* page)
{
    TCustomKeys custom;
    // The control name is kept as a bare pointer, so it has to be a string literal or live as long
    // as the page.
    const auto level = [page](const char* control) {
        return TCustomKey{
            [page, control](const QString& v) {
                auto* e = vcl::RequireComponent<vcl::TSpinEdit>(page, control);
                e->SetValue(LevelOf(v));
                page->edtExpAutoLoadLevelChange(e);
            },
            [page, control] { return vcl::IntToStr(vcl::RequireComponent<vcl::TSpinEdit>(page, control)->Value()); }};
    };
    // clang-format on
    custom[QStringLiteral("expbudget.autoloadlevel")] = level("edtExpAutoLoadLevel");
    custom[QStringLiteral("incbudget.autoloadlevel")] = level("edtIncAutoLoadLevel");
    custom[QStringLiteral("srcbudget.autoloadlevel")] = level("edtSrcAutoLoadLevel");
    custom[QStringLiteral("autocalc_subtotals")]
        = {[page](const QString& v) {
               auto* c = vcl::RequireComponent<vcl::TComboBox>(page, "cmbAutoCalcSubtotals");
               const int n = LevelOf(v);
               // An index without an item shows no choice: with three items "2" picks the last,
               // "3" gives -1.
               c->SetItemIndex(n >= 0 && n < c->Items().Count() ? n : -1);
           },
            [page] {
                auto* c = vcl::RequireComponent<vcl::TComboBox>(page, "cmbAutoCalcSubtotals");
                // With no choice a save also selects item 1, so the control shows what is written.
                // A stored "7" thus loads as no choice and is saved as "1".
                if (c->ItemIndex() < 0)
                    c->SetItemIndex(1);
                return vcl::IntToStr(c->ItemIndex());
            }};
    return custom;
}

TfrmZeb2System::TfrmZeb2System(vcl::TComponent* AOwner)
    : TfrmSystem(
        AOwner, Zeb2SystemRows(), Zeb2SystemLayout(), Zeb2Keys(this), [](TfrmSystem* page) { MakeLabel3(page); })
{
    // The members take their nullptr initialisers after the parent's constructor returns, so they
    // can be bound here but not earlier.
    edtExpAutoLoadLevel = vcl::RequireComponent<vcl::TSpinEdit>(this, "edtExpAutoLoadLevel");
    edtIncAutoLoadLevel = vcl::RequireComponent<vcl::TSpinEdit>(this, "edtIncAutoLoadLevel");
    edtSrcAutoLoadLevel = vcl::RequireComponent<vcl::TSpinEdit>(this, "edtSrcAutoLoadLevel");
    cmbAutoCalcSubtotals = vcl::RequireComponent<vcl::TComboBox>(this, "cmbAutoCalcSubtotals");
    edtInitialNumberEPD = vcl::RequireComponent<Zunumedit::TZuNumEdit>(this, "edtInitialNumberEPD");
    edtInitialNumberPortion = vcl::RequireComponent<Zunumedit::TZuNumEdit>(this, "edtInitialNumberPortion");
    AutoloadLevelGroupBox = vcl::RequireComponent<vcl::TGroupBox>(this, "AutoloadLevelGroupBox");
    for (auto* e : {edtInitialNumberEPD, edtInitialNumberPortion}) {
        e->SetThousandSeparator(true);
        e->SetShowZero(true);
        e->SetAllowNegative(false);
        e->SetCanEmpty(false);
    }
    for (auto* e : {edtExpAutoLoadLevel, edtIncAutoLoadLevel, edtSrcAutoLoadLevel})
        e->OnChange = [this](vcl::TObject* s) { edtExpAutoLoadLevelChange(s); };
    PlaceNewControls();
    Keys().Hook("alignment", [this](const TKeyTable::Lookup&) { AlignToInserted(); });
}

void TfrmZeb2System::PlaceNewControls()
{
    // Gives the group the indexes after its anchor: with the anchor at 4, two names go to 5 and 6.
    // The group must stand behind the anchor beforehand, or taking a control out would shift the
    // anchor. If the anchor is missing or not on this panel, the group stays at the end.
    const auto after = [this](const char* anchor, std::initializer_list<const char*> group) {
        auto* a = vcl::FindComponentAs<vcl::TControl>(this, anchor);
        int at = a ? panCommon->GetControlIndex(a) : -1;
        if (at < 0)
            return;
        for (const char* name : group)
            panCommon->SetControlIndex(vcl::RequireComponent<vcl::TControl>(this, name), ++at);
    };
    after("gbxSysEvents", {"cbxCheckRedStorno", "cbxCheckRsv"});
    after("cbFilterDateValue", {"AutoloadLevelGroupBox", "cbxListAutoRefresh", "Label3", "cmbAutoCalcSubtotals"});
    after("cbxAutoFetchDict", {"cbxFinSourceOption", "cbxEstimateActual"});
    after("cbServerCompression", {"cbxUseExchange"});
}

void TfrmZeb2System::AlignToInserted()
{
    // The parent's controls line up with the inserted ones.
    gbxSysEvents->SetWidth(AutoloadLevelGroupBox->Width());
    cbFilterDateValue->SetWidth(cmbAutoCalcSubtotals->Width());
}

// Works from the sender alone, so the loads in Zeb2Keys can call it too: a stored "25" ends as 20.
// Equal bounds mean no range. If setting the value raises the change event again, the second pass
// finds it in range and stops.
void TfrmZeb2System::edtExpAutoLoadLevelChange(vcl::TObject* sender)
{
    auto* e = dynamic_cast<vcl::TSpinEdit*>(sender);
    if (!e || e->MinValue() == e->MaxValue())
        return;
    if (e->Value() < e->MinValue())
        e->SetValue(e->MinValue());
    else if (e->Value() > e->MaxValue())
        e->SetValue(e->MaxValue());
}

} // namespace Zeb2System_Form

/*
 * Builds a settings page from two tables, one pairing each setting with its control, the other
 * giving the order of the controls on the page. The constructor passes both to BuildPage with a
 * map of read and write functions for the three settings whose rule is Custom. Those functions
 * reach the edits through the form's own pointers, which are filled only after BuildPage returns,
 * so they must not run earlier. The control names tie the tables and the pointer lookups together.
 */
#include "pages/exchange/AuBuProductRequestParams_Form.h"

#include "pages/base/page.h"

namespace {

using namespace StdOrvane_Form;
using K = TControlKind;

// A decline reason: a choice of "DECREASON" or any text; what is stored is the text the
// edit shows.
const TReferenceSpec kDeclineReason{.name = "DECREASON", .shown = "DESCRIPTION"};

// The name is the setting's key; the control is the component name that Layout() and the
// constructor's lookups repeat, so a renamed control has to change in all three places. A Custom
// row needs an entry under the same name in the constructor's map. The check boxes do not share
// one reading mode: cbxAutoDecline has Unless0, two others IntIs1, and cbxAutoDeclineAccepted the
// default, so a row copied for a new setting brings its source's mode along.
const TKeyRows& Rows()
{
    // clang-format off
    static const TKeyRows rows = {
        TKeyRow{.name = "aubuproduct.autodeclinereason1", .control = "edt_DeclineReason1", .kind = K::ReferenceEdit,
                .caption = "Причина для отказа документов на статусе \"Нет плана\":", .label = vcl::TLabelPos::Above,
                .rule = TKeyRule::Custom, .maxLength = 255, .reference = kDeclineReason},
        TKeyRow{.name = "aubuproduct.autodecline", .control = "cbxAutoDecline", .kind = K::CheckBox,
                .caption = "Отказывать \"Заявки БУ/АУ на закупку продукции\", не прошедшие аналитические контроли по плановым показателям (21 и 22)",
                .read = TFlagRead::Unless0},
        TKeyRow{.name = "aubuproduct.declinehandenter", .control = "cbxDeclineHandEnter", .kind = K::CheckBox,
                .caption = "Запрещать ручной ввод Сведений об обязательствах и договоре БУ/АУ для данной Группы договоров:",
                .read = TFlagRead::IntIs1},
        TKeyRow{.name = "aubuproduct.congroup", .control = "ref_ConGroup", .kind = K::ReferenceEdit,
                .caption = "Группа договора для ЭД из системы Tendex", .label = vcl::TLabelPos::Above,
                .rule = TKeyRule::Custom, .reference = {.name = "CONGROUP"}},
        TKeyRow{.name = "aubuproduct.notlinescontrol", .control = "cbxNotLinesControl", .kind = K::CheckBox,
                .caption = "Не контролировать строки Сведений об обязательствах и договоре БУ/АУ на соответствие строкам Сведений о процедуре размещения заказа",
                .read = TFlagRead::IntIs1},
        TKeyRow{.name = "acceptedobl.autodeclinereason", .control = "edt_DeclineReasonAccepted", .kind = K::ReferenceEdit,
                .caption = "Причина для отказа «Сведения об обязательствах и договоре БУ/АУ», не прошедшего аналитических контролей по плановым показателям",
                .label = vcl::TLabelPos::Above, .rule = TKeyRule::Custom, .maxLength = 255, .reference = kDeclineReason},
        TKeyRow{.name = "acceptedobl.autodecline", .control = "cbxAutoDeclineAccepted", .kind = K::CheckBox,
                .caption = "Отказывать «Сведения об обязательствах и договоре БУ/АУ», не прошедшие аналитические контроли по плановым показателям"},
    };
    // clang-format on
    return rows;
}

// Entries are control names, not setting keys: "cbxAutoDecline", not "aubuproduct.autodecline".
// The closing Stretch() comes after the last control, so a new control goes before it.
const TLayoutList& Layout()
{
    static const TLayoutList layout = {
        "edt_DeclineReason1",
        "cbxAutoDecline",
        "cbxDeclineHandEnter",
        "ref_ConGroup",
        "cbxNotLinesControl",
        "edt_DeclineReasonAccepted",
        "cbxAutoDeclineAccepted",
        Stretch(),
    };
    return layout;
}

// The reason as the edit shows it (a chosen reason's description or typed text).
TCustomKey ShownText(TReferenceEdit*& edit)
{
    // The pointer is captured by reference because it is still null when the constructor makes
    // this pair; a copy would stay null after the member is set. The stored text is the caption
    // and not a key, so a typed reason and a picked one are saved alike.
    return {[&edit](const QString& v) { edit->SetCaption(v); }, [&edit] { return edit->Caption(); }};
}

} // namespace

TAuBuProductRequestParamsForm::TAuBuProductRequestParamsForm(vcl::TComponent* AOwner) : TStdOrvaneForm(AOwner)
{
    SetName(QStringLiteral("AuBuProductRequestParamsForm"));
    SetCaption(QStringLiteral("Размещение заказов БУ/АУ"));
    TCustomKeys custom;
    custom[QStringLiteral("aubuproduct.autodeclinereason1")] = ShownText(edt_DeclineReason1);
    custom[QStringLiteral("acceptedobl.autodeclinereason")] = ShownText(edt_DeclineReasonAccepted);
    // A 64-bit id; a text that is no number gives 0.
    custom[QStringLiteral("aubuproduct.congroup")]
        = {[this](const QString& v) { ref_ConGroup->SetValue(QVariant(qlonglong(ReadInt64(v, 0)))); },
            [this] {
                // A null value is written as the empty text. Reading is not the exact reverse: the
                // stored "17" sets the number 17, but an empty text sets 0 and not null.
                const QVariant v = ref_ConGroup->Value();
                return v.isNull() ? QString() : v.toString();
            }};
    // The lookups below search the form by name, so they can only follow this call, which gets the
    // tables those names come from.
    BuildPage(this, this, Rows(), Layout(), Keys(), custom);

    // The type asked for must fit the row's kind: TReferenceEdit for ReferenceEdit, vcl::TCheckBox
    // for CheckBox.
    edt_DeclineReason1 = vcl::RequireComponent<TReferenceEdit>(this, QStringLiteral("edt_DeclineReason1"));
    cbxAutoDecline = vcl::RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxAutoDecline"));
    cbxDeclineHandEnter = vcl::RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxDeclineHandEnter"));
    ref_ConGroup = vcl::RequireComponent<TReferenceEdit>(this, QStringLiteral("ref_ConGroup"));
    cbxNotLinesControl = vcl::RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxNotLinesControl"));
    edt_DeclineReasonAccepted
        = vcl::RequireComponent<TReferenceEdit>(this, QStringLiteral("edt_DeclineReasonAccepted"));
    cbxAutoDeclineAccepted = vcl::RequireComponent<vcl::TCheckBox>(this, QStringLiteral("cbxAutoDeclineAccepted"));
    // free text besides the reasons of the reference
    edt_DeclineReason1->SetLimitToList(false);
    edt_DeclineReasonAccepted->SetLimitToList(false);
    // the text on the form until the first load
    edt_DeclineReason1->SetCaption(
        QStringLiteral("Проверки остатка плановых показателей (контроли: 21, 22) не пройдены"));
}

#include "pages/exchange/AuBuProductRequestParams_Form.h"

#include "pages/base/keybind.h"
#include "platform/client/refedit.h"
#include "platform/vcl/layout.h"
#include "platform/vcl/stdctrls.h"

using namespace StdOrvane_Form;

namespace {
// A decline reason: a choice of "DECREASON" or any text; what is stored is the text.
TReferenceEdit* ReasonEdit(vcl::TLayout& lay, const QString& name, const QString& caption)
{
    auto* edit = lay.Labeled<TReferenceEdit>(name, caption, vcl::TLabelPos::Above);
    edit->SetReference(QStringLiteral("DECREASON"), QStringLiteral("ID"), QStringLiteral("DESCRIPTION"));
    edit->SetLimitToList(false);
    edit->SetMaxLength(255);
    return edit;
}

TTextAccess ShownText(TReferenceEdit* edit)
{
    return {[edit] { return edit->Caption(); }, [edit](const QString& t) { edit->SetCaption(t); }};
}
} // namespace

TAuBuProductRequestParamsForm::TAuBuProductRequestParamsForm(vcl::TComponent* AOwner) : TStdOrvaneForm(AOwner)
{
    SetName(QStringLiteral("AuBuProductRequestParamsForm"));
    SetCaption(QStringLiteral("Размещение заказов БУ/АУ"));
    vcl::TLayout lay(this);
    edt_DeclineReason1 = ReasonEdit(lay, QStringLiteral("edt_DeclineReason1"),
        QStringLiteral("Причина для отказа документов на статусе \"Нет плана\":"));
    edt_DeclineReason1->SetCaption(
        QStringLiteral("Проверки остатка плановых показателей (контроли: 21, 22) не пройдены"));
    cbxAutoDecline = lay.Add<vcl::TCheckBox>(QStringLiteral("cbxAutoDecline"),
        QStringLiteral(
            "Отказывать \"Заявки БУ/АУ на закупку продукции\", не прошедшие аналитические контроли по плановым "
            "показателям (21 и 22)"));
    cbxDeclineHandEnter = lay.Add<vcl::TCheckBox>(QStringLiteral("cbxDeclineHandEnter"),
        QStringLiteral(
            "Запрещать ручной ввод Сведений об обязательствах и договоре БУ/АУ для данной Группы договоров:"));
    ref_ConGroup = lay.Labeled<TReferenceEdit>(QStringLiteral("ref_ConGroup"),
        QStringLiteral("Группа договора для ЭД из системы Tendex"), vcl::TLabelPos::Above);
    ref_ConGroup->SetReference(QStringLiteral("CONGROUP"), QStringLiteral("ID"), QStringLiteral("CAPTION"));
    cbxNotLinesControl = lay.Add<vcl::TCheckBox>(QStringLiteral("cbxNotLinesControl"),
        QStringLiteral("Не контролировать строки Сведений об обязательствах и договоре БУ/АУ на соответствие строкам "
                       "Сведений о процедуре размещения заказа"));
    edt_DeclineReasonAccepted = ReasonEdit(lay, QStringLiteral("edt_DeclineReasonAccepted"),
        QStringLiteral("Причина для отказа «Сведения об обязательствах и договоре БУ/АУ», не прошедшего аналитических "
                       "контролей по плановым показателям"));
    cbxAutoDeclineAccepted = lay.Add<vcl::TCheckBox>(QStringLiteral("cbxAutoDeclineAccepted"),
        QStringLiteral(
            "Отказывать «Сведения об обязательствах и договоре БУ/АУ», не прошедшие аналитические контроли по "
            "плановым показателям"));
    lay.Stretch();

    Keys().Text("aubuproduct.autodeclinereason1", ShownText(edt_DeclineReason1));
    Keys().Flag("aubuproduct.autodecline", BindChecked(cbxAutoDecline), TFlagRead::Unless0);
    Keys().Flag("aubuproduct.declinehandenter", BindChecked(cbxDeclineHandEnter), TFlagRead::IntIs1, false);
    Keys().Custom(
        "aubuproduct.congroup",
        [this](const QString& v) { ref_ConGroup->SetValue(QVariant(qlonglong(ReadInt64(v, 0)))); },
        [this] {
            const QVariant v = ref_ConGroup->Value();
            return v.isNull() ? QString() : v.toString();
        });
    Keys().Flag("aubuproduct.notlinescontrol", BindChecked(cbxNotLinesControl), TFlagRead::IntIs1, false);
    Keys().Text("acceptedobl.autodeclinereason", ShownText(edt_DeclineReasonAccepted));
    Keys().Flag("acceptedobl.autodecline", BindChecked(cbxAutoDeclineAccepted));
}

/*
 * Builds the settings page for request templates: the table names the keys, the layout places
 * their controls, and both go to the shared template form. The base constructor calls MakeFrame
 * for a container and lays the controls out in it; only then does this class's constructor look
 * the frame up and disable the hidden edit. Vertical scrolling starts off and is switched on in
 * ActiveFormCreate, after the base has added the menus.
 */
#include "pages/paydoc/DescRuleBudgRequest_Form.h"

#include <QScrollArea>

using DescRuleTemplate_Form::TTemplateRow;
using namespace StdOrvane_Form;

namespace DescRuleBudgRequest_Form {

// clang-format off
const DescRuleTemplate_Form::TTable& Table()
{
    // In the template rows menuClass repeats the first number of the key, the source document's
    // class: descrule.77_11 offers the fields of class 77.
    static const DescRuleTemplate_Form::TTable table = {
        TTemplateRow{.key = "descrule.10_11", .edit = "edt10_11", .label = "Заявка из бюджетного обязательства:",
                     .menuClass = 10},
        TTemplateRow{.key = "descrule.77_11", .edit = "edt77_11", .label = "Заявка из денежного обязательства:",
                     .menuClass = 77},
        TTemplateRow{.key = "descrule.11_20", .edit = "edt11_20",
                     .label = "Распоряжения на частич. исполнение заявки из заявки:", .hidden = true, .menuClass = 11},
        // Stored as the item index; absent or a text the list cannot show selects
        // nothing, and the page then saves "-1".
        TKeyRow{.name = "descrule.zerokdaction", .control = "cbZeroKDAction", .kind = TControlKind::ComboBox,
                .caption = "При допкоде равном 0:", .rule = TKeyRule::Index, .def = -1, .converts = true,
                .items = {"не выводить значение допкода", "выводить 0", "выводить 0 в соответствии с маской кода"}},
        TKeyRow{.name = "descrule.dividewithdots", .control = "cbxDivideWithDots", .kind = TControlKind::CheckBox,
                .caption = "Разделять коды точками", .read = TFlagRead::Only1},
    };
    // clang-format on
    return table;
}

// clang-format off
const TLayoutList& Layout()
{
    // The first End() closes the Row and the second the group box. The hidden edt11_20 has its
    // place here too.
    static const TLayoutList layout = {
        "edt10_11", "edt77_11", "edt11_20",
        Group("gbKBK", "Настройки вывода КБК заявки в основание ПП:"),
        Row(), "cbZeroKDAction", Stretch(), End(),
        "cbxDivideWithDots",
        End(),
        Stretch(),
    };
    // clang-format on
    return layout;
}

} // namespace DescRuleBudgRequest_Form

TfrDescRuleBudgRequest::TfrDescRuleBudgRequest(vcl::TComponent* AOwner) : TStdFrame(AOwner)
{
    vcl::TLayout lay(this, AOwner);
    FContent = lay.Add<vcl::TScrollBox>(QStringLiteral("sbDescRuleBudgRequest"), QString(), 1);
    FContent->Widget()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetAutoScroll(false);
}

void TfrDescRuleBudgRequest::SetAutoScroll(bool value)
{
    FAutoScroll = value;
    FContent->Widget()->setVerticalScrollBarPolicy(value ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Runs inside the base constructor, before this class's own members are initialised. A pointer
// stored in frDescRuleBudgRequest here would be reset by its nullptr initialiser, so the frame is
// only named, and the constructor finds it by that name.
vcl::TWinControl* TfrmDescRuleBudgRequest::MakeFrame(TDescRuleTemplateForm& page)
{
    auto* frame = new TfrDescRuleBudgRequest(&page);
    frame->SetName(QStringLiteral("frDescRuleBudgRequest"));
    vcl::TLayout(&page).Place(frame, 1);
    return frame->Content();
}

TfrmDescRuleBudgRequest::TfrmDescRuleBudgRequest(vcl::TComponent* AOwner)
    : TDescRuleTemplateForm(AOwner, DescRuleBudgRequest_Form::Table(), DescRuleBudgRequest_Form::Layout(), &MakeFrame)
{
    frDescRuleBudgRequest
        = vcl::RequireComponent<TfrDescRuleBudgRequest>(this, QStringLiteral("frDescRuleBudgRequest"));
    // The base has already hidden this edit and its label through the row's hidden flag; here it
    // is disabled as well.
    vcl::TEdit* hidden = TemplateEdit(QStringLiteral("descrule.11_20"));
    hidden->SetEnabled(false);
}

void TfrmDescRuleBudgRequest::ActiveFormCreate(vcl::TObject* Sender)
{
    // The base builds the menus first; if one of their requests raises, scrolling stays off.
    TDescRuleTemplateForm::ActiveFormCreate(Sender);
    frDescRuleBudgRequest->SetAutoScroll(true);
}

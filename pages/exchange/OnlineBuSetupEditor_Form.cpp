/*
 * Lays out the editor of one budget's row and binds its controls to the row's attributes. The work
 * has two separate orders: the check boxes are created in the order the window shows them and
 * registered by attribute name, then looked up by that name and bound in the order the attributes
 * are written. Creating must therefore come before binding. The base class runs the bindings when
 * the row is read or written.
 */
#include "pages/exchange/OnlineBuSetupEditor_Form.h"

#include "platform/vcl/stdctrls.h"

TOnlineBuSetupEditorForm::TOnlineBuSetupEditorForm(vcl::TComponent* AOwner)
    : TOnlineSetupCustomEditorForm(AOwner, Onlinesetup::BudgetAccountingEdition())
{
    SetName(QStringLiteral("OnlineBuSetupEditorForm"));
    vcl::TLayout lay(ClientPanel());
    lay.MinSize(556, 620);
    BuildBudget(lay);
    // The check boxes go into this inner layout of the group, while the report types below go into
    // the outer one and so stand outside the group.
    vcl::TLayout classes = BuildClasses(lay);
    struct Box {
        vcl::TCheckBox** Member;
        const char* Name;
        const char* Caption;
        const char* Field;
    };
    // Top to bottom as the window shows them.
    const Box boxes[] = {
        {&chkOnline127, "chkOnline127", "Уведомление о бюджетных назначениях", "ONLINE_MODE_127"},
        {&chkOnline128, "chkOnline128", "Уведомление об изменении бюджетных назначений", "ONLINE_MODE_128"},
        {&chkOnline11, "chkOnline11", "Заявка на оплату расходов", "ONLINE_MODE_11"},
        {&chkOnline3, "chkOnline3", "Договор", "ONLINE_MODE_3"},
        {&chkOnline40, "chkOnline40", "Справка по расходам", "ONLINE_MODE_40"},
        {&chkOnline138, "chkOnline138", "Обращение взыскания", "ONLINE_MODE_138"},
        {&chkOnline147, "chkOnline147", "Расшифровка к обращению взыскания", "ONLINE_MODE_147"},
        {&chkOnline194, "chkOnline194", "Заявка БУ/АУ на получение наличных денег", "ONLINE_MODE_194"},
        {&chkOnline195, "chkOnline195", "Заявка БУ/АУ на выплату средств", "ONLINE_MODE_195"},
        {&chkOnline198, "chkOnline198", "Справка-уведомление об уточнении операций БУ/АУ", "ONLINE_MODE_198"},
        {&chkOnline12001, "chkOnline12001", "План ФХД", "ONLINE_MODE_12001"},
        {&chkOnline210, "chkOnline210", "Сведения об обязательствах и договоре БУ/АУ", "ONLINE_MODE_210"},
        {&chkOnline12002, "chkOnline12002", "Сведения об операциях с целевыми субсидиями", "ONLINE_MODE_12002"},
        {&chkOnline25, "chkOnline25", "Уведомление о возврате средств в бюджет", "ONLINE_MODE_25"},
    };
    // Member is the address of the form's pointer, so the assignment fills chkOnline127 and the
    // rest. AddClassBox only registers the box under its attribute; a box that is not also named
    // in one of the two binding loops below would be shown but neither loaded nor saved.
    for (const Box& b : boxes)
        *b.Member = AddClassBox(
            classes, QString::fromLatin1(b.Name), QString::fromUtf8(b.Caption), QString::fromLatin1(b.Field));
    {
        auto row = lay.Grid();
        lblRepType = row.Label(QStringLiteral("Типы отчетов учреждений:"), QStringLiteral("lblRepType"));
        refRepType = row.Add<TReferenceEdit>(QStringLiteral("refRepType"), {}, 1);
        refRepType->SetReference(QStringLiteral("PBSREPTYPE"), QStringLiteral("ID"), QStringLiteral("ID"));
        refRepType->SetRefParams(QStringLiteral("MULTISELECT=1,\"PBSREPTYPE_ID=1,2,3\""));
        lblRepType->SetFocusControl(refRepType);
    }
    lay.Stretch();

    // The attributes, in the order the row is written.
    BindBudget();
    // Bindings are both read and written in the order of these calls, so moving one changes the
    // order in which attributes are set on the element.
    BindMode();
    Bind(
        QStringLiteral("PBSREPTYPE_LIST"),
        [this](const QString& v, bool) { refRepType->SetValue(v.isEmpty() ? QVariant() : QVariant(v)); },
        [this] { return refRepType->Value().toString(); });
    // Each name must match a Field of the table above: ClassBox answers null for an unknown one,
    // and the binding uses the box without testing it.
    for (const char* field : {"ONLINE_MODE_3", "ONLINE_MODE_11", "ONLINE_MODE_40", "ONLINE_MODE_127", "ONLINE_MODE_128",
             "ONLINE_MODE_138", "ONLINE_MODE_147"})
        BindFlag(QString::fromLatin1(field), ClassBox(QString::fromLatin1(field)));
    // Class 212 follows the report types chosen; what was stored is not read.
    Bind(QStringLiteral("ONLINE_MODE_212"), nullptr,
        [this] { return Flag01(!refRepType->Value().toString().isEmpty()); });
    // A separate loop because ONLINE_MODE_212 is written between the two sets and has no box of
    // its own. With the report types "1,3" chosen it is written as "1", with none chosen as "0".
    for (const char* field : {"ONLINE_MODE_194", "ONLINE_MODE_195", "ONLINE_MODE_198", "ONLINE_MODE_12001",
             "ONLINE_MODE_210", "ONLINE_MODE_12002", "ONLINE_MODE_25"})
        BindFlag(QString::fromLatin1(field), ClassBox(QString::fromLatin1(field)));
}

// A complete page: a dozen keys as rows, their layout, and the code rows cannot say.
#pragma once
#include "pages/base/page.h"

namespace Example_Form {

using namespace StdOrvane_Form;
using K = TControlKind;

// The table is built on the first call and shared by the pages after that. Row order is the order
// in which names are saved, and a mirror has to stand after the key it copies. The limit row gives
// two keys, the second being its name with ".controltype" added. A check list stores a bit mask:
// the default 3 is 1 + 2, which ticks the first two items. An inverse flag is ticked by a stored
// 0, so "example.mail.use=0" shows "cbxNoMail" ticked.
inline const TKeyRows& ExampleRows()
{
    // clang-format off
    static const TKeyRows rows = {
        TKeyRow{.name = "example.journal", .control = "cbxJournal", .kind = K::CheckBox,
                .caption = "Вести журнал изменений", .read = TFlagRead::Unless0},
        TKeyRow{.name = "example.journal.days", .control = "sedJournalDays", .kind = K::SpinEdit,
                .caption = "Хранить журнал (дней):", .def = 30, .min = 1, .max = 365},
        TKeyRow{.name = "example.level", .control = "cmbLevel", .kind = K::ComboBox, .caption = "Контроль ключа счета:",
                .def = 1, .items = {"Нет", "Мягкий", "Жесткий"}},
        TLimitRow{.name = "example.max_name_len", .control = "edtMaxNameLen",
                  .caption = "Максимальная длина наименования:", .def = 160, .min = 1, .max = 2000,
                  .level = "cbbMaxNameLen", .levels = {"Нет", "Предупреждающий", "Жесткий"}, .levelDef = 1},
        TKeyRow{.name = "example.path", .control = "edtPath", .kind = K::Edit, .caption = "Каталог выгрузки:",
                .label = vcl::TLabelPos::Above},
        TKeyRow{.name = "example.notice", .control = "memNotice", .kind = K::Memo, .caption = "Текст уведомления:",
                .label = vcl::TLabelPos::Above, .oneLine = true},
        TKeyRow{.name = "example.site", .control = "edtSite", .kind = K::ReferenceEdit,
                .caption = "Сайт казначейства:", .reference = {.name = "MSGSITE"}},
        TKeyRow{.name = "example.date", .control = "edtDate", .kind = K::DateEdit, .caption = "Действует с:",
                .readOnlyLook = true},
        TKeyRow{.name = "example.unique", .control = "clbUnique", .kind = K::CheckList, .caption = "Уникальность по:",
                .def = 3, .items = {"ИНН", "КПП", "Наименованию"}},
        TKeyRow{.name = "example.mail.use", .control = "cbxNoMail", .kind = K::CheckBox,
                .caption = "Отключить почтовые уведомления", .rule = TKeyRule::InverseFlag, .read = TFlagRead::Unless0},
        TKeyRow{.name = "example.allow", .control = "cbxAllow", .kind = K::CheckBox, .caption = "Разрешить правку",
                .read = TFlagRead::BoolText},
        TKeyRow{.name = "example.level.copy", .mirrors = "example.level"},
    };
    // clang-format on
    return rows;
}

// Names the controls in the order the user tabs through them, which need not be the row order. A
// row's control that is missing from the list, or listed twice, makes page creation fail. The
// level combo "cbbMaxNameLen" is not listed, because it is placed together with its limit edit.
inline const TLayoutList& ExampleLayout()
{
    // clang-format off
    static const TLayoutList layout = {
        Group("gbxJournal", "Журнал"),
        "cbxJournal", "sedJournalDays",
        End(),
        "cmbLevel",
        Grid(), ColumnStretch(0, 1), "edtMaxNameLen", End(),
        "edtPath", "memNotice", "edtSite", "edtDate", "clbUnique", "cbxNoMail", "cbxAllow",
        Stretch(),
    };
    // clang-format on
    return layout;
}

class TfrmExample : public TStdOrvaneForm {
public:
    explicit TfrmExample(vcl::TComponent* AOwner = nullptr) : TStdOrvaneForm(AOwner)
    {
        // Must come first: it creates the controls that the lookups below find by name.
        BuildPage(this, this, ExampleRows(), ExampleLayout(), Keys());
        cbxJournal = vcl::RequireComponent<vcl::TCheckBox>(this, "cbxJournal");
        sedJournalDays = vcl::RequireComponent<vcl::TSpinEdit>(this, "sedJournalDays");
        edtPath = vcl::RequireComponent<vcl::TEdit>(this, "edtPath");
        cbxJournal->OnClick = [this](vcl::TObject*) { JournalChanged(); };
        // After the rows' keys: a load that leaves the box as it was runs no click.
        Keys().Hook("journal", [this](const TKeyTable::Lookup&) { JournalChanged(); });
    }

    // Disabling the edit leaves its number alone, so a stored 7 is still saved as 7 while the
    // journal is off.
    void JournalChanged() { sedJournalDays->SetEnabled(cbxJournal->Checked()); }

    // Shortcuts to controls that the page owns, set once in the constructor. They are not to be
    // deleted through these pointers.
    vcl::TCheckBox* cbxJournal = nullptr;
    vcl::TSpinEdit* sedJournalDays = nullptr;
    vcl::TEdit* edtPath = nullptr;

protected:
    // Adds the page's own check in front of the inherited one. The message is set here just when
    // the path is refused; otherwise the base class decides both the answer and the text.
    bool DoValidate(QString& msg) override
    {
        if (edtPath->Text().contains(QLatin1Char('"'))) {
            msg = QStringLiteral("Каталог выгрузки не может содержать кавычки");
            return false;
        }
        return TStdOrvaneForm::DoValidate(msg);
    }
};

} // namespace Example_Form

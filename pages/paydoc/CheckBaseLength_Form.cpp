/*
 * Builds a settings page for the maximum basis length of several document classes, each length
 * with a level box beside it. The page is driven by tables: the rows tie stored keys to controls,
 * the layout places them, and BuildPage creates the controls from both. Two lengths use their own
 * load and save functions in place of a standard rule. The typed control pointers are filled only
 * after BuildPage, by looking the controls up by name.
 */
#include "pages/paydoc/CheckBaseLength_Form.h"

#include "pages/paydoc/OutPayOrderParams_Keys.h"

using namespace StdOrvane_Form;
using vcl::RequireComponent;

namespace {

using K = TControlKind;

// The level items the payment-order page's limits use too.
const QStringList& Levels()
{
    // Built on the first call and then shared by the three level boxes.
    static const QStringList levels = OutPayOrderParams_Form::IgnoredLevelItems();
    return levels;
}

// The lengths of the 198 and 7 rows keep what the edit shows when the stored text is
// absent or not a number; the class-199 pair repeats the class-198 one on every save.
// clang-format off
const TKeyRows& BaseLengthRows()
{
    // One row ties a key to its control. The names in .beside and .also connect the rest: the
    // level box stands next to its length, and a value is also saved under a second key. A length
    // of 120 entered for 198 is thus stored for 199 as well. The ranges differ by class: up to
    // 210, 254 and 255.
    static const TKeyRows rows = {
        TKeyRow{.name = "description_length.196", .control = "edtMaxLenDesc196", .kind = K::NumEdit,
                .caption = "Максимальная длина основания в Объявлении на взнос наличными", .rule = TKeyRule::Integer,
                .def = 210, .savedAsText = true, .min = 0, .max = 210, .beside = "cmbMaxLenDesc196CT"},
        TKeyRow{.name = "description_length.196.controltype", .control = "cmbMaxLenDesc196CT", .kind = K::ComboBox,
                .items = Levels()},
        TKeyRow{.name = "description_length.198", .control = "edtMaxLenDesc198", .kind = K::NumEdit,
                .caption = "Максимальная длина основания для ЭД 198, 199 класса", .rule = TKeyRule::Custom,
                .min = 0, .max = 254, .also = {"description_length.199"}, .initialText = "0",
                .beside = "cmbMaxLenDesc198CT"},
        TKeyRow{.name = "description_length.198.controltype", .control = "cmbMaxLenDesc198CT", .kind = K::ComboBox,
                .def = 1, .items = Levels(), .also = {"description_length.199.controltype"}},
        TKeyRow{.name = "description_length.7", .control = "edtMaxLenDesc7", .kind = K::NumEdit,
                .caption = "Максимальная длина основания в ВКД", .rule = TKeyRule::Custom, .min = 0, .max = 255,
                .initialText = "0", .beside = "cmbMaxLenDesc7CT"},
        TKeyRow{.name = "description_length.7.controltype", .control = "cmbMaxLenDesc7CT", .kind = K::ComboBox,
                .def = 1, .items = Levels()},
    };
    // clang-format on
    return rows;
}

// clang-format off
const TLayoutList& BaseLengthLayout()
{
    // Only the lengths are listed, since each level box is placed through .beside of its length
    // row.
    static const TLayoutList layout = {
        MinSize(560, 140),
        Grid(), ColumnStretch(0, 1), "edtMaxLenDesc196", "edtMaxLenDesc198", "edtMaxLenDesc7", End(),
        Stretch(),
    };
    // clang-format on
    return layout;
}

// A length the edit keeps unless the stored text is a number.
TCustomKey KeptLength(TfrmCheckBaseLength* page, Zunumedit::TZuNumEdit* TfrmCheckBaseLength::*edit)
{
    // The first function loads and the second saves. A stored "120" sets 120; an empty text or
    // "12a" fails the conversion and the edit stays as it is, so an untouched "0" is saved as "0".
    // The edit is passed as a pointer to member because the page's pointers are still null when
    // this runs; they are looked up when the functions are called, which must be after the
    // constructor has filled them.
    return {[page, edit](const QString& v) {
                int32_t n = 0;
                if (vcl::TryStrToInt(v, n))
                    (page->*edit)->SetAsInteger(n);
            },
        [page, edit] { return (page->*edit)->GetAsString(); }};
}

} // namespace

TfrmCheckBaseLength::TfrmCheckBaseLength(vcl::TComponent* AOwner) : TStdOrvaneForm(AOwner)
{
    // The names have to equal those of the rows with the Custom rule, and the map has to be
    // complete before BuildPage receives it.
    TCustomKeys custom;
    custom[QStringLiteral("description_length.198")] = KeptLength(this, &TfrmCheckBaseLength::edtMaxLenDesc198);
    custom[QStringLiteral("description_length.7")] = KeptLength(this, &TfrmCheckBaseLength::edtMaxLenDesc7);
    BuildPage(this, this, BaseLengthRows(), BaseLengthLayout(), Keys(), custom);
    // Fixes the order of the keys. Six rows give eight names, since the two 199 keys come only
    // from .also of the 198 rows; a key added to the rows belongs here too.
    Keys().SetNamesOrder(
        {QStringLiteral("description_length.196"), QStringLiteral("description_length.196.controltype"),
            QStringLiteral("description_length.198"), QStringLiteral("description_length.198.controltype"),
            QStringLiteral("description_length.199"), QStringLiteral("description_length.199.controltype"),
            QStringLiteral("description_length.7"), QStringLiteral("description_length.7.controltype")});

    // The strings have to match .control in the rows, and the controls exist only once BuildPage
    // has run.
    edtMaxLenDesc196 = RequireComponent<Zunumedit::TZuNumEdit>(this, QStringLiteral("edtMaxLenDesc196"));
    edtMaxLenDesc198 = RequireComponent<Zunumedit::TZuNumEdit>(this, QStringLiteral("edtMaxLenDesc198"));
    edtMaxLenDesc7 = RequireComponent<Zunumedit::TZuNumEdit>(this, QStringLiteral("edtMaxLenDesc7"));
    cmbMaxLenDesc196CT = RequireComponent<vcl::TComboBox>(this, QStringLiteral("cmbMaxLenDesc196CT"));
    cmbMaxLenDesc198CT = RequireComponent<vcl::TComboBox>(this, QStringLiteral("cmbMaxLenDesc198CT"));
    cmbMaxLenDesc7CT = RequireComponent<vcl::TComboBox>(this, QStringLiteral("cmbMaxLenDesc7CT"));
}

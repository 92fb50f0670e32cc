/*
 * Builds the settings page for signatures out of two tables: rows that tie a configuration key to
 * a control, and a layout that places controls by name on three tabs. The constructor makes the
 * controls that the rows leave out, passes both tables and its own load and save pairs to
 * BuildPage, then looks up by name the controls it needs. Those pairs handle the keys whose text
 * does not map straight onto one control. The default signature kind takes a longer way, through a
 * one-record data set that ActiveFormCreate opens and binds to its edit.
 */
#include "pages/admin/SignProp_Form.h"

#include "platform/client/std_dm.h"

namespace SignProp_Form {

using K = TControlKind;

// clang-format off
const TKeyRows& SignPropRows()
{
    // Built on the first call and shared by later callers. A control name here must match the one
    // in SignPropLayout(). The row of sign.export.type names no control because two radio buttons
    // stand for it. Two boxes have the same caption and only their groups tell them apart:
    // cbIgnoreCheckAuto lies in gbxExportAuto, cbIgnoreCheckArm in gbxExportManual.
    static const TKeyRows rows = {
        TKeyRow{.name = "crypto.cert.defaultSignType", .control = "edtDefSignType",
                .caption = "Вид ЭП для новых сертификатов (по умолчанию)", .label = vcl::TLabelPos::Above},
        TKeyRow{.name = "crypto.cert.notifyPeriod", .control = "chbNotify", .kind = K::CheckBox,
                .caption = "Оповещать об истечении срока действия сертификата за "},
        Box("uecp.on.server", "cbUECPServer", "Добавлять штамп времени и цепочки отзыва сертификатов на сервере"),
        TKeyRow{.name = "fgroup.attach", .control = "cbFGroupAttach", .kind = K::ComboBox, .converts = true,
                .items = {"Не привязывать вложения к группам полей",
                          "Показывать диалог привязки вложений к группам полей",
                          "Автоматически привязывать вложения к группам полей"}},
        Box("sign.attach", "cbSignAttach", "Подписывать вложения ЭД"),
        TKeyRow{.name = "sign.export.type"},
        Box("sign.allow_invalid_sign_export", "cbIgnoreCheckAuto", "Позволять выгружать невалидные ЭП ЭД"),
        TKeyRow{.name = "sign.export.path", .control = "edtSignExportPath", .kind = K::Edit,
                .caption = "Директория для выгрузки ЭД с ЭП:", .label = vcl::TLabelPos::Above},
        Box("sign.export.group_by_class", "cbSignExportGroupByDocClass",
            "Выгружать ЭД с ЭП по подкаталогам (при выгрузке на сервере)"),
        Box("check.multi.docsign", "cbMultiDocSign", "Запрещать многократное подписание ЭД одной ролью на одном статусе"),
        Box("sign.check.cert.equality", "cbCheckCertEquality",
            "Запрещать многократное подписание ЭД одним сертификатом на одном статусе"),
        TKeyRow{.name = "sign.check.multi.ignoreinvalid", .control = "cboMultiSignIgnoreInvalid", .kind = K::ComboBox,
                .converts = true, .items = {"Учитывать невалидные ЭП", "Игнорировать невалидные ЭП"}},
        Box("check.sign.on.docupdate", "cbChkSignOnDocUpdate", "Проверять ЭП при сохранении документа"),
        Box("sign.allow.delete", "cbSignAllowDelete", "Позволять удалять ЭП"),
        Box("sign.always_sign_type_64", "cbAlwaysSign64", "Всегда использовать Усиленную ЭП (64Б)"),
        Box("sign.export_with_attachments", "cbSignExportWithAttachments", "Выгружать вложения при выгрузке ЭД"),
        Box("sign.check_actual_crl", "cbCheckActualCRL", "Проверять наличие актуального списка отзыва"),
        Box("sign.allow_invalid_sign_export_arm", "cbIgnoreCheckArm", "Позволять выгружать невалидные ЭП ЭД"),
        Box("sign.ignore.cert.expiration", "cbIgnoreCertExpiration",
            "Не учитывать срок действия сертификата при проверке Усиленной ЭП (64Б)"),
        TKeyRow{.name = "sign.import.sign_usert_id", .control = "edtSignImportUser", .kind = K::ReferenceEdit,
                .caption = "Пользователь для импорта ЭП вложений (по умолчанию)", .label = vcl::TLabelPos::Above,
                .reference = {.name = "SYSUSER", .shown = "USERNAME"}},
        TKeyRow{.name = "sign.import.verify", .control = "chkSignImportVerify", .kind = K::CheckBox,
                .caption = "Производить валидацию ЭП при импорте", .read = TFlagRead::OneOrEmpty},
        TKeyRow{.name = "sign.import.check.ca_active", .control = "chkSignImportCheckCAActive", .kind = K::CheckBox,
                .caption = "Контролировать статус аккредитации УЦ", .read = TFlagRead::OneOrEmpty},
    };
    // clang-format on
    return rows;
}

// clang-format off
static const TLayoutList& SignPropLayout()
{
    // Every Row() and Group() here is closed by its own End(), while a new Sheet() starts the next
    // tab without one. edtDayCount, lblDays and the two radio buttons come from the constructor,
    // not from a row.
    static const TLayoutList layout = {
        PageControl("pcSign"),
        Sheet("tsECP", "Общие"),
        ScrollBox("sbECP"),
        "edtDefSignType",
        Row(), "chbNotify", "edtDayCount", "lblDays", Stretch(), End(),
        "cbUECPServer",
        Group("gbxAttach", "ЭП вложений"), "cbFGroupAttach", "cbSignAttach", End(),
        "cbAlwaysSign64",
        Group("gbxExportManual", "Ручная выгрузка ЭД с ЭП"), "rbSignExportPath", "rbSignExportPathAuto",
        "cbIgnoreCheckArm", End(),
        Group("gbxExportAuto", "Авто выгрузка ЭД с ЭП"), "cbIgnoreCheckAuto", End(),
        "edtSignExportPath", "cbSignExportGroupByDocClass", "cbSignExportWithAttachments", "cbCheckActualCRL",
        "cbSignAllowDelete", "cbIgnoreCertExpiration",
        Stretch(),
        Sheet("tsECPControl", "Контроль ЭП"),
        Group("gbxMainControl", "Основной контроль"), "cbChkSignOnDocUpdate", End(),
        Group("gbxMultiSign", "Контроль многократного подписания"), "cbMultiDocSign", "cbCheckCertEquality",
        "cboMultiSignIgnoreInvalid", End(),
        Stretch(),
        Sheet("tsECPImport", "Импорт ЭП"),
        "edtSignImportUser", "chkSignImportVerify", "chkSignImportCheckCAActive",
        Stretch(),
    };
    // clang-format on
    return layout;
}

// Nothing is kept here between calls, so each call goes to the data module again. A caller cannot
// tell a missing row from a failed request by the result.
QString LookupCaption(const QString& refName, int64_t id, const QString& field)
{
    try {
        return Std_dm::StdDM().Lookup(refName, id, field);
    } catch (const std::exception&) {
        // Without the server a grid or an edit shows the row without its caption.
        return QString();
    }
}

TSignPropForm::TSignPropForm(vcl::TComponent* AOwner) : TStdOrvaneForm(AOwner)
{
    strSignType.AddFieldDef(QStringLiteral("SIGNTYPE_ID"), Ndatastore::TNFieldType::ftLargeint);
    // The store is declared before cds in the class, so it is built first and destroyed last, and
    // this pointer stays valid as long as cds lives.
    cds.SetDataStore(&strSignType);
    cds.AddField(QStringLiteral("SIGNTYPE_ID"), Ndataset::TFieldKind::fkData, Ndatastore::TNFieldType::ftLargeint);
    // Looked up when read, so that creating the page asks the server nothing.
    cds.AddField(QStringLiteral("SIGNTYPE_NAME"), Ndataset::TFieldKind::fkCalculated).DisplayLabel
        = QStringLiteral("Вид ЭП");
    // A null id gives an empty caption at once, without a lookup.
    cds.OnCalcFields = [](Ndataset::TNDataSet& ds) {
        const Ndataset::TNField& id = ds.FieldByName(QStringLiteral("SIGNTYPE_ID"));
        ds.FieldByName(QStringLiteral("SIGNTYPE_NAME"))
            .SetAsString(id.IsNull()
                    ? QString()
                    : LookupCaption(QStringLiteral("SIGNTYPE"), id.AsLargeInt(), QStringLiteral("NAME")));
    };
    edtDefSignType = new TDBReferenceEdit(this);
    edtDefSignType->SetName(QStringLiteral("edtDefSignType"));
    edtDefSignType->SetReference(QStringLiteral("SIGNTYPE"), QStringLiteral("ID"), QStringLiteral("NAME"));
    edtDayCount = new vcl::TSpinEdit(this);
    edtDayCount->SetName(QStringLiteral("edtDayCount"));
    // The least value is 1 because a period of 0 is how the key says that warnings are off.
    edtDayCount->SetMinValue(1);
    edtDayCount->SetMaxValue(2147483647);
    edtDayCount->SetValue(14);
    auto* days = new vcl::TLabel(this);
    days->SetName(QStringLiteral("lblDays"));
    days->SetCaption(QStringLiteral("дней"));
    rbSignExportPath = new vcl::TRadioButton(this);
    rbSignExportPath->SetName(QStringLiteral("rbSignExportPath"));
    rbSignExportPath->SetCaption(QStringLiteral("Указывать директорию вручную"));
    rbSignExportPathAuto = new vcl::TRadioButton(this);
    rbSignExportPathAuto->SetName(QStringLiteral("rbSignExportPathAuto"));
    rbSignExportPathAuto->SetCaption(QStringLiteral("Использовать настроенную директорию"));

    TCustomKeys custom;
    // Text that is not a number, empty text included, loads as kind 2. The variable is set again
    // after a failed parse, so it does not matter what the parse left in it. A stored "0" is a
    // number and loads as 0.
    custom[QStringLiteral("crypto.cert.defaultSignType")]
        = {[this](const QString& v) {
               int64_t kind = 2;
               if (!vcl::TryStrToInt64(v.trimmed(), kind))
                   kind = 2;
               // The edit writes the kind into the record.
               edtDefSignType->SetValue(QVariant::fromValue<qlonglong>(kind));
           },
            [this] {
                // Reads the record, not the edit, so cds must be open before a save. A null kind
                // is saved as "0".
                const Ndataset::TNField& id = cds.FieldByName(QStringLiteral("SIGNTYPE_ID"));
                return id.IsNull() ? QStringLiteral("0") : vcl::IntToStr(id.AsLargeInt());
            }};
    // One key holds both the tick and the number of days. "30" ticks the box and shows 30; "0", a
    // negative number or unreadable text clears the box and leaves the count as it was. A cleared
    // box is saved as "0" whatever the count shows.
    custom[QStringLiteral("crypto.cert.notifyPeriod")]
        = {[this](const QString& v) {
               const int64_t days = vcl::StrToInt64Def(v.trimmed(), 0);
               if (days > 0) {
                   // Parsed as 64 bits and cut to the maximum of the spin edit: "3000000000"
                   // becomes 2147483647 instead of overflowing the int.
                   edtDayCount->SetValue(int(std::min<int64_t>(days, INT32_MAX)));
                   chbNotify->SetChecked(true);
               } else {
                   chbNotify->SetChecked(false);
               }
               // Done here as well as in the click handler, because a load that leaves the tick as
               // it was runs no click.
               edtDayCount->SetEnabled(chbNotify->Checked());
           },
            [this] { return chbNotify->Checked() ? vcl::IntToStr(edtDayCount->Value()) : QStringLiteral("0"); }};
    // Only 1 selects the configured directory; 0, empty text and other numbers select manual
    // entry. With neither button checked the save gives "-1", which loads back as manual.
    custom[QStringLiteral("sign.export.type")]
        = {[this](const QString& v) {
               (vcl::StrToIntDef(v.trimmed(), 0) == 1 ? rbSignExportPathAuto : rbSignExportPath)->SetChecked(true);
           },
            [this] {
                return rbSignExportPath->Checked()    ? QStringLiteral("0")
                    : rbSignExportPathAuto->Checked() ? QStringLiteral("1")
                                                      : QStringLiteral("-1");
            }};
    custom[QStringLiteral("sign.import.sign_usert_id")] = {[this](const QString& v) {
                                                               if (v.isEmpty())
                                                                   return;
                                                               // A user that cannot be set is reported; the other keys
                                                               // still load.
                                                               try {
                                                                   edtSignImportUser->SetValue(v);
                                                               } catch (const std::exception& e) {
                                                                   vcl::Application()->ShowException(e);
                                                               }
                                                           },
        [this] {
            // A null value is saved as empty text, which the load above skips.
            const QVariant v = edtSignImportUser->Value();
            return v.isNull() ? QString() : v.toString();
        }};

    // Must come after the controls above, since the layout names them, and before the lookups
    // below, since it makes what they find. The handlers use chbNotify and edtSignImportUser,
    // which are null until those lookups, so no key may be loaded or saved earlier.
    BuildPage(this, this, SignPropRows(), SignPropLayout(), Keys(), custom);
    pcSign = vcl::RequireComponent<vcl::TPageControl>(this, "pcSign");
    tsECP = vcl::RequireComponent<vcl::TTabSheet>(this, "tsECP");
    tsECPControl = vcl::RequireComponent<vcl::TTabSheet>(this, "tsECPControl");
    tsECPImport = vcl::RequireComponent<vcl::TTabSheet>(this, "tsECPImport");
    chbNotify = vcl::RequireComponent<vcl::TCheckBox>(this, "chbNotify");
    edtSignImportUser = vcl::RequireComponent<TReferenceEdit>(this, "edtSignImportUser");
    rbSignExportPath->SetChecked(true);
    pcSign->SetActivePage(tsECP);
    chbNotify->OnClick = [this](vcl::TObject* s) { chbNotifyClick(s); };
    edtDayCount->OnChange = [this](vcl::TObject* s) { edtDayCountKeyUp(s); };
    // Matches the box, which is not ticked yet; a load or a click enables the count.
    edtDayCount->SetEnabled(false);
    tsECPImport->OnShow = [this](vcl::TObject* s) { tsECPImportShow(s); };
}

// The steps depend on each other: the store must be active before its rows are counted, a row must
// exist before Edit() has a record to work on, and the edit is bound last, to a data set already
// in edit mode.
void TSignPropForm::ActiveFormCreate(vcl::TObject* Sender)
{
    TStdOrvaneForm::ActiveFormCreate(Sender);
    strSignType.Activate();
    // Adds a row only to an empty store, which keeps the data set at one record.
    if (strSignType.GetRecordCount() == 0)
        strSignType.AddRow();
    cds.Open();
    cds.Edit();
    edtDefSignType->SetDataSet(&cds);
    edtDefSignType->SetDataField(QStringLiteral("SIGNTYPE_ID"));
}

void TSignPropForm::chbNotifyClick(vcl::TObject*) { edtDayCount->SetEnabled(chbNotify->Checked()); }

void TSignPropForm::edtDayCountKeyUp(vcl::TObject*)
{
    // An emptied day count becomes the least, 1.
    if (edtDayCount->Widget()->cleanText().trimmed().isEmpty())
        edtDayCount->SetValue(1);
}

void TSignPropForm::tsECPImportShow(vcl::TObject*)
{
    // Makes the right margin equal to the left one: with a client width of 600 and a left of 8 the
    // edit becomes 584 wide.
    edtSignImportUser->SetWidth(tsECPImport->ClientWidth() - 2 * edtSignImportUser->Left());
}

} // namespace SignProp_Form

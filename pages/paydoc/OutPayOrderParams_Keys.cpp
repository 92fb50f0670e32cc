#include "pages/paydoc/OutPayOrderParams_Keys.h"

#include <QHash>

namespace OutPayOrderParams_Form {

QStringList WarningLevelItems()
{
    return {QStringLiteral("Нет"), QStringLiteral("Предупреждающий"), QStringLiteral("Жесткий")};
}

QStringList IgnoredLevelItems()
{
    return {QStringLiteral("Нет"), QStringLiteral("Игнорируемый"), QStringLiteral("Жесткий")};
}

QString SoftControlHint() { return QStringLiteral("Всегдя мягкий контроль"); }

QString PurposeLimitMessage()
{
    return QStringLiteral("Введенное значение превышает установленное значение НПА (210)");
}
QString ScanningEnabledName() { return QStringLiteral("scanning.enabled"); }
QString CheckExistOrgName() { return QStringLiteral("documents.check_exist_org"); }
QString ConvertCharDocName() { return QStringLiteral("PAYORDERCONVERTCHARDOC"); }
QString ConvertCharName() { return QStringLiteral("payorder.convertchar"); }
QString ConvertCharDuplicateMessage()
{
    return QStringLiteral("Замена для этого символа уже задана.");
}

namespace {

using K = TPayOrderKey;

// A check box stored as a flag that only "1" checks.
K Flag(TPayOrderTab tab, QString name, QString control, QString caption, QString group = {})
{
    K k;
    k.name = std::move(name);
    k.control = std::move(control);
    k.kind = TKeyControl::CheckBox;
    k.tab = tab;
    k.group = std::move(group);
    k.caption = std::move(caption);
    k.read = TKeyRead::FlagExact1;
    k.write = TKeyWrite::Flag01;
    return k;
}

// A drop-down list stored as its item index.
K Combo(TPayOrderTab tab, QString name, QString control, QString caption, QStringList items,
        int def)
{
    K k;
    k.name = std::move(name);
    k.control = std::move(control);
    k.kind = TKeyControl::ComboBox;
    k.tab = tab;
    k.caption = std::move(caption);
    k.items = std::move(items);
    k.read = TKeyRead::ItemIndex;
    k.def = def;
    k.write = TKeyWrite::ItemIndex;
    return k;
}

// An integer numeric edit with its range and default.
K IntEdit(QString name, QString control, QString caption, int minValue, int maxValue, int def,
          bool softHint = false)
{
    K k;
    k.name = std::move(name);
    k.control = std::move(control);
    k.kind = TKeyControl::NumEdit;
    k.tab = TPayOrderTab::tsLength;
    k.caption = std::move(caption);
    k.minValue = minValue;
    k.maxValue = maxValue;
    if (softHint)
        k.hint = SoftControlHint();
    k.read = TKeyRead::Integer;
    k.def = def;
    k.write = TKeyWrite::IntegerValue;
    return k;
}

// A numeric edit whose text is moved as it stands; an absent key empties it.
K TextNumEdit(TPayOrderTab tab, QString name, QString control, QString caption,
              std::optional<int> minValue, std::optional<int> maxValue, QString initial = {})
{
    K k;
    k.name = std::move(name);
    k.control = std::move(control);
    k.kind = TKeyControl::NumEdit;
    k.tab = tab;
    k.caption = std::move(caption);
    k.minValue = minValue;
    k.maxValue = maxValue;
    k.read = TKeyRead::Text;
    k.write = TKeyWrite::Text;
    k.initialText = std::move(initial);
    return k;
}

// A plain text edit of the scanning tab.
K TextEdit(QString name, QString control, QString caption, QString initial = {})
{
    K k;
    k.name = std::move(name);
    k.control = std::move(control);
    k.kind = TKeyControl::Edit;
    k.tab = TPayOrderTab::tsScan;
    k.caption = std::move(caption);
    k.read = TKeyRead::Text;
    k.write = TKeyWrite::Text;
    k.initialText = std::move(initial);
    return k;
}

// The level control to the right of a limit edit.
K Level(QString name, QString control, QStringList items, int def, int initialIndex = -1)
{
    K k = Combo(TPayOrderTab::tsLength, std::move(name), std::move(control), {},
                std::move(items), def);
    k.initialIndex = initialIndex;
    return k;
}

K Reference(TPayOrderTab tab, QString name, QString control, QString caption, QString reference,
            QString params, QString group = {})
{
    K k;
    k.name = std::move(name);
    k.control = std::move(control);
    k.kind = TKeyControl::ReferenceEdit;
    k.tab = tab;
    k.group = std::move(group);
    k.caption = std::move(caption);
    k.read = TKeyRead::Reference;
    k.write = TKeyWrite::Reference;
    k.reference = std::move(reference);
    k.referenceKey = QStringLiteral("ID");
    k.referenceShown = QStringLiteral("CAPTION");
    k.referenceParams = std::move(params);
    return k;
}

std::vector<K> BuildKeys()
{
    using T = TPayOrderTab;
    const T M = T::tsMain;
    const T S = T::tsScan;
    const QStringList warn = WarningLevelItems();
    const QStringList ign = IgnoredLevelItems();
    std::vector<K> keys;

    // Main tab, top to bottom.
    keys.push_back(Flag(M, QStringLiteral("outpayorder.innkpp.estorg"), QStringLiteral("cbINNKPP"),
                        QStringLiteral("Подставлять ИНН, КПП и код организации-владельца бланка "
                                       "расходов заявки или бюджетополучателя без лицевого счета")));
    keys.push_back(Flag(M, QStringLiteral("payorder.fill_codebudgetorg"),
                        QStringLiteral("chkCodeFromBudgetOrg"),
                        QStringLiteral("Подставлять код организации, осуществляющей исполнение")));
    keys.push_back(Flag(M, QStringLiteral("outpayorder.innkpp.estorg40116"), QStringLiteral("cb40116"),
                        QStringLiteral("Подставлять ИНН и КПП организации-владельца бланка расходов "
                                       "заявки на оплату расходов, распоряжения на выдачу чека в "
                                       "реквизиты получателя, если банковский счет получателя "
                                       "начинается на 40116")));
    keys.push_back(TextNumEdit(M, QStringLiteral("payment.outpayorder_expire_time"),
                               QStringLiteral("edtOutPayorderExpireTime"),
                               QStringLiteral("Срок действия ПП (дней): "), 0, std::nullopt,
                               QStringLiteral("0")));
    {
        K k = Flag(M, QStringLiteral("digit_number.13"), QStringLiteral("cbxDigitNumber13"),
                   QStringLiteral("Номер может быть только числом"));
        k.alsoWritten = {QStringLiteral("digit_number.48")};
        keys.push_back(k);
    }
    keys.push_back(Flag(M, QStringLiteral("payment.separate_bank_number"),
                        QStringLiteral("cbSeparateBankNumber"),
                        QStringLiteral("Отдельный поток номеров для каждого банка (БИК плательщика) ")));
    keys.push_back(Flag(M, QStringLiteral("payment.multiline_payorder"),
                        QStringLiteral("cb_AllowMultiline"),
                        QStringLiteral("Разрешить многострочные ПП и Заявки по счетам в УФК")));
    keys.push_back(Flag(M, QStringLiteral("payorder.fill_taxcodekpp"),
                        QStringLiteral("chkFillTaxCodeKpp"),
                        QStringLiteral("Подставлять ИНН и КПП организации-администратора источников")));
    {
        K k = Combo(M, QStringLiteral("payorder.ctrl_type"), QStringLiteral("cmbCntrl"),
                         QStringLiteral("Контроль на правильность заполнения ключа банковского "
                                        "счета получателя:"),
                         {QStringLiteral("Мягкий"), QStringLiteral("Жесткий")}, 0);
        k.captionAbove = true;
        keys.push_back(k);
    }
    const QString cashSite = QStringLiteral("grbCashSite");
    keys.push_back(Flag(M, QStringLiteral("payorder.use_sign"), QStringLiteral("cbUsePassedStatus"),
                        QStringLiteral("Подписывать платежные документы ЭП"), cashSite));
    {
        K k = Reference(M, QStringLiteral("payorder.cash_site"), QStringLiteral("edtCashSite"),
                             QStringLiteral("Сайт областного казначейства:"),
                             QStringLiteral("MSGSITE"), {}, cashSite);
        k.captionAbove = true;
        keys.push_back(k);
    }
    keys.push_back(Flag(M, QStringLiteral("payorder.account"), QStringLiteral("cb_Account"),
                        QStringLiteral("Счет ФО из карточки Лицевого счета организации")));
    keys.push_back(Flag(M, QStringLiteral("payorder.statement.get_chequeorder_info"),
                        QStringLiteral("cbChequeInfo"),
                        QStringLiteral("В выписке по лицевому счету передавать Распоряжения на "
                                       "выдачу чека")));
    keys.push_back(Combo(M, QStringLiteral("payorder.pay_code_lines"), QStringLiteral("edtPayCodeLines"),
                         QStringLiteral("Код плательщика в многострочном ПП:"),
                         {QStringLiteral(" "), QStringLiteral("Финансовый орган"),
                          QStringLiteral("Владелец бланка расходов"),
                          QStringLiteral("Исполняющая организация")},
                         0));
    {
        K k;
        k.name = ConvertCharName();
        k.control = QStringLiteral("fr_ConvertChars_");
        k.kind = TKeyControl::RuleList;
        k.tab = M;
        k.group = QStringLiteral("gboxConvert");
        k.caption = QStringLiteral("Замена символов");
        k.read = TKeyRead::RuleList;
        k.write = TKeyWrite::RuleList;
        keys.push_back(k);
    }

    // Length tab, one row per limit: the edit, then its level control.
    keys.push_back(IntEdit(QStringLiteral("payment.max_receiver_len"), QStringLiteral("edt_MaxReceiverLen"),
                           QStringLiteral("Максимальная длина наименования Получателя в документах:"),
                           1, 2000, 160, true));
    keys.push_back(Level(QStringLiteral("payment.max_receiver_len.controltype"),
                         QStringLiteral("cbbCTMaxReceiverLen"), warn, 1));
    keys.push_back(IntEdit(QStringLiteral("payment.max_payer_lsfo_len"), QStringLiteral("edt_MaxPayerLsFoLen"),
                           QStringLiteral("Максимальная длина наименования Плательщика в документах по "
                                          "счету ЛСФО:"),
                           1, 2000, 160, true));
    keys.push_back(Level(QStringLiteral("payment.max_payer_lsfo_len.controltype"),
                         QStringLiteral("cbbCTMaxPayerLsFoLen"), warn, 1));
    keys.push_back(IntEdit(QStringLiteral("payment.max_payer_lsfk_len"), QStringLiteral("edt_MaxPayerLsFkLen"),
                           QStringLiteral("Максимальная длина наименования Плательщика в документах по "
                                          "счету ЛСФК:"),
                           1, 2000, 2000, true));
    keys.push_back(Level(QStringLiteral("payment.max_payer_lsfk_len.controltype"),
                         QStringLiteral("cbbCTMaxPayerLsFkLen"), warn, 1));
    keys.push_back(IntEdit(QStringLiteral("payorder.max_payer_len"),
                           QStringLiteral("edt_MaxPayerNameLengthInPayorder"),
                           QStringLiteral("Максимальная длина наименования Плательщика в платежном "
                                          "поручении:"),
                           1, 2000, 255));
    keys.push_back(Level(QStringLiteral("payorder.max_payer_len.controltype"),
                         QStringLiteral("cbbCTMaxPayerNameLengthInPayorder"), ign, 0));
    keys.push_back(IntEdit(QStringLiteral("payorder.max_receiver_name"),
                           QStringLiteral("edtMaxReceiverNameLengthInPayorder"),
                           QStringLiteral("Максимальная длина наименования Получателя в платежном "
                                          "поручении:"),
                           1, 2000, 255));
    keys.push_back(Level(QStringLiteral("payorder.max_receiver_name.controltype"),
                         QStringLiteral("cbbCTReceiverNameLengthInPayorder"), ign, 0));
    keys.push_back(IntEdit(QStringLiteral("banknamerequest.max_len"),
                           QStringLiteral("edt_MaxBankNameRequestLength"),
                           QStringLiteral("Максимальная длина наименования по требованию банка:"), 1,
                           160, 160));
    keys.push_back(Level(QStringLiteral("banknamerequest.max_len.controltype"),
                         QStringLiteral("cbbCTMaxBankNameRequestLength"), ign, 0));
    keys.push_back(IntEdit(QStringLiteral("bankname.max_len"), QStringLiteral("edt_MaxBankName"),
                           QStringLiteral("Максимальная длина наименования банка Плательщика и "
                                          "Получателя:"),
                           1, 999, 50));
    keys.push_back(Level(QStringLiteral("bankname.max_len.controltype"), QStringLiteral("cbbCTMaxBankName"),
                         ign, 0));
    keys.push_back(IntEdit(QStringLiteral("payorder.max_receiver_name_bank_request"),
                           QStringLiteral("edtMaxRecipientNameBankRequest"),
                           QStringLiteral("Максимальная длина получателя по требованию банка в "
                                          "платежном поручении:"),
                           1, 160, 160));
    keys.push_back(Level(QStringLiteral("payorder.max_receiver_name_bank_request.controltype"),
                         QStringLiteral("cbbCTMaxRecipientNameBankRequest"), ign, 0));
    keys.push_back(IntEdit(QStringLiteral("payorder.max_bank_filial_name"),
                           QStringLiteral("edtMaxBankFilialNameRec"),
                           QStringLiteral("Максимальная длина поля Наименование филиала банка "
                                          "Получателя:"),
                           1, 999, 160));
    keys.push_back(Level(QStringLiteral("payorder.max_bank_filial_name.controltype"),
                         QStringLiteral("cbbCTMaxBankFilialNameRec"), ign, 0));
    keys.push_back(IntEdit(QStringLiteral("description_length.11"),
                           QStringLiteral("edtMaxDescLengthInClasses_11_75"),
                           QStringLiteral("Максимальная длина назначения платежа в ЗОР, ЗСС по счету "
                                          "ЛСФО:"),
                           1, 999, 210));
    keys.push_back(Level(QStringLiteral("description_length.11.controltype"),
                         QStringLiteral("cbbMaxDescLengthInClasses_11_75"), ign, 0));
    keys.push_back(IntEdit(QStringLiteral("description_length.194"),
                           QStringLiteral("edtMaxDescLengthInClasses_194_195"),
                           QStringLiteral("Максимальная длина назначения платежа в заявках БУ/АУ по "
                                          "счету ЛСФО:"),
                           1, 999, 210));
    keys.push_back(Level(QStringLiteral("description_length.194.controltype"),
                         QStringLiteral("cbbMaxDescLengthInClasses_194_195"), ign, 0));
    {
        K k = TextNumEdit(T::tsLength, QStringLiteral("description_length.13"), QStringLiteral("edtDesc13"),
                          QStringLiteral("Максимальная длина назначения платежа в ЗОР, ЗСС по счету "
                                         "ЛСФК:"),
                          1, 2000);
        k.alsoWritten = {QStringLiteral("description_length.48"),
                         QStringLiteral("description_length.65")};
        keys.push_back(k);
    }
    keys.push_back(Level(QStringLiteral("description_length.13.controltype"),
                         QStringLiteral("cbbControlTypeDesc13"), ign, 0));
    keys.push_back(TextNumEdit(T::tsLength, QStringLiteral("description_length.194.LSFK"),
                               QStringLiteral("edtDesc194"),
                               QStringLiteral("Максимальная длина назначения платежа в заявках БУ/АУ по "
                                              "счету ЛСФК:"),
                               1, 2000));
    keys.push_back(Level(QStringLiteral("description_length.194.LSFK.controltype"),
                         QStringLiteral("cbbControlTypeDesc194"), ign, 0));
    keys.push_back(TextNumEdit(T::tsLength, QStringLiteral("description_length.13.prev"),
                               QStringLiteral("edtDesc13Prev"),
                               QStringLiteral("Максимальная длина назначения платежа в ПП"), 1, 210,
                               QStringLiteral("210")));
    {
        // Two items only, stored as the item index plus one; absent selects "Игнорируемый".
        K k = Level(QStringLiteral("description_length.13.prev.controltype"),
                    QStringLiteral("cbbControlTypeDesc13Prev"),
                    {QStringLiteral("Игнорируемый"), QStringLiteral("Жесткий")}, 1);
        k.offset = 1;
        keys.push_back(k);
    }
    {
        // Read as an integer with a default, saved as the edit's text.
        K k = IntEdit(QStringLiteral("description_length.203"), QStringLiteral("edtDesc203"),
                      QStringLiteral("Максимальная длина назначения платежа в Распоряжении на "
                                     "подкрепление"),
                      0, 210, 210);
        k.write = TKeyWrite::Text;
        keys.push_back(k);
    }
    keys.push_back(Level(QStringLiteral("description_length.203.controltype"),
                         QStringLiteral("cbbControlTypeDesc203"), ign, 1, 1));
    keys.push_back(IntEdit(QStringLiteral("paymentinfo.max_pay_name"),
                           QStringLiteral("edtMaxPayNameInPaymentInfo"),
                           QStringLiteral("Максимальная длина наименования Плательщика в ЭД Сведение о "
                                          "платеже: "),
                           1, 999, 160, true));
    keys.push_back(Level(QStringLiteral("paymentinfo.max_pay_name.controltype"),
                         QStringLiteral("cbbMaxPayNameInPaymentInfo"), warn, 1));
    {
        // Never shown; loaded and saved like any flag.
        K k = Flag(T::tsLength, QStringLiteral("payment.max_payer_receiver_len.controltype"),
                   QStringLiteral("cbxCTPayerReceiver"), QStringLiteral("Жесткий контроль"));
        k.visible = false;
        keys.push_back(k);
    }

    // Scanning tab.
    {
        K k = TextEdit(QStringLiteral("scanning.pathdir"), QStringLiteral("edtDirScanning"),
                            QStringLiteral("Каталог библиотек распознавания (полный или относительный "
                                           "путь; также просматриваются каталог запуска и все "
                                           "каталоги переменной Path):"));
        k.captionAbove = true;
        keys.push_back(k);
    }
    {
        K k = Combo(S, QStringLiteral("scanning.printwight"), QStringLiteral("cmbPrintWight"),
                    QStringLiteral("Качество изображения (среднее = 4, жирное = 5-7, истонченное = "
                                   "1-3):"),
                    {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                     QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")},
                    4);
        k.initialIndex = 3; // designed showing "4"; an absent key selects "5"
        keys.push_back(k);
    }
    keys.push_back(Flag(S, QStringLiteral("scanning.repeat"), QStringLiteral("chkRepeatScanning"),
                        QStringLiteral("Потоковое чтение и обработка")));
    {
        K k = TextEdit(QStringLiteral("scanning.controlmodule"), QStringLiteral("edtControlModule"),
                            QStringLiteral("Класс модуля обработки изображения:"));
        k.captionAbove = true;
        keys.push_back(k);
    }
    {
        K k = TextEdit(QStringLiteral("scanning.reportfile"), QStringLiteral("edtReportScanning"),
                            QStringLiteral("Шаблон отчёта:"));
        k.captionAbove = true;
        keys.push_back(k);
    }
    {
        K k = Reference(S, QStringLiteral("scanning.contype"), QStringLiteral("edtContype"),
                             QStringLiteral("Типы договоров для исполнительных документов:"),
                             QStringLiteral("CONTYPE"), QStringLiteral("MULTISELECT=1"));
        k.captionAbove = true;
        keys.push_back(k);
    }
    keys.push_back(Flag(S, QStringLiteral("scanning.check.ubp"), QStringLiteral("chkCheckUBP"),
                        QStringLiteral("Контролировать наименования УБП на соответствие справочнику")));
    keys.push_back(Flag(S, QStringLiteral("scanning.check.bankname"), QStringLiteral("chkCheckBankName"),
                        QStringLiteral("Контролировать наименования банков на соответствие "
                                       "справочнику")));
    {
        K k = TextEdit(QStringLiteral("scanning.ignore.symbols"), QStringLiteral("edtIgnoreSumbols"),
                            QStringLiteral("Символы, игнорируемые при сравнении наименований:"),
                            QStringLiteral("^абвгдежзийклмнопрстуфхцчшщьыъэюяАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЬЩЪЫЭЮЯ\\d"));
        k.captionAbove = true;
        keys.push_back(k);
    }
    {
        // Enabled only while the domain data module's organisation-existence flag is set.
        K k = Flag(S, QStringLiteral("scanning.check.rec"), QStringLiteral("cbxRecControl"),
                   QStringLiteral("Добавлять организацию-получателя в справочник"));
        k.read = TKeyRead::FlagIntPositive;
        keys.push_back(k);
    }
    keys.push_back(Flag(S, QStringLiteral("scanning.check.key"), QStringLiteral("cbxCheckKey"),
                        QStringLiteral("Жесткий контроль на корректность ключа счета получателя")));
    {
        K k = Flag(S, QStringLiteral("scanning.check.assignmentgrant"),
                   QStringLiteral("cbxCheckAssignmentGrant"),
                   QStringLiteral("Контролировать на наличие Соглашения о предоставлении субсидии"));
        k.read = TKeyRead::FlagInt1;
        k.def = 1;
        k.initialChecked = true;
        keys.push_back(k);
    }
    return keys;
}

} // namespace

const std::vector<TPayOrderKey>& PayOrderKeys()
{
    static const std::vector<TPayOrderKey> keys = BuildKeys();
    return keys;
}

const TPayOrderKey* FindPayOrderKey(const QString& name)
{
    static const QHash<QString, const TPayOrderKey*> byName = [] {
        QHash<QString, const TPayOrderKey*> h;
        for (const auto& k : PayOrderKeys()) {
            h.insert(k.name, &k);
            for (const auto& m : k.alsoWritten)
                h.insert(m, &k);
        }
        return h;
    }();
    return byName.value(name, nullptr);
}

const QStringList& PayOrderPropNames()
{
    static const QStringList names = {
        QStringLiteral("description_length.13"),
        QStringLiteral("description_length.13.prev"),
        QStringLiteral("description_length.48"),
        QStringLiteral("description_length.65"),
        QStringLiteral("description_length.11"),
        QStringLiteral("description_length.194"),
        QStringLiteral("description_length.194.LSFK"),
        QStringLiteral("digit_number.13"),
        QStringLiteral("digit_number.48"),
        QStringLiteral("payment.separate_bank_number"),
        QStringLiteral("payment.outpayorder_expire_time"),
        QStringLiteral("payment.multiline_payorder"),
        QStringLiteral("outpayorder.innkpp.estorg"),
        QStringLiteral("outpayorder.innkpp.estorg40116"),
        QStringLiteral("payment.max_receiver_len"),
        QStringLiteral("payment.max_receiver_len.controltype"),
        QStringLiteral("payment.max_payer_lsfo_len"),
        QStringLiteral("payment.max_payer_lsfo_len.controltype"),
        QStringLiteral("payment.max_payer_lsfk_len"),
        QStringLiteral("payment.max_payer_lsfk_len.controltype"),
        QStringLiteral("payorder.max_payer_len"),
        QStringLiteral("payorder.max_receiver_name"),
        QStringLiteral("payorder.use_sign"),
        QStringLiteral("payorder.cash_site"),
        QStringLiteral("payorder.account"),
        QStringLiteral("payorder.statement.get_chequeorder_info"),
        QStringLiteral("banknamerequest.max_len"),
        QStringLiteral("bankname.max_len"),
        QStringLiteral("payorder.max_receiver_name_bank_request"),
        QStringLiteral("payorder.max_bank_filial_name"),
        QStringLiteral("paymentinfo.max_pay_name"),
        QStringLiteral("scanning.pathdir"),
        QStringLiteral("scanning.printwight"),
        QStringLiteral("scanning.repeat"),
        QStringLiteral("scanning.controlmodule"),
        QStringLiteral("scanning.reportfile"),
        QStringLiteral("scanning.contype"),
        QStringLiteral("payorder.pay_code_lines"),
        QStringLiteral("payorder.ctrl_type"),
        QStringLiteral("payorder.fill_taxcodekpp"),
        QStringLiteral("payorder.fill_codebudgetorg"),
        QStringLiteral("payorder.convertchar"),
        QStringLiteral("description_length.13.controltype"),
        QStringLiteral("description_length.13.prev.controltype"),
        QStringLiteral("description_length.11.controltype"),
        QStringLiteral("description_length.194.controltype"),
        QStringLiteral("description_length.194.LSFK.controltype"),
        QStringLiteral("payment.max_payer_receiver_len.controltype"),
        QStringLiteral("payorder.max_payer_len.controltype"),
        QStringLiteral("payorder.max_receiver_name.controltype"),
        QStringLiteral("banknamerequest.max_len.controltype"),
        QStringLiteral("bankname.max_len.controltype"),
        QStringLiteral("payorder.max_receiver_name_bank_request.controltype"),
        QStringLiteral("payorder.max_bank_filial_name.controltype"),
        QStringLiteral("paymentinfo.max_pay_name.controltype"),
        QStringLiteral("scanning.check.ubp"),
        QStringLiteral("scanning.check.bankname"),
        QStringLiteral("scanning.ignore.symbols"),
        QStringLiteral("scanning.check.rec"),
        QStringLiteral("scanning.check.key"),
        QStringLiteral("scanning.check.assignmentgrant"),
        QStringLiteral("description_length.203"),
        QStringLiteral("description_length.203.controltype"),
    };
    return names;
}

std::vector<const TPayOrderKey*> PayOrderLoadOrder()
{
    std::vector<const TPayOrderKey*> order;
    const TPayOrderKey* list = nullptr;
    for (const auto& name : PayOrderPropNames()) {
        const TPayOrderKey* k = FindPayOrderKey(name);
        if (!k || k->name != name) // mirrored names are never read
            continue;
        if (k->kind == TKeyControl::RuleList)
            list = k;
        else
            order.push_back(k);
    }
    if (list)
        order.push_back(list);
    return order;
}

QStringList PayOrderSaveOrder()
{
    QStringList order = PayOrderPropNames();
    order.removeOne(ConvertCharName());
    order << ConvertCharName();
    return order;
}

} // namespace OutPayOrderParams_Form

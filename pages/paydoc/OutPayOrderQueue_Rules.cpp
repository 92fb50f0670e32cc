#include "pages/paydoc/OutPayOrderQueue_Rules.h"

#include "platform/rtl/classes.h"
#include "platform/rtl/sysutils.h"

#include <QHash>

namespace OutPayOrderQueue_Form {

namespace {

const QString kDefaultNumber = QStringLiteral("5");
const QString kIP = QStringLiteral("ИП");

// Drops every item named "*": a second one kept in the exceptions would become the
// default at the next load, so the priority would change with every save.
void RemoveDefaults(vcl::TStringList& list)
{
    for (int i = list.IndexOfName(kDefaultMask); i >= 0; i = list.IndexOfName(kDefaultMask))
        list.Delete(i);
}

} // namespace

TQueueRuleState ReadQueueRule(const QString& stored, bool hasBox)
{
    TQueueRuleState state;
    state.number = kDefaultNumber;
    vcl::TStringList list;
    list.SetCommaText(stored);
    const int i = list.IndexOfName(kDefaultMask);
    if (i >= 0) {
        state.number = list.ValueFromIndex(i);
        state.fromSource = hasBox && state.number == kFromSource;
        list.Delete(i);
    }
    state.exceptions = list.Count() > 0 ? list.CommaText() : QString();
    return state;
}

QString SavedQueueNumber(const QString& number) { return number == kFromSource ? QStringLiteral("1") : number; }

QStringList QueueRuleItems(const QString& number, const QString& exceptions, bool fromSource)
{
    vcl::TStringList list;
    list.SetCommaText(exceptions);
    RemoveDefaults(list);
    list.Add(kDefaultMask + QLatin1Char('=') + (fromSource ? kFromSource : number));
    return list.ToStringList();
}

QString WriteQueueRule(const TQueueRuleState& state)
{
    vcl::TStringList list(QueueRuleItems(SavedQueueNumber(state.number), state.exceptions, state.fromSource));
    return list.CommaText();
}

TBankOperState ReadBankOperRule(const QString& stored, bool emptyFromSource)
{
    TBankOperState state;
    if (emptyFromSource && stored.isEmpty()) {
        state.fromSource = true;
        return state;
    }
    vcl::TStringList list;
    list.SetCommaText(stored);
    const int i = list.IndexOfName(kDefaultMask);
    if (i >= 0) {
        state.operation = list.ValueFromIndex(i);
        state.fromSource = state.operation == kFromSource;
    }
    return state;
}

QString WriteBankOperRule(const TBankOperState& state)
{
    vcl::TStringList list;
    list.Add(kDefaultMask + QLatin1Char('=') + (state.fromSource ? kFromSource : state.operation));
    return list.CommaText();
}

QString QueueFormatText(TQueueFormat format)
{
    return format == TQueueFormat::WithIP ? QStringLiteral("<ИП><маска_КОСГУ>=<очередь>,<ИП><маска_КОСГУ>=<очередь>...")
                                          : QStringLiteral("<маска_КОСГУ>=<очередь>,<маска_КОСГУ>=<очередь>...");
}

bool IsValidPriority(const QString& text)
{
    if (text.isEmpty() || text == kFromSource)
        return true;
    int32_t v = 0;
    return vcl::TryStrToInt(text, v) && v >= 1 && v <= 5;
}

QString PriorityMessage(const QString& text)
{
    return QStringLiteral("Неверное значение очередности \"%1\". Очередность платежного поручения может "
                          "быть от 1 до 5")
        .arg(text);
}

bool IsValidQueueMask(const QString& mask)
{
    if (mask == kDefaultMask)
        return true;
    if (mask.isEmpty())
        return false;
    const QStringView rest = mask.startsWith(kIP) ? QStringView(mask).mid(kIP.size()) : QStringView(mask);
    for (QChar c : rest)
        if (c != QLatin1Char('*') && c != QLatin1Char('?') && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return false;
    return true;
}

QString FormatMessage(const QString& item, TQueueFormat format)
{
    return QStringLiteral("Неверный формат: \"%1\". Правильный формат: \"%2\"").arg(item, QueueFormatText(format));
}

std::optional<QString> CheckPriority(const QString& text)
{
    if (IsValidPriority(text))
        return std::nullopt;
    return PriorityMessage(text);
}

std::optional<QString> CheckQueueRule(
    const QString& number, const QString& exceptions, bool fromSource, TQueueFormat format)
{
    vcl::TStringList list(QueueRuleItems(number, exceptions, fromSource));
    for (int i = 0; i < list.Count(); ++i) {
        if (auto msg = CheckPriority(list.ValueFromIndex(i)))
            return msg;
        if (!IsValidQueueMask(list.Names(i)))
            return FormatMessage(list[i], format);
    }
    return std::nullopt;
}

// ---- the rows

namespace {

TQueueRow Plain(const char* cls, const char* label)
{
    TQueueRow r;
    r.key = QStringLiteral("queuerule.") + QLatin1String(cls);
    r.label = QString::fromUtf8(label);
    r.number = QStringLiteral("edt") + QLatin1String(cls);
    return r;
}

TQueueRow WithExceptions(const char* cls, const char* label, TQueueFormat format = TQueueFormat::WithIP)
{
    TQueueRow r = Plain(cls, label);
    r.exceptions = QStringLiteral("edtExc") + QLatin1String(cls);
    r.format = format;
    return r;
}

TQueueRow WithBox(TQueueRow r, const char* box, const char* caption = "из заявки", const char* control = "")
{
    r.box = QLatin1String(box);
    r.boxCaption = QString::fromUtf8(caption);
    r.control = QLatin1String(control);
    return r;
}

std::vector<TQueueRow> BuildRows()
{
    return {
        Plain("0_13", "Новое платежное поручение:"),
        WithBox(WithExceptions("11_13", "Заявка на оплату расходов по счету ЛСФО:"), "cbx11_13", "из заявки",
            "cbxControlReqQueue"),
        Plain("48_0", "Заявка на оплату расходов по счету ЛСФК"),
        WithBox(WithExceptions("195_13", "Заявка БУ/АУ на выплату средств:"), "cbx195_13", "из заявки",
            "cbxControlAuBuReqQueue195"),
        WithBox(WithExceptions(
                    "194_13", "Заявка БУ/АУ на получение наличных денег по счету ЛСФО:", TQueueFormat::WithoutIP),
            "cbx194_13", "из заявки", "cbxControlAuBuReqQueue194"),
        WithBox(WithExceptions("75_13", "Заявка на списание спец. средств:"), "cbx75_13"),
        WithExceptions("12_13", "Уведомление о предельных объемах финансирования:"),
        WithExceptions("20_13", "Распоряжение на частичное исполнение заявки:"),
        WithExceptions("36_13", "Распоряжение на прямые расходы:"),
        WithExceptions("18_13", "Распорядительная заявка:"),
        WithExceptions("21_13", "Реестр исполнения группы заявок:"),
        Plain("6_13", "Внутренний дебетовый документ:"),
        Plain("43_13", "Заявка на возврат:"),
        Plain("52_13", "Распоряжение на выплату по кредитному договору:"),
        Plain("56_13", "Распоряжение на выплату по ссудному договору:"),
        Plain("93_13", "Распоряжение на выплату по договору гарантии:"),
        Plain("63_13", "Распоряж. на перечисл. ср. по взаиморасчетам по расходам:"),
        Plain("80_13", "Распоряжение на погашение задолженности по источникам:"),
        WithBox(Plain("110_13", "Распоряжение на выдачу чека:"), "cbx110_11"),
        Plain("111_13", "Реестр распоряжений на выдачу чека:"),
        WithBox(Plain("118_13", "Заявка по источникам:"), "cbx118_13"),
        Plain("156_13", "Распоряжение на выплату по ценным бумагам:"),
        WithBox(Plain("196_13", "Объявление на взнос наличными:"), "cbx196_13", "из документа"),
        Plain("203_13", "Распоряжение на подкрепление:"),
    };
}

} // namespace

const std::vector<TQueueRow>& QueueRows()
{
    static const std::vector<TQueueRow> rows = BuildRows();
    return rows;
}

const TQueueRow* FindQueueRow(const QString& key)
{
    for (const TQueueRow& r : QueueRows())
        if (r.key == key)
            return &r;
    return nullptr;
}

const std::vector<TQueueFlag>& QueueFlags()
{
    static const QString control = QStringLiteral("контроль заполненности очередности платежа в заявке");
    static const std::vector<TQueueFlag> flags = {
        {QStringLiteral("queuerule.transport11_13"), QStringLiteral("chkTransport11_13"),
            QStringLiteral("Из ЗОР, приехавших с АРМ ПБС"), QStringLiteral("queuerule.0_13")},
        {QStringLiteral("req.control_queue"), QStringLiteral("cbxControlReqQueue"), control,
            QStringLiteral("queuerule.11_13"), true},
        {QStringLiteral("aubureq.control_queue"), QStringLiteral("cbxControlAuBuReqQueue195"), control,
            QStringLiteral("queuerule.195_13"), true},
        {QStringLiteral("aubureq_194.control_queue"), QStringLiteral("cbxControlAuBuReqQueue194"), control,
            QStringLiteral("queuerule.194_13"), true},
        {QStringLiteral("cashdepdecl.control_queue"), QStringLiteral("chkCashDepDecQueueControl"), QString(),
            QStringLiteral("queuerule.203_13")},
    };
    return flags;
}

QString CashDepDeclQueueLabel()
{
    return QStringLiteral("Контроль заполненности очередности платежа в Объявлении на взнос наличными");
}

const QStringList& QueuePropNames()
{
    static const QStringList names = [] {
        QStringList n{QStringLiteral("queuerule.transport11_13")};
        for (const char* cls : {"0_13", "11_13", "75_13", "12_13", "20_13", "36_13", "6_13", "21_13", "18_13", "43_13",
                 "52_13", "56_13", "93_13", "63_13", "80_13", "110_13", "111_13", "118_13", "156_13", "203_13", "48_0",
                 "195_13", "194_13", "196_13"})
            n << QStringLiteral("queuerule.") + QLatin1String(cls);
        n << QStringLiteral("req.control_queue") << QStringLiteral("aubureq.control_queue")
          << QStringLiteral("aubureq_194.control_queue") << QStringLiteral("cashdepdecl.control_queue");
        return n;
    }();
    return names;
}

const QStringList& QueueValidationOrder()
{
    static const QStringList order = [] {
        QStringList o;
        for (const char* cls : {"0_13", "11_13", "195_13", "194_13", "75_13", "12_13", "20_13", "36_13", "6_13",
                 "18_13", "21_13", "43_13", "52_13", "56_13", "93_13", "63_13", "80_13", "110_13", "111_13", "118_13",
                 "156_13", "203_13", "48_0", "196_13"})
            o << QStringLiteral("queuerule.") + QLatin1String(cls);
        return o;
    }();
    return order;
}

std::optional<QString> ValidateQueue(
    const std::function<TQueueRuleState(const TQueueRow&)>& state, TQueueFailure* where)
{
    for (const QString& key : QueueValidationOrder()) {
        const TQueueRow& row = *FindQueueRow(key);
        const TQueueRuleState s = state(row);
        auto msg = row.exceptions.isEmpty()
            ? CheckPriority(s.number)
            : CheckQueueRule(s.number, s.exceptions, !row.box.isEmpty() && s.fromSource, row.format);
        if (msg) {
            // A rule's items come from both edits: the number edit holds the fault when its
            // own text is a bad priority, the exceptions edit otherwise.
            if (where)
                *where = {key, !row.exceptions.isEmpty() && IsValidPriority(s.number)};
            return msg;
        }
    }
    return std::nullopt;
}

} // namespace OutPayOrderQueue_Form

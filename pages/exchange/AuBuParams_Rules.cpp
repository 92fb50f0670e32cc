/*
 * Converts the page's remaining settings between stored text and values, and supplies their item
 * lists, defaults and checks. Each function works only on its arguments, so there is no call order
 * to keep beyond reading before writing. Readers tolerate bad input by falling back to empty
 * values, 0 or the class defaults, while the Check functions return a message, empty when the
 * input passes. Item lists are positional: the numbers in the defaults and in stored text count
 * from 0.
 */
#include "pages/exchange/AuBuParams_Rules.h"

#include "platform/xml/dom.h"

namespace AuBuParams_Form {

QStringList ControlLevelItems()
{
    return {QStringLiteral("Нет"), QStringLiteral("Предупреждающий"), QStringLiteral("Жесткий")};
}

// The old format is recognised by its 28 commas alone, that is 29 cells, so a current list must
// not reach that size.
bool IsOldLevelList(const QString& stored) { return !stored.isEmpty() && stored.count(QLatin1Char(',')) == 28; }

QStringList ReadLevelList(const QString& stored, int rows)
{
    QStringList items = stored.isEmpty() ? QStringList() : stored.split(QLatin1Char(','));
    // Drops cells 13 to 16, leaving 25, so the old cell 17 moves to index 13. This must happen
    // before the cells are matched to rows.
    if (IsOldLevelList(stored))
        items.erase(items.begin() + 13, items.begin() + 17);
    QStringList cells;
    cells.reserve(rows);
    // The result has exactly the requested number of cells: missing ones are empty and surplus
    // ones are dropped.
    for (int i = 0; i < rows; ++i)
        cells << (i < items.size() ? items[i].trimmed() : QString());
    return cells;
}

QString WriteLevelList(const QStringList& cells) { return cells.join(QLatin1Char(',')); }

TUnclassifiedRule ReadUnclassifiedRule(const QString& stored)
{
    TUnclassifiedRule rule;
    if (stored.trimmed().isEmpty())
        return rule;
    xml::Document doc;
    if (!doc.loadXML(stored) || doc.documentElement().isNull())
        return rule;
    const xml::Element root = doc.documentElement();
    rule.FsrId = root.getAttribute(QStringLiteral("FSR_ID"));
    rule.IndustryCodeId = root.getAttribute(QStringLiteral("INDUSTRYCODE_ID"));
    rule.KesrCode = root.getAttribute(QStringLiteral("KESR_CODE"));
    return rule;
}

// KesrCode is a code while the other two are ids, in line with the edtUnclassifiedKesr row, whose
// reference sets CODE as its key.
QString WriteUnclassifiedRule(const TUnclassifiedRule& rule)
{
    xml::Document doc;
    xml::Element e = doc.createElement(QStringLiteral("RULE"));
    e.setAttribute(QStringLiteral("KESR_CODE"), rule.KesrCode);
    e.setAttribute(QStringLiteral("INDUSTRYCODE_ID"), rule.IndustryCodeId);
    e.setAttribute(QStringLiteral("FSR_ID"), rule.FsrId);
    return e.xml();
}

QString CheckUnclassifiedRule(const TUnclassifiedRule& rule)
{
    if (rule.IsEmpty() || rule.IsComplete())
        return {};
    return QStringLiteral(
        "Все поля настройки \"Невыясненные поступления\" должны быть либо заполенены либо не заполнены");
}

QStringList ConformityClasses()
{
    return {QStringLiteral("193"), QStringLiteral("194"), QStringLiteral("195"), QStringLiteral("196"),
        QStringLiteral("198"), QStringLiteral("199"), QStringLiteral("210")};
}

QStringList ClassificationClasses()
{
    return {QStringLiteral("5"), QStringLiteral("24"), QStringLiteral("193"), QStringLiteral("194"),
        QStringLiteral("195"), QStringLiteral("196"), QStringLiteral("210"), QStringLiteral("211"),
        QStringLiteral("214"), QStringLiteral("222"), QStringLiteral("225"), QStringLiteral("244")};
}

QString ConformityKey(const QString& docClass) { return QStringLiteral("aubu.conformity_rules_") + docClass; }
QString ClassificationKey(const QString& docClass) { return QStringLiteral("aubu.cr_data_rules_") + docClass; }

QStringList AnalKindItems()
{
    return {
        QStringLiteral("Не указано"), QStringLiteral("Доходы"), QStringLiteral("Расходы"), QStringLiteral("Источники")};
}

QStringList DirectionItems()
{
    return {QStringLiteral("Не указано"), QStringLiteral("Выплаты"), QStringLiteral("Поступления"),
        QStringLiteral("Восстановление выплат"), QStringLiteral("Возврат поступлений"),
        QStringLiteral("Отражение остатков")};
}

namespace {
bool IncomeClass(int docClass) { return docClass == 193 || docClass == 196 || docClass == 214 || docClass == 222; }

// On failure the value is left untouched, so callers can load a default first and let a valid
// number replace it.
bool ReadNumber(const QString& text, int& value)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok)
        value = v;
    return ok;
}
} // namespace

// For class 193 the pair is 1 and 2, "Доходы" with "Поступления"; for class 194 it is 2 and 1,
// "Расходы" with "Выплаты".
QString DefaultAnalKind(int docClass) { return IncomeClass(docClass) ? QStringLiteral("1") : QStringLiteral("2"); }
QString DefaultDirection(int docClass) { return IncomeClass(docClass) ? QStringLiteral("2") : QStringLiteral("1"); }

int ReadConformityLevel(const QString& stored)
{
    int v = 0;
    return ReadNumber(stored, v) ? v : 0;
}

std::pair<int, int> ReadClassification(const QString& stored, int docClass)
{
    int kind = DefaultAnalKind(docClass).toInt();
    int direction = DefaultDirection(docClass).toInt();
    if (stored.trimmed().isEmpty())
        return {kind, direction};
    const QStringList parts = stored.split(QLatin1Char(','));
    // Each part falls back separately: for class 193, "3" gives 3 and the default 2, and ",4"
    // gives the default 1 and 4.
    ReadNumber(parts.value(0), kind);
    if (parts.size() > 1)
        ReadNumber(parts.value(1), direction);
    return {kind, direction};
}

QString WriteClassification(int kind, int direction)
{
    return QString::number(kind) + QLatin1Char(',') + QString::number(direction);
}

QString FsrListKey() { return QStringLiteral("aubu.expense.fsr_list"); }
QString FsrListDocName() { return QStringLiteral("FSRLISTDOC"); }

// The argument is the opposite flag, hence the inversion: "1" shows "Нет", and any other text,
// empty included, shows "Да".
QString ControlDesc(const QString& uncontrolled)
{
    return uncontrolled.trimmed() == QLatin1String("1") ? QStringLiteral("Нет") : QStringLiteral("Да");
}

bool BudgetFilterAccepts(int64_t id, const QString& filter)
{
    if (filter.trimmed().isEmpty())
        return true;
    const QString own = QString::number(id);
    // Whole items are compared, so the filter "10, 12" accepts 12 but not 1, which a substring
    // search would let through.
    for (const QString& item : filter.split(QLatin1Char(',')))
        if (item.trimmed() == own)
            return true;
    return false;
}

QString CheckFsrRow(const TFsrRow& row)
{
    // An empty KVFO list is allowed only on an uncontrolled row; the budget is required either
    // way.
    if (!row.Uncontrolled && row.FsrList.trimmed().isEmpty())
        return QStringLiteral("Поле КВФО обязательное для заполнения при активном контроле!");
    if (row.BudgetId.trimmed().isEmpty())
        return QStringLiteral("Поле Бюджет обязательное для заполнения!");
    return {};
}

} // namespace AuBuParams_Form

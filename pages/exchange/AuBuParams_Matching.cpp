/*
 * Maps nine budget-line coordinates onto three analytic ones: it supplies the combo items, reads
 * and writes the stored XML and checks the settings. The row index is the common key, used alike
 * for MatchingRows, TMatchingSettings and the result of ReadMatchingRules. Code lengths arrive
 * through the TCodeLength callback, so the checks keep no state of their own.
 * ValidateMatchingRules runs the single-row checks first, then groups the rows by analytic code
 * and compares masks within each group, stopping at the first failure. A result without a value
 * means that the check passed.
 */
#include "pages/exchange/AuBuParams_Matching.h"

#include "platform/domain/budgetcodeutils.h"
#include "platform/xml/dom.h"

namespace AuBuParams_Form {

const std::array<TMatchingRowDef, kMatchingRows>& MatchingRows()
{
    // The order is fixed: ValidateMatchingRules addresses KDF, KDE and KDR as indexes 5 to 7 and
    // leaves PGRANT, index 8, out of the budget mask check.
    static const std::array<TMatchingRowDef, kMatchingRows> rows = {{
        {QStringLiteral("KADM"), QStringLiteral("КВСР"), false, false, true},
        {QStringLiteral("KFSR"), QStringLiteral("КФСР"), false, false, true},
        {QStringLiteral("KCSR"), QStringLiteral("КЦСР"), false, false, true},
        {QStringLiteral("KVR"), QStringLiteral("КВР"), false, false, true},
        {QStringLiteral("KES"), QStringLiteral("КОСГУ"), false, false, true},
        {QStringLiteral("KDF"), QStringLiteral("Доп. ФК"), true, true, true},
        {QStringLiteral("KDE"), QStringLiteral("Доп. ЭК"), true, true, true},
        {QStringLiteral("KDR"), QStringLiteral("Доп. КР"), true, true, true},
        {QStringLiteral("PGRANT"), QStringLiteral("Код цели"), false, false, false},
    }};
    return rows;
}

QStringList MatchingCodeItems(bool kosguItem)
{
    QStringList items
        = {QStringLiteral("Не указано"), QStringLiteral("Отраслевой код"), QStringLiteral("Код субсидии")};
    // KOSGU has to stay last, because the item position is the stored code: it must land on 3, the
    // value of mcKosgu, without moving the others.
    if (kosguItem)
        items << QStringLiteral("КОСГУ");
    return items;
}

QStringList MatchingTypeItems()
{
    return {QStringLiteral("Не указано"), QStringLiteral("Маска"), QStringLiteral("Код")};
}

QString CoordinateCaption(int code)
{
    switch (code) {
    case mcIndustry:
        return QStringLiteral("Отраслевой код");
    case mcGrant:
        return QStringLiteral("Код субсидии");
    case mcKosgu:
        return QStringLiteral("КОСГУ");
    default:
        return {};
    }
}

QString CoordinateClassifier(int code)
{
    switch (code) {
    case mcIndustry:
        return QStringLiteral("INDUSTRYCODE");
    case mcGrant:
        return QStringLiteral("GRANTINVESTMENT");
    case mcKosgu:
        return QStringLiteral("KES");
    default:
        return {};
    }
}

int FreshCodeLength(const QString& classifier)
{
    return Budgetcodeutils::GetMaskLength(Budgetcodeutils::GetCodeMaskFresh(classifier));
}

// The range test comes first, so the callback is not asked about an empty classifier name. Only
// the industry code has a fallback: with a reported length of 0 it gives 17, while a subsidy code
// gives 0.
int MaskEditLength(int code, const TCodeLength& length)
{
    if (code < mcIndustry || code > mcKosgu)
        return 0;
    const int n = length(CoordinateClassifier(code));
    return code == mcIndustry && n == 0 ? 17 : n;
}

QString MatchingEditMask(int length)
{
    return QStringLiteral(">") + QString(length, QLatin1Char('c')) + QStringLiteral(";1;*");
}

int CoordinateLengthLimit(int code, const TCodeLength& length)
{
    return code == mcIndustry ? 17 : length(CoordinateClassifier(code));
}

QString TrimmedMask(const QString& mask)
{
    // Strips only the blank character, which is how the edit marks unfilled positions;
    // QString::trimmed would also remove tabs and other white space. A mask of blanks alone ends
    // with b equal to e and gives an empty string.
    int b = 0, e = mask.size();
    while (b < e && mask[b] == QLatin1Char(' '))
        ++b;
    while (e > b && mask[e - 1] == QLatin1Char(' '))
        --e;
    return mask.mid(b, e - b);
}

// Start is taken from the untrimmed mask, since leading blanks tell which positions the mask
// covers. For "  ## " the first "#" is at index 2, so Start is 3; the trimmed length is 2, so End
// is 4, inclusive.
TMaskSpan MaskSpan(const QString& mask)
{
    TMaskSpan span;
    span.Start = mask.indexOf(QLatin1Char('#')) + 1; // 0 when the mask marks no position
    span.End = span.Start + int(TrimmedMask(mask).size()) - 1;
    return span;
}

TMatchingResult CheckKosguCodeLength(int row, const TMatchingSetting& s, const TCodeLength& length, TMatchingFocus left)
{
    const TMatchingRowDef& def = MatchingRows()[row];
    // Applies only when a row takes the whole KOSGU code. With a mask the lengths may differ,
    // because only the marked positions are matched.
    if (!def.KosguItem || s.Code != mcKosgu || s.Type != mtCode)
        return std::nullopt;
    if (length(def.Name) == length(QStringLiteral("KES")))
        return std::nullopt;
    return TMatchingError{QStringLiteral("Настройка недоступна, т.к. длины кодов КОСГУ, ") + def.Caption
            + QStringLiteral(" в справочнике \"Виды классификаторов бюджета\" не совпадают"),
        row, left};
}

TMatchingResult CheckBudgetMask(int row, const TMatchingSetting& s, const TCodeLength& length)
{
    const TMatchingRowDef& def = MatchingRows()[row];
    const QString trimmed = TrimmedMask(s.Mask);
    // An empty mask passes here; whether one is required depends on the type and is decided in
    // ValidateMatchingRules.
    if (trimmed.isEmpty())
        return std::nullopt;
    // MaskSpan treats the trimmed mask as one unbroken run, so "# #" must be refused before spans
    // are compared.
    if (trimmed.contains(QLatin1Char(' ')))
        return TMatchingError{
            QStringLiteral("В маске не должны быть промежуточные интервалы"), row, TMatchingFocus::Mask};
    const int n = length(def.Name);
    if (trimmed.size() != n)
        return TMatchingError{QStringLiteral("Классификатор ") + def.Caption
                + QStringLiteral(": общая длина маски кода должна быть равна ") + QString::number(n),
            row, TMatchingFocus::Mask};
    return std::nullopt;
}

TMatchingResult CheckCoordinateMasks(
    int code, const std::vector<int>& rows, const TMatchingSettings& s, const TCodeLength& length)
{
    const QString coordinate = CoordinateCaption(code);
    int total = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TMatchingSetting& own = s[rows[i]];
        // A whole code fills the coordinate by itself, so it is accepted only when a single row
        // maps to it.
        if (own.Type == mtCode && rows.size() >= 2)
            return TMatchingError{QStringLiteral("Для координаты аналитической строки БУ/АУ \"") + coordinate
                    + QStringLiteral(
                        "\" недопустимо указание в колонке \"Тип соответствия\" значения, отличного от "
                        "значения \"Не указано\", если хотя бы в одной строке колонки \"Тип соответствия\" "
                        "для данной координаты выбрано значение \"Код\""),
                rows[i], TMatchingFocus::Type};
        if (own.Type != mtMask)
            continue;
        total += int(TrimmedMask(own.Mask).size());
        const TMaskSpan span = MaskSpan(own.Mask);
        for (size_t j = i + 1; j < rows.size(); ++j) {
            const TMaskSpan later = MaskSpan(s[rows[j]].Mask);
            // Two inclusive spans overlap when each ends no earlier than the other starts. Spans 1
            // to 2 and 3 to 4 pass, as 3 is greater than 2; spans 1 to 3 and 3 to 4 share position
            // 3 and fail, with the focus on the later row.
            if (later.End >= span.Start && later.Start <= span.End)
                return TMatchingError{QStringLiteral("Для координаты аналитической строки БУ/АУ \"") + coordinate
                        + QStringLiteral("\" недопустимо пересечение масок по разрядам"),
                    rows[j], TMatchingFocus::Mask};
        }
    }
    // Summing the lengths is meaningful only after the loop has ruled out overlaps. A limit of 0
    // refuses any non-empty mask.
    const int limit = CoordinateLengthLimit(code, length);
    if (total > limit)
        return TMatchingError{QStringLiteral("Общая длина маски для координаты аналитической строки БУ/АУ \"")
                + coordinate + QStringLiteral("\" не должна превышать ") + QString::number(limit),
            rows.empty() ? -1 : rows.front(), TMatchingFocus::Mask};
    return std::nullopt;
}

TMatchingResult ValidateMatchingRules(const TMatchingSettings& s, const TCodeLength& length)
{
    for (int row = 5; row <= 7; ++row)
        if (auto e = CheckKosguCodeLength(row, s[row], length))
            return e;
    // Runs whatever the row's code is, so a mask left on a row set to "Не указано" must still have
    // the right length.
    for (int row = 0; row <= 7; ++row)
        if (auto e = CheckBudgetMask(row, s[row], length))
            return e;
    // Indexed directly by code, with slot 0 unused. Rows are appended in ascending order, which
    // decides the row that CheckCoordinateMasks reports.
    std::array<std::vector<int>, 4> groups;
    for (int row = 0; row < kMatchingRows; ++row) {
        const TMatchingSetting& r = s[row];
        if (r.Code == mcNone)
            continue;
        const QString caption = MatchingRows()[row].Caption;
        const QString coordinate = CoordinateCaption(r.Code);
        if (r.Type == mtNone)
            return TMatchingError{QStringLiteral("Для координаты бюджетной строки \"") + caption
                    + QStringLiteral("\" не задан тип соответствия координате аналитической строки "
                                     "БУ/АУ \"")
                    + coordinate + QLatin1Char('"'),
                row, TMatchingFocus::Type};
        if (r.Type == mtMask && TrimmedMask(r.Mask).isEmpty())
            return TMatchingError{QStringLiteral("Для координаты бюджетной строки \"") + caption
                    + QStringLiteral("\" не задана маска соответствия координате аналитической строки "
                                     "БУ/АУ \"")
                    + coordinate + QLatin1Char('"'),
                row, TMatchingFocus::Mask};
        // Code is a plain int, so this range test keeps the index inside the four groups.
        if (r.Code >= mcIndustry && r.Code <= mcKosgu)
            groups[r.Code].push_back(row);
    }
    for (int code = mcIndustry; code <= mcKosgu; ++code)
        if (!groups[code].empty())
            if (auto e = CheckCoordinateMasks(code, groups[code], s, length))
                return e;
    return std::nullopt;
}

namespace {
int ReadIndex(const QString& text, int count)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // The limit is the row's own item count: code "3" is kept for KDF, which has four items, but
    // becomes 0 for KADM, which has three.
    return ok && v >= 0 && v < count ? v : 0;
}
} // namespace

std::array<std::optional<TMatchingSetting>, kMatchingRows> ReadMatchingRules(const QString& stored)
{
    std::array<std::optional<TMatchingSetting>, kMatchingRows> out;
    if (stored.trimmed().isEmpty())
        return out;
    xml::Document doc;
    if (!doc.loadXML(stored) || doc.documentElement().isNull())
        return out;
    for (int row = 0; row < kMatchingRows; ++row) {
        const TMatchingRowDef& def = MatchingRows()[row];
        const xml::ElementList found = doc.getElementsByTagName(def.Name);
        if (found.empty())
            continue;
        // If an element name occurs more than once, the first one counts.
        const xml::Element& e = found.front();
        TMatchingSetting s;
        s.Code = ReadIndex(e.getAttribute(QStringLiteral("AUBU_CODE")), int(MatchingCodeItems(def.KosguItem).size()));
        s.Type = ReadIndex(e.getAttribute(QStringLiteral("TYPE")), int(MatchingTypeItems().size()));
        s.Mask = e.getAttribute(QStringLiteral("MASK"));
        out[row] = s;
    }
    return out;
}

QString WriteMatchingRules(const TMatchingSettings& s)
{
    xml::Document doc;
    xml::Element root = doc.createElement(QStringLiteral("matching_rules"));
    doc.appendChild(root);
    // Writes all nine elements, unset rows included, so a saved document read back has no absent
    // rows.
    for (int row = 0; row < kMatchingRows; ++row) {
        xml::Element e = doc.createElement(MatchingRows()[row].Name);
        e.setAttribute(QStringLiteral("AUBU_CODE"), QString::number(s[row].Code));
        e.setAttribute(QStringLiteral("TYPE"), QString::number(s[row].Type));
        e.setAttribute(QStringLiteral("MASK"), s[row].Mask);
        root.appendChild(e);
    }
    return root.xml();
}

} // namespace AuBuParams_Form

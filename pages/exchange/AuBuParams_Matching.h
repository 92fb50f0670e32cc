#pragma once
// The matching of budget-line coordinates onto the coordinates of an institution's
// analytic line, per budget ("aubu.matching_rules.<budget id>"): the nine rows, their
// stored document and the checks the page runs on leaving a control and on validation.
//
// Stored form:
//   <matching_rules><KADM AUBU_CODE="1" TYPE="1" MASK="####"/> ... <PGRANT .../></matching_rules>
// AUBU_CODE: 0 none, 1 industry code, 2 subsidy code, 3 KOSGU (rows KDF, KDE, KDR only);
// TYPE: 0 none, 1 by mask (MASK marks the positions of the analytic code with "#"),
// 2 the whole code.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace AuBuParams_Form {

constexpr int kMatchingRows = 9;

struct TMatchingRowDef {
    QString Name; // element name and budget classifier ("KADM")
    QString Caption; // "КВСР"
    bool KosguItem; // the code combo has the fourth item "КОСГУ" (rows 6 to 8)
    bool CodeExits; // leaving the code and type combos runs the KOSGU length check
    bool MaskExit; // leaving the mask edit runs the budget mask check (rows 1 to 8)
};
const std::array<TMatchingRowDef, kMatchingRows>& MatchingRows();

QStringList MatchingCodeItems(bool kosguItem); // "Не указано", "Отраслевой код", "Код субсидии"[, "КОСГУ"]
QStringList MatchingTypeItems(); // "Не указано", "Маска", "Код"

enum TMatchingCode { mcNone = 0, mcIndustry = 1, mcGrant = 2, mcKosgu = 3 };
enum TMatchingType { mtNone = 0, mtMask = 1, mtCode = 2 };

// Caption of an analytic coordinate in messages; its classifier.
QString CoordinateCaption(int code);
QString CoordinateClassifier(int code);

// One row as the page holds it. Mask: the edit's text, unfilled positions as blanks.
struct TMatchingSetting {
    int Code = 0;
    int Type = 0;
    QString Mask;
};
using TMatchingSettings = std::array<TMatchingSetting, kMatchingRows>;

// Code lengths of classifiers ("KADM" … "KDR", "INDUSTRYCODE", "GRANTINVESTMENT",
// "KES"): the length of the kind's code mask; 0 when it has none.
using TCodeLength = std::function<int(const QString& classifier)>;
// The length of the code mask the server holds now for a kind.
int FreshCodeLength(const QString& classifier);

// The length of the mask edit for an analytic coordinate: the coordinate's code length,
// 17 for the industry code when the server gives it no mask; 0 for no coordinate.
int MaskEditLength(int code, const TCodeLength& length);
// The edit mask of a mask edit of that length (">ccc;1;*").
QString MatchingEditMask(int length);
// The limit of the total mask length of a coordinate: 17 for the industry code, its
// code length otherwise.
int CoordinateLengthLimit(int code, const TCodeLength& length);

// Which control a failed check hands the focus back to.
enum class TMatchingFocus { Code, Type, Mask };
struct TMatchingError {
    QString Message;
    int Row = -1;
    TMatchingFocus Focus = TMatchingFocus::Code;
};
using TMatchingResult = std::optional<TMatchingError>;

// The KOSGU length check of a row of 6 to 8 (index 5 to 7); `left` is the combo the
// user left (the code combo during validation).
TMatchingResult CheckKosguCodeLength(
    int row, const TMatchingSetting& s, const TCodeLength& length, TMatchingFocus left = TMatchingFocus::Code);
// The budget mask check of a row of 1 to 8 (index 0 to 7).
TMatchingResult CheckBudgetMask(int row, const TMatchingSetting& s, const TCodeLength& length);
// The checks of the coordinate `code` over the rows mapped onto it (row indexes, row order).
TMatchingResult CheckCoordinateMasks(
    int code, const std::vector<int>& rows, const TMatchingSettings& s, const TCodeLength& length);
// All checks in order; the first failure.
TMatchingResult ValidateMatchingRules(const TMatchingSettings& s, const TCodeLength& length);

// The blank-trimmed mask and its span (first position of "#", counted from 1; as long
// as the trimmed mask).
QString TrimmedMask(const QString& mask);
struct TMaskSpan {
    int Start = 0;
    int End = -1;
};
TMaskSpan MaskSpan(const QString& mask);

// The stored document. A row without an element, and every row of a value that is
// empty or not XML, is absent. A code or type that is not an integer, or outside its
// combo's items, reads as 0.
std::array<std::optional<TMatchingSetting>, kMatchingRows> ReadMatchingRules(const QString& stored);
QString WriteMatchingRules(const TMatchingSettings& s);

} // namespace AuBuParams_Form

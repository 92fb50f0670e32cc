#pragma once
// Change history of a server reference ("SYSPARAM", "REPPARAM"): the window that sends
// a "read_history" request and shows the rows, and the remark of the next save.
#include "platform/vcl/forms.h"

class QTableWidget;

namespace Historymodify_form {

// The history window: one row per change, newest first as the server sends them.
class THistoryModifyForm : public vcl::TForm {
public:
    THistoryModifyForm(vcl::TComponent* AOwner, const QString& caption);
    // Fills the grid from the reply of a "read_history" request.
    void SetRows(const QString& reply);
    int RowCount() const;
    // The text of a cell: columns "Дата изменения", "Пользователь", "Параметр",
    // "Действие", "Старое значение", "Новое значение", "Примечание".
    QString Cell(int row, int column) const;
    static QStringList ColumnTitles();
    // The change date as the user reads it: the server's UTC time ("2026-12-26T07:44:51Z")
    // in local time, "26.12.2026 10:44:51"; a text that is no such time is shown as it is.
    static QString ChangeDateText(const QString& stored);

private:
    QTableWidget* FGrid = nullptr;
};

// Negative when no history can be shown for the reference (no name, or a reference
// without change history), else 0.
int HistoryModify(const QString& refName);

// Sends the request and shows its rows in a new window, which frees itself when it
// is closed. A failed request raises and shows nothing. Returns the window.
THistoryModifyForm* HistoryModifyFormShow(const QString& requestXml, const QString& caption);

// Brackets a save: false before the request, true after it (also after a failure).
// Between the two, a remark set with SetNextRemark goes into the history rows of that
// save (the request's "REMARK"); the true call ends it. Without a remark nothing
// changes and nothing is asked.
void SetHistoryModifyRemark(const QString& refName, bool afterSave);
// The remark of the next save of that reference.
void SetNextRemark(const QString& refName, const QString& remark);
QString NextRemark(const QString& refName);

} // namespace Historymodify_form

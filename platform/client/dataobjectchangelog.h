#pragma once
// The change journal of server records: the client object "DATAOBJECTCHANGELOG" that
// the host kernel opens for a window's Ctrl+F10. Its parameter text names the
// reference and the records, "obj_name=SYSPARAM,obj_id_list=12;13;-1"; showing it
// asks the server once for the history of those records,
//     <REFERENCE ref_name="SYSPARAM" action="read_history" ID_LIST="12;13"/>
// and shows the rows, newest first, in the history window (modally: it is opened from
// a modal editor). Ids that are no positive whole numbers (the "-1" of a parameter the
// server does not hold yet) are left out of the request; without any id the window
// shows no rows and nothing is asked.
#include "platform/client/clientobject.h"

#include <QStringList>
#include <memory>

namespace Historymodify_form {
class THistoryModifyForm;
}

class TDataObjectChangeLog : public TClientObject {
public:
    static QString ObjectName() { return QStringLiteral("DATAOBJECTCHANGELOG"); }

    TDataObjectChangeLog();
    ~TDataObjectChangeLog() override;

    // What the parameter text named.
    const QString& RefName() const { return FRefName; }
    const QStringList& Ids() const { return FIds; }

    // The request that reads the journal; empty when there is nothing to read.
    static QString HistoryRequest(const QString& refName, const QStringList& ids);
    // The ids of an "obj_id_list" text that can name a record.
    static QStringList RecordIds(const QString& idList);

    // The window of the last showing (null before the first).
    Historymodify_form::THistoryModifyForm* Window() const { return FWindow.get(); }

protected:
    void InternalInit() override;
    void DoShow() override;

private:
    QString FRefName;
    QStringList FIds;
    std::unique_ptr<Historymodify_form::THistoryModifyForm> FWindow;
};

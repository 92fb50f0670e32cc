/*
 * Turns the parameter text into a reference name and record ids, reads their history from the
 * server and shows the reply in a modal window. InternalInit has to run before DoShow, because it
 * fills the two fields the request is built from. Each DoShow makes a new window, which replaces
 * the one from the showing before.
 */
#include "platform/client/dataobjectchangelog.h"

#include "platform/client/historymodify_form.h"
#include "platform/kernel/nerror.h"
#include "platform/kernel/servintf.h"
#include "platform/xml/dom.h"

TDataObjectChangeLog::TDataObjectChangeLog() = default;

// Defined here, where THistoryModifyForm is a complete type: the unique_ptr member cannot delete
// the forward-declared class of the header.
TDataObjectChangeLog::~TDataObjectChangeLog() = default;

QStringList TDataObjectChangeLog::RecordIds(const QString& idList)
{
    QStringList ids;
    for (const QString& part : idList.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool ok = false;
        // Ids are written back from the parsed number, so "12; 013;-1;x" gives "12" and "13".
        // Duplicates stay.
        const qlonglong id = part.trimmed().toLongLong(&ok);
        if (ok && id > 0)
            ids << QString::number(id);
    }
    return ids;
}

QString TDataObjectChangeLog::HistoryRequest(const QString& refName, const QStringList& ids)
{
    if (refName.isEmpty() || ids.isEmpty())
        return {};
    xml::Document doc;
    xml::Element e = doc.createElement(QStringLiteral("REFERENCE"));
    e.setAttribute(QStringLiteral("ref_name"), refName);
    e.setAttribute(QStringLiteral("action"), QStringLiteral("read_history"));
    e.setAttribute(QStringLiteral("ID_LIST"), ids.join(QLatin1Char(';')));
    return e.xml();
}

void TDataObjectChangeLog::InternalInit()
{
    TClientObject::InternalInit();
    // Cleared first, so a second Init whose text names no ids does not keep those of the first.
    FRefName.clear();
    FIds.clear();
    // Comma items; the id list itself is separated by ";".
    for (const QString& item : Params().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Only the first "=" separates name and value. "obj_name=sysparam,obj_id_list=12;-1" gives
        // SYSPARAM and the single id 12; items without "=" and unknown names are ignored.
        const int eq = item.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString name = item.left(eq).trimmed();
        const QString value = item.mid(eq + 1).trimmed();
        if (name.compare(QLatin1String("obj_name"), Qt::CaseInsensitive) == 0)
            FRefName = value.toUpper();
        else if (name.compare(QLatin1String("obj_id_list"), Qt::CaseInsensitive) == 0)
            FIds = RecordIds(value);
    }
    if (FRefName.isEmpty())
        throw Nerror::ENError(QStringLiteral("Журнал изменений: не указан объект системы (obj_name)"));
}

void TDataObjectChangeLog::DoShow()
{
    const QString request = HistoryRequest(FRefName, FIds);
    // Read before the window is made, so a refusal shows nothing.
    const QString reply = request.isEmpty() ? QString() : Servintf::ExecXML(request);
    auto window = std::make_unique<Historymodify_form::THistoryModifyForm>(nullptr, QString());
    window->SetName(QStringLiteral("DataObjectChangeLogForm"));
    window->SetCaption(QStringLiteral("Журнал изменений объекта системы"));
    if (!reply.isEmpty())
        window->SetRows(reply);
    // The window belongs to this object, not to itself (it closes by Esc as every
    // history window does).
    window->OnClose = [](vcl::TObject*, vcl::TCloseAction& action) { action = vcl::TCloseAction::caHide; };
    // The assignment frees the window of an earlier showing. The new one only hides on closing, so
    // Window() stays valid afterwards.
    FWindow = std::move(window);
    // The sinks may drop us while the window runs.
    const com::ComPtr<IClientObject> self(Intf());
    FWindow->ShowModal();
}

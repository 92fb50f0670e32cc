/*
 * Answers reference requests with XML built from rows a test puts into refs, or from params when
 * the system parameters are asked for. Construction installs the answering function as the
 * transport and drops the client caches, so a test fills the maps afterwards and before its first
 * read. A reference without rows gets an empty REFERENCE element and no error. The caches are
 * dropped again at the end, so one test's rows do not reach the next.
 */
#pragma once
// A server stand-in for the domain tests: references by name, each a list of rows of
// attributes, and the cached system parameters.
#include "platform/client/refdata.h"
#include "platform/client/sys_dm.h"
#include "platform/domain/expense_dm.h"
#include "platform/kernel/servintf.h"

#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <memory>

namespace Domaintesting {

class TScriptedRefs {
public:
    // name -> rows, each row "ID=\"1\" CODE=\"...\"" (the attributes as XML text)
    QMap<QString, QStringList> refs;
    QMap<QString, QString> params;
    int requests = 0;

    TScriptedRefs()
        : transport_(
            std::make_unique<Servintf::ScopedTransport>([this](const QString& request) { return Answer(request); }))
    {
        Reset();
    }
    ~TScriptedRefs() { Reset(); }
    void Reset()
    {
        Refdata::Invalidate();
        Sys_dm::SysDM().Reset();
        Expense_dm::ResetExpenseDM();
    }

private:
    QString Answer(const QString& request)
    {
        ++requests;
        const auto m = QRegularExpression(QStringLiteral("ref_name=\"([^\"]+)\"")).match(request);
        const QString name = m.hasMatch() ? m.captured(1) : QString();
        QString rows;
        if (name == QLatin1String("SYSPARAM")) {
            int id = 1;
            for (auto it = params.begin(); it != params.end(); ++it, ++id)
                rows += QStringLiteral("<SYSPARAM ID=\"%1\" VERSION=\"1\" NAME=\"%2\" "
                                       "SYSUSER_ID=\"-99999\"><PARAM_VALUE>%3</PARAM_VALUE></SYSPARAM>")
                            .arg(id)
                            .arg(it.key(), it.value());
        } else {
            // Rows are pasted in unescaped, so they must already be valid XML attributes.
            for (const QString& row : refs.value(name))
                rows += QStringLiteral("<%1 %2/>").arg(name, row);
        }
        return QStringLiteral("<REFERENCE>%1</REFERENCE>").arg(rows);
    }
    // Declared last, so it is destroyed first, while the maps its function reads still exist.
    std::unique_ptr<Servintf::ScopedTransport> transport_;
};

} // namespace Domaintesting

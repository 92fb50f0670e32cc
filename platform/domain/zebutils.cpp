/*
 * Counts nested busy requests, touching the override cursor only when the count leaves or reaches
 * zero, and asks yes/no questions.
 */
#include "platform/domain/zebutils.h"

#include "platform/vcl/dialogs.h"

#include <QCursor>
#include <QGuiApplication>

namespace Zebutils {

namespace {
int& Level()
{
    static int level = 0;
    return level;
}

bool HasGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }
} // namespace

void WaitOn()
{
    // Two nested calls give level 2 but push one cursor, so a single restore is enough.
    if (++Level() == 1 && HasGui())
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void WaitOff()
{
    if (Level() == 0)
        return;
    if (--Level() == 0 && HasGui())
        QGuiApplication::restoreOverrideCursor();
}

int WaitLevel() { return Level(); }

bool Confirm(const QString& question)
{
    return vcl::MessageDlg(question, vcl::TMsgDlgType::mtConfirmation, vcl::mbYesNo) == vcl::mrYes;
}

} // namespace Zebutils

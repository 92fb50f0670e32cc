/*
 * Answers the framework's request call inside the process: the request text goes to a server
 * object opened over a store file, and its reply text comes back. The transport signs the user in
 * while it is constructed and lends that identity to the requests that follow. The host object
 * puts the kernel on top of it: transport first, then kernel, then the data modules are emptied so
 * that they load again through the new connection. Its destructor takes the kernel out, drops what
 * was cached and removes the transport last.
 */
#include "app/kernel/embedded.h"

#include "app/kernel/hostkernel.h"
#include "platform/client/refdata.h"
#include "platform/client/std_dm.h"
#include "platform/client/sys_dm.h"

#include "platform/kernel/nerror.h"
#include "server/server.h"

#include <QDir>
#include <QFileInfo>

namespace Hostkernel {

TEmbeddedTransport::TEmbeddedTransport(const QString& storePath, const QString& login, const QString& seedDir)
    : login_(login)
{
    try {
        // SQLite creates a missing store file but not a missing directory, so the path is made
        // first.
        QDir().mkpath(QFileInfo(storePath).absolutePath());
        server_ = seedDir.isEmpty() ? server::OpenDemoStore(storePath.toStdString())
                                    : server::OpenDemoStore(storePath.toStdString(), seedDir.toStdString());
        userId_ = server_->Login(login.toStdString()).userId;
    } catch (const std::exception& e) {
        throw Nerror::ENError(QString::fromUtf8(e.what()));
    }
}

// Defined here because deleting through the unique_ptr needs the complete server::Server, which
// the header only declares.
TEmbeddedTransport::~TEmbeddedTransport() = default;

QStringList TEmbeddedTransport::Notes() const
{
    QStringList notes;
    for (const std::string& note : server_->Notes())
        notes << QString::fromStdString(note);
    return notes;
}

QString TEmbeddedTransport::Exchange(const QString& request) { return QString::fromStdString(ExchangeUtf8(request)); }

std::string TEmbeddedTransport::ExchangeUtf8(const QString& request)
{
    server::Session session;
    session.userId = userId_;
    session.login = login_.toStdString();
    return server_->Handle(request.toStdString(), session);
}

QString DefaultStorePath() { return QString::fromStdString(server::DefaultStorePath()); }

std::shared_ptr<TEmbeddedTransport> InstallEmbeddedServer(const QString& storePath, const QString& login)
{
    auto transport = std::make_shared<TEmbeddedTransport>(storePath, login);
    Servintf::SetTransport(transport);
    return transport;
}

TEmbeddedHost::TEmbeddedHost(const QString& storePath, const QString& login)
{
    transport_ = InstallEmbeddedServer(storePath, login);
    // The reference InstallKernel returns ends with this statement; the pointer stays valid as
    // long as the application slot holds the kernel.
    kernel_ = InstallKernel().Get();
    // What the framework cached belonged to another connection.
    Sys_dm::SysDM().Reset();
    Std_dm::StdDM().Reset();
}

TEmbeddedHost::~TEmbeddedHost()
{
    UninstallKernel();
    Sys_dm::SysDM().Reset();
    Std_dm::StdDM().Reset();
    Refdata::Invalidate();
    // A transport that someone else has installed in the meantime stays in place.
    if (Servintf::GetTransport() == transport_)
        Servintf::SetTransport(nullptr);
}

} // namespace Hostkernel

#pragma once
// The embedded transport: the request call answered in-process by the stand-in server
// over an SQLite store file, on behalf of one signed-in user.
#include "platform/kernel/servintf.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace server {
class Server;
}

namespace Hostkernel {

class TEmbeddedTransport : public Servintf::ITransport {
public:
    // Opens (and on first use seeds) the store and signs the user in. Raises
    // Nerror::ENError with the server's message when either fails.
    TEmbeddedTransport(
        const QString& storePath, const QString& login = QStringLiteral("demo"), const QString& seedDir = QString());
    ~TEmbeddedTransport() override;

    QString Exchange(const QString& request) override;
    // The server's reply as it wrote it.
    std::string ExchangeUtf8(const QString& request) override;
    server::Server& Server() { return *server_; }
    // What opening the store did that the user should know (the copy kept before a
    // migration), one line each.
    QStringList Notes() const;

private:
    std::unique_ptr<server::Server> server_;
    int64_t userId_ = 0;
    QString login_;
};

// The store file of the embedded default: $ORVANE_STORE, else in the user's data
// directory (the server decides).
QString DefaultStorePath();

// Installs the embedded transport as the request call's transport and answers it.
std::shared_ptr<TEmbeddedTransport> InstallEmbeddedServer(
    const QString& storePath = DefaultStorePath(), const QString& login = QStringLiteral("demo"));

class THostKernel;

// What a host process sets up before it opens client objects: the embedded transport
// for the request call and the host kernel as the process's application. Both are
// taken out again when it goes (the host's exit, the end of a test).
class TEmbeddedHost {
public:
    explicit TEmbeddedHost(
        const QString& storePath = DefaultStorePath(), const QString& login = QStringLiteral("demo"));
    ~TEmbeddedHost();
    TEmbeddedHost(const TEmbeddedHost&) = delete;
    TEmbeddedHost& operator=(const TEmbeddedHost&) = delete;

    TEmbeddedTransport& Transport() { return *transport_; }
    THostKernel& Kernel() { return *kernel_; }

private:
    std::shared_ptr<TEmbeddedTransport> transport_;
    THostKernel* kernel_ = nullptr; // held by the process's application slot
};

} // namespace Hostkernel

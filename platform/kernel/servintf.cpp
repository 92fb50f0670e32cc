#include "platform/kernel/servintf.h"

#include <mutex>

namespace Servintf {

namespace {

std::mutex& transportMutex()
{
    static std::mutex m;
    return m;
}

std::shared_ptr<ITransport>& currentTransport()
{
    static std::shared_ptr<ITransport> transport;
    return transport;
}

} // namespace

void SetTransport(std::shared_ptr<ITransport> transport)
{
    std::lock_guard lock(transportMutex());
    currentTransport() = std::move(transport);
}

std::shared_ptr<ITransport> GetTransport()
{
    std::lock_guard lock(transportMutex());
    return currentTransport();
}

ScopedTransport::ScopedTransport(std::shared_ptr<ITransport> transport) : previous_(GetTransport())
{
    SetTransport(std::move(transport));
}

ScopedTransport::ScopedTransport(std::function<QString(const QString&)> exchange)
    : ScopedTransport(std::make_shared<FunctionTransport>(std::move(exchange)))
{ }

ScopedTransport::~ScopedTransport() { SetTransport(std::move(previous_)); }

bool IsErrorReply(const xml::Document& reply, TErrorReply* details)
{
    const xml::Element root = reply.documentElement();
    if (root.isNull() || root.tagName() != QLatin1String("ERROR"))
        return false;
    if (details) {
        details->message = root.getAttribute(QStringLiteral("message"));
        if (details->message.isEmpty())
            details->message = root.text().trimmed();
        if (details->message.isEmpty())
            details->message = QStringLiteral("Сервер приложений вернул ошибку без описания.");
        details->serverCode = root.getAttribute(QStringLiteral("code"));
    }
    return true;
}

QString ExecXML(const QString& request)
{
    const std::shared_ptr<ITransport> transport = GetTransport();
    if (!transport)
        throw Nerror::ENError(QStringLiteral("Нет соединения с сервером приложений."));
    QString reply;
    try {
        reply = transport->Exchange(request);
    } catch (const vcl::Exception&) {
        throw;
    } catch (const std::exception& e) {
        throw Nerror::ENError(
            QStringLiteral("Ошибка обмена с сервером приложений: %1").arg(QString::fromUtf8(e.what())));
    }
    xml::Document doc;
    if (doc.loadXML(reply)) {
        TErrorReply error;
        if (IsErrorReply(doc, &error))
            throw Nerror::ENError(-1, error.message, error.serverCode);
    }
    return reply;
}

xml::Document ParseResult(const QString& reply)
{
    xml::Document doc;
    if (!doc.loadXML(reply))
        throw Nerror::ENError(
            QStringLiteral("Ответ сервера приложений не является документом XML. %1").arg(doc.parseError()));
    TErrorReply error;
    if (IsErrorReply(doc, &error))
        throw Nerror::ENError(-1, error.message, error.serverCode);
    return doc;
}

} // namespace Servintf

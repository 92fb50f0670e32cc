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

QString firstAttribute(const xml::Element& e, const char* lower, const char* upper)
{
    const QString a = QString::fromLatin1(lower), b = QString::fromLatin1(upper);
    return e.hasAttribute(a) ? e.getAttribute(a) : e.getAttribute(b);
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
{
}

ScopedTransport::~ScopedTransport() { SetTransport(std::move(previous_)); }

bool IsErrorReply(const xml::Document& reply, int& code, QString& message)
{
    const xml::Element root = reply.documentElement();
    if (root.isNull())
        return false;
    const bool isError = root.tagName() == QLatin1String("ERROR") ||
                         root.getAttribute(QStringLiteral("result")).compare(QLatin1String("error"), Qt::CaseInsensitive) == 0;
    if (!isError)
        return false;
    message = firstAttribute(root, "message", "MESSAGE");
    if (message.isEmpty())
        message = root.text().trimmed();
    if (message.isEmpty())
        message = QStringLiteral("Сервер приложений вернул ошибку без описания.");
    const QString codeText = firstAttribute(root, "code", "CODE");
    code = vcl::StrToIntDef(codeText, -1);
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
        throw Nerror::ENError(QStringLiteral("Ошибка обмена с сервером приложений: %1").arg(QString::fromUtf8(e.what())));
    }
    xml::Document doc;
    if (doc.loadXML(reply)) {
        int code = 0;
        QString message;
        if (IsErrorReply(doc, code, message))
            throw Nerror::ENError(code, message);
    }
    return reply;
}

xml::Document ParseResult(const QString& reply)
{
    xml::Document doc;
    if (!doc.loadXML(reply))
        throw Nerror::ENError(QStringLiteral("Ответ сервера приложений не является документом XML. %1").arg(doc.parseError()));
    int code = 0;
    QString message;
    if (IsErrorReply(doc, code, message))
        throw Nerror::ENError(code, message);
    return doc;
}

} // namespace Servintf

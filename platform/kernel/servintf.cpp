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

// Whether a reply text may be an error reply, told from its start without reading the
// whole document: false only when the root element's start tag is found after nothing
// but white space, the XML declaration, processing instructions and comments, and is
// not "ERROR". Anything else (a document type declaration, text before the root, a cut
// off start) leaves the answer to the parse.
bool MayBeErrorReply(const QString& reply)
{
    const QStringView text(reply);
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (n > 0 && text[0] == QChar(0xFEFF))
        ++i;
    for (;;) {
        while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n'))
            ++i;
        if (i + 1 >= n || text[i] != u'<')
            return true;
        const QChar next = text[i + 1];
        if (next == u'?') {
            const qsizetype end = text.indexOf(u"?>", i + 2);
            if (end < 0)
                return true;
            i = end + 2;
        } else if (next == u'!') {
            if (!text.mid(i).startsWith(u"<!--"))
                return true;
            const qsizetype end = text.indexOf(u"-->", i + 4);
            if (end < 0)
                return true;
            i = end + 3;
        } else {
            qsizetype end = i + 1;
            while (end < n && text[end] != u'>' && text[end] != u'/' && text[end] != u' ' && text[end] != u'\t'
                && text[end] != u'\r' && text[end] != u'\n')
                ++end;
            return end == n || end == i + 1 || text.mid(i + 1, end - i - 1) == u"ERROR";
        }
    }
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

std::string ITransport::ExchangeUtf8(const QString& request) { return Exchange(request).toStdString(); }

namespace {

// One exchange through the installed transport; a transport's own failure becomes the
// user's message.
template <typename TExchange> auto Through(TExchange exchange)
{
    const std::shared_ptr<ITransport> transport = GetTransport();
    if (!transport)
        throw Nerror::ENError(QStringLiteral("Нет соединения с сервером приложений."));
    try {
        return exchange(*transport);
    } catch (const vcl::Exception&) {
        throw;
    } catch (const std::exception& e) {
        throw Nerror::ENError(
            QStringLiteral("Ошибка обмена с сервером приложений: %1").arg(QString::fromUtf8(e.what())));
    }
}

// Raises for a reply that did not load (`loaded` false) or is an error reply.
void CheckLoadedReply(const xml::Document& doc, bool loaded)
{
    if (!loaded)
        throw Nerror::ENError(
            QStringLiteral("Ответ сервера приложений не является документом XML. %1").arg(doc.parseError()));
    TErrorReply error;
    if (IsErrorReply(doc, &error))
        throw Nerror::ENError(-1, error.message, error.serverCode);
}

} // namespace

QString ExecXML(const QString& request)
{
    const QString reply = Through([&](ITransport& t) { return t.Exchange(request); });
    // Only an error reply is read here; the caller reads the rest.
    xml::Document doc;
    if (MayBeErrorReply(reply) && doc.loadXML(reply)) {
        TErrorReply error;
        if (IsErrorReply(doc, &error))
            throw Nerror::ENError(-1, error.message, error.serverCode);
    }
    return reply;
}

std::string ExchangeXMLUtf8(const QString& request)
{
    return Through([&](ITransport& t) { return t.ExchangeUtf8(request); });
}

xml::Document ParseResultUtf8(QByteArrayView reply)
{
    xml::Document doc;
    CheckLoadedReply(doc, doc.loadXMLUtf8(reply));
    return doc;
}

xml::Document ExecXMLDocument(const QString& request)
{
    const std::string reply = ExchangeXMLUtf8(request);
    return ParseResultUtf8(QByteArrayView(reply.data(), qsizetype(reply.size())));
}

xml::Document ParseResult(const QString& reply)
{
    xml::Document doc;
    CheckLoadedReply(doc, doc.loadXML(reply));
    return doc;
}

} // namespace Servintf

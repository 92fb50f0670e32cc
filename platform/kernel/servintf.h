#pragma once
// The one door to the application server: a request text in, a reply text out.
//
// The exchange itself goes through a replaceable transport. The host installs the
// in-process transport of the embedded server at start-up; tests install a scripted
// one (ScopedTransport). No client object is needed, so a page may ask the server
// while it is being created.
//
// Error replies, as the application server writes them:
//     <ERROR code="conflict" message="Параметр &quot;payorder.x&quot; изменен ..."/>
// A reply reports an error exactly when its document element is named "ERROR"; no
// successful reply has that element. The message is its attribute "message", else
// its text, else "Сервер приложений вернул ошибку без описания."; "code" is one word
// for programs (kept as ENError::ServerCode, never shown). IsErrorReply is the one
// place that decides it. ExecXML and ParseResult raise Nerror::ENError with that
// message for every error reply, so no caller can take one for success.
#include "platform/kernel/nerror.h"
#include "platform/xml/dom.h"

#include <QString>
#include <functional>
#include <memory>
#include <string>

namespace Servintf {

class ITransport {
public:
    virtual ~ITransport() = default;
    // One synchronous exchange. A transport that cannot reach the server raises
    // Nerror::ENError with a message for the user.
    virtual QString Exchange(const QString& request) = 0;
    // The same exchange with the reply in UTF-8, as a transport that speaks UTF-8 has
    // it: for replies read as a document anyway (see ExecXMLDocument). By default the
    // reply of Exchange in UTF-8.
    virtual std::string ExchangeUtf8(const QString& request);
};

// A transport made of a function (the scripted transport of tests, a simple bridge).
class FunctionTransport : public ITransport {
public:
    explicit FunctionTransport(std::function<QString(const QString&)> exchange) : exchange_(std::move(exchange)) { }
    QString Exchange(const QString& request) override { return exchange_(request); }

private:
    std::function<QString(const QString&)> exchange_;
};

// The same with the reply in UTF-8 as the function gives it: bytes that are no UTF-8
// reach a reader of UTF-8 replies as they are (a test of such a reader).
class Utf8FunctionTransport : public ITransport {
public:
    explicit Utf8FunctionTransport(std::function<std::string(const QString&)> exchange) : exchange_(std::move(exchange))
    { }
    QString Exchange(const QString& request) override { return QString::fromUtf8(exchange_(request)); }
    std::string ExchangeUtf8(const QString& request) override { return exchange_(request); }

private:
    std::function<std::string(const QString&)> exchange_;
};

// The transport every request goes through (none until the host sets one).
void SetTransport(std::shared_ptr<ITransport> transport);
std::shared_ptr<ITransport> GetTransport();

// Installs a transport for its lifetime and puts the previous one back.
class ScopedTransport {
public:
    explicit ScopedTransport(std::shared_ptr<ITransport> transport);
    explicit ScopedTransport(std::function<QString(const QString&)> exchange);
    ~ScopedTransport();
    ScopedTransport(const ScopedTransport&) = delete;
    ScopedTransport& operator=(const ScopedTransport&) = delete;

private:
    std::shared_ptr<ITransport> previous_;
};

// Sends the request and answers the reply text. Raises Nerror::ENError when no
// transport is installed, when the transport fails, and for an error reply. A reply
// that is not XML is handed back as it is (ParseResult refuses it).
QString ExecXML(const QString& request);

// ParseResult(ExecXML(request)): the same request, the same document and the same
// errors, with the reply read as the transport hands it over (UTF-8, not a copy in
// UTF-16 first).
xml::Document ExecXMLDocument(const QString& request);

// The two halves of ExecXMLDocument, for a reader of long lists that knows the form the
// server writes them in: the reply in UTF-8 as the transport hands it over (raising as
// ExecXMLDocument does when no transport is installed or it fails), nothing checked
// yet; and the document of such a reply with every check of ExecXMLDocument. A reply
// the reader does not know through and through (an error reply never is one) must go
// through ParseResultUtf8.
std::string ExchangeXMLUtf8(const QString& request);
xml::Document ParseResultUtf8(QByteArrayView reply);

// The reply as a document. Raises Nerror::ENError for an error reply and for a text
// that is not well-formed XML (the message names the reason).
xml::Document ParseResult(const QString& reply);

struct TErrorReply {
    QString message;
    QString serverCode; // the server's word ("conflict", "not_found", …), may be empty
};

// True when the loaded reply reports an error (the rule above); fills the details.
bool IsErrorReply(const xml::Document& reply, TErrorReply* details = nullptr);

} // namespace Servintf

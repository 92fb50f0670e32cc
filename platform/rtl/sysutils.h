#pragma once
// Exceptions and conversions with the class library's rules. Every layer above
// raises these (or descendants) and every COM boundary turns them into failed results.
#include <QString>
#include <cstdint>
#include <exception>

namespace vcl {

// Base of every exception the system raises on purpose. The message is what the user
// is shown; what() gives it in UTF-8 for logs of tests and crash reports.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) { }
    const QString& Message() const noexcept { return message_; }
    void SetMessage(QString message)
    {
        message_ = std::move(message);
        utf8_ = message_.toUtf8();
    }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// A text that is not a number, a date that cannot be read.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An index outside a list.
class EListError : public Exception {
public:
    using Exception::Exception;
};

// The silent exception: aborts an operation without a message.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) { }
};

// Integer reading as the class library's Val does it: leading blanks, a sign, decimal
// digits or a hexadecimal number after "$", "0x" or "x"; nothing may follow.
bool TryStrToInt(const QString& s, int32_t& value);
bool TryStrToInt64(const QString& s, int64_t& value);
int32_t StrToIntDef(const QString& s, int32_t def);
int64_t StrToInt64Def(const QString& s, int64_t def);
// Raises EConvertError "'<s>' is not a valid integer value".
int32_t StrToInt(const QString& s);
int64_t StrToInt64(const QString& s);

// "0" is false, any other integer true, "true"/"false" in any letter case; anything
// else is not a boolean.
bool TryStrToBool(const QString& s, bool& value);
bool StrToBoolDef(const QString& s, bool def);
// "1" or "0", the stored form of a flag.
QString BoolTo01Str(bool value);

QString IntToStr(int64_t value);

// a * b / c rounded to the nearest integer, halves away from zero, as the Windows
// MulDiv does; -1 when c is 0.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// Case-insensitive comparison of texts (Cyrillic included).
bool SameText(const QString& a, const QString& b);
int CompareText(const QString& a, const QString& b);

} // namespace vcl

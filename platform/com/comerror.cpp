/*
 * Carries a failure over a COM boundary and back. On the callee's side HandleSafeCallException
 * turns the exception in flight into a failed HRESULT and keeps its message and source in a
 * thread-local slot. On the caller's side OleCheck empties that slot and throws again, with the
 * kept message if there is one and with the text of the code otherwise. The slot holds one error
 * per thread, so a result has to be checked on the thread that made the call, before another call
 * clears or replaces the message.
 */
#include "platform/com/comerror.h"

#include <new>

namespace com {

namespace {
struct ErrorInfo {
    bool set = false;
    QString description;
    QString source;
};
thread_local ErrorInfo t_errorInfo;
} // namespace

QString SysErrorMessage(HRESULT code)
{
    switch (code) {
    case S_OK:
        return QStringLiteral("Операция успешно завершена");
    case S_FALSE:
        return QStringLiteral("Операция завершена с результатом «ложь»");
    case E_NOTIMPL:
        return QStringLiteral("Не реализовано");
    case E_NOINTERFACE:
        return QStringLiteral("Интерфейс не поддерживается");
    case E_POINTER:
        return QStringLiteral("Недопустимый указатель");
    case E_ABORT:
        return QStringLiteral("Операция прервана");
    case E_FAIL:
        return QStringLiteral("Неопределенная ошибка");
    case E_UNEXPECTED:
        return QStringLiteral("Непредвиденная ошибка");
    case E_ACCESSDENIED:
        return QStringLiteral("Отказано в доступе");
    case E_OUTOFMEMORY:
        return QStringLiteral("Недостаточно памяти");
    case E_INVALIDARG:
        return QStringLiteral("Параметр задан неверно");
    case CLASS_E_NOAGGREGATION:
        return QStringLiteral("Класс не поддерживает агрегирование");
    case CLASS_E_CLASSNOTAVAILABLE:
        return QStringLiteral("Фабрика класса не может предоставить запрошенный класс");
    case REGDB_E_CLASSNOTREG:
        return QStringLiteral("Класс не зарегистрирован");
    case REGDB_E_READREGDB:
        return QStringLiteral("Ошибка чтения реестра");
    case REGDB_E_WRITEREGDB:
        return QStringLiteral("Ошибка записи в реестр");
    case CO_E_CLASSSTRING:
        return QStringLiteral("Недопустимая строка с указанием класса");
    case CO_E_DLLNOTFOUND:
        return QStringLiteral("Не найдена библиотека сервера");
    case CO_E_ERRORINDLL:
        return QStringLiteral("Ошибка в образе библиотеки сервера");
    case SELFREG_E_TYPELIB:
        return QStringLiteral("Не удалось зарегистрировать библиотеку типов");
    case SELFREG_E_CLASS:
        return QStringLiteral("Не удалось зарегистрировать класс");
    case DISP_E_UNKNOWNINTERFACE:
        return QStringLiteral("Неизвестный интерфейс");
    case DISP_E_MEMBERNOTFOUND:
        return QStringLiteral("Элемент не найден");
    case DISP_E_PARAMNOTFOUND:
        return QStringLiteral("Параметр не найден");
    case DISP_E_TYPEMISMATCH:
        return QStringLiteral("Несоответствие типа");
    case DISP_E_UNKNOWNNAME:
        return QStringLiteral("Неизвестное имя");
    case DISP_E_NONAMEDARGS:
        return QStringLiteral("Именованные аргументы не поддерживаются");
    case DISP_E_BADVARTYPE:
        return QStringLiteral("Недопустимый тип переменной");
    case DISP_E_EXCEPTION:
        return QStringLiteral("Исключение");
    case DISP_E_BADPARAMCOUNT:
        return QStringLiteral("Неверное число параметров");
    default:
        break;
    }
    // The unsigned cast and the padding to eight hexadecimal digits show the code's bit pattern:
    // 0x80040005 gives 80040005, not a negative number.
    return QStringLiteral("Ошибка OLE %1").arg(uint32_t(code), 8, 16, QLatin1Char('0')).toUpper();
}

void SetErrorInfo(const QString& description, const QString& source)
{
    t_errorInfo.set = true;
    t_errorInfo.description = description;
    t_errorInfo.source = source;
}

bool GetErrorInfo(QString* description, QString* source)
{
    // With nothing set, the outputs keep what they held.
    if (!t_errorInfo.set)
        return false;
    if (description)
        *description = t_errorInfo.description;
    if (source)
        *source = t_errorInfo.source;
    // Taking the error empties the slot, so a second call returns false and a later OleCheck
    // cannot report this message again.
    ClearErrorInfo();
    return true;
}

void ClearErrorInfo()
{
    // Every COM call clears it first: nothing to do unless an error was kept.
    if (t_errorInfo.set)
        t_errorInfo = ErrorInfo{};
}

HRESULT HandleSafeCallException(const QString& source) noexcept
{
    // Stays in force for exceptions that bring no code of their own, such as vcl::Exception and
    // std::exception below.
    HRESULT code = E_UNEXPECTED;
    QString message;
    QString src = source;
    try {
        // Rethrows the exception being handled so that the clauses below can sort it by type; with
        // none being handled this ends the program. Derived types must come before their bases:
        // EOleSysError placed first would also catch EOleException and lose its source.
        throw;
    } catch (const EOleException& e) {
        code = e.ErrorCode();
        message = e.Message();
        // A source given by the caller wins over the exception's own.
        if (src.isEmpty())
            src = e.Source();
    } catch (const EOleSysError& e) {
        code = e.ErrorCode();
        message = e.Message();
    } catch (const vcl::Exception& e) {
        message = e.Message();
    } catch (const std::bad_alloc&) {
        code = E_OUTOFMEMORY;
        message = SysErrorMessage(code);
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = SysErrorMessage(E_UNEXPECTED);
    }
    // An error object that carries a success code still means failure to the caller.
    if (SUCCEEDED(code))
        code = E_UNEXPECTED;
    // The function is noexcept, so an exception from storing the texts must stop here. The slot is
    // then emptied, as it may be half written, and the caller still gets the code.
    try {
        SetErrorInfo(message, src);
    } catch (...) {
        ClearErrorInfo();
    }
    return code;
}

void OleCheck(HRESULT hr)
{
    // S_FALSE and other success codes besides S_OK pass too.
    if (SUCCEEDED(hr))
        return;
    QString description;
    QString source;
    if (GetErrorInfo(&description, &source))
        throw EOleException(description, hr, source);
    throw EOleSysError(SysErrorMessage(hr), hr);
}

void OleError(HRESULT hr)
{
    // Without this, a message left by an earlier call could be picked up by the next OleCheck.
    ClearErrorInfo();
    throw EOleSysError(SysErrorMessage(hr), hr);
}

} // namespace com

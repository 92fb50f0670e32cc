// orvane-host: the host application stand-in. It registers the library it was built
// with, then opens a client object of it by ProgID, as the host application does.
#include "app/firstframe.h"
#include "app/kernel/embedded.h"
#include "app/kernel/hostkernel.h"
#include "platform/client/hostintf.h"
#include "platform/client/std_dm.h"
#include "platform/com/create.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "platform/vcl/forms.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>
#include <memory>
#include <vector>

using namespace com;

namespace {

constexpr auto kDefaultProgID = "Orvane.SysParams";
// The demo store's administrator and its first budget.
constexpr auto kDefaultLogin = "demo";
constexpr int64_t kDefaultBudget = 1;

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

// A box the user must answer, except on a platform nobody sees (tests, CI).
void report(const QString& title, const QString& text)
{
    err() << text << Qt::endl;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    QMessageBox::critical(nullptr, title, text);
}

QString lastErrorText(HRESULT hr)
{
    QString text;
    if (!GetErrorInfo(&text))
        text = SysErrorMessage(hr);
    return text;
}

// DllRegisterServer of the library, as regsvr32 does it.
bool registerLibrary(const QString& path, QString* error)
{
    void* h = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        *error
            = QStringLiteral("Не удалось загрузить библиотеку «%1»: %2").arg(path, QString::fromLocal8Bit(::dlerror()));
        return false;
    }
    auto reg = reinterpret_cast<DllRegisterServerFunc>(::dlsym(h, "DllRegisterServer"));
    if (!reg) {
        *error = QStringLiteral("Библиотека «%1» не является сервером COM: нет DllRegisterServer").arg(path);
        ::dlclose(h);
        return false;
    }
    const HRESULT hr = reg();
    if (FAILED(hr)) {
        *error = QStringLiteral("Не удалось зарегистрировать библиотеку «%1»: %2").arg(path, lastErrorText(hr));
        ::dlclose(h);
        return false;
    }
    // Stays loaded: class creation uses the same copy.
    return true;
}

// Every ProgID of the registry with whether a class object can be had for it, and the
// class that serves it.
int listClasses()
{
    const auto reg = ReadRegistry();
    int count = 0;
    for (const QString& key : reg->SubKeys({})) {
        const QString clsidText = reg->ReadString(key + QStringLiteral("\\CLSID"));
        GUID clsid;
        if (clsidText.isEmpty() || !TryStringToGUID(clsidText, clsid))
            continue;
        ++count;
        ComPtr<IClassFactory> factory;
        const HRESULT hr = CoGetClassObject(clsid, iid_of<IClassFactory>(), factory.PutVoid());
        // The ProgID's text names the class registered last, the one served.
        const QString served = reg->ReadString(key);
        if (SUCCEEDED(hr))
            out() << key << '\t' << QStringLiteral("обслуживается")
                  << (served.isEmpty() ? QString() : QStringLiteral(": ") + served) << Qt::endl;
        else
            out() << key << '\t' << QStringLiteral("не обслуживается: ") << lastErrorText(hr) << Qt::endl;
    }
    if (count == 0)
        out() << QStringLiteral("В реестре классов «%1» нет ни одного класса").arg(reg->Path()) << Qt::endl;
    return 0;
}

// A window the user sees and can come back to (not a pop-up, tooltip or splash).
bool anyWindowShown()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool || type == Qt::Sheet)
            return true;
    }
    return false;
}

// Ends the event loop with 0 when the last window was hidden or closed. The check
// runs once the events of the hiding are done, so a window that hides one editor
// and shows another (or re-shows itself) does not end the host.
class LastWindowWatcher : public QObject {
public:
    LastWindowWatcher() { qApp->installEventFilter(this); }
    ~LastWindowWatcher() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if ((event->type() == QEvent::Hide || event->type() == QEvent::Close) && !pending_) {
            auto* w = qobject_cast<QWidget*>(object);
            if (w && w->isWindow()) {
                pending_ = true;
                QTimer::singleShot(0, this, [this] {
                    pending_ = false;
                    if (!anyWindowShown())
                        QCoreApplication::exit(0);
                });
            }
        }
        return false;
    }

private:
    bool pending_ = false;
};

// `exitAfterShow`: the host ends, with success, once its window is on screen (the cold
// start measure), saying on stdout how long that took from the start of main.
int openClientObject(const QString& progId, const QString& params, const QString& library, bool exitAfterShow,
    const QElapsedTimer& sinceStart)
{
    const QString title = QStringLiteral("Orvane");
    GUID clsid;
    try {
        clsid = Zucomobj::ResolveComObj(progId);
    } catch (const EOleSysError& e) {
        report(title,
            QStringLiteral("Класс «%1» пока не обслуживается: библиотека «%2» его не регистрирует (%3).")
                .arg(progId, library, e.Message()));
        return 2;
    } catch (const vcl::Exception& e) {
        report(title, e.Message());
        return 1;
    }
    ComPtr<IUnknown> object;
    try {
        object = CreateComObject(clsid);
    } catch (const vcl::Exception& e) {
        report(title, QStringLiteral("Не удалось создать объект «%1»: %2").arg(progId, e.Message()));
        return 1;
    }
    // The host's protocol: a client object is initialised with its parameter text,
    // then shown. An object that is no client object but can Show is shown by name.
    try {
        if (ComPtr<IClientObject> client = object.As<IClientObject>()) {
            WideString text(params);
            OleCheck(client->Init(text.Get()));
            OleCheck(client->Show());
        } else {
            ComPtr<IDispatch> disp = object.As<IDispatch>();
            bool canShow = false;
            if (disp) {
                try {
                    DispGetID(disp.Get(), QStringLiteral("Show"));
                    canShow = true;
                } catch (const EOleSysError&) { }
            }
            if (!canShow) {
                report(title,
                    QStringLiteral("Объект «%1» создан, но это не клиентский объект: его нечем открыть.").arg(progId));
                return 1;
            }
            DispCall(disp.Get(), QStringLiteral("Show"));
        }
    } catch (const vcl::Exception& e) {
        report(title, QStringLiteral("Не удалось открыть «%1»: %2").arg(progId, e.Message()));
        return 1;
    }
    if (!anyWindowShown())
        return 0;
    // The host's windows close by hiding (OK, Cancel, Esc) as well as through the
    // frame: the host ends, with success, once none of its windows is left on screen.
    LastWindowWatcher watcher;
    QApplication::setQuitOnLastWindowClosed(true);
    std::unique_ptr<Startup::TFirstFrame> firstFrame;
    if (exitAfterShow) {
        std::vector<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shown.push_back(w);
        firstFrame = std::make_unique<Startup::TFirstFrame>(shown, [&sinceStart](QWidget* w) {
            out() << QStringLiteral("Окно «%1» показано через %2 мс после запуска")
                         .arg(w->windowTitle())
                         .arg(sinceStart.elapsed())
                  << Qt::endl;
            QCoreApplication::exit(0);
        });
    }
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    // Listing needs no screen; opening an object shows its window.
    bool listOnly = false;
    for (int i = 1; i < argc; ++i)
        listOnly = listOnly || qstrcmp(argv[i], "--list") == 0 || qstrcmp(argv[i], "--help") == 0
            || qstrcmp(argv[i], "-h") == 0;
    std::unique_ptr<QCoreApplication> appHolder(
        listOnly ? new QCoreApplication(argc, argv) : new QApplication(argc, argv));
    QCoreApplication& app = *appHolder;
    QCoreApplication::setApplicationName(QStringLiteral("orvane-host"));
    // The caption of the class library's plain boxes (Application()->MessageBox, the
    // exception box): the product's name, not the program file's.
    if (!listOnly) {
        vcl::Application()->SetTitle(QStringLiteral("Orvane"));
        vcl::Application()->UseRussianQtTexts();
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Ведущее приложение: регистрирует библиотеку и открывает её объект"));
    parser.addHelpOption();
    const QCommandLineOption listOption(
        QStringLiteral("list"), QStringLiteral("Показать зарегистрированные ProgID и обслуживаются ли они"));
    const QCommandLineOption registryOption(
        QStringLiteral("registry"), QStringLiteral("Файл реестра классов"), QStringLiteral("path"));
    const QCommandLineOption libraryOption(QStringLiteral("library"),
        QStringLiteral("Регистрируемая библиотека (по умолчанию liborvane.so сборки)"), QStringLiteral("path"));
    const QCommandLineOption paramsOption(QStringLiteral("params"),
        QStringLiteral("Текст параметров, с которым объект инициализируется"), QStringLiteral("text"));
    const QCommandLineOption storeOption(QStringLiteral("store"),
        QStringLiteral("Файл хранилища встроенного сервера (по умолчанию демонстрационное хранилище пользователя)"),
        QStringLiteral("path"));
    const QCommandLineOption loginOption(QStringLiteral("login"),
        QStringLiteral("Пользователь, от имени которого работает приложение (по умолчанию %1)")
            .arg(QLatin1String(kDefaultLogin)),
        QStringLiteral("name"), QLatin1String(kDefaultLogin));
    const QCommandLineOption budgetOption(QStringLiteral("budget"),
        QStringLiteral("Текущий бюджет (по умолчанию %1)").arg(kDefaultBudget), QStringLiteral("id"),
        QString::number(kDefaultBudget));
    const QCommandLineOption exitAfterShowOption(QStringLiteral("exit-after-show"),
        QStringLiteral("Завершиться, как только окно объекта показано, и сообщить, через сколько миллисекунд после "
                       "запуска (замер времени запуска)"));
    const QCommandLineOption fullClientOption(QStringLiteral("full-client"),
        QStringLiteral("Полная редакция клиента: 1 (по умолчанию) или 0"), QStringLiteral("1|0"), QStringLiteral("1"));
    parser.addOption(storeOption);
    parser.addOption(loginOption);
    parser.addOption(budgetOption);
    parser.addOption(exitAfterShowOption);
    parser.addOption(fullClientOption);
    parser.addOption(listOption);
    parser.addOption(paramsOption);
    parser.addOption(registryOption);
    parser.addOption(libraryOption);
    parser.addPositionalArgument(QStringLiteral("progid"),
        QStringLiteral("Открываемый объект (по умолчанию %1)").arg(QLatin1String(kDefaultProgID)));
    parser.process(app);

    if (parser.isSet(registryOption))
        TRegistry::SetDefaultPath(parser.value(registryOption));
    const QString library = parser.isSet(libraryOption)
        ? QFileInfo(parser.value(libraryOption)).absoluteFilePath()
        : QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib"))
              .absoluteFilePath(QStringLiteral("liborvane.so"));

    QString error;
    const bool registered = registerLibrary(library, &error);
    // A damaged registry was kept aside and written afresh: say so, whatever follows.
    for (const QString& note : TakeRegistryNotes())
        err() << note << Qt::endl;
    if (!registered) {
        report(QStringLiteral("Orvane"), error);
        return 1;
    }
    if (parser.isSet(listOption))
        return listClasses();
    const QStringList args = parser.positionalArguments();
    if (args.size() > 1) {
        err() << QStringLiteral("Можно открыть только один объект") << Qt::endl;
        return 1;
    }
    bool budgetRead = false;
    const int64_t budget = parser.value(budgetOption).toLongLong(&budgetRead);
    if (!budgetRead || budget <= 0) {
        report(QStringLiteral("Orvane"),
            QStringLiteral("Бюджет задается положительным числом: «%1»").arg(parser.value(budgetOption)));
        return 1;
    }
    const QString fullClient = parser.value(fullClientOption);
    if (fullClient != QLatin1String("0") && fullClient != QLatin1String("1")) {
        report(QStringLiteral("Orvane"), QStringLiteral("Редакция клиента задается как 1 или 0: «%1»").arg(fullClient));
        return 1;
    }
    // The embedded server over the demo store (seeded on first use) answers the
    // library's requests on behalf of the signed-in user, and the host kernel opens the
    // objects its pages ask for.
    std::unique_ptr<Hostkernel::TEmbeddedHost> host;
    const QString login = parser.value(loginOption);
    try {
        host = std::make_unique<Hostkernel::TEmbeddedHost>(parser.isSet(storeOption)
                ? QFileInfo(parser.value(storeOption)).absoluteFilePath()
                : Hostkernel::DefaultStorePath(),
            login);
    } catch (const vcl::Exception& e) {
        report(QStringLiteral("Orvane"), QStringLiteral("Не удалось открыть хранилище сервера: %1").arg(e.Message()));
        return 1;
    }
    for (const QString& note : host->Transport().Notes())
        err() << note << Qt::endl;
    // What the pages read of the host: the current budget and the client edition.
    try {
        if (Std_dm::StdDM().GetBudgetCaption(budget).isEmpty()) {
            report(QStringLiteral("Orvane"), QStringLiteral("В хранилище нет бюджета %1").arg(budget));
            return 1;
        }
    } catch (const vcl::Exception& e) {
        report(QStringLiteral("Orvane"),
            QStringLiteral("Не удалось прочитать бюджет %1: %2").arg(budget).arg(e.Message()));
        return 1;
    }
    host->Kernel().SetCurrentBudget(budget);
    Client_params::ClientParams().SetFlag(QStringLiteral("FullClient"), fullClient == QLatin1String("1"));
    return openClientObject(args.isEmpty() ? QString::fromLatin1(kDefaultProgID) : args.first(),
        parser.value(paramsOption), library, parser.isSet(exitAfterShowOption), sinceStart);
}

// orvane-host run as the user runs it, on the offscreen platform: it registers the
// library, lists the classes, and says clearly when a class is not served.
#include "platform/com/comtypes.h"
#include "platform/com/registry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace com;

namespace {

struct HostRun {
    int exitCode = -1;
    QString out;
    QString err;
};

HostRun runHost(const QStringList& args, const QString& registry)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ORVANE_REGISTRY"), registry);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORVANE_HOST), args);
    EXPECT_TRUE(p.waitForFinished(60000)) << "the host must not wait for anyone";
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(OrvaneHost, RegistersTheLibraryAndSaysWhatIsNotServed)
{
    QTemporaryDir dir;
    const QString registry = dir.filePath(QStringLiteral("registry"));
    // The template coclass is never served: the host says so and fails.
    const HostRun run = runHost({QStringLiteral("Orvane.StdOrvaneForm")}, registry);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("«Orvane.StdOrvaneForm» пока не обслуживается")))
        << run.err.toStdString();

    TRegistry reg(registry);
    reg.Load();
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("TypeLib\\{8056B002-B9DD-4193-8809-E3D48099CC04}\\1.0")))
        << "the library was registered";

    // The --registry option wins over the environment.
    const QString other = dir.filePath(QStringLiteral("other/registry"));
    EXPECT_NE(runHost({QStringLiteral("--registry"), other, QStringLiteral("Orvane.FSRList")}, registry).exitCode, 0);
    TRegistry otherReg(other);
    otherReg.Load();
    EXPECT_FALSE(otherReg.IsEmpty());
}

TEST(OrvaneHost, ListsRegisteredProgIdsWithWhetherTheyAreServed)
{
    QTemporaryDir dir;
    const QString registry = dir.filePath(QStringLiteral("registry"));
    UpdateRegistryFile(registry, [&](TRegistry& r) {
        r.WriteString(
            QStringLiteral("Gone.Thing\\CLSID"), {}, QStringLiteral("{00000000-1111-2222-3333-444444444444}"));
        r.WriteString(QStringLiteral("CLSID\\{00000000-1111-2222-3333-444444444444}\\InprocServer32"), {},
            dir.filePath(QStringLiteral("gone.so")));
    });
    const HostRun run = runHost({QStringLiteral("--list")}, registry);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Gone.Thing\tне обслуживается"))) << run.out.toStdString();
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A registry that is garbage no longer stops the host: it is kept beside under a dated
// name, the host says so in one line naming both files, and registers afresh.
TEST(OrvaneHost, StartsOverADamagedRegistryAndKeepsIt)
{
    QTemporaryDir dir;
    const QString registry = dir.filePath(QStringLiteral("registry"));
    const QByteArray garbage("\x7f\x45garbage, not a registry");
    {
        QFile f(registry);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(garbage);
    }
    const HostRun run = runHost({QStringLiteral("--list")}, registry);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList kept = QDir(dir.path()).entryList({QStringLiteral("registry.damaged-*")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(readAll(dir.filePath(kept[0])), garbage);
    const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts).filter(QStringLiteral("повреждён"));
    ASSERT_EQ(lines.size(), 1) << run.err.toStdString();
    EXPECT_TRUE(lines[0].contains(registry) && lines[0].contains(dir.filePath(kept[0]))) << lines[0].toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Orvane.SysParams\tобслуживается"))) << run.out.toStdString();
    // Of two classes of one coclass the one registered later is served.
    EXPECT_TRUE(run.out.contains(QStringLiteral("Orvane.System\tобслуживается: TfrmZeb2System\n")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("Orvane.SignParams\tобслуживается: TZebSignPropForm\n")));
    TRegistry reg(registry);
    reg.Load();
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("TypeLib\\{8056B002-B9DD-4193-8809-E3D48099CC04}\\1.0")));
}

// The store the host opens: a damaged one is refused naming it and left as it was; an
// older one is copied first and the host says where the copy is.
TEST(OrvaneHost, RefusesADamagedStoreAndSaysWhereAMigratedStoreWasCopied)
{
    QTemporaryDir dir;
    const QString registry = dir.filePath(QStringLiteral("registry"));
    const QString unserved = QStringLiteral("Orvane.StdOrvaneForm"); // the host stops after opening the store

    const QString damaged = dir.filePath(QStringLiteral("damaged.db"));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, '\xAB'));
    }
    HostRun run = runHost({QStringLiteral("--store"), damaged, unserved}, registry);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("\"%1\" поврежден").arg(damaged))) << run.err.toStdString();
    EXPECT_EQ(readAll(damaged), QByteArray(8192, '\xAB'));

    const QString store = dir.filePath(QStringLiteral("store.db"));
    run = runHost({QStringLiteral("--store"), store, unserved}, registry);
    ASSERT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("копия"))) << "a new store is made, not migrated";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(store).constData(), &db), SQLITE_OK);
    // The first schema had rights without levels.
    EXPECT_EQ(sqlite3_exec(db, "ALTER TABLE sysuser_right DROP COLUMN level; PRAGMA user_version = 1", nullptr, nullptr,
                  nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    run = runHost({QStringLiteral("--store"), store, unserved}, registry);
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    const QStringList copies = QDir(dir.path()).entryList({QStringLiteral("store.schema1-*.db")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(
        run.err.contains(QStringLiteral("копия прежнего хранилища сохранена в \"%1\"").arg(dir.filePath(copies[0]))))
        << run.err.toStdString();
}

TEST(OrvaneHost, SignsInAsTheUserGivenAndRefusesAnUnknownOne)
{
    QTemporaryDir dir;
    const QString registry = dir.filePath(QStringLiteral("registry"));
    const QString store = dir.filePath(QStringLiteral("store.db"));
    const QString unserved = QStringLiteral("Orvane.StdOrvaneForm"); // the host stops after signing in
    HostRun run = runHost(
        {QStringLiteral("--store"), store, QStringLiteral("--login"), QStringLiteral("buh"), unserved}, registry);
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    run = runHost(
        {QStringLiteral("--store"), store, QStringLiteral("--login"), QStringLiteral("nobody"), unserved}, registry);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("\"nobody\" не зарегистрирован"))) << run.err.toStdString();
}

TEST(OrvaneHost, RefusesALibraryThatIsNoServer)
{
    QTemporaryDir dir;
    const HostRun run = runHost({QStringLiteral("--library"), dir.filePath(QStringLiteral("missing.so"))},
        dir.filePath(QStringLiteral("registry")));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("missing.so"))) << run.err.toStdString();
}

// The user and the budget the host signs in with are checked before anything opens.
TEST(OrvaneHost, SaysWhichLoginOrBudgetItCannotUse)
{
    QTemporaryDir dir;
    const QString store = dir.filePath(QStringLiteral("store.db"));
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"--login", "old"}, "Пользователь \"old\""},
        {{"--budget", "99"}, "В хранилище нет бюджета 99"},
        {{"--budget", "abc"}, "Бюджет задается положительным числом: «abc»"},
        {{"--full-client", "yes"}, "Редакция клиента задается как 1 или 0: «yes»"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const HostRun run = runHost(
            QStringList{QStringLiteral("--store"), store} + c.args + QStringList{QStringLiteral("Orvane.SysParams")},
            dir.filePath(QStringLiteral("registry")));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    }
}

} // namespace

// The cold start measure: the host opens the settings window, ends with success once it
// is on screen, and says how long that took. The second start registers the library as
// the first did, so it finds the registry as it was and does not write it again.
TEST(OrvaneHost, ExitsOnceTheWindowIsShownWhenAskedTo)
{
    QTemporaryDir dir;
    const QString registry = dir.filePath(QStringLiteral("registry"));
    const QStringList args
        = {QStringLiteral("--exit-after-show"), QStringLiteral("--store"), dir.filePath(QStringLiteral("store.db"))};
    const auto inode = [&] {
        struct stat st { };
        return ::stat(QFile::encodeName(registry).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    ino_t written = 0;
    for (int start = 0; start < 2; ++start) {
        const HostRun run = runHost(args, registry);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("Окно «Системные параметры» показано через ")))
            << run.out.toStdString();
        if (start == 0)
            written = inode();
    }
    EXPECT_NE(written, ino_t(0));
    EXPECT_EQ(inode(), written);
}

// The file-backed class registry and class creation through it and through the
// process's class object table.
#include "platform/com/comobj.h"
#include "platform/com/create.h"
#include "platform/com/registry.h"
#include "platform/com/typelib.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string_view>
#include <sys/stat.h>

using namespace com;

namespace {

// Missing parent directories are created first. A file already at the path is truncated and
// rewritten in place, so it keeps its inode, which the inode checks further down depend on. The
// bytes are flushed when f closes on return, and the path comes back so that a call can initialise
// a variable.
QString writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
    return path;
}

// The file is opened without text translation, so comparisons against the result are exact to the
// byte.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TEST(ComRegistry, DefaultPathFollowsOptionEnvironmentAndXdg)
{
    // Taken before any override, because the fallback path is expected twice: at the start and
    // after both overrides are gone.
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    EXPECT_EQ(TRegistry::DefaultPath(), xdg + QStringLiteral("/orvane/registry"));
    qputenv("ORVANE_REGISTRY", "/tmp/elsewhere/registry");
    EXPECT_EQ(TRegistry::DefaultPath(), QStringLiteral("/tmp/elsewhere/registry"));
    // The variable is still set here, so the expectation proves which source wins and not merely
    // that the option is honoured.
    TRegistry::SetDefaultPath(QStringLiteral("/tmp/option/registry"));
    EXPECT_EQ(TRegistry::DefaultPath(), QStringLiteral("/tmp/option/registry")) << "the host option wins";
    // An empty path clears the option. Both overrides belong to the whole process and would leak
    // into later tests. The last expectation also shows that the path is worked out anew and not
    // remembered from the earlier calls.
    TRegistry::SetDefaultPath({});
    qunsetenv("ORVANE_REGISTRY");
    EXPECT_EQ(TRegistry::DefaultPath(), xdg + QStringLiteral("/orvane/registry"));
}

TEST(ComRegistry, KeysValuesAndRoundTrip)
{
    QTemporaryDir dir;
    // The directory "sub" does not exist yet, so Save has to create it.
    const QString path = dir.filePath(QStringLiteral("sub/registry"));
    TRegistry reg(path);
    reg.Load(); // a missing file is an empty registry
    EXPECT_TRUE(reg.IsEmpty());
    // An empty value name addresses the default value of the key.
    reg.WriteString(QStringLiteral("CLSID\\{A}\\InprocServer32"), {}, QStringLiteral("/lib/x.so"));
    reg.WriteString(
        QStringLiteral("CLSID\\{A}\\InprocServer32"), QStringLiteral("ThreadingModel"), QStringLiteral("Apartment"));
    reg.CreateKey(QStringLiteral("CLSID\\{A}\\Control"));
    reg.WriteString(QStringLiteral("Orvane.Err\\CLSID"), {}, QStringLiteral("{A}"));
    reg.WriteString(
        QStringLiteral("Текст"), QStringLiteral("Имя"), QStringLiteral("значение \"в кавычках\"\nи строкой"));

    EXPECT_TRUE(reg.KeyExists(QStringLiteral("clsid"))) << "a parent exists through its subkeys";
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("CLSID\\{a}\\control")));
    // "Cont" is a textual prefix of "Control", so a lookup by plain string prefix would wrongly
    // find it. Keys match by whole path components.
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("CLSID\\{A}\\Cont")));
    // The lookup differs from what was written in separators, in the letters of the key and in the
    // letters of the value name.
    EXPECT_EQ(reg.ReadString(QStringLiteral("clsid/{a}/inprocserver32"), QStringLiteral("threadingmodel")),
        QStringLiteral("Apartment"));
    // Subkeys come back in name order: InprocServer32 was written before Control but is listed
    // after it.
    EXPECT_EQ(reg.SubKeys(QStringLiteral("CLSID\\{A}")),
        (QStringList{QStringLiteral("Control"), QStringLiteral("InprocServer32")}));
    // The third argument is what a read returns when the key is missing.
    EXPECT_EQ(reg.ReadString(QStringLiteral("Nothing"), {}, QStringLiteral("def")), QStringLiteral("def"));
    reg.Save();

    // A second object on the same path has nothing but the file to go by, so equality proves that
    // Save and Load lose nothing, including quotes, line breaks and Cyrillic names.
    TRegistry again(path);
    again.Load();
    EXPECT_TRUE(again.SameContent(reg));
    EXPECT_EQ(again.ReadString(QStringLiteral("текст"), QStringLiteral("имя")),
        QStringLiteral("значение \"в кавычках\"\nи строкой"));

    // Deletion takes the whole subtree, here InprocServer32 and Control. CLSID was never written
    // by itself and so goes with its last descendant, while Orvane.Err stays although its CLSID
    // value still names {A}.
    again.DeleteKey(QStringLiteral("CLSID\\{A}"));
    EXPECT_FALSE(again.KeyExists(QStringLiteral("CLSID"))) << "deleting the last subkey removes the implied parent";
    EXPECT_TRUE(again.KeyExists(QStringLiteral("Orvane.Err")));
}

TEST(ComRegistry, MalformedFileIsReportedAndKeptAsItWas)
{
    QTemporaryDir dir;
    // The texts fail at different depths: no content, no JSON, a root that is an array, no version
    // mark, a number as a value, and a string where the object of a key belongs. An empty file is
    // malformed, whereas a missing one is an empty registry.
    const char* bad[] = {"", "not json", "[1,2]", "{\"keys\":{}}", "{\"orvane-registry\":1,\"keys\":{\"A\":{\"v\":1}}}",
        "{\"orvane-registry\":1,\"keys\":{\"A\":\"x\"}}"};
    for (const char* text : bad) {
        const QString path = writeFile(dir.filePath(QStringLiteral("registry")), text);
        TRegistry reg(path);
        EXPECT_THROW(reg.Load(), ERegistryError) << text;
        // An update of an unreadable registry writes nothing over it.
        EXPECT_THROW(
            UpdateRegistryFile(path, [](TRegistry& r) { r.WriteString(QStringLiteral("K"), {}, QStringLiteral("v")); }),
            ERegistryError)
            << text;
        // Comparing bytes also catches a rewrite that would have kept the meaning but changed the
        // text.
        EXPECT_EQ(readFile(path), QByteArray(text));
    }
}

// Key paths take one form whatever separators they were written with, and names compare
// without regard to the case of letters only: the signs around the ASCII letters stay.
TEST(ComRegistry, KeyPathsTakeOneFormAndCompareBlindToCase)
{
    // Leading, trailing and repeated separators vanish and slashes become backslashes, so "A/B//C"
    // gives "A\B\C" and a lone separator gives the empty path. The letters keep their case:
    // normalising does not fold them.
    const std::pair<const char16_t*, const char16_t*> paths[]
        = {{u"", u""}, {u"\\", u""}, {u"A", u"A"}, {u"A\\B", u"A\\B"}, {u"\\A\\", u"A"}, {u"A\\\\B", u"A\\B"},
            {u"A/B//C", u"A\\B\\C"}, {u"/A", u"A"}, {u"A\\B\\", u"A\\B"}, {u"Ключ\\Б", u"Ключ\\Б"}};
    for (const auto& [written, normal] : paths)
        EXPECT_EQ(TRegistry::NormalizeKey(QString::fromUtf16(written)), QString::fromUtf16(normal))
            << QString::fromUtf16(written).toStdString();

    // Nothing is loaded or saved here, so the path is just a label.
    TRegistry reg(QStringLiteral("r"));
    // In ASCII '@' (0x40) and '`' (0x60) differ by 0x20, as do '[' (0x5B) and '{' (0x7B), which is
    // the same distance as between 'A' and 'a'. Folding case by setting that bit on all characters
    // would therefore make these signs equal.
    reg.WriteString(QStringLiteral("Z@[`{A"), QStringLiteral("Name"), QStringLiteral("1"));
    reg.WriteString(QStringLiteral("КлючQ"), {}, QStringLiteral("2"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("z@[`{a"), QStringLiteral("NAME")), QStringLiteral("1"));
    // Here '[' and '{' have changed places, and in the next lookup '@' and '`'. Both must miss,
    // which a read without a default shows as an empty string.
    EXPECT_EQ(reg.ReadString(QStringLiteral("z@{`[a"), QStringLiteral("name")), QString());
    EXPECT_EQ(reg.ReadString(QStringLiteral("z`[@{a"), QStringLiteral("name")), QString());
    // A key that mixes Cyrillic and ASCII letters must fold both kinds, so a shortcut for ASCII
    // alone is not enough.
    EXPECT_EQ(reg.ReadString(QStringLiteral("ключq")), QStringLiteral("2"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("КЛЮЧQ")), QStringLiteral("2"));
}

// The registry this program writes is read without a JSON document; any other text
// goes to the JSON reader. Both must read the same keys and values, and refuse the same
// texts with the same message.
TEST(ComRegistry, QuickAndJsonReadersReadTheSame)
{
    TRegistry written(QStringLiteral("r"));
    written.WriteString(QStringLiteral("CLSID\\{A}\\InprocServer32"), {}, QStringLiteral("/путь/x.so"));
    written.WriteString(
        QStringLiteral("CLSID\\{A}\\InprocServer32"), QStringLiteral("ThreadingModel"), QStringLiteral("Apartment"));
    written.CreateKey(QStringLiteral("CLSID\\{A}\\Control"));
    // The value gathers what is delicate in JSON text: quotes, a backslash, the short escapes, a
    // control character without a short escape, DEL, and a character outside the basic plane that
    // takes two UTF-16 units.
    written.WriteString(QStringLiteral("Ключ"), QStringLiteral("Имя"),
        QString::fromUtf16(u"\"кавычки\" \\ / \b\f\n\r\t \x01 \x7f \U0001F600"));
    // No expected result stands beside a text, since the readers are judged against each other.
    // The texts with "v" and "V", or "A" and "a", hold names that collide once case is ignored, so
    // both readers must settle a duplicate alike. In the refused group, the byte C3 opens a
    // two-byte UTF-8 sequence that 28 cannot continue.
    const QByteArray texts[] = {
        written.Serialize(),
        "{\"orvane-registry\":1,\"keys\":{}}",
        " {\r\n\t\"keys\" : { \"A/B\" : { \"\" : \"x\" , \"V\":\"\\u0041\\u00e9\\/\" } } , \"orvane-registry\" : 1 } "
        "\n",
        // Keys out of the order of their lowered names.
        "{\"orvane-registry\":1,\"keys\":{\"b\":{},\"A\":{\"v\":\"1\"},\"Z\":{},\"[\":{},\"B\\\\c\":{}}}",
        // What the quick reader leaves to the JSON reader.
        "\xEF\xBB\xBF{\"orvane-registry\":1,\"keys\":{}}",
        "{\"orvane-registry\":1.0,\"keys\":{}}",
        "{\"orvane-registry\":1,\"keys\":{},\"other\":[1,true,null]}",
        "{\"orvane-registry\":1,\"keys\":{\"A\":{\"v\":\"\\ud83d\\ude00\"}}}",
        "{\"orvane-registry\":1,\"keys\":{\"A\":{\"v\":\"1\",\"V\":\"2\"}}}",
        "{\"orvane-registry\":1,\"keys\":{\"A\":{\"v\":\"1\"},\"a\":{\"w\":\"2\"}}}",
        "{\"orvane-registry\":1,\"keys\":{\"b\":{},\"A\":{\"v\":\"1\"},\"c\":{},\"a\":{\"w\":\"2\"}}}",
        "{\"orvane-registry\":1,\"keys\":{\"A\\\\B\":{},\"A/B\":{}}}",
        // Refused by both.
        "{\"orvane-registry\":2,\"keys\":{}}",
        "{\"orvane-registry\":1,\"keys\":{\"\":{}}}",
        "{\"orvane-registry\":1,\"keys\":{\"A\":{\"v\":1}}}",
        "{\"orvane-registry\":1,\"keys\":{\"A\":{\"v\":\"\xC3\x28\"}}}",
        "{\"orvane-registry\":1,\"keys\":{\"A\":{\"v\":\"x\n\"}}}",
        "{\"orvane-registry\":1,\"keys\":{\"A\":{\"v\":\"\\q\"}}}",
        "{\"orvane-registry\":1,\"keys\":{}} x",
        "{\"orvane-registry\":1,\"keys\":{\"A\":{\"v\":\"x\"}}",
        "{\"orvane-registry\":01,\"keys\":{}}",
    };
    for (const QByteArray& text : texts) {
        // Index 0 is the JSON reader alone and index 1 has the quick reader switched on. An
        // accepted text leaves its message empty, so comparing the messages also catches a text
        // that one reader accepts and the other refuses.
        QString errors[2];
        // Separate objects keep one reader's result from showing up in the other's.
        TRegistry read[2] = {TRegistry(QStringLiteral("r")), TRegistry(QStringLiteral("r"))};
        for (int quick = 0; quick < 2; ++quick) {
            // The switch acts on the whole process, not on one registry, so it has to be set
            // before each load.
            detail::SetQuickRegistryReader(quick == 1);
            try {
                read[quick].LoadFromData(text);
            } catch (const ERegistryError& e) {
                errors[quick] = e.Message();
            }
        }
        // Switched back on before the checks, so that later code does not inherit the setting of
        // the last pass.
        detail::SetQuickRegistryReader(true);
        EXPECT_EQ(errors[1], errors[0]) << text.constData();
        // Checked for refused texts too: both readers must leave the same content behind after a
        // failure.
        EXPECT_TRUE(read[1].SameContent(read[0])) << text.constData();
    }
    // Two readers could agree and still both be wrong, so the result is also held against the
    // registry that was serialized.
    TRegistry again(QStringLiteral("r"));
    again.LoadFromData(written.Serialize());
    EXPECT_TRUE(again.SameContent(written));
    EXPECT_EQ(again.ReadString(QStringLiteral("ключ"), QStringLiteral("имя")),
        QString::fromUtf16(u"\"кавычки\" \\ / \b\f\n\r\t \x01 \x7f \U0001F600"));
    EXPECT_EQ(again.ReadString(QStringLiteral("clsid/{a}/INPROCSERVER32")), QStringLiteral("/путь/x.so"));
}

// Registration rebuilds what it needs: a damaged registry is renamed aside, bytes intact,
// a new one holds the change, and one note names both files. What cannot be read for
// another reason (here a directory in the file's place) is still refused.
TEST(ComRegistry, ADamagedRegistryIsSetAsideAndWrittenAfresh)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("registry"));
    // The notes are shared by the process and taking them empties the list. This call drops
    // leftovers from earlier tests, which would upset the count below.
    TakeRegistryNotes();
    // The first text is not JSON at all. The second is valid JSON whose key "A" holds a string
    // instead of an object.
    const QByteArray damaged[] = {"garbage \x01\x02", "{\"orvane-registry\":1,\"keys\":{\"A\":\"x\"}}"};
    // Names of the files set aside in earlier rounds, so that a round can pick out the one it
    // added.
    QStringList asides;
    for (const QByteArray& text : damaged) {
        writeFile(path, text);
        UpdateRegistryFile(
            path, [](TRegistry& r) { r.WriteString(QStringLiteral("Fresh\\CLSID"), {}, QStringLiteral("{1}")); },
            TDamagedRegistry::SetAside);
        TRegistry reg(path);
        reg.Load();
        EXPECT_EQ(reg.ReadString(QStringLiteral("Fresh\\CLSID")), QStringLiteral("{1}"));
        // An empty key path lists the top level, so one name here means that the new registry
        // started empty.
        EXPECT_EQ(reg.SubKeys({}), QStringList{QStringLiteral("Fresh")}) << "nothing of the damaged file is taken over";

        const QStringList notes = TakeRegistryNotes();
        // An assertion and not an expectation, because the lines below index the first note.
        ASSERT_EQ(notes.size(), 1);
        EXPECT_FALSE(notes[0].contains(QLatin1Char('\n')));
        EXPECT_TRUE(notes[0].contains(QStringLiteral("«%1»").arg(path))) << notes[0].toStdString();
        QStringList kept = QDir(dir.path()).entryList({QStringLiteral("registry.damaged-*")}, QDir::Files, QDir::Name);
        // In the second round the directory should hold two damaged files, and removing the known
        // one leaves one. Had the second taken the name of the first, nothing would be left and
        // the size check would fail.
        for (const QString& a : asides)
            kept.removeAll(a);
        ASSERT_EQ(kept.size(), 1) << "a second damaged file in the same second gets a name of its own";
        asides << kept[0];
        EXPECT_TRUE(notes[0].contains(QStringLiteral("«%1»").arg(dir.filePath(kept[0])))) << notes[0].toStdString();
        // The file set aside must hold the text of this round, which ties the name in the note to
        // the right bytes.
        EXPECT_EQ(readFile(dir.filePath(kept[0])), text);
    }
    // A sound registry is updated in place, with no note.
    UpdateRegistryFile(
        path, [](TRegistry& r) { r.WriteString(QStringLiteral("More"), {}, QStringLiteral("1")); },
        TDamagedRegistry::SetAside);
    EXPECT_TRUE(TakeRegistryNotes().isEmpty());

    // A directory exists at the path but cannot be read as a file. That is no damaged content, so
    // even SetAside must neither rename it nor leave a note.
    const QString unreadable = dir.filePath(QStringLiteral("dir-registry"));
    QDir().mkpath(unreadable);
    EXPECT_THROW(UpdateRegistryFile(
                     unreadable, [](TRegistry&) {}, TDamagedRegistry::SetAside),
        ERegistryError);
    EXPECT_TRUE(QFileInfo(unreadable).isDir());
    EXPECT_TRUE(TakeRegistryNotes().isEmpty());
}

// A host registers the same library at every start: an update that changes nothing
// leaves the file as it was, and reads after any update, ours or another process's,
// see the registry as it is.
TEST(ComRegistry, AnUpdateThatChangesNothingWritesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("registry"));
    // The key is fixed and the value alone varies, so repeating a value is an update without a
    // change.
    const auto write = [&](const QString& value) {
        UpdateRegistryFile(path, [&](TRegistry& r) { r.WriteString(QStringLiteral("CLSID\\K"), {}, value); });
    };
    // The inode tells a replaced file from an untouched one even when the bytes are equal. Zero
    // stands for a failed stat, which the assertion after the first write rules out.
    const auto inode = [&] {
        struct stat st { };
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    write(QStringLiteral("v"));
    const ino_t first = inode();
    ASSERT_NE(first, ino_t(0));
    write(QStringLiteral("v"));
    EXPECT_EQ(inode(), first) << "an unchanged registry is not written again";
    EXPECT_EQ(ReadRegistry(path)->ReadString(QStringLiteral("CLSID\\K")), QStringLiteral("v"));
    {
        // Nor does it need the lock another process's update holds (taking it would
        // fail with "busy").
        QLockFile held(path + QStringLiteral(".lock"));
        // A zero timeout means no waiting: the lock must be free at this point, or the test would
        // prove nothing.
        ASSERT_TRUE(held.tryLock(0));
        EXPECT_NO_THROW(write(QStringLiteral("v")));
        EXPECT_EQ(inode(), first);
    }

    // The lock went with its scope. A write that does change something needs it and would fail if
    // it were still held.
    write(QStringLiteral("w"));
    // The new file is made while the old one still exists, so it cannot be given the old inode
    // number.
    EXPECT_NE(inode(), first);
    EXPECT_EQ(ReadRegistry(path)->ReadString(QStringLiteral("CLSID\\K")), QStringLiteral("w"));

    // Another process's update: a new file renamed into place.
    TRegistry other(path);
    other.WriteString(QStringLiteral("CLSID\\K"), {}, QStringLiteral("x"));
    // Written beside the registry and then renamed, because writing to the path directly would
    // keep the inode and imitate a different kind of change.
    writeFile(path + QStringLiteral(".new"), other.Serialize());
    ASSERT_TRUE(
        ::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(), QFile::encodeName(path).constData())
        == 0);
    // The last read gave "w", so "x" shows that the read did not answer from an earlier state.
    EXPECT_EQ(ReadRegistry(path)->ReadString(QStringLiteral("CLSID\\K")), QStringLiteral("x"));
}

TEST(ComRegistry, WritesAreAtomic)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("registry"));
    UpdateRegistryFile(path, [](TRegistry& r) { r.WriteString(QStringLiteral("Old"), {}, QStringLiteral("1")); });
    const QByteArray before = readFile(path);

    // A reader that opened the registry before a write still reads the whole old file:
    // the new registry is a new file renamed into place, not the old one rewritten.
    QFile reader(path);
    // Opening binds the reader to the file and not to its name. Nothing is read until the second
    // update is done, so the old bytes can come only from a file that was left intact.
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    UpdateRegistryFile(path, [](TRegistry& r) { r.WriteString(QStringLiteral("New"), {}, QStringLiteral("2")); });
    EXPECT_EQ(reader.readAll(), before);

    // A write interrupted half way leaves the last complete registry and no stray file.
    const QByteArray complete = readFile(path);
    // Set after the copy of the complete file is taken, so the failing update has an exact state
    // to be compared with.
    detail::SetRegistryWriteFault(10);
    EXPECT_THROW(
        UpdateRegistryFile(path, [](TRegistry& r) { r.WriteString(QStringLiteral("Lost"), {}, QStringLiteral("3")); }),
        ERegistryError);
    EXPECT_EQ(readFile(path), complete);
    TRegistry reg(path);
    reg.Load();
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("Lost")));
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("New")));
    QStringList stray = QDir(dir.path()).entryList(QDir::Files);
    // The registry and its lock file may remain. Any other name listed here would be a temporary
    // file left by the failed write.
    stray.removeAll(QStringLiteral("registry"));
    stray.removeAll(QStringLiteral("registry.lock"));
    EXPECT_TRUE(stray.isEmpty()) << stray.join(QLatin1Char(' ')).toStdString();
}

// ---------------------------------------------------------------------------
// Class creation

struct IThing : IUnknown {
    // The type library in TTestServer uses this same identifier, and the registration test looks
    // up the Interface key by it.
    static constexpr GUID kIID = MakeGUID("1e9f5c7a-0000-4000-8000-0000000000e1");
    using Base = IUnknown;
    virtual HRESULT Number(int32_t* n) = 0;

protected:
    // Protected and not virtual, so an object cannot be deleted through an interface pointer. Its
    // lifetime goes by its reference count.
    ~IThing() = default;
};

// The number given at construction tells which factory made the object.
class TThing : public TComObject<IThing> {
public:
    explicit TThing(int n) : n_(n) { }
    HRESULT Number(int32_t* n) override
    {
        *n = n_;
        return S_OK;
    }

private:
    int n_;
};

// kThing is the class the tests serve. kOther has no factory in the creation tests and stands
// there for a class that cannot be created, while TTestServer uses it for its automation class.
constexpr GUID kThing = MakeGUID("1e9f5c7a-0000-4000-8000-0000000000e2");
constexpr GUID kOther = MakeGUID("1e9f5c7a-0000-4000-8000-0000000000e3");

// The class name follows the server name in the ProgID: "Test" and "Thing" give "Test.Thing".
TComClassInfo thingInfo(const GUID& clsid, const char* coclass)
{
    TComClassInfo i;
    i.ClassName = QStringLiteral("TThing");
    i.CoClassName = QString::fromLatin1(coclass);
    i.ClassID = clsid;
    i.Kind = TComClassKind::Control;
    i.ThreadingModel = TThreadingModel::Apartment;
    // 0x12000 is 65536 + 8192 = 73728, and the registration test expects that decimal text under
    // MiscStatus\1. The bitmap index below comes back as the ",1" after the server path.
    i.MiscStatus = 0x12000;
    i.ToolboxBitmap = 1;
    return i;
}

TEST(ComCreation, ProcessTableServesByClsidAndProgId)
{
    TComServer server(QStringLiteral("Test"));
    server.AddFactory(thingInfo(kThing, "Thing"), [] { return ComPtr<IUnknown>(new TThing(1)); });
    // Same class identifier as the line above, but the objects answer 2 instead of 1, which shows
    // which factory was used.
    server.AddFactory(thingInfo(kThing, "Thing"), [] { return ComPtr<IUnknown>(new TThing(2)); });
    server.RegisterClassObjects();

    // A class is found by ProgID, by ProgID in other letters and by the text of its identifier,
    // all leading to the same GUID.
    EXPECT_EQ(Zucomobj::ResolveComObj(QStringLiteral("Test.Thing")), kThing);
    EXPECT_EQ(Zucomobj::ResolveComObj(QStringLiteral("test.thing")), kThing) << "ProgIDs ignore letter case";
    EXPECT_EQ(Zucomobj::ResolveComObj(GUIDToString(kThing)), kThing);
    auto thing = CreateComObjectAs<IThing>(kThing);
    int32_t n = 0;
    thing->Number(&n);
    EXPECT_EQ(n, 2) << "the newest factory of the class serves it";
    // The one object still held is counted, so creation through the table does reach the count of
    // this server.
    EXPECT_EQ(server.ObjectCount(), 1);
    // The object is let go before its class is withdrawn, while the server is still alive.
    thing.Reset();

    // The class was never written to a registry, so once the table entry is gone the ProgID has
    // nothing left to resolve through.
    server.RevokeClassObjects();
    EXPECT_THROW(Zucomobj::ResolveComObj(QStringLiteral("Test.Thing")), EOleSysError);
}

TEST(ComCreation, UnregisteredNamesRaiseTheOleSystemError)
{
    // Beside an unknown ProgID there are blank texts, an identifier with and without braces, a
    // name with a key separator in it, and "CLSID", which is itself a top-level key of a registry
    // but no class.
    const char* names[] = {"Orvane.Nothing", "", "  ", "{1e9f5c7a-0000-4000-8000-0000000000ff}",
        "1e9f5c7a-0000-4000-8000-0000000000ff", "a\\b", "CLSID"};
    for (const char* name : names) {
        try {
            Zucomobj::ResolveComObj(QString::fromLatin1(name));
            // Reached when no exception came. ADD_FAILURE, unlike FAIL, does not leave the test,
            // so the remaining names are still tried.
            ADD_FAILURE() << name;
        } catch (const EOleException&) {
            // Handlers are tried in order, so the more specific exception must be caught first, or
            // the handler below would take it unnoticed.
            ADD_FAILURE() << "not the system error: " << name;
        } catch (const EOleSysError& e) {
            // Either code will do, as the names fail for different reasons: some are no valid
            // class text, others are well formed but unknown.
            EXPECT_TRUE(e.ErrorCode() == CO_E_CLASSSTRING || e.ErrorCode() == REGDB_E_CLASSNOTREG) << name;
        }
    }
    // A GUID needs no parsing, so the code must be exactly "not registered" here.
    try {
        CreateComObject(kOther);
        FAIL();
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.ErrorCode(), REGDB_E_CLASSNOTREG);
        EXPECT_EQ(e.Message(), QStringLiteral("Класс не зарегистрирован"));
    }
}

TEST(ComCreation, RegistryNamesAServerThatCannotBeLoaded)
{
    QTemporaryDir dir;
    // Resolving and creating look in the default registry, so it is pointed at the temporary
    // directory for this test.
    TRegistry::SetDefaultPath(dir.filePath(QStringLiteral("registry")));
    // The file exists but is no library, so creation fails on loading it and not on finding it.
    const QString notALibrary = writeFile(dir.filePath(QStringLiteral("fake.so")), "not an ELF file");
    UpdateRegistryFile(TRegistry::DefaultPath(), [&](TRegistry& r) {
        r.WriteString(QStringLiteral("Test.Missing\\CLSID"), {}, GUIDToString(kOther));
        r.WriteString(
            QStringLiteral("CLSID\\") + GUIDToString(kOther) + QStringLiteral("\\InprocServer32"), {}, notALibrary);
    });
    // Resolving a name does not load the server, so it succeeds although the library is unusable.
    EXPECT_EQ(Zucomobj::ResolveComObj(QStringLiteral("Test.Missing")), kOther);
    // A ProgID whose class has no server any more names no class.
    UpdateRegistryFile(TRegistry::DefaultPath(),
        [&](TRegistry& r) { r.WriteString(QStringLiteral("Test.Stale\\CLSID"), {}, GUIDToString(kThing)); });
    // The ProgID leads to kThing, but this registry has no CLSID entry for it.
    EXPECT_THROW(Zucomobj::ResolveComObj(QStringLiteral("Test.Stale")), EOleSysError);
    try {
        CreateComObject(kOther);
        FAIL();
    } catch (const EOleException& e) {
        // The class is registered, so the failure has to differ from "not registered" and name the
        // file that would not load.
        EXPECT_EQ(e.ErrorCode(), CO_E_DLLNOTFOUND);
        EXPECT_TRUE(e.Message().contains(notALibrary)) << e.Message().toStdString();
    }
    // A corrupt registry is a clear error, not "not registered".
    writeFile(TRegistry::DefaultPath(), "garbage");
    try {
        Zucomobj::ResolveComObj(QStringLiteral("Test.Missing"));
        FAIL();
    } catch (const EOleSysError&) {
        // This handler has to precede the one for the general exception, which would otherwise
        // accept the very error that is ruled out here.
        FAIL() << "a corrupt registry must not read as an unregistered name";
    } catch (const vcl::Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("повреждён"))) << e.Message().toStdString();
    }
    TRegistry::SetDefaultPath({});
}

// A library "Test" of two classes, a control and an automation object, with a type
// library of one interface, served from the given file.
struct TTestServer {
    explicit TTestServer(const QString& file) : lib(library()), server(QStringLiteral("Test"), &lib)
    {
        // Registration writes this path, and unregistration compares it to decide whether an entry
        // is still its own.
        server.SetServerFileName(file);
        // The creator functions are left empty because the registration tests write entries and
        // create no objects.
        server.AddFactory(thingInfo(kThing, "Thing"), {});
        // Kind and threading model keep their defaults, so this class must get neither a Control
        // key nor a ThreadingModel value.
        TComClassInfo autoInfo;
        autoInfo.ClassName = QStringLiteral("TAuto");
        autoInfo.CoClassName = QStringLiteral("Auto");
        autoInfo.ClassID = kOther;
        server.AddFactory(autoInfo, {});
    }
    // Static, because it is called from the initialiser list before the members exist. The version
    // is not set, and the default shows up as "1.0" in the registered key.
    static TTypeLibrary library()
    {
        TTypeLibrary l;
        l.name = QStringLiteral("Test");
        l.helpString = QStringLiteral("Test Library");
        l.libid = MakeGUID("1e9f5c7a-0000-4000-8000-0000000000f0");
        l.interfaces.push_back(
            {QStringLiteral("IThing"), IThing::kIID, TInterfaceInfo::Dual, QStringLiteral("IDispatch"), {}, {}});
        return l;
    }
    // Must stay declared before the server: members are initialised in this order, and the server
    // is given the address of this one.
    TTypeLibrary lib;
    TComServer server;
};

TEST(ComRegistration, RegisterThenUnregisterLeavesTheRegistryAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("registry"));
    TRegistry::SetDefaultPath(path);
    // The library is never loaded, so its content does not matter and its path is all that gets
    // registered.
    const QString serverFile = writeFile(dir.filePath(QStringLiteral("libtest.so")), "x");
    // Somebody else's entries, which must survive.
    UpdateRegistryFile(path, [](TRegistry& r) {
        r.WriteString(QStringLiteral("CLSID\\{00000000-1111-2222-3333-444444444444}\\InprocServer32"), {},
            QStringLiteral("/other.so"));
        r.WriteString(
            QStringLiteral("Other.Thing\\CLSID"), {}, QStringLiteral("{00000000-1111-2222-3333-444444444444}"));
    });
    // Taken once the foreign entries are in, as the exact image that unregistering has to restore.
    const QByteArray before = readFile(path);

    TTestServer test(serverFile);
    const TTypeLibrary& lib = test.lib;
    TComServer& server = test.server;

    ASSERT_EQ(server.RegisterServer(), S_OK);
    TRegistry reg(path);
    reg.Load();
    const QString clsid = QStringLiteral("CLSID\\") + GUIDToString(kThing);
    EXPECT_EQ(reg.ReadString(clsid + QStringLiteral("\\InprocServer32")), serverFile);
    EXPECT_EQ(reg.ReadString(clsid + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel")),
        QStringLiteral("Apartment"));
    EXPECT_EQ(reg.ReadString(clsid + QStringLiteral("\\ProgID")), QStringLiteral("Test.Thing"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Test.Thing\\CLSID")), GUIDToString(kThing));
    EXPECT_EQ(reg.ReadString(clsid + QStringLiteral("\\MiscStatus\\1")), QStringLiteral("73728"));
    EXPECT_EQ(reg.ReadString(clsid + QStringLiteral("\\ToolboxBitmap32")), serverFile + QStringLiteral(",1"));
    EXPECT_TRUE(reg.KeyExists(clsid + QStringLiteral("\\Control")));
    const QString autoKey = QStringLiteral("CLSID\\") + GUIDToString(kOther);
    EXPECT_FALSE(reg.KeyExists(autoKey + QStringLiteral("\\Control")));
    EXPECT_FALSE(reg.ValueExists(autoKey + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel")))
        << "the single threading model writes no ThreadingModel";
    EXPECT_EQ(reg.ReadString(QStringLiteral("TypeLib\\") + GUIDToString(lib.libid) + QStringLiteral("\\1.0")),
        QStringLiteral("Test Library"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Interface\\") + GUIDToString(IThing::kIID) + QStringLiteral("\\TypeLib")),
        GUIDToString(lib.libid));

    ASSERT_EQ(server.RegisterServer(), S_OK) << "registering twice is harmless";
    ASSERT_EQ(server.UnregisterServer(), S_OK);
    // Equal bytes mean that no emptied parent such as TypeLib or Interface is left and that the
    // foreign entries are untouched.
    EXPECT_EQ(readFile(path), before);

    // A class registered since from another file is not removed by our unregistration.
    ASSERT_EQ(server.RegisterServer(), S_OK);
    // Imitates a newer build taking over the one class, while the automation class still points at
    // our file.
    UpdateRegistryFile(path, [&](TRegistry& r) {
        r.WriteString(clsid + QStringLiteral("\\InprocServer32"), {}, QStringLiteral("/another/build.so"));
    });
    ASSERT_EQ(server.UnregisterServer(), S_OK);
    // Loading again replaces what the object held. It still had the automation class from the
    // first load, so the check below would fail if old content stayed.
    reg.Load();
    // Ownership is decided per class: the one taken over stays, the one still naming our file
    // goes.
    EXPECT_EQ(reg.ReadString(clsid + QStringLiteral("\\InprocServer32")), QStringLiteral("/another/build.so"));
    EXPECT_FALSE(reg.KeyExists(autoKey));
    TRegistry::SetDefaultPath({});
}

// Registration at every start writes nothing when the registry holds it all already and
// writes whatever differs: the quick reader and its index must tell every change the
// JSON reader's registry tells, and the file written must be the same.
TEST(ComRegistration, EveryChangeToARegistrationIsWrittenBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("registry"));
    TRegistry::SetDefaultPath(path);
    // A server path with "%1" in it is written as it is.
    const QString serverFile = writeFile(dir.filePath(QStringLiteral("lib%1test.so")), "x");
    TTestServer test(serverFile);
    TComServer& server = test.server;
    // Another server's entries around ours.
    UpdateRegistryFile(path, [](TRegistry& r) {
        r.WriteString(QStringLiteral("CLSID\\{00000000-1111-2222-3333-444444444444}\\InprocServer32"), {},
            QStringLiteral("/other.so"));
        r.WriteString(
            QStringLiteral("Test.Other\\CLSID"), {}, QStringLiteral("{00000000-1111-2222-3333-444444444444}"));
    });
    ASSERT_EQ(server.RegisterServer(), S_OK);
    // The reference for the whole test: the cases are edits of these bytes, and a repaired
    // registration must come back to them.
    const QByteArray registered = readFile(path);
    const QString thing = QStringLiteral("CLSID\\") + GUIDToString(kThing);
    {
        TRegistry reg(path);
        reg.Load();
        // The value joins a path that contains "%1" with an index. Filling in the two by
        // successive QString::arg calls would put the index into the path itself.
        EXPECT_EQ(reg.ReadString(thing + QStringLiteral("\\ToolboxBitmap32")), serverFile + QStringLiteral(",1"));
    }

    // Starts from the reference bytes and not from the file, so cases do not build on one another.
    // The path serves merely to construct the object.
    const auto edited = [&](const std::function<void(TRegistry&)>& edit) {
        TRegistry reg(path);
        reg.LoadFromData(registered);
        edit(reg);
        return reg.Serialize();
    };
    // The flag tells whether registering over the text must replace the file.
    const struct {
        const char* what;
        QByteArray text;
        bool written;
    } cases[] = {
        {"nothing changed", registered, false},
        {"the library moved", edited([&](TRegistry& r) {
             r.WriteString(thing + QStringLiteral("\\InprocServer32"), {}, QStringLiteral("/old/lib.so"));
         }),
            true},
        {"a value name in other letters", edited([&](TRegistry& r) {
             // A value name is found whatever its case, yet the stored spelling counts:
             // registering must write the name back in its own letters. For key names, in a later
             // case, other letters are no change.
             r.WriteString(thing + QStringLiteral("\\InprocServer32"), QStringLiteral("threadingmodel"),
                 QStringLiteral("Apartment"));
         }),
            true},
        {"a value lost", edited([&](TRegistry& r) {
             r.DeleteValue(thing + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel"));
         }),
            true},
        {"a key lost", edited([&](TRegistry& r) { r.DeleteKey(thing + QStringLiteral("\\Control")); }), true},
        {"a class lost", edited([&](TRegistry& r) { r.DeleteKey(QStringLiteral("Test.Auto")); }), true},
        {"a key name in other letters", edited([&](TRegistry& r) {
             // The key is removed first and then created under the other spelling, so that the
             // text really differs.
             r.DeleteKey(thing + QStringLiteral("\\ProgID"));
             r.WriteString(thing.toLower() + QStringLiteral("\\PROGID"), {}, QStringLiteral("Test.Thing"));
         }),
            false},
        {"keys out of order", QByteArray(registered).replace("\"keys\": {", "\"keys\": {\"Zeta\": {}, \"alpha\": {},"),
            false},
    };
    for (const auto& c : cases) {
        // Guards the cases themselves. An edit that failed to alter the text, such as a
        // replacement whose pattern no longer matches the serialized form, would otherwise test
        // nothing.
        EXPECT_EQ(c.text == registered, std::string_view(c.what) == "nothing changed") << c.what;
        QByteArray results[2];
        bool written[2] = {};
        for (int quick = 0; quick < 2; ++quick) {
            detail::SetQuickRegistryReader(quick == 1);
            // Restored for both passes, since registering in the first may have replaced the file.
            // It has to precede the first stat, so that the inode difference comes from
            // registering alone.
            writeFile(path, c.text);
            struct stat before {
            }, after{};
            ::stat(QFile::encodeName(path).constData(), &before);
            ASSERT_EQ(server.RegisterServer(), S_OK) << c.what;
            ::stat(QFile::encodeName(path).constData(), &after);
            // Replacing the file changes its inode, so this notices a write even if the content
            // came out the same.
            written[quick] = before.st_ino != after.st_ino;
            results[quick] = readFile(path);
        }
        detail::SetQuickRegistryReader(true);
        EXPECT_EQ(written[1], c.written) << c.what;
        EXPECT_EQ(written[0], c.written) << c.what;
        // Whichever reader loaded the registry, the file left behind must be the same to the byte.
        EXPECT_EQ(results[1], results[0]) << c.what;
        // When nothing is written, the file keeps its own spelling or key order and need not equal
        // the reference.
        if (c.written) {
            EXPECT_EQ(results[1], registered) << c.what;
        }
    }
    TRegistry::SetDefaultPath({});
}

} // namespace

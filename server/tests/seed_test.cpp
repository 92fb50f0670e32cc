// The demo store that the seed files give, re-seeding, bad seed files, and the schema
// version of the store file.
#include "server/tests/server_test_support.h"

#include "server/seed.h"

#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace server::testing {
namespace {

// The name is pasted into the request unescaped, so it must hold no XML special characters. A
// reply without PARAM_VALUE gives "" rather than a crash, because pugixml lookups on a missing
// node yield empty results; the caller's own checks then have to notice it.
std::string ReadValue(Server& s, const Session& session, const std::string& name)
{
    auto doc
        = ParseReply(s.Handle("<REFERENCE ref_name=\"SYSPARAM\" action=\"read\" NAME=\"" + name + "\"/>", session));
    return doc.document_element().child("PARAM_VALUE").text().get();
}

class DemoStore : public SeededStore { };

TEST_F(DemoStore, PageCatalogueListsEveryPageOnceUnderSubjectFolders)
{
    std::istringstream lines(ReadValue(*server, admin, "sysparam.classlist"));
    const std::set<std::string> folders
        = {"Платежные документы", "Исполнение бюджета", "Планирование", "Отчеты", "Обмен", "Администрирование"};
    std::set<std::string> coclasses;
    std::map<std::string, int> perFolder;
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ASSERT_FALSE(line.empty());
        // getline removes only the LF, so the CR is still the last character here and must be
        // popped, or it would end up in the coclass name.
        ASSERT_EQ(line.back(), '\r') << "lines end with CR LF";
        line.pop_back();
        const auto eq = line.find('=');
        ASSERT_NE(eq, std::string::npos) << line;
        const std::string path = line.substr(0, eq);
        const std::string comName = line.substr(eq + 1);
        // rfind with position 0 is a prefix test. The prefix is 7 characters long, hence the
        // substr(7) below: "Orvane.Calc" is recorded as "Calc".
        ASSERT_EQ(comName.rfind("Orvane.", 0), 0u) << line;
        EXPECT_TRUE(coclasses.insert(comName.substr(7)).second) << "listed twice: " << comName;
        const std::string folder = path.substr(0, path.find('/'));
        EXPECT_TRUE(folders.count(folder)) << line;
        // Without a slash, find gives npos and the folder above becomes the whole path, so a bare
        // "Обмен" would pass the folder check. This check catches that case.
        EXPECT_NE(path.find('/'), std::string::npos) << "a page sits in a folder: " << line;
        EXPECT_EQ(path.find("//"), std::string::npos) << line;
        ++perFolder[folder];
        ++count;
    }
    EXPECT_EQ(count, 87);
    // With every folder already checked against the expected set, equal sizes mean that no
    // expected folder is left without a page.
    EXPECT_EQ(perFolder.size(), folders.size());
    for (const char* c :
        {"OutPayOrder", "System", "SignParams", "Err", "EmptyParams", "Calc", "ParseIncome", "DescParams"})
        EXPECT_TRUE(coclasses.count(c)) << c;
    EXPECT_FALSE(coclasses.count("FSRList")) << "a coclass without a page factory";
}

TEST_F(DemoStore, ReseedingKeepsSavedValuesAndRestoresReferences)
{
    // The save below carries the ID and VERSION loaded here, so it addresses the value the store
    // already holds.
    const Loaded sign = LoadOne(*server, admin, "payorder.use_sign");
    ASSERT_EQ(ErrorCodeOf(Send(SaveRequest("payorder.use_sign", "0", sign.id, sign.version))), "");
    server->Seed(DefaultSeedDir());
    EXPECT_EQ(LoadOne(*server, admin, "payorder.use_sign").value, "0");
    auto doc = ParseReply(Send(R"(<REFERENCE ref_name="BANKOPER" action="list"/>)"));
    // The count goes through std::distance over the child iterators. Rows appended a second time
    // by the repeated seeding would push it above 6.
    EXPECT_EQ(std::distance(doc.document_element().children().begin(), doc.document_element().children().end()), 6);
}

TEST_F(DemoStore, BadSeedFileNamesFileAndLineAndChangesNothing)
{
    TempDir seed;
    std::filesystem::create_directories(seed.Path() / "references");
    // This file is well formed and would add NEWDOC if it were applied by itself. Each temporary
    // stream closes at the end of its statement, so both files are complete on disk before Seed
    // reads them.
    std::ofstream(seed.Path() / "objects.tsv") << "NAME\tPROGID\nNEWDOC\tOrvane.NewDoc\n";
    // Comment and header count as lines: the comment is 1, the header 2, the good row 3, and the
    // row whose ID is "x" is 4, the number expected in the message.
    std::ofstream(seed.Path() / "references" / "bankoper.tsv")
        << "# comment\nID\tCAPTION\n1\tПлатежное поручение\nx\tБез номера\n";
    try {
        server->Seed(seed.Path().string());
        FAIL() << "a bad seed file was accepted";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("bankoper.tsv, строка 4"), std::string::npos) << e.what();
    }
    // NEWDOC came from the valid file, so its absence shows that one bad file cancels the whole
    // seeding, not just its own rows.
    EXPECT_EQ(ErrorCodeOf(Send(R"(<OBJECT action="get" NAME="NEWDOC"/>)")), "not_found");
    auto doc = ParseReply(Send(R"(<REFERENCE ref_name="BANKOPER" action="list"/>)"));
    EXPECT_EQ(std::distance(doc.document_element().children().begin(), doc.document_element().children().end()), 6);
}

TEST(TsvFiles, RowsPadShortLinesAndRefuseLongOnes)
{
    TempDir dir;
    std::ofstream(dir.File("t.tsv")) << "A\tB\tC\r\n1\t2\r\n\r\n# skipped\n4\t5\t6\n";
    const TsvTable t = ReadTsv(dir.File("t.tsv"));
    EXPECT_EQ(t.columns, (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0], (std::vector<std::string>{"1", "2", ""}));
    EXPECT_EQ(t.lines, (std::vector<int>{2, 5}));
    std::ofstream(dir.File("long.tsv")) << "A\n1\t2\n";
    EXPECT_THROW(ReadTsv(dir.File("long.tsv")), Error);
}

TEST(StoreFile, SchemaIsVersionedAndANewerStoreIsRefused)
{
    TempDir dir;
    const std::string path = dir.File("s.db");
    {
        // The inner scope destroys the server, so the file is closed before the raw connection
        // below opens it.
        Server created(path);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 2);
    // The statement must be finalized before the close, since sqlite3_close refuses with
    // SQLITE_BUSY while one is outstanding and the connection would stay open.
    sqlite3_finalize(stmt);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    try {
        Server newer(path);
        FAIL() << "a store of a newer schema was opened";
    } catch (const Error& e) {
        EXPECT_EQ(e.Code(), ErrorCode::Store);
        EXPECT_NE(std::string(e.what()).find("99"), std::string::npos);
    }
}

TEST(StoreFile, StoreOfTheFirstSchemaIsMigrated)
{
    TempDir dir;
    const std::string path = dir.File("s.db");
    // The returned server is dropped at once; only the seeded file is wanted, to be turned back
    // into the old schema by hand.
    OpenDemoStore(path).reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The first schema had rights without levels.
    ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE sysuser_right DROP COLUMN level; PRAGMA user_version = 1", nullptr, nullptr,
                  nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    Server migrated(path);
    const Session buh = migrated.Login("buh");
    auto doc = ParseReply(migrated.Handle(R"(<SESSION action="has_right" NAME="REPORTPARAMS_USER"/>)", buh));
    // The level column was dropped above, so this 1 is what migration gives a right that had no
    // level.
    EXPECT_STREQ(doc.document_element().attribute("LEVEL").value(), "1");
    EXPECT_TRUE(LoadOne(migrated, buh, "sysparam.classlist").held);
}

TEST(StoreFile, ValuesSurviveReopening)
{
    TempDir dir;
    const std::string path = dir.File("s.db");
    {
        auto s = OpenDemoStore(path);
        // No ID or VERSION is passed, so the request has the form for a parameter that is not yet
        // held.
        EXPECT_EQ(ErrorCodeOf(s->Handle(SaveRequest("kept.value", "1"), s->Login("demo"))), "");
    }
    auto s = OpenDemoStore(path); // already seeded: not seeded again
    EXPECT_EQ(LoadOne(*s, s->Login("demo"), "kept.value").value, "1");
    // The parent directories do not exist, and opening reports that as an Error instead of
    // creating them.
    EXPECT_THROW(Server(dir.File("missing/dir/s.db")), Error);
}

TEST(StoreFile, AFileThatIsNoStoreIsRefusedAndLeftAsItIs)
{
    TempDir dir;
    const std::string path = dir.File("notes.db");
    // The text lacks the header string that starts every SQLite database, so the file cannot be
    // taken for one.
    const std::string text(8192, 'z');
    std::ofstream(path, std::ios::binary) << text;
    try {
        Server refused(path);
        FAIL() << "a file that is no store was opened";
    } catch (const Error& e) {
        EXPECT_EQ(e.Code(), ErrorCode::Store);
        EXPECT_NE(std::string(e.what()).find("поврежден"), std::string::npos) << e.what();
    }
    std::ifstream in(path, std::ios::binary);
    std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, text);
}

TEST(StoreFile, DefaultPathFollowsTheEnvironment)
{
    TempDir dir;
    const char* oldStore = std::getenv("ORVANE_STORE");
    // The value is copied because later setenv or unsetenv calls may invalidate the pointer from
    // getenv. Afterwards the pointer serves only as a flag, which keeps "was unset" apart from
    // "was set to empty".
    const std::string keptStore = oldStore ? oldStore : "";
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const std::string keptData = oldData ? oldData : "";
    ::unsetenv("ORVANE_STORE");
    ::setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    EXPECT_EQ(DefaultStorePath(), (dir.Path() / "orvane" / "store.db").string());
    // The temporary directory started empty, so asking for the default path also created the
    // "orvane" directory.
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "orvane"));
    ::setenv("ORVANE_STORE", dir.File("mine.db").c_str(), 1);
    // XDG_DATA_HOME is still set here, which shows that ORVANE_STORE takes precedence.
    EXPECT_EQ(DefaultStorePath(), dir.File("mine.db"));
    // The checks above are EXPECT, not ASSERT, so a failure still reaches this restore and later
    // tests in the process see the old environment.
    if (oldStore)
        ::setenv("ORVANE_STORE", keptStore.c_str(), 1);
    else
        ::unsetenv("ORVANE_STORE");
    if (oldData)
        ::setenv("XDG_DATA_HOME", keptData.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace server::testing

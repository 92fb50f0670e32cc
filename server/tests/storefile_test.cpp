// Opening a store file: a store that is refused (newer schema, damaged, no store at all)
// is left byte for byte as it was; a store of an older schema is copied before it is
// migrated, and the copy opens as the old schema.
#include "server/sqlite.h"
#include "server/tests/server_test_support.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace server::testing {
namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs statements on the file with a connection of its own; "" when they all succeed.
std::string Exec(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    std::string error;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        error = sqlite3_errmsg(db);
    char* message = nullptr;
    if (error.empty() && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : "failed";
        sqlite3_free(message);
    }
    sqlite3_close(db);
    return error;
}

std::int64_t Number(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::int64_t value = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

// A seeded store closed in rollback-journal mode, as an older build or a copy left it:
// any header write (a switch to WAL among them) would show in its bytes.
void MakeDeleteModeStore(const std::string& path)
{
    OpenDemoStore(path).reset();
    ASSERT_EQ(Exec(path, "PRAGMA journal_mode = DELETE"), "");
}

// Writes `count` bytes of `byte` into the file at `offset`.
void Overwrite(const std::string& path, std::int64_t offset, std::size_t count, char byte)
{
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(offset);
    const std::string garbage(count, byte);
    file.write(garbage.data(), std::streamsize(garbage.size()));
}

std::vector<std::string> FilesIn(const std::filesystem::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(StoreFile, ARefusedStoreIsLeftByteForByte)
{
    struct Case {
        const char* title;
        std::function<void(const std::string& path)> make;
        std::string messagePart;
        bool namesFile;
    } cases[] = {
        {"a newer schema",
            [](const std::string& path) {
                MakeDeleteModeStore(path);
                ASSERT_EQ(Exec(path, "PRAGMA user_version = 99"), "");
            },
            "версия схемы 99", false},
        {"a page of a table overwritten",
            [](const std::string& path) {
                MakeDeleteModeStore(path);
                const std::int64_t pageSize = Number(path, "PRAGMA page_size");
                const std::int64_t root = Number(path, "SELECT rootpage FROM sqlite_master WHERE name = 'sysparam'");
                ASSERT_GT(root, 1);
                Overwrite(path, (root - 1) * pageSize, 8192, char(0xAB));
            },
            "поврежден", true},
        {"a file that is no store",
            [](const std::string& path) { std::ofstream(path, std::ios::binary) << std::string(8192, 'z'); },
            "поврежден", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TempDir dir;
        const std::string path = dir.File("store.db");
        c.make(path);
        const std::string before = ReadBytes(path);
        const auto filesBefore = FilesIn(dir.Path());
        try {
            Server refused(path);
            ADD_FAILURE() << "the store was opened";
        } catch (const Error& e) {
            EXPECT_EQ(e.Code(), ErrorCode::Store);
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
            if (c.namesFile) {
                EXPECT_NE(std::string(e.what()).find("\"" + path + "\""), std::string::npos) << e.what();
            }
        }
        EXPECT_TRUE(ReadBytes(path) == before) << "the refused file was written";
        EXPECT_EQ(FilesIn(dir.Path()), filesBefore) << "no journal, WAL or copy is left beside it";
    }
}

TEST(StoreFile, AnOlderSchemaIsCopiedBeforeItIsMigrated)
{
    TempDir dir;
    const std::string path = dir.File("store.db");
    MakeDeleteModeStore(path);
    // The first schema had rights without levels.
    ASSERT_EQ(Exec(path, "ALTER TABLE sysuser_right DROP COLUMN level; PRAGMA user_version = 1"), "");

    Server migrated(path);
    ASSERT_EQ(migrated.Notes().size(), 1u);
    const std::string note = migrated.Notes()[0];

    std::vector<std::string> copies;
    for (const auto& name : FilesIn(dir.Path()))
        if (name.rfind("store.schema1-", 0) == 0 && name.size() > 3 && name.substr(name.size() - 3) == ".db")
            copies.push_back(name);
    ASSERT_EQ(copies.size(), 1u) << "one dated copy beside the store";
    const std::string copy = dir.File(copies[0]);
    EXPECT_NE(note.find("\"" + copy + "\""), std::string::npos) << "the message says where the copy is: " << note;

    // The copy is the old store: its schema, its rows, rights without levels.
    EXPECT_EQ(Number(copy, "PRAGMA user_version"), 1);
    EXPECT_EQ(Number(copy, "SELECT count(*) FROM pragma_table_info('sysuser_right') WHERE name = 'level'"), 0);
    EXPECT_EQ(Number(copy, "SELECT count(*) FROM sysparam"), Number(path, "SELECT count(*) FROM sysparam"));
    EXPECT_GT(Number(copy, "SELECT count(*) FROM sysparam"), 0);
    // The store itself is migrated and serves.
    EXPECT_EQ(Number(path, "PRAGMA user_version"), 2);
    const Session buh = migrated.Login("buh");
    auto doc = ParseReply(migrated.Handle(R"(<SESSION action="has_right" NAME="REPORTPARAMS_USER"/>)", buh));
    EXPECT_STREQ(doc.document_element().attribute("LEVEL").value(), "1");

    // A store of the current schema, and a new file, are opened without a copy.
    Server again(path);
    EXPECT_TRUE(again.Notes().empty());
    Server fresh(dir.File("new.db"));
    EXPECT_TRUE(fresh.Notes().empty());
    int dated = 0;
    for (const auto& name : FilesIn(dir.Path()))
        dated += name.find(".schema") != std::string::npos;
    EXPECT_EQ(dated, 1);
}

// The full check runs when the file is not the one it last found sound: a new store, a
// store changed since (by a save or by anything else), one with a log of writes waiting
// beside it. An unchanged store opens without it.
TEST(StoreFile, AStoreIsCheckedAgainOnlyWhenItsFileChanged)
{
    TempDir dir;
    const std::string path = dir.File("store.db");
    OpenDemoStore(path).reset();
    const auto checks = [] { return sql::Database::QuickChecksRun(); };
    const auto opened = [&] {
        const int before = checks();
        Server s(path);
        return checks() - before;
    };
    EXPECT_EQ(opened(), 1) << "the file as the seeding left it";
    EXPECT_EQ(opened(), 0) << "unchanged";
    EXPECT_EQ(opened(), 0) << "still unchanged";

    {
        Server s(path);
        const Session admin = s.Login("demo");
        s.Handle(R"(<REFERENCE ref_name="SYSPARAM" action="save"><SYSPARAM SYSUSER_ID="-99999" NAME="check.me">)"
                 R"(<PARAM_VALUE><![CDATA[1]]></PARAM_VALUE></SYSPARAM></REFERENCE>)",
            admin);
    }
    EXPECT_EQ(opened(), 1) << "saved into since";
    EXPECT_EQ(opened(), 0);

    // Another connection's writes still in its log: the file alone is not the store.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode = WAL; UPDATE sysparam SET caption = caption || 'x'", nullptr,
                  nullptr, nullptr),
        SQLITE_OK);
    ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u);
    EXPECT_EQ(opened(), 1) << "a log with writes beside the file";
    sqlite3_close(other);

    // Bytes changed behind SQLite's back (same size): checked, and refused.
    EXPECT_EQ(opened(), 1) << "the log written back into the file";
    const std::int64_t pageSize = Number(path, "PRAGMA page_size");
    const std::int64_t root = Number(path, "SELECT rootpage FROM sqlite_master WHERE name = 'sysparam'");
    Overwrite(path, (root - 1) * pageSize, std::size_t(pageSize), char(0xAB));
    const int before = checks();
    EXPECT_THROW(Server refused(path), Error);
    EXPECT_EQ(checks() - before, 1);
}

} // namespace
} // namespace server::testing

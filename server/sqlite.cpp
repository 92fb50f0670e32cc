/*
 * Wraps SQLite's C calls in owning objects that report failures by throwing Error. A Database
 * opens the connection and hands out statements, fresh or from its cache; a Statement is bound,
 * stepped and then read column by column; a Transaction brackets a group of them. Failed codes
 * from these steps go to Fail, which picks the message, while opening and backing up word their
 * own. Statements point back to their Database, so it must outlive their use.
 */
#include "server/sqlite.h"

#include "server/error.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdio>

namespace server::sql {

namespace {

// The store's file as the messages name it: "" for a private store in memory.
std::string FileOf(sqlite3* db)
{
    const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
    return file && *file ? std::string(file) : std::string();
}

// Must run right after the failed call: sqlite3_errmsg describes the connection's latest call, so
// another one in between would change the text.
[[noreturn]] void Fail(sqlite3* db, int rc)
{
    const char* detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // Extended codes keep the primary one in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff gives 5, SQLITE_BUSY. Without the mask such variants would miss the cases below.
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw Error(ErrorCode::Busy,
            "Хранилище параметров занято другим пользователем. Повторите действие через "
            "несколько секунд.");
    switch (primary) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        throw Error(ErrorCode::Store, DamagedStoreMessage(FileOf(db)));
    case SQLITE_READONLY:
        throw Error(ErrorCode::Store,
            "Файл хранилища параметров доступен только для чтения; изменения "
            "не сохранены. Проверьте права на файл.");
    case SQLITE_FULL:
        throw Error(ErrorCode::Store,
            "На диске хранилища параметров нет места; изменения не сохранены. "
            "Освободите место и повторите.");
    case SQLITE_CANTOPEN:
        throw Error(ErrorCode::Store,
            "Файл хранилища параметров не открывается. Проверьте путь и права "
            "на каталог.");
    default:
        break;
    }
    throw Error(ErrorCode::Store,
        std::string("Ошибка хранилища параметров: ") + detail
            + ". Повторите действие; если ошибка повторяется, обратитесь к "
              "администратору.");
}

} // namespace

std::string DamagedStoreMessage(const std::string& file)
{
    return "Файл хранилища параметров " + (file.empty() ? std::string() : "\"" + file + "\" ")
        + "поврежден или не является хранилищем. Восстановите его из резервной копии или укажите "
          "другой файл.";
}

Database::Database(const std::string& path)
{
    const int rc = sqlite3_open_v2(
        path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // Copied before the close, which frees the connection's message. A failed open can still
        // leave a handle, and the destructor does not run when the constructor throws, so it is
        // closed here.
        std::string detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw Error(ErrorCode::Store, "Не удалось открыть хранилище параметров \"" + path + "\": " + detail + ".");
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another host holding the write lock makes us wait rather than fail at once.
    sqlite3_busy_timeout(db_, 10000);
}

Database::~Database()
{
    // Finalises the kept statements while the connection is still open. sqlite3_close_v2 puts off
    // the real close if a caller's own Statement is still alive.
    cache_.clear();
    sqlite3_close_v2(db_);
}

void Database::Exec(const char* sqlText)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sqlText, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // Freed before Fail, which does not return and reads its text from the connection instead.
        sqlite3_free(message);
        Fail(db_, rc);
    }
}

Statement Database::Prepare(const char* sqlText) { return Statement(*this, sqlText); }

CachedStatement Database::Cached(const char* sqlText)
{
    // The key is the pointer, not the text: a reused buffer with new SQL would get the old
    // statement back. If preparing throws, the slot stays empty and the next call tries again. Two
    // live handles for one literal share a single statement and its position.
    auto& slot = cache_[sqlText];
    if (!slot)
        slot = std::make_unique<Statement>(*this, sqlText);
    return CachedStatement(*slot);
}

CachedStatement::~CachedStatement() { statement_->Reset(); }

namespace {
std::atomic<int> g_quickChecks{0};
} // namespace

int Database::QuickChecksRun() { return g_quickChecks.load(); }

void Database::QuickCheck()
{
    ++g_quickChecks;
    // "ok" alone when every page and index entry is sound; one row per finding otherwise.
    // A page too damaged to walk fails the statement itself (SQLITE_CORRUPT).
    Statement check(*this, "PRAGMA quick_check(1)");
    // An intact file gives the single row "ok"; no row at all counts as damage too.
    if (!check.Step() || check.Text(0) != "ok")
        throw Error(ErrorCode::Store, DamagedStoreMessage(FileOf(db_)));
}

void Database::BackupTo(const std::string& destination)
{
    // From a connection of its own: the backup reads the committed file while this one
    // holds the write lock it is about to migrate under.
    sqlite3* source = nullptr;
    sqlite3* copy = nullptr;
    // Takes the error text before closing the connections, since closing frees it. Any failure
    // removes the file at destination, so that name must be a new one.
    const auto fail = [&](sqlite3* where, int rc) {
        const std::string detail = where ? sqlite3_errmsg(where) : sqlite3_errstr(rc);
        sqlite3_close(source);
        sqlite3_close(copy);
        std::remove(destination.c_str());
        throw Error(ErrorCode::Store,
            "Не удалось сохранить копию хранилища параметров в \"" + destination + "\": " + detail
                + ". Хранилище не изменено; освободите место или "
                  "проверьте права на каталог.");
    };
    int rc = sqlite3_open_v2(FileOf(db_).c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        fail(source, rc);
    sqlite3_busy_timeout(source, 10000);
    rc = sqlite3_open_v2(
        destination.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        fail(copy, rc);
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    if (!backup)
        fail(copy, sqlite3_errcode(copy));
    // One step copies every page; a host that holds the file longer than the source's
    // wait allows makes it fail (busy) rather than wait for ever.
    rc = sqlite3_backup_step(backup, -1);
    // Ends the backup before either connection is closed, as sqlite3_close refuses one with an
    // unfinished backup. The step's own rc is kept for the test below.
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        fail(copy, rc);
    rc = sqlite3_close(copy);
    // Cleared so that fail does not close the handle a second time; the message then comes from
    // the code alone.
    copy = nullptr;
    if (rc != SQLITE_OK)
        fail(nullptr, rc);
    sqlite3_close(source);
}

// Read it straight after the insert: InsertParam does so before adding its history row, which
// would replace the value.
std::int64_t Database::LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

int Database::Changes() const { return sqlite3_changes(db_); }

std::int64_t Database::TotalChanges() const { return sqlite3_total_changes64(db_); }

Statement::Statement(Database& db, const char* sqlText) : db_(&db)
{
    // Compiles only the first statement of the text, so scripts of several, such as the
    // migrations, go through Exec.
    const int rc = sqlite3_prepare_v2(db.Handle(), sqlText, -1, &stmt_, nullptr);
    if (rc != SQLITE_OK)
        Fail(db.Handle(), rc);
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

// The source is left with a null statement, which its destructor finalises as a no-op.
Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) { other.stmt_ = nullptr; }

Statement& Statement::Bind(int index, std::int64_t value)
{
    const int rc = sqlite3_bind_int64(stmt_, index, value);
    if (rc != SQLITE_OK)
        Fail(db_->Handle(), rc);
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value)
{
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary such as the result of
    // JsonArray may be bound.
    const int rc = sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK)
        Fail(db_->Handle(), rc);
    return *this;
}

Statement& Statement::BindNull(int index)
{
    const int rc = sqlite3_bind_null(stmt_, index);
    if (rc != SQLITE_OK)
        Fail(db_->Handle(), rc);
    return *this;
}

bool Statement::Step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    Fail(db_->Handle(), rc);
}

void Statement::Run()
{
    while (Step()) { }
}

void Statement::Reset()
{
    // The result is ignored because it only repeats an error that Step already raised. Resetting
    // alone keeps the old bindings; clearing them makes a parameter left unbound NULL, so loops
    // bind every parameter again on each turn.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::Text(int column) const
{
    // The text is fetched before its length, because fetching may convert the value and change the
    // byte count. NULL reads as an empty string; IsNull tells the two apart.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!text)
        return {};
    return std::string(text, std::size_t(sqlite3_column_bytes(stmt_, column)));
}

std::string_view Statement::TextView(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!text)
        return {};
    return std::string_view(text, std::size_t(sqlite3_column_bytes(stmt_, column)));
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

// A deferred transaction takes no lock until its first statement needs one. If BEGIN fails the
// constructor throws, so no rollback follows.
Transaction::Transaction(Database& db, bool write) : db_(db) { db_.Exec(write ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED"); }

Transaction::~Transaction()
{
    // Calls SQLite directly because Exec could throw out of a destructor. An error here is
    // ignored: SQLite may already have rolled back by itself, for example on a full disk.
    if (open_)
        sqlite3_exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit()
{
    db_.Exec("COMMIT");
    // Reached only when COMMIT succeeded; if it throws, open_ stays true and the destructor rolls
    // back.
    open_ = false;
}

} // namespace server::sql

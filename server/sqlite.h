#pragma once
// A thin owner of an SQLite connection and its prepared statements. Every value
// reaches SQL through a bound parameter; statement texts are constants of this layer.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace server::sql {

class Statement;
class CachedStatement;

// The message for a store file that is damaged or no store: names the file ("" for a
// store in memory), says what to do.
std::string DamagedStoreMessage(const std::string& file);

class Database {
public:
    // Opens (creating when missing) the store file; ":memory:" gives a private store.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs statements without parameters (schema, pragmas, transaction control).
    void Exec(const char* sql);
    Statement Prepare(const char* sql);
    // A statement prepared once per connection and kept (sql must be a string literal,
    // which is its key); the handle resets it when it goes out of scope, so no cached
    // statement keeps a read snapshot open between requests.
    CachedStatement Cached(const char* sql);
    // Checks every page and index of the file (PRAGMA quick_check) without writing; raises
    // Error (code Store, the damaged-store message naming the file) when it is not sound.
    void QuickCheck();
    // How many such checks this process has run (for tests).
    static int QuickChecksRun();
    // Copies the committed file page by page (SQLite's online backup) to a new file;
    // raises Error and leaves no copy when it fails.
    void BackupTo(const std::string& destination);
    std::int64_t LastInsertRowId() const;
    int Changes() const;
    // The rows changed through this connection since it opened.
    std::int64_t TotalChanges() const;
    sqlite3* Handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    std::unordered_map<const void*, std::unique_ptr<Statement>> cache_;
};

// One prepared statement; parameters are numbered from 1 as in SQLite.
class Statement {
public:
    Statement(Database& db, const char* sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;

    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, std::string_view value);
    Statement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
    Statement& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }
    Statement& BindNull(int index);

    // Steps once: true while a row is available.
    bool Step();
    // Steps a statement that returns no rows.
    void Run();
    void Reset();

    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    // The same text where the statement holds it, valid until the next step or reset.
    std::string_view TextView(int column) const;
    bool IsNull(int column) const;

private:
    Database* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class CachedStatement {
public:
    explicit CachedStatement(Statement& statement) : statement_(&statement) { }
    ~CachedStatement();
    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;
    Statement* operator->() const { return statement_; }
    Statement& operator*() const { return *statement_; }

private:
    Statement* statement_;
};

// A write transaction taken at once (BEGIN IMMEDIATE), so that two stores on one
// file never both read and then fight over the write lock. Rolled back unless
// committed, also when an exception leaves the scope.
class Transaction {
public:
    explicit Transaction(Database& db, bool write = true);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& db_;
    bool open_ = true;
};

} // namespace server::sql

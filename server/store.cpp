#include "server/store.h"

#include "server/error.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <tuple>

namespace server {

namespace {

// Each entry brings a store from the version before it to its own version; a new
// schema change appends an entry and raises Store::kSchemaVersion.
constexpr const char* kMigrations[] = {
    // 1: the first schema.
    R"sql(
CREATE TABLE sysuser(
    id INTEGER PRIMARY KEY,
    login TEXT NOT NULL UNIQUE COLLATE NOCASE,
    caption TEXT NOT NULL DEFAULT '',
    is_admin INTEGER NOT NULL DEFAULT 0,
    disabled INTEGER NOT NULL DEFAULT 0);
CREATE TABLE sysuser_right(
    user_id INTEGER NOT NULL REFERENCES sysuser(id) ON DELETE CASCADE,
    right_name TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY(user_id, right_name));
CREATE TABLE sysparam(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    sysuser_id INTEGER NOT NULL,
    version INTEGER NOT NULL,
    caption TEXT NOT NULL DEFAULT '',
    value TEXT NOT NULL,
    changed_at TEXT NOT NULL,
    changed_by INTEGER,
    UNIQUE(name, sysuser_id));
CREATE TABLE sysparam_history(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    param_id INTEGER NOT NULL,
    name TEXT NOT NULL,
    sysuser_id INTEGER NOT NULL,
    changed_at TEXT NOT NULL,
    user_id INTEGER,
    action TEXT NOT NULL,
    old_value TEXT,
    new_value TEXT NOT NULL,
    remark TEXT NOT NULL DEFAULT '');
CREATE INDEX sysparam_history_by_name ON sysparam_history(name, id);
CREATE TABLE document_class(
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL DEFAULT '',
    caption TEXT NOT NULL DEFAULT '');
CREATE TABLE document_field(
    class_id INTEGER NOT NULL REFERENCES document_class(id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    name TEXT NOT NULL,
    caption TEXT NOT NULL DEFAULT '',
    PRIMARY KEY(class_id, position));
CREATE TABLE reference_row(
    ref_name TEXT NOT NULL,
    row_id INTEGER NOT NULL,
    position INTEGER NOT NULL,
    PRIMARY KEY(ref_name, row_id));
CREATE TABLE reference_value(
    ref_name TEXT NOT NULL,
    row_id INTEGER NOT NULL,
    position INTEGER NOT NULL,
    field TEXT NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY(ref_name, row_id, field));
CREATE TABLE object_catalog(
    name TEXT PRIMARY KEY COLLATE NOCASE,
    progid TEXT NOT NULL,
    params TEXT NOT NULL DEFAULT '',
    caption TEXT NOT NULL DEFAULT '');
)sql",
    // 2: rights carry an access level.
    R"sql(
ALTER TABLE sysuser_right ADD COLUMN level INTEGER NOT NULL DEFAULT 1;
)sql",
};
static_assert(std::size(kMigrations) == Store::kSchemaVersion);

ParamRow ReadParam(const sql::Statement& s)
{
    ParamRow row;
    row.id = s.Int(0);
    row.name = s.Text(1);
    row.sysuserId = s.Int(2);
    row.version = s.Int(3);
    row.caption = s.Text(4);
    row.value = s.Text(5);
    return row;
}

UserRow ReadUser(const sql::Statement& s)
{
    UserRow user;
    user.id = s.Int(0);
    user.login = s.Text(1);
    user.caption = s.Text(2);
    user.admin = s.Int(3) != 0;
    user.disabled = s.Int(4) != 0;
    return user;
}

#define PARAM_COLUMNS "id, name, sysuser_id, version, caption, value"
#define USER_COLUMNS "id, login, caption, is_admin, disabled"

// Versions travel as 32-bit texts and 2147483647 means "no version" to the window;
// a row never reaches it.
std::int64_t NextVersion(std::int64_t version) { return version >= 2147483646 ? 1 : version + 1; }

// Beside the store, named after it, the schema it held and the local time:
// "store.db" -> "store.schema1-20261229-093319.db"; a name taken gets "-2", "-3", ...
std::string BackupPath(const std::string& storePath, int schema)
{
    namespace fs = std::filesystem;
    const fs::path store(storePath);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = store.stem().string() + ".schema" + std::to_string(schema) + "-" + stamp;
    for (int n = 1;; ++n) {
        const fs::path candidate
            = store.parent_path() / (base + (n > 1 ? "-" + std::to_string(n) : "") + store.extension().string());
        std::error_code ec;
        if (!fs::exists(candidate, ec) && !ec)
            return candidate.string();
        if (ec)
            throw Error(ErrorCode::Store,
                "Не удалось выбрать имя копии хранилища параметров рядом с \"" + storePath + "\": " + ec.message()
                    + ". Хранилище не изменено.");
    }
}

// What the full check of a store file at its opening needs to know: whether the file's
// bytes are the ones it last found sound. Beside the store, "<store>-checked" holds
// their size and a hash of them; a file with a journal or a write-ahead log waiting
// beside it is checked whatever the record says (its content is not in the file alone).
struct TFingerprint {
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    bool operator==(const TFingerprint&) const = default;
};

std::string CheckedRecordPath(const std::string& store) { return store + "-checked"; }

// The hash folds in the file eight bytes at a time; every step is one to one in the
// word and in the hash so far, so a change of one word always changes it.
std::optional<TFingerprint> FingerprintOf(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return std::nullopt;
    TFingerprint fp;
    std::uint64_t h = 0x9E3779B97F4A7C15ULL;
    auto mix = [&h](std::uint64_t w) {
        h ^= w * 0xFF51AFD7ED558CCDULL;
        h = ((h << 31) | (h >> 33)) * 0xC4CEB9FE1A85EC53ULL;
    };
    std::vector<unsigned char> buffer(1 << 16);
    bool failed = false;
    for (;;) {
        const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), f);
        if (n == 0) {
            failed = std::ferror(f) != 0;
            break;
        }
        fp.size += n;
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, buffer.data() + i, 8);
            mix(w);
        }
        if (i < n) {
            // Only the file's last read ends off a word: the bytes left, zero-padded.
            std::uint64_t w = 0;
            std::memcpy(&w, buffer.data() + i, n - i);
            mix(w);
        }
    }
    std::fclose(f);
    if (failed)
        return std::nullopt;
    fp.hash = h ^ fp.size;
    return fp;
}

std::optional<TFingerprint> ReadCheckedRecord(const std::string& store)
{
    // Read with stdio: a stream would set up its locale at every start for one line.
    std::FILE* f = std::fopen(CheckedRecordPath(store).c_str(), "r");
    if (!f)
        return std::nullopt;
    char format[32] = {};
    unsigned long long size = 0, hash = 0;
    const int read = std::fscanf(f, "%31s %llu %llx", format, &size, &hash);
    std::fclose(f);
    if (read != 3 || std::string_view(format) != "orvane-checked-1")
        return std::nullopt;
    return TFingerprint{size, hash};
}

// Written beside the file and renamed over the old record; a record that cannot be
// written only means a full check at the next opening.
void WriteCheckedRecord(const std::string& store, const TFingerprint& fp)
{
    const std::string record = CheckedRecordPath(store);
    const std::string fresh = record + ".new";
    {
        std::ofstream out(fresh, std::ios::trunc);
        out << "orvane-checked-1 " << fp.size << ' ' << std::hex << fp.hash << '\n';
        if (!out.flush()) {
            out.close();
            std::remove(fresh.c_str());
            return;
        }
    }
    if (std::rename(fresh.c_str(), record.c_str()) != 0)
        std::remove(fresh.c_str());
}

// Nothing beside the file that SQLite would read as part of the store: no rollback
// journal, no write-ahead log holding frames.
bool StoreIsInItsFile(const std::string& store)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(store + "-journal", ec) || ec)
        return false;
    const auto wal = fs::file_size(store + "-wal", ec);
    return ec ? !fs::exists(store + "-wal", ec) && !ec : wal == 0;
}

} // namespace

const std::string* ReferenceRow::Field(const std::string& name) const
{
    for (const auto& [field, value] : fields)
        if (field == name)
            return &value;
    return nullptr;
}

Store::Store(const std::string& path) : db_(path), path_(path)
{
    db_.Exec("PRAGMA foreign_keys = ON");
    // Every check that can refuse the file only reads it: a store refused here is left
    // exactly as it was, header included. The full check runs unless the file holds
    // exactly the bytes it last passed; the record is written only when the file did
    // not change while it was being checked.
    const bool inFile = path != ":memory:" && StoreIsInItsFile(path);
    const std::optional<TFingerprint> before = inFile ? FingerprintOf(path) : std::nullopt;
    RefuseNewerSchema(SchemaVersion());
    if (!before || ReadCheckedRecord(path) != before) {
        db_.QuickCheck();
        if (before && StoreIsInItsFile(path) && FingerprintOf(path) == before)
            WriteCheckedRecord(path, *before);
    }
    // An older schema is brought up to date in the file's own journal mode, after a copy
    // of the file is kept.
    Migrate();
    // WAL lets one host read while another writes; FULL keeps a committed save on disk.
    db_.Exec("PRAGMA journal_mode = WAL");
    db_.Exec("PRAGMA synchronous = FULL");
}

void Store::RefuseNewerSchema(int version)
{
    if (version > kSchemaVersion)
        throw Error(ErrorCode::Store,
            "Хранилище параметров создано более новой версией сервера (версия схемы " + std::to_string(version)
                + ", эта версия знает не выше " + std::to_string(kSchemaVersion) + "). Обновите программу.");
}

int Store::SchemaVersion()
{
    auto s = db_.Prepare("PRAGMA user_version");
    return s.Step() ? int(s.Int(0)) : 0;
}

void Store::Migrate()
{
    if (SchemaVersion() == kSchemaVersion)
        return;
    // Two hosts opening a new file at once: the second waits here and then finds the
    // schema in place.
    sql::Transaction tx(db_);
    const int version = SchemaVersion();
    RefuseNewerSchema(version);
    if (version == kSchemaVersion)
        return;
    // A file that holds anything (an older store, or a database of something else) is
    // copied first, under the write lock, so that no save of another host falls between
    // the copy and the migration: a failed or unwanted migration loses nothing.
    std::string backup;
    if (HoldsTables()) {
        backup = BackupPath(path_, version);
        db_.BackupTo(backup);
    }
    for (int v = version; v < kSchemaVersion; ++v)
        db_.Exec(kMigrations[v]);
    db_.Exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    tx.Commit();
    if (!backup.empty())
        notes_.push_back("Хранилище параметров \"" + path_ + "\" обновлено со схемы версии " + std::to_string(version)
            + " до версии " + std::to_string(kSchemaVersion) + "; копия прежнего хранилища сохранена в \"" + backup
            + "\".");
}

bool Store::HoldsTables()
{
    auto s = db_.Prepare("SELECT 1 FROM sqlite_master LIMIT 1");
    return s.Step();
}

std::optional<ParamRow> Store::FindParam(std::int64_t id)
{
    auto s = db_.Cached("SELECT " PARAM_COLUMNS " FROM sysparam WHERE id = ?1");
    s->Bind(1, id);
    if (!s->Step())
        return std::nullopt;
    return ReadParam(*s);
}

std::optional<ParamRow> Store::FindParam(const std::string& name, std::int64_t sysuserId)
{
    auto s = db_.Cached("SELECT " PARAM_COLUMNS " FROM sysparam WHERE name = ?1 AND sysuser_id = ?2");
    s->Bind(1, name).Bind(2, sysuserId);
    if (!s->Step())
        return std::nullopt;
    return ReadParam(*s);
}

namespace {

// A JSON array of texts, for json_each: the names reach SQL as one bound value.
std::string JsonArray(const std::vector<std::string_view>& items)
{
    std::string out = "[";
    std::size_t size = 2;
    for (const std::string_view item : items)
        size += item.size() + 3;
    out.reserve(size);
    for (const std::string_view item : items) {
        if (out.size() > 1)
            out += ',';
        out += '"';
        for (const unsigned char c : item) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += char(c);
            } else if (c < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", c);
                out += esc;
            } else {
                out += char(c);
            }
        }
        out += '"';
    }
    return out + "]";
}

std::string JsonArray(const std::vector<std::int64_t>& items)
{
    std::string out = "[";
    for (const std::int64_t item : items) {
        if (out.size() > 1)
            out += ',';
        out += std::to_string(item);
    }
    return out + "]";
}

} // namespace

std::vector<ParamRow> Store::FindParams(const std::vector<std::string_view>& names, std::int64_t sysuserId)
{
    std::vector<ParamRow> rows;
    if (names.empty())
        return rows;
    // The list drives the loop, each name one look-up in the (name, sysuser_id) index.
    auto s = db_.Cached("SELECT p.id, p.name, p.sysuser_id, p.version, p.caption, p.value"
                        " FROM json_each(?2) AS j CROSS JOIN sysparam AS p"
                        " WHERE p.name = j.value AND p.sysuser_id = ?1");
    s->Bind(1, sysuserId).Bind(2, JsonArray(names));
    rows.reserve(names.size());
    while (s->Step())
        rows.push_back(ReadParam(*s));
    return rows;
}

std::vector<ParamRow> Store::FindParams(const std::vector<std::int64_t>& ids)
{
    std::vector<ParamRow> rows;
    if (ids.empty())
        return rows;
    auto s = db_.Cached("SELECT p.id, p.name, p.sysuser_id, p.version, p.caption, p.value"
                        " FROM json_each(?1) AS j CROSS JOIN sysparam AS p WHERE p.id = j.value");
    s->Bind(1, JsonArray(ids));
    rows.reserve(ids.size());
    while (s->Step())
        rows.push_back(ReadParam(*s));
    return rows;
}

void Store::ListParams(const std::optional<std::int64_t>& sysuserId, const std::string& namePrefix,
    const std::function<void(const ParamRowView&)>& row)
{
    // The whole list (the window's first reading) without conditions to test on every
    // row; the prefix is compared with substr, so that "_" and "%" in it mean themselves.
    const bool all = !sysuserId && namePrefix.empty();
    auto s = all ? db_.Cached("SELECT " PARAM_COLUMNS " FROM sysparam ORDER BY name, sysuser_id")
                 : db_.Cached("SELECT " PARAM_COLUMNS " FROM sysparam"
                              " WHERE (?1 IS NULL OR sysuser_id = ?1)"
                              "   AND substr(name, 1, length(?2)) = ?2"
                              " ORDER BY name, sysuser_id");
    if (!all) {
        if (sysuserId)
            s->Bind(1, *sysuserId);
        else
            s->BindNull(1);
        s->Bind(2, namePrefix);
    }
    ParamRowView view;
    while (s->Step()) {
        view.id = s->Int(0);
        view.name = s->TextView(1);
        view.sysuserId = s->Int(2);
        view.version = s->Int(3);
        view.caption = s->TextView(4);
        view.value = s->TextView(5);
        row(view);
    }
}

ParamRow Store::InsertParam(const std::string& name, std::int64_t sysuserId, const std::string& caption,
    std::string_view value, std::optional<std::int64_t> actor, const std::string& remark)
{
    auto s = db_.Cached("INSERT INTO sysparam(name, sysuser_id, version, caption, value, changed_at, changed_by)"
                        " VALUES(?1, ?2, 1, ?3, ?4, strftime('%Y-%m-%dT%H:%M:%SZ','now'), ?5)");
    s->Bind(1, name).Bind(2, sysuserId).Bind(3, caption).Bind(4, value);
    if (actor)
        s->Bind(5, *actor);
    else
        s->BindNull(5);
    s->Run();
    ParamRow row;
    row.id = db_.LastInsertRowId();
    row.name = name;
    row.sysuserId = sysuserId;
    row.version = 1;
    row.caption = caption;
    row.value = value;
    auto h = db_.Cached("INSERT INTO sysparam_history(param_id, name, sysuser_id, changed_at, user_id, action,"
                        " old_value, new_value, remark)"
                        " VALUES(?1, ?2, ?3, strftime('%Y-%m-%dT%H:%M:%SZ','now'), ?4, 'insert', NULL, ?5, ?6)");
    h->Bind(1, row.id).Bind(2, name).Bind(3, sysuserId);
    if (actor)
        h->Bind(4, *actor);
    else
        h->BindNull(4);
    h->Bind(5, value).Bind(6, remark);
    h->Run();
    return row;
}

ParamRow Store::UpdateParam(const ParamRow& row, const std::string& caption, std::string_view value,
    std::optional<std::int64_t> actor, const std::string& remark)
{
    ParamRow next = row;
    next.version = NextVersion(row.version);
    next.caption = caption;
    next.value = value;
    // The version in the WHERE clause makes a row changed under us (it cannot be, inside
    // our write transaction, but the statement says what it relies on) update nothing.
    auto s = db_.Cached("UPDATE sysparam SET version = ?1, caption = ?2, value = ?3,"
                        " changed_at = strftime('%Y-%m-%dT%H:%M:%SZ','now'), changed_by = ?4"
                        " WHERE id = ?5 AND version = ?6");
    s->Bind(1, next.version).Bind(2, caption).Bind(3, value);
    if (actor)
        s->Bind(4, *actor);
    else
        s->BindNull(4);
    s->Bind(5, row.id).Bind(6, row.version);
    s->Run();
    if (db_.Changes() != 1)
        throw Error(ErrorCode::Conflict,
            "Параметр \"" + row.name
                + "\" изменен другим пользователем. Загрузите значения "
                  "заново и повторите сохранение.");
    if (value != row.value) {
        auto h = db_.Cached("INSERT INTO sysparam_history(param_id, name, sysuser_id, changed_at, user_id, action,"
                            " old_value, new_value, remark)"
                            " VALUES(?1, ?2, ?3, strftime('%Y-%m-%dT%H:%M:%SZ','now'), ?4, 'update', ?5, ?6, ?7)");
        h->Bind(1, row.id).Bind(2, row.name).Bind(3, row.sysuserId);
        if (actor)
            h->Bind(4, *actor);
        else
            h->BindNull(4);
        h->Bind(5, row.value).Bind(6, value).Bind(7, remark);
        h->Run();
    }
    return next;
}

namespace {
#define HISTORY_SELECT                                                                                                 \
    "SELECT h.id, h.param_id, h.name, h.sysuser_id, h.changed_at, h.user_id,"                                          \
    "       COALESCE(u.caption, u.login, ''), h.action, h.old_value, h.new_value, h.remark"                            \
    "  FROM sysparam_history h LEFT JOIN sysuser u ON u.id = h.user_id"

HistoryRow ReadHistory(sql::Statement& s)
{
    HistoryRow row;
    row.id = s.Int(0);
    row.paramId = s.Int(1);
    row.name = s.Text(2);
    row.sysuserId = s.Int(3);
    row.changedAt = s.Text(4);
    if (!s.IsNull(5))
        row.userId = s.Int(5);
    row.userCaption = s.Text(6);
    row.action = s.Text(7);
    if (!s.IsNull(8))
        row.oldValue = s.Text(8);
    row.newValue = s.Text(9);
    row.remark = s.Text(10);
    return row;
}
} // namespace

std::vector<HistoryRow> Store::History(
    const std::vector<std::string>& names, const std::optional<std::int64_t>& sysuserId)
{
    std::vector<HistoryRow> rows;
    auto s = db_.Prepare(HISTORY_SELECT " WHERE h.name = ?1 AND (?2 IS NULL OR h.sysuser_id = ?2)"
                                        " ORDER BY h.id DESC");
    for (const auto& name : names) {
        s.Reset();
        s.Bind(1, name);
        if (sysuserId)
            s.Bind(2, *sysuserId);
        else
            s.BindNull(2);
        while (s.Step())
            rows.push_back(ReadHistory(s));
    }
    return rows;
}

std::vector<HistoryRow> Store::HistoryOfIds(const std::vector<std::int64_t>& paramIds)
{
    std::vector<HistoryRow> rows;
    auto s = db_.Prepare(HISTORY_SELECT " WHERE h.param_id = ?1 ORDER BY h.id DESC");
    for (const std::int64_t id : paramIds) {
        s.Reset();
        s.Bind(1, id);
        while (s.Step())
            rows.push_back(ReadHistory(s));
    }
    return rows;
}
#undef HISTORY_SELECT

std::optional<UserRow> Store::FindUser(std::int64_t id)
{
    auto s = db_.Cached("SELECT " USER_COLUMNS " FROM sysuser WHERE id = ?1");
    s->Bind(1, id);
    if (!s->Step())
        return std::nullopt;
    return ReadUser(*s);
}

std::optional<UserRow> Store::FindUser(const std::string& login)
{
    auto s = db_.Prepare("SELECT " USER_COLUMNS " FROM sysuser WHERE login = ?1");
    s.Bind(1, login);
    if (!s.Step())
        return std::nullopt;
    return ReadUser(s);
}

std::vector<UserRow> Store::ListUsers()
{
    auto s = db_.Prepare("SELECT " USER_COLUMNS " FROM sysuser ORDER BY id");
    std::vector<UserRow> users;
    while (s.Step())
        users.push_back(ReadUser(s));
    return users;
}

std::vector<UserRight> Store::Rights(std::int64_t userId)
{
    auto s = db_.Prepare("SELECT right_name, level FROM sysuser_right WHERE user_id = ?1 ORDER BY right_name");
    s.Bind(1, userId);
    std::vector<UserRight> rights;
    while (s.Step())
        rights.push_back({s.Text(0), s.Int(1)});
    return rights;
}

std::int64_t Store::RightLevel(std::int64_t userId, const std::string& right)
{
    auto s = db_.Cached("SELECT level FROM sysuser_right WHERE user_id = ?1 AND right_name = ?2");
    s->Bind(1, userId).Bind(2, right);
    return s->Step() ? s->Int(0) : 0;
}

void Store::PutUser(const UserRow& user, const std::vector<UserRight>& rights)
{
    auto s = db_.Prepare("INSERT INTO sysuser(id, login, caption, is_admin, disabled) VALUES(?1, ?2, ?3, ?4, ?5)"
                         " ON CONFLICT(id) DO UPDATE SET login = excluded.login, caption = excluded.caption,"
                         " is_admin = excluded.is_admin, disabled = excluded.disabled");
    s.Bind(1, user.id).Bind(2, user.login).Bind(3, user.caption);
    s.Bind(4, std::int64_t(user.admin ? 1 : 0)).Bind(5, std::int64_t(user.disabled ? 1 : 0));
    s.Run();
    auto del = db_.Prepare("DELETE FROM sysuser_right WHERE user_id = ?1");
    del.Bind(1, user.id);
    del.Run();
    auto add = db_.Prepare("INSERT INTO sysuser_right(user_id, right_name, level) VALUES(?1, ?2, ?3)"
                           " ON CONFLICT(user_id, right_name) DO UPDATE SET level = excluded.level");
    for (const auto& right : rights) {
        add.Reset();
        add.Bind(1, user.id).Bind(2, right.name).Bind(3, right.level);
        add.Run();
    }
}

bool Store::HasUsers()
{
    auto s = db_.Prepare("SELECT 1 FROM sysuser LIMIT 1");
    return s.Step();
}

std::optional<std::vector<ReferenceRow>> Store::FindReference(const std::string& refName)
{
    // One statement, so that rows and values come from one snapshot of the file, also
    // while another host rewrites the reference: its rows (kind 0), then its values
    // (kind 1), each read along its key and joined here; a join inside SQLite would
    // look every value's row up again. The rows go in the order of their positions,
    // each row's values in theirs; a value whose row is missing is not listed.
    struct TRowKey {
        std::int64_t id, position;
    };
    struct TCell {
        std::size_t row; // the row's id until the rows are known, then its key's index
        std::int64_t position;
        std::string field, value;
    };
    std::vector<TRowKey> keys;
    std::vector<TCell> cells;
    {
        auto s = db_.Cached("SELECT 0, row_id, position, NULL, NULL FROM reference_row WHERE ref_name = ?1"
                            " UNION ALL"
                            " SELECT 1, row_id, position, field, value FROM reference_value WHERE ref_name = ?1");
        s->Bind(1, refName);
        std::vector<std::int64_t> ids;
        cells.reserve(64);
        ids.reserve(64);
        while (s->Step()) {
            if (s->Int(0) == 0) {
                keys.push_back({s->Int(1), s->Int(2)});
                continue;
            }
            ids.push_back(s->Int(1));
            cells.push_back({0, s->Int(2), s->Text(3), s->Text(4)});
        }
        if (keys.empty())
            return std::nullopt;
        std::sort(keys.begin(), keys.end(), [](const TRowKey& a, const TRowKey& b) { return a.id < b.id; });
        std::size_t kept = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const auto key = std::lower_bound(
                keys.begin(), keys.end(), ids[i], [](const TRowKey& k, std::int64_t v) { return k.id < v; });
            if (key == keys.end() || key->id != ids[i])
                continue;
            cells[i].row = std::size_t(key - keys.begin());
            if (kept != i)
                cells[kept] = std::move(cells[i]);
            ++kept;
        }
        cells.resize(kept);
    }
    std::vector<std::uint32_t> order(cells.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::uint32_t i, std::uint32_t j) {
        const TCell& x = cells[i];
        const TCell& y = cells[j];
        const TRowKey& a = keys[x.row];
        const TRowKey& b = keys[y.row];
        return std::tie(a.position, a.id, x.position, i) < std::tie(b.position, b.id, y.position, j);
    });
    std::vector<ReferenceRow> rows;
    rows.reserve(keys.size());
    for (const std::uint32_t i : order) {
        TCell& cell = cells[i];
        const std::int64_t id = keys[cell.row].id;
        if (rows.empty() || rows.back().id != id) {
            // Rows are alike: room for as many fields as the row before had.
            const std::size_t width = rows.empty() ? 0 : rows.back().fields.size();
            rows.push_back(ReferenceRow{id, {}});
            rows.back().fields.reserve(width);
        }
        rows.back().fields.emplace_back(std::move(cell.field), std::move(cell.value));
    }
    return rows;
}

std::vector<ReferenceRow> Store::ListReference(const std::string& refName)
{
    return std::move(FindReference(refName)).value_or(std::vector<ReferenceRow>());
}

void Store::ReplaceReference(const std::string& refName, const std::vector<ReferenceRow>& rows)
{
    auto delRows = db_.Prepare("DELETE FROM reference_row WHERE ref_name = ?1");
    delRows.Bind(1, refName);
    delRows.Run();
    auto delValues = db_.Prepare("DELETE FROM reference_value WHERE ref_name = ?1");
    delValues.Bind(1, refName);
    delValues.Run();
    auto addRow = db_.Prepare("INSERT INTO reference_row(ref_name, row_id, position) VALUES(?1, ?2, ?3)");
    auto addValue = db_.Prepare("INSERT INTO reference_value(ref_name, row_id, position, field, value)"
                                " VALUES(?1, ?2, ?3, ?4, ?5)");
    std::int64_t position = 0;
    for (const auto& row : rows) {
        addRow.Reset();
        addRow.Bind(1, refName).Bind(2, row.id).Bind(3, position++);
        addRow.Run();
        std::int64_t column = 0;
        for (const auto& [field, value] : row.fields) {
            addValue.Reset();
            addValue.Bind(1, refName).Bind(2, row.id).Bind(3, column++).Bind(4, field).Bind(5, value);
            addValue.Run();
        }
    }
}

std::vector<ReferenceRow> Store::ListDocumentClasses()
{
    auto s = db_.Cached("SELECT id, name, caption FROM document_class ORDER BY id");
    std::vector<ReferenceRow> rows;
    while (s->Step()) {
        ReferenceRow row{s->Int(0), {}};
        row.fields.reserve(3);
        row.fields.emplace_back("ID", std::to_string(row.id));
        row.fields.emplace_back("NAME", s->Text(1));
        row.fields.emplace_back("CAPTION", s->Text(2));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::pair<std::int64_t, std::int64_t> Store::ChangeMark()
{
    auto s = db_.Cached("PRAGMA data_version");
    const std::int64_t others = s->Step() ? s->Int(0) : 0;
    return {others, db_.TotalChanges()};
}

std::optional<std::vector<DocumentField>> Store::DocumentFields(std::int64_t classId)
{
    auto c = db_.Cached("SELECT 1 FROM document_class WHERE id = ?1");
    c->Bind(1, classId);
    if (!c->Step())
        return std::nullopt;
    auto s = db_.Cached("SELECT name, caption FROM document_field WHERE class_id = ?1 ORDER BY position");
    s->Bind(1, classId);
    std::vector<DocumentField> fields;
    while (s->Step())
        fields.push_back({s->Text(0), s->Text(1)});
    return fields;
}

void Store::PutDocumentClass(
    std::int64_t id, const std::string& name, const std::string& caption, const std::vector<DocumentField>& fields)
{
    auto del = db_.Prepare("DELETE FROM document_field WHERE class_id = ?1");
    del.Bind(1, id);
    del.Run();
    auto s = db_.Prepare("INSERT INTO document_class(id, name, caption) VALUES(?1, ?2, ?3)"
                         " ON CONFLICT(id) DO UPDATE SET name = excluded.name, caption = excluded.caption");
    s.Bind(1, id).Bind(2, name).Bind(3, caption);
    s.Run();
    auto add = db_.Prepare("INSERT INTO document_field(class_id, position, name, caption) VALUES(?1, ?2, ?3, ?4)");
    std::int64_t position = 0;
    for (const auto& field : fields) {
        add.Reset();
        add.Bind(1, id).Bind(2, position++).Bind(3, field.name).Bind(4, field.caption);
        add.Run();
    }
}

std::optional<CatalogObject> Store::FindObject(const std::string& name)
{
    auto s = db_.Prepare("SELECT name, progid, params, caption FROM object_catalog WHERE name = ?1");
    s.Bind(1, name);
    if (!s.Step())
        return std::nullopt;
    return CatalogObject{s.Text(0), s.Text(1), s.Text(2), s.Text(3)};
}

std::vector<CatalogObject> Store::ListObjects()
{
    auto s = db_.Prepare("SELECT name, progid, params, caption FROM object_catalog ORDER BY name");
    std::vector<CatalogObject> objects;
    while (s.Step())
        objects.push_back({s.Text(0), s.Text(1), s.Text(2), s.Text(3)});
    return objects;
}

void Store::PutObject(const CatalogObject& object)
{
    auto s = db_.Prepare("INSERT INTO object_catalog(name, progid, params, caption) VALUES(?1, ?2, ?3, ?4)"
                         " ON CONFLICT(name) DO UPDATE SET progid = excluded.progid, params = excluded.params,"
                         " caption = excluded.caption");
    s.Bind(1, object.name).Bind(2, object.progId).Bind(3, object.params).Bind(4, object.caption);
    s.Run();
}

} // namespace server

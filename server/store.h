#pragma once
// The SQLite store behind the stand-in server: schema, migrations and every query.
// Rows of "SYSPARAM" and "REPPARAM" are one table of named values, each belonging to
// one user or, with the user id -99999, common to all users; every change bumps the
// row's version and leaves a history row.
#include "server/sqlite.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

inline constexpr std::int64_t kCommonUserId = -99999;

// A parameter row, its texts held (ParamRow) or, as a statement reads it, views of the
// statement's texts valid while the row is handed over (ParamRowView).
template <typename Text> struct BasicParamRow {
    std::int64_t id = 0;
    Text name;
    std::int64_t sysuserId = kCommonUserId;
    std::int64_t version = 0;
    Text caption;
    Text value;
};
using ParamRow = BasicParamRow<std::string>;
using ParamRowView = BasicParamRow<std::string_view>;

struct HistoryRow {
    std::int64_t id = 0;
    std::int64_t paramId = 0;
    std::string name;
    std::int64_t sysuserId = kCommonUserId;
    std::string changedAt; // ISO 8601, UTC
    std::optional<std::int64_t> userId;
    std::string userCaption;
    std::string action; // "insert" or "update"
    std::optional<std::string> oldValue;
    std::string newValue;
    std::string remark;
};

struct UserRow {
    std::int64_t id = 0;
    std::string login;
    std::string caption;
    bool admin = false;
    bool disabled = false;
};

// A named right and its access level (1 read, 2 and above write, for the rights
// that have levels; 1 for the others).
struct UserRight {
    std::string name;
    std::int64_t level = 1;
};

struct ReferenceRow {
    std::int64_t id = 0;
    std::vector<std::pair<std::string, std::string>> fields; // in column order, ID first
    const std::string* Field(const std::string& name) const;
};

struct DocumentField {
    std::string name;
    std::string caption;
};

struct CatalogObject {
    std::string name;
    std::string progId;
    std::string params;
    std::string caption;
};

class Store {
public:
    // The schema this code writes; a store of a newer schema is refused.
    static constexpr int kSchemaVersion = 2;

    // Opens the store file (creating it when missing). A file of a newer schema, or one
    // that is damaged or no store, is refused (Error, code Store) before anything is
    // written to it; a store of an older schema is copied beside it and then migrated.
    explicit Store(const std::string& path);

    sql::Database& Db() { return db_; }
    int SchemaVersion();
    // A mark that moves whenever what the store holds may have changed: a commit by
    // another connection to the file, or any row changed through this one (also one
    // rolled back since). Equal marks: nothing read from the store since is stale.
    std::pair<std::int64_t, std::int64_t> ChangeMark();
    // What opening the store did that its user should know (the copy kept before a
    // migration), one line each.
    const std::vector<std::string>& Notes() const { return notes_; }

    // Parameters
    std::optional<ParamRow> FindParam(std::int64_t id);
    std::optional<ParamRow> FindParam(const std::string& name, std::int64_t sysuserId);
    // The rows of many names of one owner, or of many ids, read with one statement; what
    // the store does not hold is absent. The order is the store's.
    std::vector<ParamRow> FindParams(const std::vector<std::string_view>& names, std::int64_t sysuserId);
    std::vector<ParamRow> FindParams(const std::vector<std::int64_t>& ids);
    // The rows of an owner (every owner's without one) whose names start with the
    // prefix, by name and owner, each handed to `row` as the statement reads it.
    void ListParams(const std::optional<std::int64_t>& sysuserId, const std::string& namePrefix,
        const std::function<void(const ParamRowView&)>& row);
    ParamRow InsertParam(const std::string& name, std::int64_t sysuserId, const std::string& caption,
        std::string_view value, std::optional<std::int64_t> actor, const std::string& remark);
    // Writes the new value (and caption) with the next version; returns the stored row.
    ParamRow UpdateParam(const ParamRow& row, const std::string& caption, std::string_view value,
        std::optional<std::int64_t> actor, const std::string& remark);
    std::vector<HistoryRow> History(
        const std::vector<std::string>& names, const std::optional<std::int64_t>& sysuserId);
    // The history of the rows of these ids, newest first per id in the order given;
    // an id no row ever had gives nothing.
    std::vector<HistoryRow> HistoryOfIds(const std::vector<std::int64_t>& paramIds);

    // Users and rights
    std::optional<UserRow> FindUser(std::int64_t id);
    std::optional<UserRow> FindUser(const std::string& login);
    std::vector<UserRow> ListUsers();
    std::vector<UserRight> Rights(std::int64_t userId);
    // The user's level of the right, 0 when he does not hold it.
    std::int64_t RightLevel(std::int64_t userId, const std::string& right);
    void PutUser(const UserRow& user, const std::vector<UserRight>& rights);
    bool HasUsers();

    // References, document classes, object catalogue
    // The rows of a reference, nullopt when the store holds no row of it (a reference
    // whose rows hold no values lists empty).
    std::optional<std::vector<ReferenceRow>> FindReference(const std::string& refName);
    // The same, empty for a reference the store does not hold.
    std::vector<ReferenceRow> ListReference(const std::string& refName);
    void ReplaceReference(const std::string& refName, const std::vector<ReferenceRow>& rows);
    std::vector<ReferenceRow> ListDocumentClasses();
    std::optional<std::vector<DocumentField>> DocumentFields(std::int64_t classId);
    void PutDocumentClass(
        std::int64_t id, const std::string& name, const std::string& caption, const std::vector<DocumentField>& fields);
    std::optional<CatalogObject> FindObject(const std::string& name);
    std::vector<CatalogObject> ListObjects();
    void PutObject(const CatalogObject& object);

private:
    void RefuseNewerSchema(int version);
    void Migrate();
    bool HoldsTables();

    sql::Database db_;
    std::string path_;
    std::vector<std::string> notes_;
};

} // namespace server

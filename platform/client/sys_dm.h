#pragma once
// The system data module: the framework's cache of system parameters (the "SYSPARAM"
// rows, loaded once and refreshed after a save), the signed-in user and his rights,
// the current budget, document class names and report forms.
//
// Requests: <REFERENCE ref_name="SYSPARAM" action="list"/> for the parameters,
// <SESSION action="current_user"/> for the user and his rights,
// <REFERENCE ref_name="DOCUMENTCLASS" action="list"/> for class names,
// <REFERENCE ref_name="REPFORM" action="list"/> for report forms.
#include "platform/kernel/data/ndatastore.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace Sys_dm {

inline constexpr int64_t kCommonUser = -99999;

class TSysDM {
public:
    TSysDM();
    ~TSysDM();

    // A parameter's value from the cache; def when the cache holds no such row. With
    // userValue the signed-in user's own row is preferred to the common one; without
    // it only the common row counts. A cache that cannot be loaded (no server) reads
    // as holding nothing, and the next reading asks the server again.
    QString GetSysParamValue(const QString& name, bool userValue, const QString& def);
    // The id of the common row of that name, -1 when there is none.
    int64_t GetSysParamId(const QString& name);
    // The cached rows: ID, VERSION, NAME, PARAM_VALUE, SYSUSER_ID, CAPTION. Loaded at the
    // first use.
    Ndatastore::TNDataStore& SysParam();
    // Whether a store is the cache of parameters (nothing is loaded to tell).
    bool IsSysParamStore(const Ndatastore::TNDataStore* store) const { return store == &params_; }
    // Loads the rows again (after a save). Raises the server's refusal; the cache then
    // keeps what it held.
    void RefreshSysParams();
    // Forgets everything, so the next use asks the server again (a new connection).
    void Reset();

    int64_t CurrentUserID();
    QString CurrentUserLogin();
    QString CurrentUserCaption();
    bool IsAdmin();
    // Administrators hold every right.
    bool HasSysRight(const QString& right);
    // The access level of a right: 0 when not held, 1 read, 2 and above write (rights
    // without levels answer 1 when held).
    int GetSysRightLevel(const QString& right);

    int64_t CurrentBudgetID() const { return budgetId_; }
    void SetCurrentBudgetID(int64_t id) { budgetId_ = id; }

    // The caption of a document class; for a class the server does not know, the
    // empty text when emptyIfUnknown, else the id in decimal.
    QString GetClassNameFromDocClassID(int64_t classId, bool emptyIfUnknown = false);
    // The id of the report form of a report parameter, -1 when it has none.
    int64_t GetRepFormId(const QString& paramName);

private:
    // The rows of a name (letter case ignored), in row order. The index is rebuilt at
    // the first use after any change of the cached rows.
    const std::vector<int>& RowsNamed(const QString& name);
    void BuildIndex();
    void KeepLoadedKeys(QString keys, std::vector<qsizetype> ends);
    void EnsureParams();
    bool TryEnsureParams();
    void EnsureUser();
    Ndatastore::TNDataStore params_;
    bool paramsLoaded_ = false;
    // The first row of each case-folded name; nextNamed_[row] the next row of its name,
    // -1 after the last. The names are keys_, one after another (keyEnds_[row] where
    // the row's ends): as the last load read them while the rows are unchanged since
    // (keysLoaded_), else read from the rows by BuildIndex.
    QHash<QStringView, int> byName_;
    std::vector<int> nextNamed_;
    std::vector<int> named_;
    QString keys_;
    std::vector<qsizetype> keyEnds_;
    bool keysLoaded_ = false;
    bool indexDirty_ = true;
    int indexListener_ = 0;
    struct User {
        int64_t id = 0;
        QString login;
        QString caption;
        bool admin = false;
        QStringList rights;
        QList<int> levels;
    };
    std::optional<User> user_;
    int64_t budgetId_ = 0;
};

// The module of the process.
TSysDM& SysDM();

} // namespace Sys_dm

#pragma once
// What the settings window does with its pages' names and values between the load and
// the save request, without the requests themselves: which names to ask for and which
// pages claim one name twice, which loaded row each page gets, which row each saved
// name becomes, and which versions the save reply brings back.
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace Orvane_Form {

// The window's copy of one loaded parameter (identifier, row version, value in the
// one-line form of the Props text).
class TSysParamValues {
public:
    TSysParamValues() = default;
    TSysParamValues(QString id, QString version, QString value)
        : FVersion(std::move(version)), FID(std::move(id)), FValue(std::move(value))
    { }
    QString FVersion;
    QString FID;
    QString FValue;
};

// One page as the exchange sees it: its unit and class ("Unit - Class") and its names.
struct TPageNames {
    QString owner;
    QStringList names;
};

// The names of a load request, in order of first claim, and the report of names that
// several pages (or one page twice) claim.
struct TLoadPlan {
    QStringList names;
    QStringList duplicated;
    // "SYSPARAM: "<name>" has dupes on:", one line per claimant, an empty line; CRLF.
    QString details;
};

// A row of the load reply.
struct TLoadedRow {
    QString name, id, version, value;
};

// The dictionary of a load while its rows arrive: the first row of a name wins (names
// compared with letter case). TSysParamExchange::TakeLoaded takes it whole.
class TLoadedParams {
public:
    // `expected`: about how many rows are coming (the names asked for).
    explicit TLoadedParams(qsizetype expected = 0);
    // Takes the row's texts (they are moved away) unless its name came already.
    void Add(TLoadedRow& row);

private:
    friend class TSysParamExchange;
    QHash<QString, TSysParamValues> list_;
};

// A row of the save request.
struct TSaveRow {
    QString name;
    QString id; // empty: no "ID"
    QString version; // empty: no "VERSION"
    QString value; // in the one-line form, as the page gave it
};

// The row the server gave back for a saved name: its version, and its identifier (which
// matters for a name saved for the first time).
struct TSavedVersion {
    QString name, version, id;
};

// The text of the duplicate-name message of the load.
QString DuplicateNamesMessage();

// A version text that may be sent and kept: an integer other than 2147483647.
bool UsableVersion(const QString& version);

class TSysParamExchange {
public:
    TLoadPlan PlanLoad(const std::vector<TPageNames>& pages) const;

    // Empties the dictionary and fills it from the reply rows; the first row of a name
    // wins. Names are compared with letter case.
    void TakeLoaded(const std::vector<TLoadedRow>& rows);
    // Replaces the dictionary with a load's.
    void TakeLoaded(TLoadedParams&& loaded);

    // The Props text of one page after a load: exactly those of its names that the
    // server holds. "classlist.expandall" among them sets the expand-all mode; a value
    // that is not a boolean text raises.
    QString PagePropsText(const QStringList& pageNames);

    // The rows of a save from every page's Props text, in page order: the first page
    // that reports a name (compared without letter case) is the one saved.
    std::vector<TSaveRow> PlanSave(const std::vector<QString>& pagePropsTexts) const;

    // Keeps the versions of the save reply for names that have an entry. A name saved
    // without an entry (the store did not hold it at the load) gets one, with the reply's
    // identifier and version and the value sent, so that the next save names the row it
    // made instead of sending it as new again (which the server refuses as a conflict).
    // `sent` are the rows of the request in the one-line form.
    void TakeSaved(const std::vector<TSavedVersion>& versions, const std::vector<TSaveRow>& sent = {});

    bool ExpandAll() const { return FExpandAll; }
    const QHash<QString, TSysParamValues>& Params() const { return FSysParamList; }
    void Clear() { FSysParamList.clear(); }

private:
    // "classlist.expandall" as loaded: a value that is not a boolean text raises.
    void ReadExpandAll(const QString& value);
    // The save row of a name: its value, and the loaded row's ID and usable VERSION.
    TSaveRow SaveRow(const QString& name, const QString& value) const;

    QHash<QString, TSysParamValues> FSysParamList;
    bool FExpandAll = false;
};

} // namespace Orvane_Form

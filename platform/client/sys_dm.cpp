/*
 * Keeps the system parameters and the current user's data in memory, fetching each on first use
 * and answering lookups from there. A lookup by name loads the list if needed through
 * EnsureParams, then goes through RowsNamed, which rebuilds the name index when the store has
 * changed since the last build. The store, the folded names and the index belong together, and the
 * store's listener marks the other two stale. User data is a separate cache filled by EnsureUser.
 * Class names and report forms come from Refdata, which Reset invalidates along with both caches.
 */
#include "platform/client/sys_dm.h"

#include "platform/client/refdata.h"
#include "platform/client/sysparam_list.h"
#include "platform/kernel/servintf.h"
#include "platform/rtl/sysutils.h"
#include "platform/xml/dom.h"

#include <algorithm>
#include <deque>

using Ndatastore::TNFieldType;

namespace Sys_dm {

namespace {
QString ListRequest()
{
    xml::Document doc;
    xml::Element e = doc.createElement(QStringLiteral("REFERENCE"));
    e.setAttribute(QStringLiteral("ref_name"), QStringLiteral("SYSPARAM"));
    e.setAttribute(QStringLiteral("action"), QStringLiteral("list"));
    return e.xml();
}
// An attribute's integer as StrToInt64Def reads it; the plain decimals the server
// writes are read where the reply holds them, without a text made for each.
int64_t IntOf(QUtf8StringView v, int64_t def)
{
    const qsizetype n = v.size();
    const qsizetype from = n > 0 && v[0] == '-' ? 1 : 0;
    // Eighteen digits always fit into int64_t, so the loop needs no overflow check. "-42" gives
    // from = 1, r = 42 and the result -42; "12a" stops at the letter and, like an empty text, a
    // lone "-" or a longer number, goes to StrToInt64Def.
    if (n > from && n - from <= 18) {
        int64_t r = 0;
        qsizetype i = from;
        for (; i < n && v[i] >= '0' && v[i] <= '9'; ++i)
            r = r * 10 + (v[i] - '0');
        if (i == n)
            return from ? -r : r;
    }
    return vcl::StrToInt64Def(v.toString(), def);
}
// Appends a name as the index keys it (case-folded), from its text in UTF-8: plain
// ASCII is folded where it is read.
void AppendFolded(QString& keys, std::string_view name)
{
    const qsizetype at = keys.size();
    const qsizetype n = qsizetype(name.size());
    keys.resize(at + n);
    char16_t* to = reinterpret_cast<char16_t*>(keys.data()) + at;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[size_t(i)]);
        if (c >= 0x80) {
            // One non-ASCII byte discards the part already folded and redoes the whole name
            // through QString, since folding needs whole characters and the length in UTF-16 units
            // may differ from n.
            keys.truncate(at);
            keys += QString::fromUtf8(name.data(), n).toCaseFolded();
            return;
        }
        to[i] = char16_t(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
}
} // namespace

TSysDM::TSysDM()
{
    params_.AddFieldDef(QStringLiteral("ID"), TNFieldType::ftLargeint);
    params_.AddFieldDef(QStringLiteral("VERSION"), TNFieldType::ftLargeint);
    params_.AddFieldDef(QStringLiteral("NAME"), TNFieldType::ftString, 50);
    params_.AddFieldDef(QStringLiteral("PARAM_VALUE"), TNFieldType::ftMemo);
    params_.AddFieldDef(QStringLiteral("SYSUSER_ID"), TNFieldType::ftLargeint);
    params_.AddFieldDef(QStringLiteral("CAPTION"), TNFieldType::ftString, 255);
    params_.Activate();
    // A change of the store outdates both the index and the names kept from a load, so the next
    // RowsNamed reads the names from the rows again.
    indexListener_ = params_.AddListener([this](const Ndatastore::TNStoreChange&) {
        indexDirty_ = true;
        keysLoaded_ = false;
    });
}

// The listener captures this, so it is detached before the members it writes to are destroyed.
TSysDM::~TSysDM() { params_.RemoveListener(indexListener_); }

void TSysDM::BuildIndex()
{
    const int count = params_.GetRecordCount();
    // The index keys are views into keys_, so they must go before keys_ is rebuilt.
    byName_.clear();
    // Names kept by the last load are used when they are still valid and match the row count;
    // otherwise they are folded again from the store. All names lie in one string, and keyEnds_
    // holds the end of each: "ab" and "cde" give "abcde" with ends 2 and 5.
    if (!keysLoaded_ || keyEnds_.size() != size_t(count)) {
        const int fName = params_.GetFieldIndex(QStringLiteral("NAME"));
        keys_.clear();
        keyEnds_.clear();
        keyEnds_.reserve(size_t(count));
        for (int row = 0; row < count; ++row) {
            keys_ += params_.GetFieldText(row, fName).toCaseFolded();
            keyEnds_.push_back(keys_.size());
        }
    }
    keysLoaded_ = false;
    byName_.reserve(count);
    nextNamed_.assign(size_t(count), -1);
    // From the last row up, so that each name's first row ends up in the index and
    // every row links to the next one of its name.
    for (int row = count - 1; row >= 0; --row) {
        const qsizetype from = row > 0 ? keyEnds_[size_t(row) - 1] : 0;
        const QStringView key(keys_.constData() + from, keyEnds_[size_t(row)] - from);
        const auto it = byName_.find(key);
        if (it == byName_.end()) {
            byName_.insert(key, row);
        } else {
            // For rows named A, B, A the pass sets A to 2, then B to 1, then links row 0 to row 2
            // and sets A to 0. Looking up A then yields rows 0 and 2, in store order.
            nextNamed_[size_t(row)] = *it;
            *it = row;
        }
    }
    indexDirty_ = false;
}

// Matches without regard to case and returns the rows in ascending order, empty when there are
// none. The result is a shared member that the next call overwrites, so callers must finish with
// it first.
const std::vector<int>& TSysDM::RowsNamed(const QString& name)
{
    if (indexDirty_)
        BuildIndex();
    named_.clear();
    const QString key = name.toCaseFolded();
    const auto it = byName_.constFind(QStringView(key));
    if (it != byName_.constEnd())
        for (int row = *it; row >= 0; row = nextNamed_[size_t(row)])
            named_.push_back(row);
    return named_;
}

// Raises when the list cannot be loaded, unlike the lookups by name, which fall back to a default.
Ndatastore::TNDataStore& TSysDM::SysParam()
{
    EnsureParams();
    return params_;
}

void TSysDM::EnsureParams()
{
    if (!paramsLoaded_)
        RefreshSysParams();
}

// Replaces the whole cache with the server's current list. The request and the parsing come before
// the store is cleared, so a failure there leaves the old rows in place. Both branches fill the
// store and the folded names side by side, one end position per row.
void TSysDM::RefreshSysParams()
{
    const std::string reply = Servintf::ExchangeXMLUtf8(ListRequest());
    enum { kId, kVersion, kName, kValue, kUser, kCaption, kFields };
    static constexpr QByteArrayView attributeNames[kFields]
        = {"ID", "VERSION", "NAME", "PARAM_VALUE", "SYSUSER_ID", "CAPTION"};
    int fields[kFields];
    for (int k = 0; k < kFields; ++k)
        fields[k] = params_.GetFieldIndex(QString::fromLatin1(attributeNames[k]));

    // The list as the server writes it is read where the reply holds it; anything else
    // (an error reply included) as a document.
    std::vector<TParamRowText> texts;
    // A deque keeps its elements in place as it grows, so views of earlier texts stay valid while
    // more are added.
    std::deque<std::string> decoded;
    if (ReadParamListText(reply, texts, decoded)) {
        // One buffer serves all rows; every row writes all six fields, so no value of the previous
        // row is left over.
        std::vector<Ndatastore::TNValueView> values(size_t(params_.FieldCount()));
        const auto put = [&](int k, Ndatastore::TNValueView v) {
            if (fields[k] >= 0)
                values[size_t(fields[k])] = v;
        };
        const auto utf8 = [](std::string_view t) { return QUtf8StringView(t.data(), qsizetype(t.size())); };
        // A text never has more UTF-16 units than UTF-8 bytes.
        quint64 units = 0, nameUnits = 0;
        // The sums are upper bounds for the reservation: a two-byte UTF-8 letter counts as 2 here
        // but takes one UTF-16 unit.
        for (const TParamRowText& row : texts) {
            units += row.name.size() + row.value.size() + row.caption.size();
            nameUnits += row.name.size();
        }
        QString keys;
        keys.reserve(qsizetype(nameUnits));
        std::vector<qsizetype> ends;
        ends.reserve(texts.size());
        params_.BeginUpdate();
        params_.Clear();
        params_.ReserveRows(int(texts.size()), units);
        for (const TParamRowText& row : texts) {
            AppendFolded(keys, row.name);
            ends.push_back(keys.size());
            put(kId, Ndatastore::TNValueView::Of(IntOf(utf8(row.id), 0)));
            put(kVersion, Ndatastore::TNValueView::Of(IntOf(utf8(row.version), 0)));
            put(kName, Ndatastore::TNValueView::Of(utf8(row.name)));
            put(kValue, Ndatastore::TNValueView::Of(utf8(row.value)));
            // A row without a readable user id counts as a common value, valid for every user.
            put(kUser, Ndatastore::TNValueView::Of(IntOf(utf8(row.sysuserId), kCommonUser)));
            put(kCaption, Ndatastore::TNValueView::Of(utf8(row.caption)));
            params_.AddRowOfViews(values.data(), int(values.size()));
        }
        params_.EndUpdate();
        // Must come after the store is filled: a change reported later would drop the names just
        // kept.
        KeepLoadedKeys(std::move(keys), std::move(ends));
        paramsLoaded_ = true;
        return;
    }

    const xml::Document doc = Servintf::ParseResultUtf8(QByteArrayView(reply.data(), qsizetype(reply.size())));
    // Read everything first, so a refusal halfway leaves the cache as it was.
    std::vector<QVector<QVariant>> rows;
    QString keys;
    std::vector<qsizetype> ends;
    // The attributes of a row, read in one pass; the first of a name counts, as when
    // asked for by name.
    const QString valueTag = QStringLiteral("PARAM_VALUE");
    std::vector<xml::AttributeView> attributes;
    for (const xml::Element& e : doc.documentElement().childElements()) {
        e.attributeViews(attributes);
        const xml::AttributeView* found[kFields] = {};
        for (const xml::AttributeView& a : attributes) {
            const QByteArrayView name(a.name.data(), a.name.size());
            // A slot already filled is skipped, which is what makes the first attribute of a name
            // win.
            for (int k = 0; k < kFields; ++k)
                if (!found[k] && name == attributeNames[k]) {
                    found[k] = &a;
                    break;
                }
        }
        const auto text = [&](int k) { return found[k] ? found[k]->value.toString() : QString(); };
        const auto number = [&](int k, int64_t def) { return qint64(found[k] ? IntOf(found[k]->value, def) : def); };
        QVector<QVariant> values(params_.FieldCount());
        values[fields[kId]] = number(kId, 0);
        values[fields[kVersion]] = number(kVersion, 0);
        values[fields[kName]] = text(kName);
        const xml::Element valueElement = e.firstChildElement(valueTag);
        // A child element PARAM_VALUE takes precedence over the attribute of that name, even when
        // the element is empty.
        values[fields[kValue]] = valueElement.isNull() ? text(kValue) : valueElement.text();
        values[fields[kUser]] = number(kUser, kCommonUser);
        values[fields[kCaption]] = text(kCaption);
        keys += values[fields[kName]].toString().toCaseFolded();
        ends.push_back(keys.size());
        rows.push_back(std::move(values));
    }
    params_.BeginUpdate();
    params_.Clear();
    params_.ReserveRows(int(rows.size()));
    for (const auto& r : rows)
        params_.AddRow(r);
    params_.EndUpdate();
    KeepLoadedKeys(std::move(keys), std::move(ends));
    paramsLoaded_ = true;
}

// Takes over the folded names of a fresh load, so the next BuildIndex need not read them from the
// store. The ends must match the store's rows in number and order, because BuildIndex checks only
// the number.
void TSysDM::KeepLoadedKeys(QString keys, std::vector<qsizetype> ends)
{
    // The index holds views of the names it was built from.
    byName_.clear();
    indexDirty_ = true;
    keys_ = std::move(keys);
    keyEnds_ = std::move(ends);
    // Any change of the rows from now on drops these names (the listener).
    keysLoaded_ = true;
}

// Fetches nothing itself; the next use of the parameters or of the user asks the server again.
void TSysDM::Reset()
{
    params_.Clear();
    paramsLoaded_ = false;
    user_.reset();
    Refdata::Invalidate();
}

// Turns a failed load into false. The loaded flag stays unset, so each later lookup repeats the
// request until one succeeds.
bool TSysDM::TryEnsureParams()
{
    try {
        EnsureParams();
        return true;
    } catch (const vcl::Exception&) {
        // Read as absent; the next reading asks again.
        return false;
    }
}

// A user's own row wins over the common one, wherever each stands in the list. With a common value
// "10" and a value "20" for user 7, that user gets "20" when userValue is set and "10" otherwise.
// The default applies only when no row fits or the list cannot be loaded; a row with an empty
// value returns that empty text.
QString TSysDM::GetSysParamValue(const QString& name, bool userValue, const QString& def)
{
    if (!TryEnsureParams())
        return def;
    const int fUser = params_.GetFieldIndex(QStringLiteral("SYSUSER_ID"));
    const int fValue = params_.GetFieldIndex(QStringLiteral("PARAM_VALUE"));
    // If the user cannot be determined, me stays kCommonUser and the test for an own row below
    // cannot succeed.
    int64_t me = kCommonUser;
    if (userValue) {
        try {
            me = CurrentUserID();
        } catch (const vcl::Exception&) {
            // Without the user only the common value counts.
        }
    }
    int common = -1;
    for (const int row : RowsNamed(name)) {
        const int64_t owner = params_.GetValue(row, fUser).toLongLong();
        if (userValue && owner == me && me != kCommonUser)
            return params_.GetFieldText(row, fValue);
        // No return here, because the user's own row may still follow; the first common row is
        // remembered.
        if (owner == kCommonUser && common < 0)
            common = row;
    }
    return common >= 0 ? params_.GetFieldText(common, fValue) : def;
}

// Looks at the common row only, never at a user's own. Returns -1 when there is none or the list
// cannot be loaded.
int64_t TSysDM::GetSysParamId(const QString& name)
{
    if (!TryEnsureParams())
        return -1;
    for (const int row : RowsNamed(name))
        if (params_.GetValue(row, QStringLiteral("SYSUSER_ID")).toLongLong() == kCommonUser)
            return params_.GetValue(row, QStringLiteral("ID")).toLongLong();
    return -1;
}

// Loads the user once and raises when the request fails, so the getters below can raise too.
void TSysDM::EnsureUser()
{
    if (user_)
        return;
    xml::Document doc;
    xml::Element request = doc.createElement(QStringLiteral("SESSION"));
    request.setAttribute(QStringLiteral("action"), QStringLiteral("current_user"));
    const xml::Document reply = Servintf::ExecXMLDocument(request.xml());
    const xml::Element e = reply.documentElement();
    User u;
    u.id = vcl::StrToInt64Def(e.getAttribute(QStringLiteral("ID")), 0);
    u.login = e.getAttribute(QStringLiteral("LOGIN"));
    u.caption = e.getAttribute(QStringLiteral("CAPTION"));
    u.admin = e.getAttribute(QStringLiteral("IS_ADMIN")) == QLatin1String("1");
    for (const xml::Element& r : e.childElements(QStringLiteral("RIGHT"))) {
        u.rights << r.getAttribute(QStringLiteral("NAME"));
        // Rights and levels are parallel lists, and GetSysRightLevel relies on equal positions. A
        // right without a readable LEVEL gets level 1.
        u.levels << vcl::StrToIntDef(r.getAttribute(QStringLiteral("LEVEL")), 1);
    }
    // Assigned only after the reply is read in full, so an exception on the way leaves the user
    // unset and the next call asks again.
    user_ = u;
}

int64_t TSysDM::CurrentUserID()
{
    EnsureUser();
    return user_->id;
}

QString TSysDM::CurrentUserLogin()
{
    EnsureUser();
    return user_->login;
}

QString TSysDM::CurrentUserCaption()
{
    EnsureUser();
    return user_->caption;
}

bool TSysDM::IsAdmin()
{
    EnsureUser();
    return user_->admin;
}

// An administrator has every right. For others the name alone counts, compared without case; the
// level is not considered.
bool TSysDM::HasSysRight(const QString& right)
{
    EnsureUser();
    if (user_->admin)
        return true;
    for (const QString& r : user_->rights)
        if (vcl::SameText(r, right))
            return true;
    return false;
}

int TSysDM::GetSysRightLevel(const QString& right)
{
    EnsureUser();
    // An administrator starts at 2, others at 0, which also stands for a right not held. The
    // highest listed level wins: a right listed with 1 and 3 gives 3.
    int level = user_->admin ? 2 : 0;
    for (int i = 0; i < user_->rights.size(); ++i)
        if (vcl::SameText(user_->rights[i], right))
            level = std::max(level, user_->levels[i]);
    return level;
}

// For a class that is not found, the result is the id as text, or an empty text when
// emptyIfUnknown is set.
QString TSysDM::GetClassNameFromDocClassID(int64_t classId, bool emptyIfUnknown)
{
    if (const auto row = Refdata::Find(QStringLiteral("DOCUMENTCLASS"), classId))
        return row->Field(QStringLiteral("CAPTION"));
    return emptyIfUnknown ? QString() : QString::number(classId);
}

// Returns the first form whose NAME matches without regard to case. -1 means either no match or a
// list that could not be read.
int64_t TSysDM::GetRepFormId(const QString& paramName)
{
    try {
        for (const TRefRow& row : Refdata::List(QStringLiteral("REPFORM")))
            if (vcl::SameText(row.Field(QStringLiteral("NAME")), paramName))
                return row.ID;
    } catch (const vcl::Exception&) {
        // A server without report forms: no parameter has one.
    }
    return -1;
}

// The single instance is created at the first call and lives until the program ends, so all
// callers share one cache.
TSysDM& SysDM()
{
    static TSysDM dm;
    return dm;
}

} // namespace Sys_dm

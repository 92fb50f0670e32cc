#include "platform/com/registry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#include <QStringDecoder>

#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace com {

namespace {

QString& overridePath()
{
    static QString path;
    return path;
}

QMutex& registryMutex()
{
    static QMutex m;
    return m;
}

qint64 g_writeFault = -1;
bool g_quickReader = true;

constexpr auto kFormatKey = "orvane-registry";
constexpr int kFormatVersion = 1;

// Key and value names are nearly always ASCII: lowered without Qt's Unicode tables, and
// not copied at all when there is nothing to lower.
QString lower(const QString& s)
{
    const char16_t* const begin = reinterpret_cast<const char16_t*>(s.constData());
    const qsizetype size = s.size();
    // Two passes without an early exit, which the compiler turns into vector code: one
    // tells whether anything is to be lowered and whether it is all ASCII, one copies.
    char16_t any = 0, upper = 0;
    for (qsizetype i = 0; i < size; ++i) {
        any |= begin[i];
        upper |= char16_t(char16_t(begin[i] - u'A') < 26);
    }
    if (any >= 0x80)
        return s.toLower();
    if (!upper)
        return s;
    QString out(size, Qt::Uninitialized);
    char16_t* const o = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < size; ++i)
        o[i] = char16_t(begin[i] + (char16_t(begin[i] - u'A') < 26 ? u'a' - u'A' : 0));
    return out;
}

// The registry text as Serialize writes it: one object holding the format number and an
// object of keys, each an object of text values. Reads exactly that much JSON; anything
// else (another kind of value, a surrogate escape, a name given twice, bytes that are
// not UTF-8) makes it answer false and the text goes to the JSON document reader, whose
// messages a damaged file then gets.
class TWrittenRegistryReader {
public:
    explicit TWrittenRegistryReader(const QByteArray& data) : p_(data.constData()), end_(p_ + data.size()) { }

    bool Take(char c)
    {
        SkipSpace();
        if (p_ == end_ || *p_ != c)
            return false;
        ++p_;
        return true;
    }
    bool Next(char c)
    {
        SkipSpace();
        return p_ != end_ && *p_ == c;
    }
    bool AtEnd()
    {
        SkipSpace();
        return p_ == end_;
    }
    // A JSON string.
    bool String(QString& out)
    {
        if (!Take('"'))
            return false;
        const char* start = p_;
        bool plain = true, ascii = true;
        for (;;) {
            // Runs of plain ASCII, the bulk of every name and value, in one test a byte.
            while (p_ != end_ && kPlain[static_cast<unsigned char>(*p_)])
                ++p_;
            if (p_ == end_)
                return false;
            const auto b = static_cast<unsigned char>(*p_);
            if (b == '"')
                break;
            if (b < 0x20)
                return false;
            if (b == '\\') {
                plain = false;
                if (++p_ == end_)
                    return false;
            } else {
                ascii = false;
            }
            ++p_;
        }
        const char* const stop = p_++;
        if (plain && ascii) {
            out = QString::fromLatin1(start, stop - start);
            return true;
        }
        std::string_view bytes(start, stop - start);
        if (!plain) {
            // Unescaped into a buffer kept from string to string.
            std::string& buffer = scratch_;
            buffer.clear();
            const char* run = start;
            for (const char* q = start; q != stop; ++q) {
                if (*q != '\\')
                    continue;
                buffer.append(run, q - run);
                // JSON's one-letter escapes and what they stand for; "\u" and four hex
                // digits for any other character but a surrogate.
                static constexpr std::string_view letters = "\"\\/bfnrt", meant = "\"\\/\b\f\n\r\t";
                if (const size_t k = letters.find(*++q); k != std::string_view::npos) {
                    buffer += meant[k];
                } else if (*q == 'u') {
                    if (stop - q < 5)
                        return false;
                    bool ok = true;
                    for (int i = 1; i <= 4; ++i)
                        ok = ok && std::isxdigit(static_cast<unsigned char>(q[i]));
                    const uint code = ok ? QByteArray::fromRawData(q + 1, 4).toUInt(&ok, 16) : 0;
                    if (!ok || (code >= 0xD800 && code <= 0xDFFF))
                        return false;
                    if (code >= 0x80)
                        ascii = false;
                    buffer += QString(QChar(char16_t(code))).toStdString();
                    q += 4;
                } else {
                    return false;
                }
                run = q + 1;
            }
            buffer.append(run, stop - run);
            bytes = buffer;
        }
        const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
        if (ascii) {
            out = QString::fromLatin1(view);
            return true;
        }
        QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        out = decode(view);
        return !decode.hasError();
    }
    // The format number: digits only.
    bool Integer(int& out)
    {
        SkipSpace();
        const char* start = p_;
        qint64 v = 0;
        for (; p_ != end_ && *p_ >= '0' && *p_ <= '9' && p_ - start < 9; ++p_)
            v = v * 10 + (*p_ - '0');
        if (p_ == start || (p_ != end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E' || (*p_ >= '0' && *p_ <= '9')))
            || (*start == '0' && p_ - start > 1))
            return false;
        out = int(v);
        return true;
    }

private:
    // The bytes a string holds as they are: printable ASCII but the quote and backslash.
    static constexpr auto kPlain = [] {
        std::array<bool, 256> t{};
        for (int b = 0x20; b < 0x80; ++b)
            t[b] = b != '"' && b != '\\';
        return t;
    }();

    void SkipSpace()
    {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
    }
    const char* p_;
    const char* const end_;
    std::string scratch_;
};

} // namespace

namespace detail {
void SetRegistryWriteFault(qint64 failAfterBytes)
{
    QMutexLocker lock(&registryMutex());
    g_writeFault = failAfterBytes;
}

void SetQuickRegistryReader(bool on)
{
    QMutexLocker lock(&registryMutex());
    g_quickReader = on;
}
} // namespace detail

TRegistry::TRegistry(QString path) : path_(std::move(path)) { }

QString TRegistry::DefaultPath()
{
    {
        QMutexLocker lock(&registryMutex());
        if (!overridePath().isEmpty())
            return overridePath();
    }
    const QString env = qEnvironmentVariable("ORVANE_REGISTRY");
    if (!env.isEmpty())
        return env;
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/orvane/registry");
}

void TRegistry::SetDefaultPath(const QString& path)
{
    QMutexLocker lock(&registryMutex());
    overridePath() = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

QString TRegistry::NormalizeKey(const QString& key)
{
    // Most keys are written in their normal form already: no slash, no backslash at
    // either end or after another one (one pass without an early exit: vector code).
    const char16_t* const c = reinterpret_cast<const char16_t*>(key.constData());
    const qsizetype size = key.size();
    if (size != 0 && c[0] != u'\\' && c[size - 1] != u'\\') {
        char16_t odd = c[0] == u'/';
        for (qsizetype i = 1; i < size; ++i)
            odd |= char16_t(c[i] == u'/') | (char16_t(c[i] == u'\\') & char16_t(c[i - 1] == u'\\'));
        if (!odd)
            return key;
    }
    if (key.isEmpty())
        return key;
    const QStringList parts
        = QString(key).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('\\'));
}

void TRegistry::Load()
{
    QFile f(path_);
    if (!f.exists()) {
        keys_.clear();
        modified_ = false;
        return;
    }
    if (!f.open(QIODevice::ReadOnly))
        throw ERegistryError(
            QStringLiteral("Не удалось прочитать реестр классов «%1»: %2").arg(path_, f.errorString()));
    Parse(f.readAll());
}

void TRegistry::Parse(const QByteArray& data)
{
    bool quick;
    {
        QMutexLocker lock(&registryMutex());
        quick = g_quickReader;
    }
    if (!quick || !ParseWritten(data))
        ParseGeneral(data);
}

bool TRegistry::ParseWritten(const QByteArray& data)
{
    TWrittenRegistryReader in(data);
    if (!in.Take('{'))
        return false;
    QMap<QString, Key> keys;
    bool haveFormat = false, haveKeys = false;
    QString field;
    do {
        if (!in.String(field) || !in.Take(':'))
            return false;
        if (field == QLatin1String(kFormatKey)) {
            int version = 0;
            if (haveFormat || !in.Integer(version) || version != kFormatVersion)
                return false;
            haveFormat = true;
        } else if (field == QLatin1String("keys")) {
            if (haveKeys || !in.Take('{'))
                return false;
            haveKeys = true;
            if (!in.Take('}')) {
                QString keyText, valueName, value;
                do {
                    if (!in.String(keyText) || !in.Take(':') || !in.Take('{'))
                        return false;
                    Key k{NormalizeKey(keyText), {}};
                    if (k.name.isEmpty())
                        return false;
                    if (!in.Take('}')) {
                        do {
                            if (!in.String(valueName) || !in.Take(':') || !in.String(value))
                                return false;
                            QString l = lower(valueName);
                            if (k.values.contains(l))
                                return false;
                            k.values.insert(std::move(l), {valueName, value});
                        } while (in.Take(','));
                        if (!in.Take('}'))
                            return false;
                    }
                    QString l = lower(k.name);
                    // The file lists its keys nearly in the map's order: each goes in
                    // at the end without a search unless it sorts before the last.
                    if (!keys.isEmpty() && !(keys.lastKey() < l)) {
                        if (keys.contains(l))
                            return false;
                        keys.insert(std::move(l), std::move(k));
                    } else {
                        keys.insert(keys.cend(), std::move(l), std::move(k));
                    }
                } while (in.Take(','));
                if (!in.Take('}'))
                    return false;
            }
        } else {
            return false;
        }
    } while (in.Take(','));
    if (!in.Take('}') || !in.AtEnd() || !haveFormat || !haveKeys)
        return false;
    keys_ = std::move(keys);
    modified_ = false;
    return true;
}

void TRegistry::ParseGeneral(const QByteArray& data)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        throw ERegistryDamaged(
            QStringLiteral("Реестр классов «%1» повреждён: %2 (позиция %3)")
                .arg(path_,
                    err.error != QJsonParseError::NoError ? err.errorString() : QStringLiteral("нет корневого объекта"))
                .arg(err.offset));
    const QJsonObject root = doc.object();
    if (root.value(QLatin1String(kFormatKey)).toInt(-1) != kFormatVersion
        || !root.value(QStringLiteral("keys")).isObject())
        throw ERegistryDamaged(QStringLiteral("Файл «%1» не является реестром классов").arg(path_));
    QMap<QString, Key> keys;
    const QJsonObject jkeys = root.value(QStringLiteral("keys")).toObject();
    for (auto it = jkeys.begin(); it != jkeys.end(); ++it) {
        const QString name = NormalizeKey(it.key());
        if (name.isEmpty() || !it.value().isObject())
            throw ERegistryDamaged(QStringLiteral("Реестр классов «%1» повреждён: ключ «%2»").arg(path_, it.key()));
        Key k{name, {}};
        const QJsonObject jvalues = it.value().toObject();
        for (auto v = jvalues.begin(); v != jvalues.end(); ++v) {
            if (!v.value().isString())
                throw ERegistryDamaged(QStringLiteral("Реестр классов «%1» повреждён: значение «%2» ключа «%3»")
                                           .arg(path_, v.key(), name));
            k.values.insert(lower(v.key()), {v.key(), v.value().toString()});
        }
        keys.insert(lower(name), std::move(k));
    }
    keys_ = std::move(keys);
    modified_ = false;
}

QByteArray TRegistry::Serialize() const
{
    QJsonObject jkeys;
    for (const Key& k : keys_) {
        QJsonObject jvalues;
        for (const auto& v : k.values)
            jvalues.insert(v.first, v.second);
        jkeys.insert(k.name, jvalues);
    }
    QJsonObject root;
    root.insert(QLatin1String(kFormatKey), kFormatVersion);
    root.insert(QStringLiteral("keys"), jkeys);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

void TRegistry::Save() const
{
    const QFileInfo info(path_);
    if (!QDir().mkpath(info.absolutePath()))
        throw ERegistryError(
            QStringLiteral("Не удалось создать каталог реестра классов «%1»").arg(info.absolutePath()));
    const QByteArray data = Serialize();
    qint64 fault;
    {
        QMutexLocker lock(&registryMutex());
        fault = std::exchange(g_writeFault, qint64(-1));
    }
    QSaveFile f(path_);
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly))
        throw ERegistryError(QStringLiteral("Не удалось записать реестр классов «%1»: %2").arg(path_, f.errorString()));
    if (fault >= 0) {
        f.write(data.left(fault));
        f.cancelWriting();
        throw ERegistryError(QStringLiteral("Не удалось записать реестр классов «%1»: запись прервана").arg(path_));
    }
    if (f.write(data) != data.size() || !f.commit())
        throw ERegistryError(QStringLiteral("Не удалось записать реестр классов «%1»: %2").arg(path_, f.errorString()));
}

bool TRegistry::KeyExists(const QString& key) const
{
    const QString k = lower(NormalizeKey(key));
    if (k.isEmpty())
        return true;
    auto it = keys_.lowerBound(k);
    if (it == keys_.end())
        return false;
    if (it.key() == k)
        return true;
    // A subkey implies its parent; subkeys sort right after "k\".
    const QString prefix = k + QLatin1Char('\\');
    it = keys_.lowerBound(prefix);
    return it != keys_.end() && it.key().startsWith(prefix);
}

void TRegistry::CreateKey(const QString& key)
{
    const QString name = NormalizeKey(key);
    if (name.isEmpty())
        return;
    const QString k = lower(name);
    if (!keys_.contains(k)) {
        keys_.insert(k, Key{name, {}});
        modified_ = true;
    }
}

void TRegistry::DeleteKey(const QString& key)
{
    const QString k = lower(NormalizeKey(key));
    if (k.isEmpty())
        return;
    if (keys_.remove(k))
        modified_ = true;
    const QString prefix = k + QLatin1Char('\\');
    for (auto it = keys_.lowerBound(prefix); it != keys_.end() && it.key().startsWith(prefix);) {
        it = keys_.erase(it);
        modified_ = true;
    }
}

QStringList TRegistry::SubKeys(const QString& key) const
{
    const QString k = lower(NormalizeKey(key));
    const QString prefix = k.isEmpty() ? QString() : k + QLatin1Char('\\');
    QStringList result;
    QString lastLower;
    for (auto it = keys_.lowerBound(prefix); it != keys_.end() && it.key().startsWith(prefix); ++it) {
        const QString rest = it->name.mid(prefix.size());
        const QString child = rest.section(QLatin1Char('\\'), 0, 0);
        if (lower(child) != lastLower) {
            lastLower = lower(child);
            result.append(child);
        }
    }
    return result;
}

bool TRegistry::ValueExists(const QString& key, const QString& name) const
{
    auto it = keys_.constFind(lower(NormalizeKey(key)));
    return it != keys_.constEnd() && it->values.contains(lower(name));
}

QString TRegistry::ReadString(const QString& key, const QString& name, const QString& def) const
{
    auto it = keys_.constFind(lower(NormalizeKey(key)));
    if (it == keys_.constEnd())
        return def;
    auto v = it->values.constFind(lower(name));
    return v == it->values.constEnd() ? def : v->second;
}

void TRegistry::WriteString(const QString& key, const QString& name, const QString& value)
{
    const QString n = NormalizeKey(key);
    if (n.isEmpty())
        throw ERegistryError(QStringLiteral("Пустое имя ключа реестра"));
    const QString k = lower(n);
    auto it = keys_.find(k);
    if (it == keys_.end()) {
        it = keys_.insert(k, Key{n, {}});
        modified_ = true;
    }
    const QString valueName = lower(name);
    const auto v = it->values.constFind(valueName);
    if (v != it->values.constEnd() && v->first == name && v->second == value)
        return;
    it->values.insert(valueName, {name, value});
    modified_ = true;
}

void TRegistry::DeleteValue(const QString& key, const QString& name)
{
    auto it = keys_.find(lower(NormalizeKey(key)));
    if (it != keys_.end() && it->values.remove(lower(name)))
        modified_ = true;
}

QStringList TRegistry::ValueNames(const QString& key) const
{
    QStringList result;
    auto it = keys_.constFind(lower(NormalizeKey(key)));
    if (it != keys_.constEnd())
        for (const auto& v : it->values)
            result.append(v.first);
    return result;
}

bool TRegistry::SameContent(const TRegistry& other) const { return keys_ == other.keys_; }

namespace {
struct FileStamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QString& path)
{
    struct stat st { };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, st.st_dev, st.st_ino, st.st_size, (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

struct CachedRegistry {
    QString path;
    FileStamp stamp;
    std::shared_ptr<const TRegistry> reg;
};
CachedRegistry g_cache;

QStringList& registryNotes()
{
    static QStringList notes;
    return notes;
}

// "registry" -> "registry.damaged-20261229-093319", or "...-2", "...-3" when taken.
QString setAsideName(const QString& path)
{
    const QString base
        = path + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

} // namespace

QStringList TakeRegistryNotes()
{
    QMutexLocker lock(&registryMutex());
    return std::exchange(registryNotes(), QStringList());
}

void UpdateRegistryFile(const QString& path, const std::function<void(TRegistry&)>& change, TDamagedRegistry damaged)
{
    // Most updates change nothing (a host registers the same library at every start):
    // they are tried first on the file as it is, without the lock, whose file is written
    // and synced to disk each time it is taken. A save renames a whole file into place,
    // so this read sees one registry or the other, never a part.
    if (const FileStamp before = stampOf(path); before.exists) {
        auto reg = std::make_shared<TRegistry>(path);
        bool read = true;
        try {
            reg->Load();
        } catch (const ERegistryError&) {
            read = false; // damaged or unreadable: the locked update says what happens
        }
        if (read) {
            change(*reg);
            if (!reg->Modified()) {
                QMutexLocker cacheLock(&registryMutex());
                if (stampOf(path) == before)
                    g_cache = CachedRegistry{path, before, std::move(reg)};
                return;
            }
        }
    }
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        throw ERegistryError(
            QStringLiteral("Не удалось создать каталог реестра классов «%1»").arg(info.absolutePath()));
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(30000))
        throw ERegistryError(QStringLiteral("Реестр классов «%1» занят другим процессом").arg(path));
    TRegistry reg(path);
    QString note;
    const bool existed = stampOf(path).exists;
    try {
        reg.Load();
    } catch (const ERegistryDamaged& e) {
        if (damaged != TDamagedRegistry::SetAside)
            throw;
        // Renamed, not copied: the damaged bytes stay exactly as they were.
        const QString aside = setAsideName(path);
        if (!QFile::rename(path, aside))
            throw ERegistryError(
                QStringLiteral("%1; не удалось сохранить его как «%2», реестр не изменён").arg(e.Message(), aside));
        note = QStringLiteral("%1; файл сохранён как «%2», реестр классов создан заново").arg(e.Message(), aside);
        reg = TRegistry(path);
    }
    change(reg);
    if (!existed || !note.isEmpty() || reg.Modified())
        reg.Save();
    // Under the lock no other update can come between, so the file's stamp now is that of
    // what `reg` holds.
    auto kept = std::make_shared<const TRegistry>(std::move(reg));
    const FileStamp stamp = stampOf(path);
    QMutexLocker cacheLock(&registryMutex());
    g_cache = stamp.exists ? CachedRegistry{path, stamp, std::move(kept)} : CachedRegistry{};
    if (!note.isEmpty())
        registryNotes().append(note);
}

std::shared_ptr<const TRegistry> ReadRegistry(const QString& path)
{
    // Every save renames a new file into place, so the inode and time tell a change.
    const FileStamp stamp = stampOf(path);
    {
        QMutexLocker lock(&registryMutex());
        if (g_cache.reg && g_cache.path == path && g_cache.stamp == stamp)
            return g_cache.reg;
    }
    auto reg = std::make_shared<TRegistry>(path);
    reg->Load();
    QMutexLocker lock(&registryMutex());
    g_cache = CachedRegistry{path, stamp, reg};
    return reg;
}

} // namespace com

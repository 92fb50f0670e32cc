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

constexpr auto kFormatKey = "orvane-registry";
constexpr int kFormatVersion = 1;

QString lower(const QString& s) { return s.toLower(); }

} // namespace

namespace detail {
void SetRegistryWriteFault(qint64 failAfterBytes)
{
    QMutexLocker lock(&registryMutex());
    g_writeFault = failAfterBytes;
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
    // Most keys are written in their normal form already.
    if (!key.contains(QLatin1Char('/')) && !key.startsWith(QLatin1Char('\\')) && !key.endsWith(QLatin1Char('\\'))
        && !key.contains(QLatin1String("\\\\")))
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

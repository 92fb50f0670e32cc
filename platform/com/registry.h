#pragma once
// A file-backed stand-in for the class registry (the classes root): keys named by
// backslash paths ("CLSID\{...}\InprocServer32"), each with named text values; the
// value named "" is the key's default value. Key and value names compare without
// regard to letter case. A key exists when it was created or has subkeys, so deleting
// what a registration wrote also makes the parents it implied disappear.
//
// Where the file lives: the path given to SetDefaultPath (the host's option), else the
// environment variable ORVANE_REGISTRY, else $XDG_CONFIG_HOME/orvane/registry
// (~/.config/orvane/registry without XDG_CONFIG_HOME).
#include "platform/rtl/sysutils.h"

#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <functional>
#include <memory>
#include <new>
#include <vector>

namespace com {

// The registry file cannot be read, is malformed or cannot be written.
class ERegistryError : public vcl::Exception {
public:
    using vcl::Exception::Exception;
};

// The registry file was read but holds no registry (garbage, a cut-off write, another
// program's file).
class ERegistryDamaged : public ERegistryError {
public:
    using ERegistryError::ERegistryError;
};

class TRegistry {
public:
    explicit TRegistry(QString path = DefaultPath());

    static QString DefaultPath();
    // Overrides the default path for this process; an empty path removes the override.
    static void SetDefaultPath(const QString& path);

    const QString& Path() const { return path_; }

    // Reads the file; a missing file is an empty registry. Raises ERegistryError for a
    // file that cannot be read or is not a registry; nothing is changed then.
    void Load();
    // Writes the whole registry to a new file beside the old one and renames it over
    // the old one, so a reader sees either the old or the new registry, never a part.
    // Raises ERegistryError; the old file is left as it was.
    void Save() const;
    // Reads a registry from its file text (the same checks as Load).
    void LoadFromData(const QByteArray& data) { Parse(data); }

    bool KeyExists(const QString& key) const;
    void CreateKey(const QString& key);
    // Deletes the key with all its subkeys and values.
    void DeleteKey(const QString& key);
    // Names of the direct subkeys, in the order of their paths.
    QStringList SubKeys(const QString& key) const;

    bool ValueExists(const QString& key, const QString& name) const;
    QString ReadString(const QString& key, const QString& name = {}, const QString& def = {}) const;
    // Creates the key when needed.
    void WriteString(const QString& key, const QString& name, const QString& value);
    void DeleteValue(const QString& key, const QString& name);
    QStringList ValueNames(const QString& key) const;

    bool IsEmpty() const { return keys_.empty(); }
    // Whether a key or value was created, changed or deleted since the registry was read
    // (writing a value it already holds changes nothing).
    bool Modified() const { return modified_; }
    // Same keys and values (names compared as stored).
    bool SameContent(const TRegistry& other) const;
    QByteArray Serialize() const;

    static QString NormalizeKey(const QString& key);

private:
    // Names and values are views: of the text read from the file (unescaped in place),
    // of its lowered names, or of strings the key keeps itself (what was written since).
    struct Value {
        QStringView lower, name, value;
    };
    struct Key {
        QStringView lower, name; // lower: the map's order and lookups; name: as written
        QVarLengthArray<Value, 2> values; // in the order of their lower names
        std::vector<QString> own; // the texts of this key that are not in the read text

        Key() = default;
        Key(const Key&) = default;
        Key(Key&&) noexcept = default;
        Key& operator=(const Key&) = default;
        // Not the array's own move assignment, which loses this array's buffer when both
        // arrays hold theirs on the heap (keys move so when one before them comes or goes).
        Key& operator=(Key&& other) noexcept
        {
            if (this != &other) {
                lower = other.lower;
                name = other.name;
                values.~QVarLengthArray();
                new (&values) QVarLengthArray<Value, 2>(std::move(other.values));
                own = std::move(other.own);
            }
            return *this;
        }
    };
    struct Texts; // the read text and its lowered names, shared by copies of the registry

    void Parse(const QByteArray& data);
    // The file as this program writes it, read without a JSON document in between;
    // false, with nothing changed, for anything it is not sure of.
    bool ParseWritten(const QByteArray& data);
    void ParseGeneral(const QByteArray& data);
    // The first key whose lower name is not less than `lower`.
    size_t LowerBound(QStringView lower) const;
    // The key of that lower name, or null: through the index while it lasts (from the
    // read to the first key created or deleted), else by the order.
    const Key* Find(QStringView lower) const;
    void BuildIndex();
    Key* Find(QStringView lower) { return const_cast<Key*>(std::as_const(*this).Find(lower)); }
    // The key of that (normal) name, created when missing.
    Key& Obtain(const QString& name, QStringView lower);
    // Sets a value of the key from strings it copies.
    static void SetValue(Key& k, const QString& name, const QString& value);

    QString path_;
    std::shared_ptr<const Texts> texts_;
    std::vector<Key> keys_; // by lower name
    std::vector<uint32_t> index_; // open hash of the lower names: 1 + the key's place, 0 free
    bool modified_ = false;
};

// What an update does with a registry file that is damaged (ERegistryDamaged).
enum class TDamagedRegistry {
    Refuse, // raises; the file is left as it was
    SetAside, // keeps the file beside it under a dated name and starts an empty registry
};

// Reads the registry file, lets change() edit it and writes it back, holding a lock
// file beside it so that two processes registering at once do not lose each other's
// entries. Nothing is written when change() throws, nor when it changed nothing (a host
// registering the same library again at every start). change() is first tried on the
// file as it is, without the lock; only when it changes something is the lock taken and
// change() run again on the file read afresh, so it must only edit the registry.
//
// Registration rebuilds what it needs, so it passes SetAside: a damaged file becomes
// "<name>.damaged-<yyyyMMdd-hhmmss>" beside it (never deleted), the change is made on an
// empty registry, and one line naming both files is kept for TakeRegistryNotes.
void UpdateRegistryFile(const QString& path, const std::function<void(TRegistry&)>& change,
    TDamagedRegistry damaged = TDamagedRegistry::Refuse);

// The lines of what updates of this process did to damaged registry files, oldest
// first; taking them empties the list. The host shows them after registration.
QStringList TakeRegistryNotes();

// The registry as the file holds it now; read again only when the file changed (an
// update of this process keeps what it wrote, or found already there, for the next read).
std::shared_ptr<const TRegistry> ReadRegistry(const QString& path = TRegistry::DefaultPath());

namespace detail {
// Test hook: makes the next Save fail after writing this many bytes (negative: off).
void SetRegistryWriteFault(qint64 failAfterBytes);
// Test hook: whether a registry text this program wrote is read by the quick reader
// (on by default) or, like any other text, as a JSON document.
void SetQuickRegistryReader(bool on);
} // namespace detail

} // namespace com

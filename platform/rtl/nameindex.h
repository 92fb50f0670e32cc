#pragma once
// Names looked up as the string lists compare them in name=value lines (ASCII letters
// without letter case), by one hash table instead of a scan of the lines per name. The
// table holds views: the texts must outlive it and stay as they are while it is used.
// Only plain names go in (ASCII, no separator); a list with any other name is asked
// itself, since it folds the case of other letters in ways of its own.
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace vcl {

class TNameIndex {
public:
    explicit TNameIndex(qsizetype expected = 0) { Reserve(expected); }

    // A name the table can hold: ASCII only, and no separator.
    static bool Plain(QStringView name, QChar separator = QLatin1Char('='))
    {
        return Ascii(name) && !name.contains(separator);
    }
    static bool Ascii(QStringView name)
    {
        for (const QChar c : name)
            if (c.unicode() >= 0x80)
                return false;
        return true;
    }

    // The value kept for the name, -1 when absent.
    int Find(QStringView name) const
    {
        if (slots_.empty())
            return -1;
        const uint32_t h = Hash(name);
        for (size_t i = h & mask_;; i = (i + 1) & mask_) {
            const TSlot& s = slots_[i];
            if (s.value < 0)
                return -1;
            if (s.hash == h && Same(s.name, name))
                return s.value;
        }
    }

    // Keeps the value for a name not held yet and answers -1; for a name held already
    // answers its value and keeps it.
    int Insert(QStringView name, int value)
    {
        if ((count_ + 1) * 2 > slots_.size())
            Grow();
        const uint32_t h = Hash(name);
        for (size_t i = h & mask_;; i = (i + 1) & mask_) {
            TSlot& s = slots_[i];
            if (s.value < 0) {
                s = {name, value, h};
                ++count_;
                return -1;
            }
            if (s.hash == h && Same(s.name, name))
                return s.value;
        }
    }

private:
    struct TSlot {
        QStringView name;
        int value = -1;
        uint32_t hash = 0;
    };

    static char16_t Fold(char16_t c) { return c >= 'A' && c <= 'Z' ? char16_t(c + ('a' - 'A')) : c; }

    static uint32_t Hash(QStringView name)
    {
        uint32_t h = 2166136261u;
        for (const QChar c : name)
            h = (h ^ Fold(c.unicode())) * 16777619u;
        return h ^ (h >> 15);
    }

    static bool Same(QStringView a, QStringView b)
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (Fold(a[i].unicode()) != Fold(b[i].unicode()))
                return false;
        return true;
    }

    void Reserve(qsizetype expected)
    {
        size_t n = 16;
        while (n < size_t(expected) * 2)
            n *= 2;
        slots_.assign(n, TSlot{});
        mask_ = n - 1;
    }

    void Grow()
    {
        std::vector<TSlot> old;
        old.swap(slots_);
        Reserve(qsizetype(old.size()));
        count_ = 0;
        for (const TSlot& s : old)
            if (s.value >= 0)
                Insert(s.name, s.value);
    }

    std::vector<TSlot> slots_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

} // namespace vcl

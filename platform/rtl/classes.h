#pragma once
// String lists with the class library's rules: the line text, name=value access
// without letter case, comma text and delimited text with quoting.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <functional>
#include <vector>

namespace vcl {

namespace detail {
// Where the line starting at `from` ends: its first carriage return or line feed, or `n`.
qsizetype LineEnd(const char16_t* s, qsizetype from, qsizetype n);
} // namespace detail

// The lines of a text as TStrings::SetText reads them: CR, LF or CRLF ends a line, and a
// last line without an end counts. `line(start, length)` is called for each, in order.
template <typename TLine> void ForEachTextLine(QStringView text, TLine&& line)
{
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    qsizetype p = 0;
    while (p < n) {
        const qsizetype start = p;
        p = detail::LineEnd(s, p, n);
        line(start, p - start);
        if (p < n && s[p] == u'\r')
            ++p;
        if (p < n && s[p] == u'\n')
            ++p;
    }
}

class TStrings {
public:
    TStrings() = default;
    TStrings(const TStrings& other);
    TStrings& operator=(const TStrings& other);
    virtual ~TStrings() = default;

    int Count() const { return int(items_.size()); }
    const QString& operator[](int i) const { return Get(i); }
    const QString& Get(int i) const;
    void Put(int i, const QString& s);
    QVariant Objects(int i) const;
    void SetObject(int i, const QVariant& object);

    virtual int Add(const QString& s);
    int AddObject(const QString& s, const QVariant& object);
    virtual void Insert(int i, const QString& s);
    void InsertObject(int i, const QString& s, const QVariant& object);
    void Delete(int i);
    void Clear();
    void Move(int from, int to);
    void Exchange(int a, int b);
    void AddStrings(const TStrings& other);
    void Assign(const TStrings& other);

    // Case-insensitive unless CaseSensitive is set (string lists only).
    virtual int IndexOf(const QString& s) const;
    int IndexOfObject(const QVariant& object) const;

    // Lines ended by carriage return and line feed; reading splits at CR, LF or CRLF,
    // and a final line break adds no empty line.
    QString Text() const;
    void SetText(const QString& text);

    // Name=value lines. Names[i] is the part before the first separator (empty when the
    // line has none); IndexOfName and Values compare names without letter case.
    QString Names(int i) const;
    QString ValueFromIndex(int i) const;
    int IndexOfName(const QString& name) const;
    QString Values(const QString& name) const;
    // The same value where the line holds it, not copied: valid until the list changes.
    QStringView ValueView(const QString& name) const;
    // As the class library does it: an empty value deletes the line.
    void SetValues(const QString& name, const QString& value);

    // Items separated by Delimiter; an item holding a blank (unless StrictDelimiter),
    // the delimiter or the quote character is quoted with inner quotes doubled.
    QString DelimitedText() const;
    void SetDelimitedText(const QString& text);
    // DelimitedText with ',' and '"', blanks also separating.
    QString CommaText() const;
    void SetCommaText(const QString& text);

    QChar Delimiter = QLatin1Char(',');
    QChar QuoteChar = QLatin1Char('"');
    QChar NameValueSeparator = QLatin1Char('=');
    bool StrictDelimiter = false;

    QStringList ToStringList() const;
    void SetStrings(const QStringList& list);

    void BeginUpdate() { ++updateCount_; }
    void EndUpdate()
    {
        if (--updateCount_ == 0)
            Changed();
    }

    // Runs after every change of the list (not inside BeginUpdate/EndUpdate).
    std::function<void()> OnChange;

protected:
    virtual void Changed();
    virtual int CompareStrings(const QString& a, const QString& b) const;
    void InsertItem(int i, const QString& s, const QVariant& object);
    void CheckIndex(int i) const;

    struct Item {
        QString text;
        QVariant object;
    };
    std::vector<Item> items_;
    int updateCount_ = 0;
};

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
public:
    TStringList() = default;
    explicit TStringList(const QStringList& list) { SetStrings(list); }

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool value) { caseSensitive_ = value; }
    TDuplicates Duplicates = TDuplicates::dupIgnore;

    int Add(const QString& s) override;
    void Insert(int i, const QString& s) override;
    int IndexOf(const QString& s) const override;
    // Binary search of a sorted list: true and the index when found, else the index
    // where the text would go.
    bool Find(const QString& s, int& index) const;
    void Sort();

protected:
    int CompareStrings(const QString& a, const QString& b) const override;

private:
    bool sorted_ = false;
    bool caseSensitive_ = false;
};

} // namespace vcl

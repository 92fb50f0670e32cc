#pragma once
// Writes elements and their attributes straight into text, exactly as Node::xml()
// writes the same elements (dom.h): no declaration, attributes in the order written,
// an element without children self-closed, markup and control characters as
// references. For long lists that are built only to be written out: no document is
// built on the way.
#include <QString>

#include <vector>

namespace xml {

class Writer {
public:
    // Room for the text, when its size is known roughly.
    explicit Writer(qsizetype reserve = 0);

    // Starts an element inside the one open (or a top-level one). A name that is no
    // XML name raises EXMLError.
    void startElement(const QString& name);
    // An attribute of the element just started, before its first child. Each name is
    // written once: the writer does not look back for an earlier one. A name that is
    // no XML name, or an attribute after a child, raises EXMLError.
    void attribute(const QString& name, const QString& value) { attribute(name, QStringView(value)); }
    void attribute(const QString& name, QStringView value);
    // The same for a whole number, written in decimal.
    void attribute(const QString& name, qint64 value);
    // Ends the innermost open element; raises EXMLError when none is open.
    void endElement();

    // The text written, every element still open closed.
    QString text();

private:
    // Writes ` name="` with room after it for `valueRoom` more characters; answers
    // where they go.
    char16_t* beginAttribute(const QString& name, qsizetype valueRoom);
    // Raises for a name that is no XML name; answers where names_ holds it, or -1.
    int checkName(const QString& name);
    int checkNewName(const QString& name);
    // Room for n more characters at the end of the text; answers where they go.
    char16_t* room(qsizetype n);
    void put(const char16_t* s, qsizetype n);
    void put(const QString& s) { put(reinterpret_cast<const char16_t*>(s.constData()), s.size()); }
    void put(const char* latin1);
    void escape(QStringView s);

    QString out_; // its first used_ characters are the text
    char16_t* buf_ = nullptr; // out_'s characters, while no one else holds it
    qsizetype used_ = 0;
    // The open elements' names, innermost last: where names_ holds each, or -1 for a
    // name it does not, which unkept_ then holds (innermost last): a row's element
    // costs no copy of its name.
    std::vector<int> open_;
    std::vector<QString> unkept_;
    bool tagOpen_ = false; // the last start tag awaits its ">" or "/>"
    std::vector<QString> names_; // names already checked, shared with the caller's
    size_t nextName_ = 0; // the name after the one checked last
    size_t elementName_ = 0; // where names_ holds the last element's name
};

} // namespace xml

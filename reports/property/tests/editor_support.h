#pragma once
// Records as the server hands them to the report editors, and what an editor's save
// put into a record.
#include "reports/property/ReportPropertyValue.h"

#include "platform/xml/dom.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <ostream>

// Texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace reptest {

struct TRecord {
    QString Name = QStringLiteral("report_property.test");
    QString Value;
    QString User = QStringLiteral("-99999");
    QString Caption = QStringLiteral("Параметр для проверки");
    bool WithValue = true; // false: the record has no PARAM_VALUE at all
};

// <SYSPARAM NAME ID VERSION SYSUSER_ID CAPTION><PARAM_VALUE><![CDATA[..]]></PARAM_VALUE></SYSPARAM>,
// written out and read back as the request call would.
inline xml::Element Record(const TRecord& r)
{
    xml::Document doc;
    xml::Element e = doc.createElement(QStringLiteral("SYSPARAM"));
    doc.appendChild(e);
    e.setAttribute(QStringLiteral("NAME"), r.Name);
    e.setAttribute(QStringLiteral("ID"), QStringLiteral("17"));
    e.setAttribute(QStringLiteral("VERSION"), QStringLiteral("3"));
    e.setAttribute(QStringLiteral("SYSUSER_ID"), r.User);
    e.setAttribute(QStringLiteral("CAPTION"), r.Caption);
    if (r.WithValue) {
        xml::Element v = doc.createElement(QStringLiteral("PARAM_VALUE"));
        v.appendChild(doc.createCDATASection(r.Value));
        e.appendChild(v);
    }
    xml::Document back;
    back.loadXML(e.xml());
    return back.documentElement();
}

// A fresh record to save into, as the framework hands it over.
inline xml::Element FreshRecord(const xml::Element& loaded)
{
    xml::Document doc;
    xml::Element e = doc.createElement(QStringLiteral("SYSPARAM"));
    doc.appendChild(e);
    for (const char* f : {"NAME", "SYSUSER_ID", "CAPTION", "ID", "VERSION"})
        if (loaded.hasAttribute(QString::fromLatin1(f)))
            e.setAttribute(QString::fromLatin1(f), loaded.getAttribute(QString::fromLatin1(f)));
    return e;
}

// The saved record as the server reads it: written out, parsed, its value's text.
inline QString SavedValue(const xml::Element& record, int* paramValues = nullptr)
{
    xml::Document doc;
    doc.loadXML(record.xml());
    if (paramValues)
        *paramValues = int(doc.documentElement().getElementsByTagName(QStringLiteral("PARAM_VALUE")).size());
    return ReportPropertyValue::RecordValueText(doc.documentElement());
}

// Values an editor must open over: not XML, broken XML, a megabyte inside a value and
// a megabyte of plain text.
inline QStringList DamagedValues()
{
    const QString big = QString(1 << 20, QLatin1Char('x'));
    return {QStringLiteral("не XML"), QStringLiteral("<DATA><PARAMS TYPE=\"2\"><VALUE>"),
        QStringLiteral("<DATA><ENABLE_VALUES>"),
        QStringLiteral("<DATA><PARAMS TYPE=\"4\"/><VALUE>") + big + QStringLiteral("</VALUE></DATA>"), big};
}

// Loads the value into the editor and saves it back: nothing fails and the saved value
// is XML.
template <class TForm> void OpensAndSaves(TForm& form, const QString& value)
{
    TRecord r;
    r.Value = value;
    const xml::Element loaded = Record(r);
    EXPECT_NO_THROW(form.XMLToForm(loaded));
    xml::Element saved = FreshRecord(loaded);
    EXPECT_NO_THROW(form.FormToXML(saved));
    xml::Document doc;
    EXPECT_TRUE(doc.loadXML(SavedValue(saved)));
}

// The name tokens of the signature format, in menu order.
inline const QStringList kTokens{QStringLiteral("Фамилия"), QStringLiteral("Имя"), QStringLiteral("Отчество"),
    QStringLiteral("ИмяКратко"), QStringLiteral("ОтчествоКратко")};

// A structured value of that type holding that text.
inline QString Structured(int type, const QString& value)
{
    return QStringLiteral("<DATA><PARAMS TYPE=\"%1\"/><VALUE>%2</VALUE></DATA>").arg(type).arg(value);
}

} // namespace reptest

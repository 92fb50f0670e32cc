// Which parameters each report list shows and how it shows their values: the name
// filters of both lists, the property list's value, editor and PARAMS columns for every
// form of a stored value, and the sorting of the value columns.
#include "reports/property/ReportPropertyList_Form.h"
#include "reports/property/ReportPropertyValue.h"
#include "reports/property/Report_Form.h"

#include <gtest/gtest.h>

namespace {

using ReportPropertyValue::ListValue;

// Runs each name through both filters, since a name may pass both, one or neither. The dot is part
// of the prefix and letter case counts: "report_propertyx" and "Report.round_to_int" pass nowhere,
// while the bare "report_property." is listed. "report_property.planning.uniplstatetaskdoc" is
// left out only as a whole name, so the same name with a 2 at its end passes.
TEST(ReportLists, NameFilters)
{
    struct Case {
        const char* name;
        // Expected answer of the property list. It also takes some names under "report.", but not
        // the whole prefix: "report.executor.phone" is shown by the parameter list alone.
        bool property;
        bool param;
    } cases[] = {
        {"report_property.page.rows", true, false},
        {"report_property.", true, false},
        {"report_property.planning.uniplstatetaskdoc", false, false},
        {"report_property.planning.uniplstatetaskdoc2", true, false},
        {"report.round_to_int", true, true},
        {"report.sign.fio_format", true, true},
        {"report.kbk_reference_mode", true, true},
        {"doclist.report.uniprintlist.enabled", true, false},
        {"report.executor.phone", false, true},
        {"report.", false, true},
        {"Report.round_to_int", false, false},
        {"report_propertyx", false, false},
        {"reportparam.x", false, false},
        {"payorder.use_sign", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(TReportPropertyListForm::cdsFilterRecord(name), c.property) << c.name;
        EXPECT_EQ(TReportParamForm::cdsSysParam_FilterRecord(name), c.param) << c.name;
    }
}

// Each case runs one stored text through ListValue and checks the three columns that come back
// together. A TYPE that is missing or not a number, such as "x", shows the VALUE text just as TYPE
// 0 does, whereas the number 7 shows nothing although VALUE holds "a".
TEST(ReportLists, PropertyValueColumns)
{
    struct Case {
        const char* stored;
        // TYPE 2 shows a decimal comma, drops a zero fraction and rounds to four places: 7.00
        // gives 7 and 1.234567 gives 1,2346; a missing or unreadable number gives -1. TYPE 3 shows
        // ДА for "true", 1 and 2, НЕТ for 0 and for the word "да", and nothing without a VALUE.
        // TYPE 4 shows the VALUE element with its tags.
        const char* strValue;
        // A CLIENTOBJECT with text in it wins over the editor that TYPE would give; the value
        // itself is still shown by TYPE, so that case reads ДА.
        const char* clientObject;
        const char* params;
    } cases[] = {
        // Plain text and what is not XML: shown raw, the text editor, no PARAMS.
        {"", "", "REPORTPROPERTY_STRING", ""},
        {"просто текст", "просто текст", "REPORTPROPERTY_STRING", ""},
        {"<DATA>не закрыт", "<DATA>не закрыт", "REPORTPROPERTY_STRING", ""},
        // Flat: the root's text.
        {"<DATA>Книжная<ENABLE_VALUES><ENABLE_VALUE TITLE=\"Книжная\"/></ENABLE_VALUES></DATA>", "Книжная",
            "REPORTPROPERTY_STRING", ""},
        // By TYPE.
        {"<DATA><PARAMS/><VALUE>a</VALUE></DATA>", "a", "REPORTPROPERTY_STRING", "<PARAMS/>"},
        {"<DATA><PARAMS TYPE=\"0\"/><VALUE>a</VALUE></DATA>", "a", "REPORTPROPERTY_STRING", "<PARAMS TYPE=\"0\"/>"},
        {"<DATA><PARAMS TYPE=\"1\"/></DATA>", "", "REPORTPROPERTY_STRING", "<PARAMS TYPE=\"1\"/>"},
        {"<DATA><PARAMS TYPE=\"2\"/><VALUE>12,5</VALUE></DATA>", "12,5", "REPORTPROPERTY_INTEGER",
            "<PARAMS TYPE=\"2\"/>"},
        {"<DATA><PARAMS TYPE=\"2\"/><VALUE>7.00</VALUE></DATA>", "7", "REPORTPROPERTY_INTEGER", "<PARAMS TYPE=\"2\"/>"},
        {"<DATA><PARAMS TYPE=\"2\"/><VALUE>1.234567</VALUE></DATA>", "1,2346", "REPORTPROPERTY_INTEGER",
            "<PARAMS TYPE=\"2\"/>"},
        {"<DATA><PARAMS TYPE=\"2\"/><VALUE>-3</VALUE></DATA>", "-3", "REPORTPROPERTY_INTEGER", "<PARAMS TYPE=\"2\"/>"},
        {"<DATA><PARAMS TYPE=\"2\"/><VALUE>два</VALUE></DATA>", "-1", "REPORTPROPERTY_INTEGER", "<PARAMS TYPE=\"2\"/>"},
        {"<DATA><PARAMS TYPE=\"2\"/></DATA>", "-1", "REPORTPROPERTY_INTEGER", "<PARAMS TYPE=\"2\"/>"},
        {"<DATA><PARAMS TYPE=\"3\"/><VALUE>0</VALUE></DATA>", "НЕТ", "REPORTPROPERTY_BOOLEAN", "<PARAMS TYPE=\"3\"/>"},
        {"<DATA><PARAMS TYPE=\"3\"/><VALUE>true</VALUE></DATA>", "ДА", "REPORTPROPERTY_BOOLEAN",
            "<PARAMS TYPE=\"3\"/>"},
        {"<DATA><PARAMS TYPE=\"3\"/><VALUE>2</VALUE></DATA>", "ДА", "REPORTPROPERTY_BOOLEAN", "<PARAMS TYPE=\"3\"/>"},
        {"<DATA><PARAMS TYPE=\"3\"/><VALUE>да</VALUE></DATA>", "НЕТ", "REPORTPROPERTY_BOOLEAN", "<PARAMS TYPE=\"3\"/>"},
        {"<DATA><PARAMS TYPE=\"3\"/></DATA>", "", "REPORTPROPERTY_BOOLEAN", "<PARAMS TYPE=\"3\"/>"},
        {"<DATA><PARAMS TYPE=\"4\"/><VALUE><EXPORT F=\"x\"/></VALUE></DATA>", "<VALUE><EXPORT F=\"x\"/></VALUE>",
            "REPORTPROPERTY_XML", "<PARAMS TYPE=\"4\"/>"},
        {"<DATA><PARAMS TYPE=\"7\"/><VALUE>a</VALUE></DATA>", "", "REPORTPROPERTY_STRING", "<PARAMS TYPE=\"7\"/>"},
        {"<DATA><PARAMS TYPE=\"x\"/><VALUE>a</VALUE></DATA>", "a", "REPORTPROPERTY_STRING", "<PARAMS TYPE=\"x\"/>"},
        // CLIENTOBJECT: blanks only are ignored, a leading blank is kept.
        {"<DATA><PARAMS TYPE=\"7\" CLIENTOBJECT=\"   \"/></DATA>", "", "REPORTPROPERTY_STRING",
            "<PARAMS TYPE=\"7\" CLIENTOBJECT=\"   \"/>"},
        {"<DATA><PARAMS TYPE=\"3\" CLIENTOBJECT=\" REPORTPROPERTY_HEADER\"/><VALUE>1</VALUE></DATA>", "ДА",
            " REPORTPROPERTY_HEADER", "<PARAMS TYPE=\"3\" CLIENTOBJECT=\" REPORTPROPERTY_HEADER\"/>"},
        // The first PARAMS and VALUE in document order, at any depth.
        {"<DATA><X><PARAMS TYPE=\"2\"/></X><VALUE>5</VALUE><PARAMS TYPE=\"3\"/></DATA>", "5", "REPORTPROPERTY_INTEGER",
            "<PARAMS TYPE=\"2\"/>"},
    };
    for (const Case& c : cases) {
        const ReportPropertyValue::TListValue v = ListValue(QString::fromUtf8(c.stored));
        // The stored text goes with each check because the cases carry no names, and a failure
        // would not tell which one it was.
        EXPECT_EQ(v.StrValue, QString::fromUtf8(c.strValue)) << c.stored;
        EXPECT_EQ(v.ClientObject, QString::fromUtf8(c.clientObject)) << c.stored;
        EXPECT_EQ(v.Params, QString::fromUtf8(c.params)) << c.stored;
    }
}

// ParamListText returns a text that is not XML as it stands, blanks included. A flat value gives
// the text of its root with the escaped ampersand decoded and the allowed values left out; a value
// with PARAMS gives the text of VALUE.
TEST(ReportLists, ParamValueColumnAndSortFields)
{
    EXPECT_EQ(ReportPropertyValue::ParamListText(QStringLiteral("  как есть <")), QStringLiteral("  как есть <"));
    EXPECT_EQ(ReportPropertyValue::ParamListText(
                  QStringLiteral("<DATA>A &amp; B<ENABLE_VALUES><ENABLE_VALUE TITLE=\"x\"/></ENABLE_VALUES></DATA>")),
        QStringLiteral("A & B"));
    EXPECT_EQ(ReportPropertyValue::ParamListText(QStringLiteral("<DATA><PARAMS TYPE=\"1\"/><VALUE>v</VALUE></DATA>")),
        QStringLiteral("v"));

    // The value columns hold text worked out from the stored value, so sorting goes by another
    // field: CAPTION in the property list, ID in the parameter list. The other names tried here
    // come back unchanged.
    EXPECT_EQ(TReportPropertyListForm::GridGetSortField(QStringLiteral("StrValue")), QStringLiteral("CAPTION"));
    EXPECT_EQ(TReportPropertyListForm::GridGetSortField(QStringLiteral("SYSUSER_ID")), QStringLiteral("SYSUSER_ID"));
    EXPECT_EQ(TReportParamForm::GridGetSortField(QStringLiteral("strParamValue")), QStringLiteral("ID"));
    EXPECT_EQ(TReportParamForm::GridGetSortField(QStringLiteral("CAPTION")), QStringLiteral("CAPTION"));
}

} // namespace

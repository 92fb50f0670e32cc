// Stored values the payment-order page cannot show, through the whole window over the
// embedded demo store: a "payorder.ctrl_type" of "7" (no item of its combo) survives an
// OK that never touched it, and a replacement list with a repeated source character
// opens without the repeated row and says so once, naming the parameter and the row,
// when the window has loaded.
#include "host/server/registration.h"
#include "host/window/Orvane_Form.h"
#include "host/window/tests/test_host.h"
#include "pages/paydoc/OutPayOrderParams_Form.h"

#include "app/kernel/embedded.h"
#include "platform/client/sys_dm.h"
#include "platform/domain/zeb2std_dm.h"
#include "platform/kernel/servintf.h"
#include "platform/runtime/nxmlutils.h"
#include "tests/support/dialog_recorder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString ReadParam(const QString& name, QString* id = nullptr, QString* version = nullptr)
{
    const xml::Document reply = Servintf::ParseResult(
        Servintf::ExecXML(QStringLiteral("<REFERENCE ref_name=\"SYSPARAM\" action=\"read\" NAME=\"%1\"/>").arg(name)));
    const xml::Element row = reply.documentElement();
    if (id)
        *id = row.getAttribute("ID");
    if (version)
        *version = row.getAttribute("VERSION");
    return Nxmlutils::GetXMLValue(row, "PARAM_VALUE", Nxmlutils::stCDATA, true);
}

void StoreParam(const QString& name, const QString& value)
{
    QString id, version;
    ReadParam(name, &id, &version);
    Servintf::ExecXML(QStringLiteral("<REFERENCE ref_name=\"SYSPARAM\" action=\"save\"><SYSPARAM SYSUSER_ID=\"-99999\" "
                                     "NAME=\"%1\" ID=\"%2\" VERSION=\"%3\"><PARAM_VALUE><![CDATA[%4]]></PARAM_VALUE>"
                                     "</SYSPARAM></REFERENCE>")
                          .arg(name, id, version, value));
}

TEST(StoredValues, WhatThePageCannotShowSurvivesOrIsSaidOnce)
{
    QTemporaryDir dir;
    orvane::RegisterInProcessServer();
    {
        Hostkernel::TEmbeddedHost embedded(dir.filePath(QStringLiteral("demo.sqlite")));
        StoreParam(QStringLiteral("payorder.ctrl_type"), QStringLiteral("7"));
        StoreParam(QStringLiteral("payorder.convertchar"),
            QStringLiteral("<payorder.convertchars><payorder.convertchar SOURCECHAR=\"№\" CONVERTEDCHAR=\"N\"/>"
                           "<payorder.convertchar SOURCECHAR=\"№\" CONVERTEDCHAR=\"#\"/></payorder.convertchars>"));
        orvtest::dialogs().Clear();
        Zeb2std_dm::ResetZEB2StdDM();

        orvtest::Host host;
        host.Open();
        ASSERT_NE(host.window, nullptr);
        ASSERT_EQ(orvtest::dialogs().Count(), 1) << orvtest::dialogs().Texts().join('|').toStdString();
        EXPECT_EQ(orvtest::dialogs().Last().DlgType, vcl::TMsgDlgType::mtWarning);
        EXPECT_EQ(orvtest::dialogs().Last().Text,
            QStringLiteral(
                "Параметр \"payorder.convertchar\": повторяющиеся строки не загружены: SOURCECHAR=№, CONVERTEDCHAR=#"));
        auto* page = host.PageOf<Tfrm_PayOrder>(QStringLiteral("Tfrm_PayOrder"));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->str_ConvertChars_.GetRecordCount(), 1);

        // OK without touching the page: the unshowable level is saved as it was; the
        // list, the user having been told, is saved as shown. No box comes again.
        host.window->act_OK->Execute();
        EXPECT_EQ(orvtest::dialogs().Count(), 1);
        EXPECT_EQ(ReadParam(QStringLiteral("payorder.ctrl_type")), QStringLiteral("7"));
        EXPECT_EQ(ReadParam(QStringLiteral("payorder.convertchar")),
            QStringLiteral("<payorder.convertchars><payorder.convertchar SOURCECHAR=\"№\" "
                           "CONVERTEDCHAR=\"N\"/></payorder.convertchars>"));
        host.Close();

        // Opened again, nothing is left out: no box.
        orvtest::dialogs().Clear();
        Zeb2std_dm::ResetZEB2StdDM();
        orvtest::Host again;
        again.Open();
        EXPECT_EQ(orvtest::dialogs().Count(), 0) << orvtest::dialogs().Texts().join('|').toStdString();
        again.Close();
    }
    orvane::RevokeInProcessServer();
    Sys_dm::SysDM().Reset();
    Zeb2std_dm::ResetZEB2StdDM();
}

} // namespace

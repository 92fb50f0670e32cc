// The signature page: what a load shows and a save writes.
#include "pages/admin/SignProp_Form.h"

#include "pages/admin/tests/admin_cases.h"
#include "pages/base/testing/pagekit.h"
#include "platform/client/std_dm.h"

#include <gtest/gtest.h>

using namespace SignProp_Form;

namespace Admintesting {

// The first row pins the defaults: what is shown and saved when nothing is stored. The others
// store one or two keys and name the controls and lines those affect. Odd input falls back: a
// period of "abc" shows 14 days with the box off and is saved as 0, and export types -1 and 2 are
// both saved as 0. A new row has to hold for the extended page as well.
const std::vector<TCase>& SignPropCases()
{
    static const std::vector<TCase> cases = {
        {"an empty server", {},
            {"edtDefSignType=2", "chbNotify=[ ]", "edtDayCount=14", "rbSignExportPath=[x]", "rbSignExportPathAuto=[ ]",
                "chkSignImportVerify=[x]", "chkSignImportCheckCAActive=[x]",
                "cbFGroupAttach=Не привязывать вложения к группам полей",
                "cboMultiSignIgnoreInvalid=Учитывать невалидные ЭП", "edtSignImportUser="},
            {"crypto.cert.defaultSignType=2", "crypto.cert.notifyPeriod=0", "sign.export.type=0",
                "sign.import.verify=1", "sign.import.check.ca_active=1", "fgroup.attach=0",
                "sign.check.multi.ignoreinvalid=0", "sign.import.sign_usert_id=", "uecp.on.server=0"}},
        {"notify 30 days", {"crypto.cert.notifyPeriod=30"}, {"chbNotify=[x]", "edtDayCount=30"},
            {"crypto.cert.notifyPeriod=30"}},
        {"notify not a number", {"crypto.cert.notifyPeriod=abc"}, {"chbNotify=[ ]", "edtDayCount=14"},
            {"crypto.cert.notifyPeriod=0"}},
        {"configured directory", {"sign.export.type=1"}, {"rbSignExportPathAuto=[x]", "rbSignExportPath=[ ]"},
            {"sign.export.type=1"}},
        {"export type -1", {"sign.export.type=-1"}, {"rbSignExportPath=[x]"}, {"sign.export.type=0"}},
        {"export type 2", {"sign.export.type=2"}, {"rbSignExportPath=[x]"}, {"sign.export.type=0"}},
        {"import boxes off", {"sign.import.verify=0", "sign.import.check.ca_active=no"},
            {"chkSignImportVerify=[ ]", "chkSignImportCheckCAActive=[ ]"},
            {"sign.import.verify=0", "sign.import.check.ca_active=0"}},
        {"a signature kind", {"crypto.cert.defaultSignType=3"}, {"edtDefSignType=3"},
            {"crypto.cert.defaultSignType=3"}},
        {"an import user", {"sign.import.sign_usert_id=2"}, {"edtSignImportUser=2"}, {"sign.import.sign_usert_id=2"}},
    };
    return cases;
}

} // namespace Admintesting

namespace {

TEST(SignPropPage, StoredShownSaved) { Admintesting::RunCases<TSignPropForm>(Admintesting::SignPropCases()); }

// The kind lives in the page's one record, held in edit mode: a load and a choice in
// the edit both write it, the save reads it, its name is looked up.
TEST(SignPropPage, TheKindIsEditedInItsRecord)
{
    Pagetesting::TScriptedServer server;
    server.replies = {{QStringLiteral("ref_name=\"SIGNTYPE\""),
        QStringLiteral("<REFERENCE><SIGNTYPE ID=\"1\" NAME=\"Простая ЭП\"/>"
                       "<SIGNTYPE ID=\"3\" NAME=\"Усиленная квалифицированная ЭП\"/></REFERENCE>")}};
    // The restart and the reset come before the page is made, so that the kind names are taken
    // from these replies and not from an earlier test.
    server.Restart();
    Std_dm::StdDM().Reset();
    Pagetesting::TPageHost<TSignPropForm> host;
    TSignPropForm& p = *host.page;
    // Checked before the first load: the record is in edit mode from the start.
    EXPECT_EQ(p.cds.State(), Ndataset::TDataSetState::dsEdit);
    host.SetProps(QStringLiteral("crypto.cert.defaultSignType=3"));
    EXPECT_EQ(p.cds.FieldByName(QStringLiteral("SIGNTYPE_ID")).AsLargeInt(), 3);
    EXPECT_EQ(p.cds.FieldByName(QStringLiteral("SIGNTYPE_NAME")).AsString(),
        QStringLiteral("Усиленная квалифицированная ЭП"));
    EXPECT_EQ(p.edtDefSignType->Text(), QStringLiteral("Усиленная квалифицированная ЭП"));

    // Read after the load, so the comparison below sees what the choice adds.
    const int modified = host.window->modified;
    TRefRows rows = p.edtDefSignType->Rows();
    // Ends the test on a mismatch, since rows[0] is used next.
    ASSERT_EQ(rows.size(), 2u);
    p.edtDefSignType->ApplyChoice({rows[0]});
    EXPECT_EQ(p.cds.FieldByName(QStringLiteral("SIGNTYPE_ID")).AsLargeInt(), 1);
    EXPECT_GT(host.window->modified, modified);
    EXPECT_TRUE(host.Props().contains(QStringLiteral("crypto.cert.defaultSignType=1")));
    // A cleared kind is saved as 0, not as an empty value or as the 2 of an empty server.
    p.edtDefSignType->Clear();
    EXPECT_TRUE(host.Props().contains(QStringLiteral("crypto.cert.defaultSignType=0")));
    // Keeps the scripted kind names from reaching tests that run later.
    server.Restart();
    Std_dm::StdDM().Reset();
}

// The box and the day count share one key: with the box off it is saved as 0, whatever the count
// was. The steps build on each other, so their order matters.
TEST(SignPropPage, NotifyControls)
{
    Pagetesting::TPageHost<TSignPropForm> host;
    TSignPropForm& p = *host.page;
    host.SetProps(QStringLiteral("crypto.cert.notifyPeriod=30"));
    EXPECT_TRUE(p.edtDayCount->Enabled());
    p.chbNotify->SetChecked(false);
    EXPECT_FALSE(p.edtDayCount->Enabled());
    EXPECT_TRUE(host.Props().contains(QStringLiteral("crypto.cert.notifyPeriod=0")));
    p.chbNotify->SetChecked(true);
    // The text is emptied in the underlying widget and the key handler called directly, as no real
    // key is pressed. An empty count becomes 1, not the 14 shown by default.
    p.edtDayCount->Widget()->clear();
    p.edtDayCountKeyUp(p.edtDayCount);
    EXPECT_EQ(p.edtDayCount->Value(), 1);
}

TEST(SignPropPage, Contract)
{
    // The check gets a factory and not a finished page, so it can create pages itself, and it sees
    // them through the IOrvane interface.
    Pagetesting::CheckPageContract([] { return StdOrvane_Form::CreatePage<TSignPropForm>().As<IOrvane>(); });
}

} // namespace

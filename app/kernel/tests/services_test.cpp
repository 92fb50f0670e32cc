// The framework's services over the embedded stand-in server: the parameter cache,
// the signed-in user, the change history window and the remark of a save.
#include "app/kernel/embedded.h"
#include "app/kernel/hostkernel.h"

#include "platform/client/historymodify_form.h"
#include "platform/client/refdata.h"
#include "platform/client/std_dm.h"
#include "platform/client/stddocument.h"
#include "platform/client/stdlistform.h"
#include "platform/client/sys_dm.h"
#include "platform/kernel/servintf.h"
#include "platform/rtl/sysutils.h"
#include "platform/xml/dom.h"
#include "tests/support/dialog_recorder.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <tuple>

namespace {

// Gives each test its own host over a new store in a temporary directory. The directory is
// declared first, so it outlives the host and the open store file.
struct ServicesFixture : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        host = std::make_unique<Hostkernel::TEmbeddedHost>(dir.filePath(QStringLiteral("store.sqlite")));
    }
    void TearDown() override
    {
        host.reset();
        // deleteLater only posts an event. Sending those events here makes the objects go now,
        // after the host, instead of during a later test.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Saves one common parameter; answers its new id and version.
    std::pair<QString, QString> Save(
        const QString& name, const QString& value, const QString& id = {}, const QString& version = {})
    {
        xml::Document doc;
        xml::Element save = doc.createElement(QStringLiteral("REFERENCE"));
        save.setAttribute(QStringLiteral("ref_name"), QStringLiteral("SYSPARAM"));
        save.setAttribute(QStringLiteral("action"), QStringLiteral("save"));
        xml::Element rec = doc.createElement(QStringLiteral("SYSPARAM"));
        rec.setAttribute(QStringLiteral("NAME"), name);
        // Without an id the record is an insert. An update also carries the version it was read
        // with, since the server refuses a stale one.
        if (!id.isEmpty()) {
            rec.setAttribute(QStringLiteral("ID"), id);
            rec.setAttribute(QStringLiteral("VERSION"), version);
        }
        // This user id marks the row as common to all users.
        rec.setAttribute(QStringLiteral("SYSUSER_ID"), QStringLiteral("-99999"));
        xml::Element v = doc.createElement(QStringLiteral("PARAM_VALUE"));
        // CDATA lets the value hold markup of its own, such as <list>, without becoming part of
        // the request's XML.
        v.appendChild(doc.createCDATASection(value));
        rec.appendChild(v);
        save.appendChild(rec);
        const xml::Document reply = Servintf::ParseResult(Servintf::ExecXML(save.xml()));
        // The reply has the saved row as its first child, with the id and the new version that the
        // next update must send.
        const xml::Element row = reply.documentElement().firstChildElement();
        return {row.getAttribute(QStringLiteral("ID")), row.getAttribute(QStringLiteral("VERSION"))};
    }
    QTemporaryDir dir;
    std::unique_ptr<Hostkernel::TEmbeddedHost> host;
};

TEST_F(ServicesFixture, TheParameterCacheAndItsRefreshAfterASave)
{
    auto& dm = Sys_dm::SysDM();
    EXPECT_EQ(
        dm.GetSysParamValue(QStringLiteral("test.cache.value"), false, QStringLiteral("dflt")), QStringLiteral("dflt"));
    EXPECT_EQ(dm.GetSysParamId(QStringLiteral("test.cache.value")), -1);
    // Save talks to the server directly and does not touch the cache, which is what the next check
    // relies on.
    Save(QStringLiteral("test.cache.value"), QStringLiteral("<list>\nЗначение</list>"));

    // The cache keeps what it held until it is refreshed.
    EXPECT_EQ(
        dm.GetSysParamValue(QStringLiteral("test.cache.value"), false, QStringLiteral("dflt")), QStringLiteral("dflt"));
    dm.RefreshSysParams();
    // Asked in another letter case, and for the user's own row first: there is none, so the common
    // one answers. The line break and the Cyrillic text must come back whole.
    EXPECT_EQ(dm.GetSysParamValue(QStringLiteral("TEST.cache.value"), true, QString()),
        QStringLiteral("<list>\nЗначение</list>"));
    EXPECT_GT(dm.GetSysParamId(QStringLiteral("test.cache.value")), 0);
    EXPECT_GT(dm.SysParam().GetRecordCount(), 0);
    // A row put into the cache is found at once; the user's own row wins when asked for.
    dm.SysParam().AddRow(
        QStringList{QStringLiteral("NAME"), QStringLiteral("PARAM_VALUE"), QStringLiteral("SYSUSER_ID")},
        QVariantList{QStringLiteral("Test.Cache.Value"), QStringLiteral("mine"), qlonglong(dm.CurrentUserID())});
    // Both rows are now in the cache under names that differ in case alone. With true the user's
    // own row wins, with false it is passed over.
    EXPECT_EQ(dm.GetSysParamValue(QStringLiteral("test.cache.value"), true, QString()), QStringLiteral("mine"));
    EXPECT_EQ(dm.GetSysParamValue(QStringLiteral("test.cache.value"), false, QString()),
        QStringLiteral("<list>\nЗначение</list>"));
    // The row added by hand was never sent to the server, so loading again removes it.
    dm.RefreshSysParams();

    // A refresh that fails keeps what the cache held.
    {
        // Stands in for the real transport until the end of the block and answers each request
        // with an error, which ExecXML raises.
        Servintf::ScopedTransport down([](const QString&) { return QStringLiteral("<ERROR message=\"Нет связи\"/>"); });
        EXPECT_THROW(dm.RefreshSysParams(), Nerror::ENError);
        // A cache that was never loaded reads as empty while the server refuses.
        dm.Reset();
        EXPECT_EQ(
            dm.GetSysParamValue(QStringLiteral("test.cache.value"), true, QStringLiteral("d")), QStringLiteral("d"));
        EXPECT_EQ(dm.GetSysParamId(QStringLiteral("test.cache.value")), -1);
    }
    // The reads above left the module with an empty cache. Reset makes the next read ask the
    // server, which is reachable again.
    dm.Reset();
    EXPECT_EQ(dm.GetSysParamValue(QStringLiteral("test.cache.value"), false, QString()),
        QStringLiteral("<list>\nЗначение</list>"));
}

// The numbers of the cached rows read as the class library reads them, whatever form
// the reply gives them in (a plain decimal, or anything else).
TEST_F(ServicesFixture, TheParameterCacheReadsEveryNumberAsTheClassLibraryDoes)
{
    // Plain decimals stand beside forms that a quick digit parser would get wrong: a sign alone,
    // leading zeros, a leading blank, "$1F", an exponent, an empty text. 1234567890123456789 still
    // fits into 64 bits, 99999999999999999999 does not.
    const char* texts[] = {"12", "-3", "007", "-0", " 7", "$1F", "x", "", "1e3", "123456789012345678",
        "1234567890123456789", "99999999999999999999", "-"};
    QString rows;
    // One arg call fills all the places marked %1, so a row has the same text in its name and its
    // three numbers: "12" gives NAME="n12", ID="12", VERSION="12" and SYSUSER_ID="12".
    for (const char* t : texts)
        rows += QStringLiteral("<SYSPARAM NAME=\"n%1\" ID=\"%1\" VERSION=\"%1\" SYSUSER_ID=\"%1\">"
                               "<PARAM_VALUE><![CDATA[v]]></PARAM_VALUE></SYSPARAM>")
                    .arg(QString::fromUtf8(t));
    auto& dm = Sys_dm::SysDM();
    {
        Servintf::ScopedTransport list([&](const QString&) {
            return QStringLiteral("<REFERENCE ref_name=\"SYSPARAM\" action=\"list\">") + rows
                + QStringLiteral("</REFERENCE>");
        });
        dm.RefreshSysParams();
    }
    Ndatastore::TNDataStore& cache = dm.SysParam();
    // Rows with unreadable numbers are kept too, in the order of the reply, so the index pairs a
    // row with its text.
    ASSERT_EQ(cache.GetRecordCount(), int(std::size(texts)));
    for (int i = 0; i < cache.GetRecordCount(); ++i) {
        const QString t = QString::fromUtf8(texts[i]);
        EXPECT_EQ(cache.GetValue(i, QStringLiteral("ID")).toLongLong(), vcl::StrToInt64Def(t, 0)) << texts[i];
        EXPECT_EQ(cache.GetValue(i, QStringLiteral("VERSION")).toLongLong(), vcl::StrToInt64Def(t, 0)) << texts[i];
        // The fallback differs by column: for "x" the id and the version are 0, but the user is
        // -99999, which makes the row a common one.
        EXPECT_EQ(cache.GetValue(i, QStringLiteral("SYSUSER_ID")).toLongLong(), vcl::StrToInt64Def(t, -99999))
            << texts[i];
    }
    dm.Reset();
}

// Rows are found by name in any letter case and in their order: the first common row
// of a name counts, and the user's own when asked for; so after the rows just loaded
// change too (a name changed, the count of rows the same).
TEST_F(ServicesFixture, TheParameterCacheFindsEachNameInAnyLetterCase)
{
    auto& dm = Sys_dm::SysDM();
    // Starts with nothing loaded, so that the user as well as the rows come from the scripted
    // replies.
    dm.Reset();
    {
        Servintf::ScopedTransport scripted([](const QString& request) {
            // Two kinds of request arrive: who is signed in, answered with user 7, and the list of
            // parameters for everything else.
            if (request.contains(QStringLiteral("current_user")))
                return QStringLiteral("<SESSION ID=\"7\" LOGIN=\"u\" CAPTION=\"u\" IS_ADMIN=\"0\"/>");
            QString rows;
            // Rows 1, 3 and 4 share one name in three spellings. Row 3 belongs to user 7, and rows
            // 1 and 4 are common, so their order decides between them.
            for (const auto& [name, id, user, value] : {std::tuple{"a.b", 1, -99999, "first"},
                     {"Другой", 2, -99999, "other"}, {"A.B", 3, 7, "mine"}, {"a.B", 4, -99999, "second"}})
                rows += QStringLiteral("<SYSPARAM NAME=\"%1\" ID=\"%2\" SYSUSER_ID=\"%3\">"
                                       "<PARAM_VALUE>%4</PARAM_VALUE></SYSPARAM>")
                            .arg(QString::fromUtf8(name))
                            .arg(id)
                            .arg(user)
                            .arg(QString::fromUtf8(value));
            return QStringLiteral("<REFERENCE ref_name=\"SYSPARAM\" action=\"list\">") + rows
                + QStringLiteral("</REFERENCE>");
        });
        const auto value = [&](const char* name, bool mine) {
            return dm.GetSysParamValue(QString::fromUtf8(name), mine, QStringLiteral("none"));
        };
        EXPECT_EQ(value("A.b", false), QStringLiteral("first"));
        EXPECT_EQ(value("a.b", true), QStringLiteral("mine"));
        // Letter case is ignored beyond ASCII too. User 7 has no row of this name, so the common
        // one answers although his own was asked for.
        EXPECT_EQ(value("ДРУГОЙ", true), QStringLiteral("other"));
        // Just the beginning of "a.b": a name has to match as a whole, so the default comes back.
        EXPECT_EQ(value("a", false), QStringLiteral("none"));
        EXPECT_EQ(dm.GetSysParamId(QStringLiteral("a.B")), 1);

        dm.RefreshSysParams();
        // Renames the first row inside the cache without loading again. The number of rows stays
        // at four, so a name index that watched only the count would still lead to the old name.
        // Row 4 is now the first common "a.b", hence "second" and id 4 below.
        dm.SysParam().SetValue(0, QStringLiteral("NAME"), QStringLiteral("X"));
        EXPECT_EQ(value("A.b", false), QStringLiteral("second"));
        EXPECT_EQ(value("a.b", true), QStringLiteral("mine"));
        EXPECT_EQ(value("x", false), QStringLiteral("first"));
        EXPECT_EQ(dm.GetSysParamId(QStringLiteral("a.b")), 4);
    }
    dm.Reset();
}

TEST_F(ServicesFixture, TheSignedInUserHisRightsAndClassNames)
{
    auto& dm = Sys_dm::SysDM();
    EXPECT_EQ(dm.CurrentUserLogin(), QStringLiteral("demo"));
    EXPECT_TRUE(dm.IsAdmin());
    EXPECT_TRUE(dm.HasSysRight(QStringLiteral("SysParam.UserGroupEdit")));
    // An administrator has at least this level whatever the right is called.
    EXPECT_GE(dm.GetSysRightLevel(QStringLiteral("anything")), 2);
    EXPECT_FALSE(dm.GetClassNameFromDocClassID(11).isEmpty());
    // For an unknown class id the second argument decides: with true the name is empty, without it
    // the number itself comes back as text.
    EXPECT_EQ(dm.GetClassNameFromDocClassID(987654, true), QString());
    EXPECT_EQ(dm.GetClassNameFromDocClassID(987654), QStringLiteral("987654"));
    EXPECT_EQ(dm.GetRepFormId(QStringLiteral("report.nothing")), -1);
}

TEST_F(ServicesFixture, AnOrdinaryUserHasOnlyHisRights)
{
    // The first host must be gone before the second is built. Assigning directly would construct
    // the new one first, and the old one's destructor would then take the new kernel out of the
    // application slot.
    host.reset();
    host = std::make_unique<Hostkernel::TEmbeddedHost>(
        dir.filePath(QStringLiteral("store.sqlite")), QStringLiteral("buh"));
    auto& dm = Sys_dm::SysDM();
    EXPECT_FALSE(dm.IsAdmin());
    EXPECT_TRUE(dm.HasSysRight(QStringLiteral("REPORTPARAMS_USER")));
    EXPECT_FALSE(dm.HasSysRight(QStringLiteral("REPORTPARAMS_COMMON")));
    // Level 0 is what a missing right reads as; the right this user does have gives at least 1.
    EXPECT_EQ(dm.GetSysRightLevel(QStringLiteral("REPORTPARAMS_COMMON")), 0);
    EXPECT_GE(dm.GetSysRightLevel(QStringLiteral("REPORTPARAMS_USER")), 1);
}

TEST_F(ServicesFixture, TheStandardDataModuleLooksAccountsUpByID)
{
    auto& ds = Std_dm::StdDM().cds_OrgAccount_();
    ASSERT_TRUE(ds.Locate(QStringLiteral("ID"), QVariant(qint64(102))));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ACCTYPE")).AsString(), QStringLiteral("4"));
    // An id that no account has leaves Locate answering false instead of raising.
    EXPECT_FALSE(ds.Locate(QStringLiteral("ID"), QVariant(qint64(0))));
    EXPECT_FALSE(Std_dm::StdDM().GetBudgetCaption(1).isEmpty());
    EXPECT_FALSE(Std_dm::StdDM().cds_Org_().FieldByName(QStringLiteral("DESCRIPTION")).AsString().isEmpty());
    EXPECT_EQ(Std_dm::StdDM().GetAccountMask(2), QStringLiteral("00000000000000000000;0;_"));
}

TEST_F(ServicesFixture, TheHistoryWindowShowsTheChangesWithTheRemarkOfABracketedSave)
{
    using namespace Historymodify_form;
    EXPECT_GE(HistoryModify(QStringLiteral("SYSPARAM")), 0);
    // A negative answer means that there is no history for the name; zero and above mean that
    // there is.
    EXPECT_LT(HistoryModify(QString()), 0);

    // Each later save passes on the id and version returned by the one before, so the four saves
    // make one record with four states.
    const auto [id, version] = Save(QStringLiteral("test.hist"), QStringLiteral("1"));
    // An ordinary save asks nothing and carries no remark.
    SetHistoryModifyRemark(QStringLiteral("SYSPARAM"), false);
    const auto [id2, version2] = Save(QStringLiteral("test.hist"), QStringLiteral("2"), id, version);
    // The argument false opens the bracket around a save and true closes it.
    SetHistoryModifyRemark(QStringLiteral("SYSPARAM"), true);
    // A remark goes into the next bracketed save only.
    SetNextRemark(QStringLiteral("SYSPARAM"), QStringLiteral("Исправлено по заявке 15"));
    SetHistoryModifyRemark(QStringLiteral("SYSPARAM"), false);
    SetHistoryModifyRemark(QStringLiteral("SYSPARAM"), false); // opened twice: still one bracket
    const auto [id3, version3] = Save(QStringLiteral("test.hist"), QStringLiteral("3"), id2, version2);
    // A single close ends the bracket although it was opened twice, so the save of "4" is outside
    // it and gets no remark.
    SetHistoryModifyRemark(QStringLiteral("SYSPARAM"), true);
    Save(QStringLiteral("test.hist"), QStringLiteral("4"), id3, version3);
    EXPECT_TRUE(NextRemark(QStringLiteral("SYSPARAM")).isEmpty());

    THistoryModifyForm* form = HistoryModifyFormShow(
        QStringLiteral("<REFERENCE ref_name=\"SYSPARAM\" action=\"read_history\" VALUES=\"test.hist\"/>"),
        QStringLiteral("Платежные поручения"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption(), QStringLiteral("История изменений: Платежные поручения"));
    // One row for each save, the first insert included.
    ASSERT_EQ(form->RowCount(), 4);
    QStringList remarks, values;
    for (int r = 0; r < form->RowCount(); ++r) {
        // Column 2 holds the parameter's name, 5 its value and 6 the remark.
        remarks << form->Cell(r, 6);
        values << form->Cell(r, 5);
        EXPECT_EQ(form->Cell(r, 2), QStringLiteral("test.hist"));
    }
    EXPECT_EQ(remarks.filter(QStringLiteral("Исправлено по заявке 15")).size(), 1) << remarks.join('|').toStdString();
    // Both lists were filled in the same loop, so the index of the remark is also that of its
    // value. This way the test does not depend on the order in which the window sorts the changes.
    const int withRemark = int(remarks.indexOf(QStringLiteral("Исправлено по заявке 15")));
    EXPECT_EQ(values[withRemark], QStringLiteral("3"));
    form->Close();

    // A failing request shows nothing.
    EXPECT_THROW(
        HistoryModifyFormShow(QStringLiteral("<REFERENCE ref_name=\"NOSUCH\" action=\"read_history\"/>"), QString()),
        Nerror::ENError);
}

// A report parameter editor in miniature: a document over the server reference.
class TParamDocForm : public TStdDocumentForm {
public:
    // The reference name decides which server reference the form's record belongs to; the default
    // suits report parameters.
    explicit TParamDocForm(const QString& ref = QStringLiteral("REPPARAM")) { SetReferenceName(ref); }
    // Keeps the id and version of the record just read, because FormToXML has to send them back.
    // The name and the value are not taken from the record; the test sets them.
    void XMLToForm(const xml::Element& e) override
    {
        TStdDocumentForm::XMLToForm(e);
        id = e.getAttribute(QStringLiteral("ID"));
        version = e.getAttribute(QStringLiteral("VERSION"));
    }
    // For a new record the id and version are empty and are left out, which makes the save an
    // insert.
    void FormToXML(xml::Element& e) override
    {
        TStdDocumentForm::FormToXML(e);
        if (!id.isEmpty())
            e.setAttribute(QStringLiteral("ID"), id);
        if (!version.isEmpty())
            e.setAttribute(QStringLiteral("VERSION"), version);
        e.setAttribute(QStringLiteral("NAME"), name);
        e.setAttribute(QStringLiteral("SYSUSER_ID"), QStringLiteral("-99999"));
        xml::Element v = e.ownerDocument().createElement(QStringLiteral("PARAM_VALUE"));
        v.appendChild(e.ownerDocument().createCDATASection(value));
        e.appendChild(v);
    }
    QString id, version, value;
    QString name = QStringLiteral("report.test.header");
};

class TParamDoc : public TStdDocument {
protected:
    // The base class sets itself up first; the form is then attached and only after that
    // initialised with this document's interface and parameters.
    void InternalInit() override
    {
        TStdDocument::InternalInit();
        auto* form = new TParamDocForm;
        SetForm(form);
        form->Init(QStringLiteral("REPORTPARAMDOCUMENT"), Intf(), Params());
    }
};

// Notes each event as number and parameters joined by a colon, so a save of the record with id 17
// reads "5:17".
class TSavedLog : public TClientWindow {
public:
    void ClientShow() override { }
    void ClientNotifyEvent(IClientObject*, uint32_t eventNo, const com::OleVariant& params, bool&) override
    {
        events << QStringLiteral("%1:%2").arg(eventNo).arg(params.ToString());
    }
    void ReleaseWindow() override { delete this; }
    QStringList events;
};

TEST_F(ServicesFixture, ADocumentOverAServerReferenceSendsItsRecord)
{
    auto* opener = new TClientObject;
    // The raw pointer is for the C++ side; this reference is what keeps the object alive to the
    // end of the test.
    const com::ComPtr<IClientObject> openerRef(opener->Intf());
    auto* log = new TSavedLog;
    opener->SetForm(log);

    auto* doc = new TParamDoc;
    const com::ComPtr<IClientObject> docRef(doc->Intf());
    // Does by hand what the kernel does for a parent, as this document is made without a kernel
    // call.
    doc->AddSink(opener->Intf());
    doc->InitObject(QString());
    auto* form = static_cast<TParamDocForm*>(doc->DocumentForm());
    form->XMLToForm(doc->Element());
    EXPECT_TRUE(form->IsNewDocument());

    form->value = QStringLiteral("<PARAMS ACTIVE=\"1\"/>");
    doc->Commit(); // an insert
    // Commit puts the server's reply into the document's element, which is where the new id comes
    // from.
    const QString id = doc->Element().getAttribute(QStringLiteral("ID"));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_FALSE(form->IsNewDocument());
    EXPECT_EQ(log->events, QStringList{QStringLiteral("5:") + id});

    // Brings the id and version given by the insert into the form. Without them the next commit
    // would send a record with no id.
    form->XMLToForm(doc->Element());
    form->value = QStringLiteral("<PARAMS ACTIVE=\"0\"/>");
    doc->Commit(); // an update of the same record
    EXPECT_EQ(doc->Element().getAttribute(QStringLiteral("ID")), id);
    // The update keeps the id and notifies the opener once more.
    EXPECT_EQ(log->events.size(), 2);

    // A stale version is refused with the server's message; the record stays as it was.
    form->version = QStringLiteral("1");
    EXPECT_THROW(doc->Commit(), Nerror::ENError);
    // A refused commit must notify nobody, so the count is still that of the two successful ones.
    EXPECT_EQ(log->events.size(), 2);
}

// The editor of a system parameter, opened by a list window.
class TSysParamDoc : public TStdDocument {
protected:
    // Differs from TParamDoc in the reference it saves to: the one whose rows the system data
    // module caches.
    void InternalInit() override
    {
        TStdDocument::InternalInit();
        auto* form = new TParamDocForm(QStringLiteral("SYSPARAM"));
        SetForm(form);
        form->Init(QStringLiteral("SYSPARAMDOC"), Intf(), Params());
    }
};

TEST_F(ServicesFixture, AListWindowOverTheCachedParametersRefreshesAfterItsEditorSaves)
{
    const auto [id, version] = Save(QStringLiteral("report_property.test"), QStringLiteral("old"));
    auto catalogue = std::make_shared<Hostkernel::TMemoryCatalogue>();
    catalogue->Add({QStringLiteral("REPORTPROPERTY_STRING"), QStringLiteral("Test.SysParamDoc"), QString(), QString()});
    // Takes the place of the host's kernel in the application slot. That slot was what held the
    // old one, so host->Kernel() must not be used from here on.
    const auto kernel = Hostkernel::InstallKernel(catalogue);
    // The ProgID is ignored: whatever the window opens is this editor.
    kernel->SetCreator([](const QString&) { return com::ComPtr<com::IUnknown>((new TSysParamDoc)->Identity()); });

    auto& dm = Sys_dm::SysDM();
    // The data set reads straight from the cache's store and has no copy of the rows, so a refresh
    // of the cache changes what the window shows.
    Ndataset::TNDataSet cds(&dm.SysParam());
    cds.Open();
    auto* module = new TClientObject;
    const com::ComPtr<IClientObject> moduleRef(module->Intf());
    auto* window = new TStdListForm;
    module->SetForm(window);
    window->Init(QStringLiteral("REPORTPROPERTY_STRING"), moduleRef.Get(), QString(), false);
    window->SetDataSet(&cds);
    // Editing works on the current row, so the cursor has to stand on the saved parameter before
    // the action runs.
    ASSERT_TRUE(cds.Locate(QStringLiteral("NAME"), QVariant(QStringLiteral("report_property.test"))));

    orvtest::dialogs().Clear();
    // Called in place of showing the dialog: it plays the user by filling in the form and pressing
    // OK, and its return value becomes the dialog's result.
    orvtest::dialogs().AnswerWith([](vcl::TDialogRequest& r) {
        auto* form = dynamic_cast<TParamDocForm*>(r.Form);
        EXPECT_NE(form, nullptr);
        // EXPECT_NE only records the failure and goes on, so a dialog of another kind is cancelled
        // here before the null pointer is used.
        if (!form)
            return int(vcl::mrCancel);
        EXPECT_FALSE(form->IsNewDocument());
        form->Show();
        // The form does not read the name from the record. Left at its default of
        // "report.test.header", the save would rename the parameter.
        form->name = QStringLiteral("report_property.test");
        form->value = QStringLiteral("new");
        form->OKAction->Execute();
        return form->ModalResult();
    });
    window->EditAction->Execute();
    // An error message would count as a second dialog, and its text would be printed here.
    EXPECT_EQ(orvtest::dialogs().Count(), 1) << orvtest::dialogs().Texts().join('|').toStdString();
    // The editor saved on the server and the window read the rows again.
    EXPECT_EQ(dm.GetSysParamValue(QStringLiteral("report_property.test"), false, QString()), QStringLiteral("new"));
    // The refresh has replaced the rows, so the parameter is looked up again before its field is
    // read.
    ASSERT_TRUE(cds.Locate(QStringLiteral("NAME"), QVariant(QStringLiteral("report_property.test"))));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("PARAM_VALUE")).AsString(), QStringLiteral("new"));
    cds.Close();
    Hostkernel::UninstallKernel();
}

} // namespace

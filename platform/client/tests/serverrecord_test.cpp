// Row editors whose processor names a server reference: opened as server records (a
// list window over the cached parameters) they read the server's row and send it back
// with its identity; opened any other way they stay local and hand the row back.
#include "platform/client/stddocument.h"
#include "platform/client/testing/testkernel.h"

#include "platform/kernel/servintf.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/layout.h"
#include "platform/vcl/stdctrls.h"
#include "tests/support/dialog_recorder.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

using com::ComPtr;

// A minimal editor of one value. It keeps copies of the XML passing through it, so that the test
// can see what the base form handed over as well as what reached the server.
class TValueForm : public TStdDocumentForm {
public:
    TValueForm()
    {
        vcl::TLayout lay(ClientPanel());
        edtValue = lay.Labeled<vcl::TEdit>(QStringLiteral("edtValue"), QStringLiteral("Значение"));
    }
    void XMLToForm(const xml::Element& e) override
    {
        TStdDocumentForm::XMLToForm(e);
        loaded = e.xml();
        edtValue->SetText(e.firstChildElement(QStringLiteral("PARAM_VALUE")).text());
    }
    void FormToXML(xml::Element& e) override
    {
        TStdDocumentForm::FormToXML(e);
        // Copied after the base class has filled the element and before the edited value is
        // appended. Taken later, the copy would always hold a PARAM_VALUE and could not show
        // whether the base had left an old one in.
        handed = e.xml();
        xml::Document doc = e.ownerDocument();
        xml::Element v = doc.createElement(QStringLiteral("PARAM_VALUE"));
        v.appendChild(doc.createCDATASection(edtValue->Text()));
        e.appendChild(v);
    }
    vcl::TEdit* edtValue;
    QString loaded;
    QString handed;
};

// Creates the form during its own initialisation and attaches it before calling the form's Init,
// which receives the document's interface and parameters.
class TValueDoc : public TStdDocument {
protected:
    void InternalInit() override
    {
        TStdDocument::InternalInit();
        auto* form = new TValueForm;
        SetForm(form);
        form->Init(QStringLiteral("SYSPARAM_BUDGET_ID"), Intf(), Params());
    }
};

// The server side of one row: read answers it, update raises its version.
class TRowServer : public Servintf::ITransport {
public:
    // A read answers version 7. The first update raises it to 8 before the answer is built, so its
    // reply already carries the version the next update must send. The value in the answer is
    // fixed and does not follow what an update sent.
    QString Exchange(const QString& request) override
    {
        requests << request;
        xml::Document rq;
        rq.loadXML(request);
        const xml::Element root = rq.documentElement();
        if (root.getAttribute(QStringLiteral("action")) == QLatin1String("update"))
            ++version;
        return QStringLiteral("<SYSPARAM NAME=\"budget.x.5\" ID=\"41\" VERSION=\"%1\" SYSUSER_ID=\"-99999\" "
                              "CAPTION=\"Параметр\"><PARAM_VALUE><![CDATA[на сервере]]></PARAM_VALUE></SYSPARAM>")
            .arg(version);
    }
    QStringList requests;
    int version = 7;
};

struct ServerRecordFixture : ::testing::Test {
    void SetUp() override
    {
        // The dialog recorder is shared between tests, so answers left by an earlier one are
        // dropped first.
        orvtest::dialogs().Clear();
        kernel = ComPtr<Clienttesting::TTestKernel>(new Clienttesting::TTestKernel);
        // Registers the name that Run opens; each opening gets a new document from this maker.
        kernel->makers[QStringLiteral("VALUEDOC")] = [] { return new TValueDoc; };
        auto* core = new TClientObject;
        core->SetApplication(kernel.Get());
        parent = ComPtr<IClientObject>(core->Intf());
    }
    void TearDown() override
    {
        parent.Reset();
        // Deferred deletions run only when their events are delivered. Doing it after the parent
        // is released also covers objects which that release queues, so no window lives on into
        // the next test.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Opens the editor over a stale copy of the row; the user types and presses
    // Apply, then OK.
    void Run(bool serverRecord, QStringList* seen)
    {
        // The answer must be in place before the document is run, because it plays the user while
        // the dialog is open. It adds five entries to seen: the text shown, the button's
        // visibility, the action's state before and after typing, and the XML handed over at the
        // last save.
        orvtest::dialogs().AnswerWith([seen](vcl::TDialogRequest& r) {
            auto* form = dynamic_cast<TValueForm*>(r.Form);
            // Any dialog other than the value editor is cancelled and leaves seen empty.
            if (!form)
                return int(vcl::mrCancel);
            form->Show();
            *seen << form->edtValue->Text() << (form->ApplyButton->Visible() ? "apply shown" : "apply hidden")
                  << (form->ApplyAction->Enabled() ? "enabled" : "disabled");
            form->edtValue->SetText(QStringLiteral("первое"));
            *seen << (form->ApplyAction->Enabled() ? "enabled" : "disabled");
            // A local row has no Apply button, so that run goes straight on to the second text and
            // OK.
            if (form->ApplyButton->Visible())
                form->ApplyAction->Execute();
            form->edtValue->SetText(QStringLiteral("второе"));
            form->OKAction->Execute();
            *seen << form->handed;
            // Passes on the result the form itself reached, so an OK that did not close the form
            // is not hidden by a fixed answer.
            return form->ModalResult();
        });
        // The row handed in differs from the server's on purpose: version 6 against 7, and another
        // value. The text first seen in the editor therefore tells which of the two was loaded.
        running.Run(parent.Get(), QStringLiteral("VALUEDOC"), QString(),
            QStringLiteral("<SYSPARAM NAME=\"budget.x.5\" ID=\"41\" VERSION=\"6\" SYSUSER_ID=\"-99999\" "
                           "CAPTION=\"Параметр\"><PARAM_VALUE><![CDATA[в списке]]></PARAM_VALUE></SYSPARAM>"),
            0, serverRecord);
    }

    // Members are destroyed in reverse order, so the kernel given to the parent as its application
    // outlives both the parent and the running documents.
    ComPtr<Clienttesting::TTestKernel> kernel;
    ComPtr<IClientObject> parent;
    TRunningDocuments running;
};

TEST_F(ServerRecordFixture, ServerRecordReadsTheRowAndSendsItBackWithItsIdentity)
{
    auto server = std::make_shared<TRowServer>();
    Servintf::ScopedTransport scoped(server);
    QStringList seen;
    Run(true, &seen);
    // One read on opening, one update for Apply and one for OK. The count is asserted because the
    // requests are indexed below.
    ASSERT_EQ(server->requests.size(), 3);
    EXPECT_EQ(server->requests[0], QStringLiteral("<REFERENCE ref_name=\"SYSPARAM\" action=\"read\" ID=\"41\"/>"));
    // Apply is visible from the start but becomes enabled only once the text has been changed.
    EXPECT_EQ(seen.mid(0, 4),
        (QStringList{QStringLiteral("на сервере"), QStringLiteral("apply shown"), QStringLiteral("disabled"),
            QStringLiteral("enabled")}));
    // Each save: a fresh record with the row's identity and the last version, one value.
    EXPECT_EQ(server->requests[1],
        QStringLiteral(
            "<REFERENCE ref_name=\"SYSPARAM\" action=\"update\" NAME=\"budget.x.5\" SYSUSER_ID=\"-99999\" "
            "CAPTION=\"Параметр\" ID=\"41\" VERSION=\"7\"><PARAM_VALUE><![CDATA[первое]]></PARAM_VALUE></REFERENCE>"));
    // VERSION is now 8, the number from the reply to Apply. Sending 7 again would mean that the
    // reply to the first save was not taken over.
    EXPECT_EQ(server->requests[2],
        QStringLiteral(
            "<REFERENCE ref_name=\"SYSPARAM\" action=\"update\" NAME=\"budget.x.5\" SYSUSER_ID=\"-99999\" "
            "CAPTION=\"Параметр\" ID=\"41\" VERSION=\"8\"><PARAM_VALUE><![CDATA[второе]]></PARAM_VALUE></REFERENCE>"));
    // The form appends its own PARAM_VALUE, so a value already present in the element would have
    // gone out twice.
    EXPECT_FALSE(seen.last().contains(QLatin1String("PARAM_VALUE")));
}

TEST_F(ServerRecordFixture, OtherwiseTheRowStaysLocal)
{
    auto server = std::make_shared<TRowServer>();
    Servintf::ScopedTransport scoped(server);
    QStringList seen;
    Run(false, &seen);
    // Neither the opening nor the OK may reach the server, although a transport is installed and
    // would answer.
    EXPECT_TRUE(server->requests.isEmpty());
    EXPECT_EQ(seen.mid(0, 2), (QStringList{QStringLiteral("в списке"), QStringLiteral("apply hidden")}));
}

} // namespace

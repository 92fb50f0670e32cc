/*
 * Tests the kernel at three depths. The first fixture swaps in a catalogue in memory and a creator
 * that makes small classes defined here, so naming, parentage, parameters and refusals can be
 * checked without a server. A single test then goes through real COM class objects. The last
 * fixture installs the embedded server over a temporary store and covers its catalogue, the
 * reference rows and a reference list opened by name. The application slot and the transport are
 * process-wide, so what a test installs it must also take out.
 */
#include "app/kernel/embedded.h"
#include "app/kernel/hostkernel.h"

#include "platform/client/clientobject.h"
#include "platform/client/refdata.h"
#include "platform/client/reflist.h"
#include "platform/com/comerror.h"
#include "platform/kernel/servintf.h"
#include "platform/xml/dom.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using com::ComPtr;
using Hostkernel::TCatalogueEntry;

// One notification as the window received it, with the sender's name read at that moment.
struct Seen {
    QString sender;
    uint32_t eventNo;
};

// Writes notifications to a vector that belongs to the test, which has to live as long as events
// can arrive. The window deletes itself in ReleaseWindow, so it must be made with new and handed
// to SetForm, not placed on the stack.
class TLogWindow : public TClientWindow {
public:
    explicit TLogWindow(std::vector<Seen>* log) : log_(log) { }
    void ClientShow() override { }
    void ClientNotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant&, bool&) override
    {
        log_->push_back({Hostintf::GetName(sender), eventNo});
    }
    void ReleaseWindow() override { delete this; }

private:
    std::vector<Seen>* log_;
};

class TPlainObject : public TClientObject { };
// A document with fixed content: it answers <ROW/> and accepts a new text without keeping it.
class TPlainDocument : public TClientObjectT<IDocumentObject> {
public:
    com::HRESULT GetDocumentXML(com::BSTR* xmlText) override
    {
        *xmlText = com::BstrFromQString(QStringLiteral("<ROW/>"));
        return com::S_OK;
    }
    com::HRESULT SetDocumentXML(com::BSTR) override { return com::S_OK; }
};

// A kernel over a catalogue in memory whose classes are made here.
struct KernelFixture : ::testing::Test {
    void SetUp() override
    {
        auto catalogue = std::make_shared<Hostkernel::TMemoryCatalogue>();
        catalogue->Add({QStringLiteral("PAYORDERCONVERTCHARDOC"), QStringLiteral("Test.Doc"),
            QStringLiteral("FOR_PAYORDERS=1"), QString()});
        catalogue->Add({QStringLiteral("SYSUSER"), QStringLiteral("Test.List"), QString(), QString()});
        kernel = Hostkernel::InstallKernel(catalogue);
        // Notes the ProgIDs it is asked for, so a test can tell which class the catalogue led to.
        // Whatever is not "Test.Doc" becomes a plain object that does not answer IDocumentObject.
        // The raw lastDoc owns nothing and is good only while the test holds the document.
        kernel->SetCreator([this](const QString& progId) -> ComPtr<com::IUnknown> {
            created << progId;
            if (progId == QLatin1String("Test.Doc")) {
                auto* doc = new TPlainDocument;
                lastDoc = doc;
                return ComPtr<com::IUnknown>(doc->Identity());
            }
            return ComPtr<com::IUnknown>((new TPlainObject)->Identity());
        });
    }
    void TearDown() override { Hostkernel::UninstallKernel(); }

    ComPtr<Hostkernel::THostKernel> kernel;
    QStringList created;
    TPlainDocument* lastDoc = nullptr;
};

TEST_F(KernelFixture, ADocumentIsNamedFiledAndNotifiesItsParent)
{
    auto* parentCore = new TPlainObject;
    const ComPtr<IClientObject> parent(parentCore->Intf());
    std::vector<Seen> log;
    parentCore->SetForm(new TLogWindow(&log));

    // Goes through the application slot instead of the fixture's kernel, which also shows that
    // InstallKernel filled it. The empty child name and the empty parameters bring in the two
    // defaults checked below.
    const auto doc = Hostintf::CreateDocumentObject(
        Hostintf::Application().Get(), QStringLiteral("PAYORDERCONVERTCHARDOC"), parent.Get(), QString(), QString());
    EXPECT_EQ(created, QStringList{QStringLiteral("Test.Doc")});
    EXPECT_EQ(Hostintf::GetName(doc.Get()), QStringLiteral("PAYORDERCONVERTCHARDOC"));
    EXPECT_EQ(lastDoc->Params(), QStringLiteral("FOR_PAYORDERS=1")); // the catalogue's default
    EXPECT_TRUE(Hostintf::SameObject(
        Hostintf::GetChild(parent.Get(), QStringLiteral("PAYORDERCONVERTCHARDOC")).Get(), doc.Get()));
    EXPECT_TRUE(Hostintf::SameObject(Hostintf::GetApplication(doc.Get()).Get(), kernel.Get()));
    // The budget lives in the system data module, not in the kernel, so it would outlast this
    // test; hence the 0 afterwards.
    kernel->SetCurrentBudget(2);
    EXPECT_EQ(Hostintf::CurrentBudgetID(Hostintf::GetApplication(doc.Get()).Get()), 2);
    kernel->SetCurrentBudget(0);

    // The document knows nothing of the log. The event gets there because Create made the parent a
    // sink of the document, and the parent passes it to its form.
    Hostintf::DispatchEvent(doc.Get(), evChildConfirmed);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].sender, QStringLiteral("PAYORDERCONVERTCHARDOC"));
}

TEST_F(KernelFixture, AChildNameAndParametersOfTheCallerWin)
{
    const ComPtr<IClientObject> parent((new TPlainObject)->Intf());
    // The lower-case name must find the entry added as SYSUSER.
    const auto list = Hostintf::CreateClientObject(kernel.Get(), QStringLiteral("sysuser"), parent.Get(),
        QStringLiteral("user_ref"), QStringLiteral("MULTISELECT=1"));
    EXPECT_EQ(Hostintf::GetName(list.Get()), QStringLiteral("user_ref"));
    EXPECT_EQ(TCustomClientObject::FromIntf(list.Get())->Params(), QStringLiteral("MULTISELECT=1"));
    // The parent knows the child by "user_ref" alone; the object name is not filed beside it.
    EXPECT_EQ(Hostintf::GetChildNames(parent.Get()), QStringList{QStringLiteral("user_ref")});
}

TEST_F(KernelFixture, UnknownNamesAndClassesThatAreNoDocumentAreRefused)
{
    try {
        Hostintf::CreateDocumentObject(kernel.Get(), QStringLiteral("NOSUCHDOC"), nullptr, {}, {});
        FAIL();
    } catch (const com::EOleException& e) {
        // Create raises an ENError, but the call goes through the COM interface, so it arrives as
        // an EOleException carrying the same text.
        EXPECT_EQ(e.Message(), QStringLiteral("Объект \"NOSUCHDOC\" не зарегистрирован в каталоге объектов"));
    }
    const ComPtr<IClientObject> parent((new TPlainObject)->Intf());
    // SYSUSER is in the catalogue, but its class is a plain object. The refusal comes before the
    // parent is touched, so the parent must have no children afterwards.
    EXPECT_THROW(Hostintf::CreateDocumentObject(kernel.Get(), QStringLiteral("SYSUSER"), parent.Get(), {}, {}),
        com::EOleException);
    EXPECT_TRUE(Hostintf::GetChildNames(parent.Get()).isEmpty());
}

// The kernel's own way: the class of a ProgID through the process's class objects.
TEST(Kernel, CreatesTheClassOfTheCataloguesProgIDThroughCOM)
{
    // The ProgID is the server's name and the CoClass name joined by a dot: "KernelTest" and
    // "PlainDoc" give the "KernelTest.PlainDoc" of the catalogue below. No creator is set, so the
    // kernel's default one does the work.
    com::TComServer server(QStringLiteral("KernelTest"));
    com::TComClassInfo info;
    info.ClassName = QStringLiteral("TPlainDocument");
    info.CoClassName = QStringLiteral("PlainDoc");
    info.ClassID = com::MakeGUID("6b1f0c52-93d4-4e7a-b0f1-2c3d4e5f6a7b");
    server.AddFactory(info, [] { return ComPtr<com::IUnknown>((new TPlainDocument)->Identity()); });
    server.RegisterClassObjects();

    auto catalogue = std::make_shared<Hostkernel::TMemoryCatalogue>();
    catalogue->Add({QStringLiteral("PLAINDOC"), QStringLiteral("KernelTest.PlainDoc"), QString(), QString()});
    catalogue->Add({QStringLiteral("GONEDOC"), QStringLiteral("KernelTest.NoSuchClass"), QString(), QString()});
    const auto kernel = Hostkernel::InstallKernel(catalogue);
    {
        // The inner scope releases the document before the kernel is taken out and the class
        // objects are revoked.
        const auto doc = Hostintf::CreateDocumentObject(kernel.Get(), QStringLiteral("PLAINDOC"), nullptr, {}, {});
        EXPECT_EQ(Hostintf::GetDocumentXML(doc.Get()), QStringLiteral("<ROW/>"));
        EXPECT_EQ(Hostintf::GetName(doc.Get()), QStringLiteral("PLAINDOC"));
        // A class the catalogue names but nobody serves is refused.
        EXPECT_THROW(Hostintf::CreateDocumentObject(kernel.Get(), QStringLiteral("GONEDOC"), nullptr, {}, {}),
            com::EOleException);
    }
    Hostkernel::UninstallKernel();
    server.RevokeClassObjects();
}

// The embedded server over a fresh copy of the demo store.
struct EmbeddedFixture : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        transport = Hostkernel::InstallEmbeddedServer(dir.filePath(QStringLiteral("store.sqlite")));
        // Drops rows that Refdata may still hold from another store, which would otherwise answer
        // for this one.
        Refdata::Invalidate();
    }
    void TearDown() override
    {
        Refdata::Invalidate();
        Servintf::SetTransport(nullptr);
    }
    // Declared before the transport and so destroyed after it: the store file is closed by the
    // time its directory is deleted.
    QTemporaryDir dir;
    std::shared_ptr<Hostkernel::TEmbeddedTransport> transport;
};

TEST_F(EmbeddedFixture, TheServersCatalogueResolvesObjectNames)
{
    Hostkernel::TServerCatalogue catalogue;
    const auto entry = catalogue.Find(QStringLiteral("PAYORDERCONVERTCHARDOC"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->ProgID, QStringLiteral("Orvane.ConvertCharDoc"));
    try {
        // An unknown name raises the server's refusal instead of giving an empty optional, and the
        // refusal must contain the name.
        catalogue.Find(QStringLiteral("NOSUCHDOC"));
        FAIL();
    } catch (const Nerror::ENError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("NOSUCHDOC"))) << e.what();
    }
}

TEST_F(EmbeddedFixture, ReferenceRowsUnderTheFiltersOfAParameterText)
{
    const TRefRows all = Refdata::List(QStringLiteral("ORGACCOUNT"));
    ASSERT_FALSE(all.empty());
    const TRefRows typed = Refdata::List(QStringLiteral("ORGACCOUNT"), TRefParams(QStringLiteral("\"ACC_Types=4\"")));
    ASSERT_FALSE(typed.empty());
    // Fewer rows than without the filter shows that the parameter text was applied and not passed
    // over.
    EXPECT_LT(typed.size(), all.size());
    for (const TRefRow& row : typed)
        EXPECT_EQ(row.Field(QStringLiteral("ACCTYPE")), QStringLiteral("4"));
    const auto first = Refdata::Find(QStringLiteral("ORGACCOUNT"), all.front().ID);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Field(QStringLiteral("ACCOUNT_NUMBER")), all.front().Field(QStringLiteral("ACCOUNT_NUMBER")));
    EXPECT_THROW(Refdata::List(QStringLiteral("NOSUCHREF")), Nerror::ENError);
    // Organisations by role: a bit shared with the mask.
    const TRefRows orgs = Refdata::List(QStringLiteral("ORG"), TRefParams(QStringLiteral("ROLEMASK=16")));
    ASSERT_FALSE(orgs.empty());
    for (const TRefRow& row : orgs)
        EXPECT_NE(row.Field(QStringLiteral("ROLEMASK")).toLongLong() & 16, 0);
}

TEST_F(EmbeddedFixture, AReferenceNameOpensItsListAndTheChoiceReachesTheOpener)
{
    // Without an argument the kernel asks the server's catalogue, so a name that has no entry
    // there falls through to the references.
    const auto kernel = Hostkernel::InstallKernel();
    auto* parentCore = new TPlainObject;
    const ComPtr<IClientObject> parent(parentCore->Intf());
    std::vector<Seen> log;
    parentCore->SetForm(new TLogWindow(&log));

    const auto list = Hostintf::CreateClientObject(kernel.Get(), QStringLiteral("SYSUSER"), parent.Get(),
        QStringLiteral("user_ref"), QStringLiteral("MULTISELECT=1"));
    ASSERT_TRUE(list.As<IListClientObject>());
    EXPECT_TRUE(Hostintf::GetSelectedValues(list.Get(), QStringLiteral("ID")).IsNull());
    // Locating a row also selects it: key 1 is part of the final selection below. The missing key
    // 777 answers false.
    EXPECT_TRUE(Hostintf::LocateValue(list.Get(), QStringLiteral("ID"), com::OleVariant(int64_t(1))));
    EXPECT_FALSE(Hostintf::LocateValue(list.Get(), QStringLiteral("ID"), com::OleVariant(int64_t(777))));
    Hostintf::Show(list.Get());

    // The cast holds because the name went through the reference branch of Create, which makes a
    // TRefListObject.
    auto* form = static_cast<TRefListObject*>(TCustomClientObject::FromIntf(list.Get()))->ListForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->ChooseKey(QStringLiteral("2")));
    form->Confirm();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].sender, QStringLiteral("user_ref"));
    EXPECT_EQ(log[0].eventNo, 0u);
    // The list was opened with MULTISELECT=1, so choosing key 2 adds to the located key 1 instead
    // of replacing it. The values of several rows are joined with commas, in the same row order
    // for both fields.
    EXPECT_EQ(Hostintf::GetSelectedValues(list.Get(), QStringLiteral("ID")).ToString(), QStringLiteral("1,2"));
    EXPECT_EQ(Hostintf::GetSelectedValues(list.Get(), QStringLiteral("LOGIN")).ToString(), QStringLiteral("demo,buh"));

    // Neither a catalogue entry nor a reference: refused with the name.
    EXPECT_THROW(Hostintf::CreateClientObject(kernel.Get(), QStringLiteral("NOSUCHLIST"), parent.Get(), {}, {}),
        com::EOleException);
    Hostkernel::UninstallKernel();
}

} // namespace

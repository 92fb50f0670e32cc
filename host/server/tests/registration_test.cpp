// The registration table, the type library and how the server serves the rows.
#include "host/server/registration.h"
#include "host/tlb/orvane_tlb.h"
#include "platform/com/create.h"
#include "platform/com/dispatch.h"

#include <QSet>
#include <gtest/gtest.h>

#include <map>

using namespace com;
using namespace Orvane_TLB;

namespace {

// Follows each row through ClassInfoOf into a real factory and holds the result against the type
// library entry found by the row's coclass name. CLSID, ProgID, kind and threading are therefore
// checked as the server would use them, not as the row spells them.
TEST(RegistrationTable, EveryRowAgainstTheTypeLibrary)
{
    const auto& table = orvane::RegistrationTable();
    // An assertion and not an expectation, because the fixed indexes at the end, up to 135, are
    // valid for just this size.
    ASSERT_EQ(table.size(), 136u);
    int pages = 0;
    int autos = 0;
    // Remembers the first CLSID seen for each coclass name, as names may repeat in the table while
    // class names may not.
    std::map<QString, GUID> clsidOfCoClass;
    QSet<QString> classNames;
    for (const auto& row : table) {
        SCOPED_TRACE(row.className);
        // A row whose coclass name is misspelt ends the test here, before the entry is
        // dereferenced.
        const TCoClassEntry* coclass = FindCoClass(row.coClassName);
        ASSERT_NE(coclass, nullptr) << row.coClassName;
        const TComClassInfo info = orvane::ClassInfoOf(row);
        EXPECT_EQ(info.ClassID, coclass->clsid);
        EXPECT_FALSE(classNames.contains(QString::fromLatin1(row.className))) << "one row per class";
        classNames.insert(QString::fromLatin1(row.className));

        // A coclass named twice keeps one CLSID; distinct coclasses never share one.
        const QString coName = QString::fromLatin1(row.coClassName);
        // emplace keeps an existing entry. For the second System row it returns the CLSID stored
        // by the first, and the next line compares the two.
        auto it = clsidOfCoClass.emplace(coName, info.ClassID).first;
        EXPECT_TRUE(it->second == info.ClassID);
        // Compares with the coclasses met so far. Each pair is covered once the later of the two
        // is reached.
        for (const auto& [name, clsid] : clsidOfCoClass) {
            if (name != coName) {
                EXPECT_FALSE(clsid == info.ClassID) << name.toStdString();
            }
        }

        // A new server for each row keeps the factories apart. The creator is empty because the
        // factory is asked for its ProgID and never for an object.
        TComServer server(QStringLiteral("Orvane"));
        TComObjectFactory factory(server, info, {});
        // The ProgID is the server's name, a dot and the coclass name, not the class name: the row
        // of TfrmZeb2System gives Orvane.System.
        EXPECT_EQ(factory.ProgID(), QStringLiteral("Orvane.") + coName);
        if (row.kind == orvane::TRowKind::Page) {
            ++pages;
            EXPECT_EQ(coclass->kind, TCoClassKind::Page);
            EXPECT_EQ(info.Kind, TComClassKind::Control);
            EXPECT_EQ(info.ThreadingModel, TThreadingModel::Apartment);
            EXPECT_EQ(info.MiscStatus, 0x12000u);
            EXPECT_EQ(info.ToolboxBitmap, 1);
            // A built page names itself by its row's unit in the window's reports.
            if (row.maker) {
                // Rejects both a null and an empty unit name. Rows without a maker skip this,
                // since they register nothing.
                EXPECT_TRUE(row.unitName && *row.unitName) << "a built page row names its unit";
                EXPECT_EQ(info.UnitName, QString::fromLatin1(row.unitName));
            }
        } else {
            ++autos;
            EXPECT_TRUE(coclass->kind == TCoClassKind::ClientObject || coclass->kind == TCoClassKind::Document);
            EXPECT_EQ(info.Kind, TComClassKind::AutoObject);
            EXPECT_EQ(info.ThreadingModel, TThreadingModel::Single);
            EXPECT_EQ(info.Instancing, TClassInstancing::MultiInstance);
        }
    }
    // 89 pages and 47 automation objects make up the 136 rows. The page count includes coclasses
    // that have two rows.
    EXPECT_EQ(pages, 89);
    EXPECT_EQ(autos, 47);

    // The first registrations: SysParams, then System twice, then Err.
    const char* first[] = {"TOrvane", "TfrmSystem", "TfrmZeb2System", "Tfrm_Err"};
    // Order matters because the last row of a coclass is the one served. Swapping indexes 1 and 2
    // would serve TfrmSystem in place of TfrmZeb2System.
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(table[size_t(i)].className, first[i]);
    EXPECT_STREQ(table[0].coClassName, "SysParams");
    EXPECT_STREQ(table[135].className, "TAutoFindCoupleDoc");
}

// Checks the parsed type library and the static coclass table against each other, then pins the
// ids that clients look classes and interfaces up by.
TEST(TypeLibrary, HeaderInterfacesAndCoClasses)
{
    const TTypeLibrary& lib = TypeLibrary();
    EXPECT_EQ(lib.name, QStringLiteral("Orvane"));
    EXPECT_EQ(lib.helpString, QStringLiteral("Orvane Library"));
    EXPECT_EQ(GUIDToString(lib.libid), QStringLiteral("{8056B002-B9DD-4193-8809-E3D48099CC04}"));
    EXPECT_EQ(lib.VersionText(), QStringLiteral("1.0"));
    ASSERT_EQ(lib.imports.size(), 1u);
    EXPECT_EQ(GUIDToString(lib.imports[0].libid), QStringLiteral("{0D9DC269-3797-4586-9097-D2D086BA5FD8}"));

    ASSERT_EQ(lib.coclasses.size(), 136u);
    std::map<TCoClassKind, int> kinds;
    size_t n = 0;
    const TCoClassEntry* entries = CoClassTable(&n);
    // The loop below uses one index for both lists, so both sizes have to be settled first.
    ASSERT_EQ(n, 136u);
    QSet<QString> ids;
    for (size_t i = 0; i < n; ++i) {
        ++kinds[entries[i].kind];
        // The text form of the CLSID is the set's key. A repeated CLSID would leave the set
        // smaller than 136.
        ids.insert(GUIDToString(entries[i].clsid));
        // Both lists share one order: entry i of the table describes coclass i of the library,
        // which the name check confirms.
        const TCoClassInfo& c = lib.coclasses[i];
        EXPECT_EQ(c.name, QString::fromLatin1(entries[i].name));
        // Has to stop the test on null, as each case of the switch dereferences the default
        // interface.
        ASSERT_NE(c.DefaultInterface(), nullptr) << entries[i].name;
        switch (entries[i].kind) {
        case TCoClassKind::Template:
            EXPECT_TRUE(c.DefaultInterface()->iid == IID_IStdOrvaneForm);
            // The template is the one kind required to have a default source, the interface
            // through which it fires its events.
            ASSERT_NE(c.DefaultSource(), nullptr);
            EXPECT_TRUE(c.DefaultSource()->iid == DIID_IStdOrvaneFormEvents);
            break;
        case TCoClassKind::Page:
            EXPECT_TRUE(c.DefaultInterface()->iid == IID_IStdOrvaneForm);
            EXPECT_EQ(c.DefaultSource(), nullptr) << "pages list the events interface, not as a source";
            ASSERT_EQ(c.interfaces.size(), 2u);
            EXPECT_TRUE(c.interfaces[1].iid == DIID_IStdOrvaneFormEvents);
            break;
        case TCoClassKind::ClientObject:
            EXPECT_TRUE(c.DefaultInterface()->iid == IID_IClientObject);
            break;
        case TCoClassKind::Document:
            EXPECT_TRUE(c.DefaultInterface()->iid == IID_IDocumentObject);
            break;
        }
    }
    EXPECT_EQ(ids.size(), 136) << "every coclass has its own CLSID";
    // 1, 88, 6 and 41 add up to the 136 coclasses, so no entry has a kind outside these four.
    EXPECT_EQ(kinds[TCoClassKind::Template], 1);
    EXPECT_EQ(kinds[TCoClassKind::Page], 88);
    EXPECT_EQ(kinds[TCoClassKind::ClientObject], 6);
    EXPECT_EQ(kinds[TCoClassKind::Document], 41);

    struct Telling {
        const char* name;
        GUID clsid;
    };
    // Ties the name lookup to the CLASS_ constants. A constant paired with the wrong name would
    // still pass the uniqueness check above.
    const Telling telling[] = {{"SysParams", CLASS_SysParams}, {"Err", CLASS_Err}, {"System", CLASS_System},
        {"SignParams", CLASS_SignParams}, {"EmptyParams", CLASS_EmptyParams}, {"StdOrvaneForm", CLASS_StdOrvaneForm},
        {"FSRList", CLASS_FSRList}};
    for (const auto& t : telling) {
        ASSERT_NE(FindCoClass(t.name), nullptr) << t.name;
        EXPECT_TRUE(FindCoClass(t.name)->clsid == t.clsid) << t.name;
    }
    // Literal ids, because comparing constants with the table alone would not notice both changing
    // together. An existing client finds nothing under a changed id.
    EXPECT_EQ(GUIDToString(CLASS_SysParams), QStringLiteral("{EB47F09E-2EF5-4658-A14F-E63E57D4F0C8}"));
    EXPECT_EQ(GUIDToString(IID_IClientObject), QStringLiteral("{FCB772D7-A6DB-4492-AD72-F520D25AAB32}"));
    EXPECT_EQ(GUIDToString(IID_IDocumentObject), QStringLiteral("{797E538F-01E6-4A30-ADA9-7C59F042038A}"));
    EXPECT_EQ(GUIDToString(IID_INotifyHandler), QStringLiteral("{BAF14E03-9CB6-49DB-8111-0E9FDC7E18DF}"));
    // These six names are all the ClientObject entries, matching the count of 6 above.
    for (const char* client : {"SysParams", "ReportParamModule", "ReportPropertyModule", "SysParam",
             "OnlineSetupModule", "OnlineBuSetupModule"})
        EXPECT_EQ(FindCoClass(client)->kind, TCoClassKind::ClientObject) << client;

    ASSERT_EQ(lib.enums.size(), 4u);
    EXPECT_EQ(lib.enums[0].alias, QStringLiteral("TxActiveFormBorderStyle"));
    EXPECT_EQ(lib.enums[0].values.size(), 4u);
}

// Renders each member as its accessor kind, name and dispid, in declaration order, so one string
// comparison covers all three and the order. A readable and writable property gives two entries,
// such as "get Visible 201" and "put Visible 201"; a plain method has no prefix.
QStringList memberSignature(const TInterfaceInfo& intf)
{
    QStringList r;
    for (const auto& m : intf.members) {
        const char* kind = m.kind == TMemberInfo::PropGet ? "get "
            : m.kind == TMemberInfo::PropPut              ? "put "
            : m.kind == TMemberInfo::PropPutRef           ? "putref "
                                                          : "";
        r.append(QString::fromLatin1(kind) + m.name + QLatin1Char(' ') + QString::number(m.dispid));
    }
    return r;
}

TEST(TypeLibrary, PageInterfacesInVtableOrder)
{
    const TTypeLibrary& lib = TypeLibrary();
    const TInterfaceInfo* orvane = lib.FindInterface(IID_IOrvane);
    ASSERT_NE(orvane, nullptr);
    EXPECT_EQ(orvane->kind, TInterfaceInfo::Dual);
    // Position and dispid are separate: Init has dispid 18 yet stands before SetLast with 5.
    // Early-bound callers depend on the position and late-bound ones on the number, so sorting the
    // members by dispid would break the former.
    EXPECT_EQ(memberSignature(*orvane).join(QLatin1Char(',')),
        QStringLiteral("SetFirst 1,GetPropNamesStr 2,GetPropsStr 3,SetPropsStr 4,Init 18,SetLast 5,"
                       "get ControlConstraints 201,Validate 202,get HideProp 10,put HideProp 10"));

    const TInterfaceInfo* form = lib.FindInterface(QStringLiteral("IStdOrvaneForm"));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->iid == IID_IStdOrvaneForm);
    // The negative dispids are COM's standard ids for stock properties, such as -518 for Caption.
    // Font has three accessors, since an object property can be set by value or by reference.
    EXPECT_EQ(memberSignature(*form).join(QLatin1Char(',')),
        QStringLiteral("get Visible 201,put Visible 201,get AutoScroll 202,put AutoScroll 202,get AutoSize 203,"
                       "put AutoSize 203,get AxBorderStyle 204,put AxBorderStyle 204,get Caption -518,put Caption -518,"
                       "get Color -501,put Color -501,get Font -512,put Font -512,putref Font -512,get KeyPreview 205,"
                       "put KeyPreview 205,get PixelsPerInch 206,put PixelsPerInch 206,get PrintScale 207,"
                       "put PrintScale 207,get Scaled 208,put Scaled 208,get Active 209,get DropTarget 210,"
                       "put DropTarget 210,get HelpFile 211,put HelpFile 211,get ScreenSnap 212,put ScreenSnap 212,"
                       "get SnapBuffer 213,put SnapBuffer 213,get DoubleBuffered 214,put DoubleBuffered 214,"
                       "get AlignDisabled 215,get VisibleDockClientCount 216,get Enabled -514,put Enabled -514,"
                       "Validate 217,get IsCancel 218"));

    const TInterfaceInfo* events = lib.FindInterface(DIID_IStdOrvaneFormEvents);
    ASSERT_NE(events, nullptr);
    // A dispinterface is called through IDispatch::Invoke alone, so here the dispids carry the
    // contract.
    EXPECT_EQ(events->kind, TInterfaceInfo::DispInterface);
    EXPECT_EQ(memberSignature(*events).join(QLatin1Char(',')),
        QStringLiteral("OnActivate 201,OnClick 202,OnCreate 203,OnDblClick 204,OnDestroy 205,OnDeactivate 206,"
                       "OnKeyPress 207,OnPaint 208"));
}

// ---------------------------------------------------------------------------
// Serving: the server built from the table with a maker for every row.

class TNamed : public TDispatchObject<TNamed, IDispatch> {
public:
    // The object remembers the class it stands for, so a caller can read back which row's factory
    // made it.
    explicit TNamed(QString cls) : cls_(std::move(cls)) { }
    static const TDispatchTable<TNamed>& DispatchTable()
    {
        // Built once, on first use, and shared by all instances. The getter receives its object as
        // an argument and captures nothing.
        static const TDispatchTable<TNamed> t = [] {
            TDispatchTable<TNamed> d;
            d.Get(QStringLiteral("ClassName"), 1, [](TNamed& o, TDispCall& c) { c.SetResult(o.cls_); });
            return d;
        }();
        return t;
    }

private:
    QString cls_;
};

// MakeAutoObjectFactory runs new T without arguments, which TNamed does not allow. This subclass
// supplies the name.
class TErrPage : public TNamed {
public:
    TErrPage() : TNamed(QStringLiteral("Tfrm_Err")) { }
};

// Stands in for the maker of a row, so rows without one get a factory too. Tfrm_Err goes through
// the real MakeAutoObjectFactory template, the others through a creator that carries the class
// name.
std::unique_ptr<TComObjectFactory> anyMaker(TComServer& server, TComClassInfo info)
{
    if (info.ClassName == QLatin1String("Tfrm_Err"))
        return orvane::MakeAutoObjectFactory<TErrPage>(server, std::move(info));
    // Copied out first because info is moved into the factory. The creator keeps its own copy, as
    // it runs long after this function has returned.
    const QString cls = info.ClassName;
    return std::make_unique<TComObjectFactory>(
        server, std::move(info), [cls] { return ComPtr<IUnknown>(new TNamed(cls)); });
}

// Goes the way a script does: finds the class by text, creates the object and reads ClassName
// late-bound. The object is released on return, which the unload check in the serving test relies
// on.
QString createdClass(const QString& name)
{
    ComPtr<IDispatch> obj = CreateOleObject(name);
    return DispGet(obj.Get(), QStringLiteral("ClassName")).ToString();
}

TEST(ComServing, NewestRowOfACoClassIsServedAndTemplatesNever)
{
    TComServer server(QStringLiteral("Orvane"), &TypeLibrary());
    // Adding in table order is what decides between two rows of one coclass, as the later factory
    // hides the earlier one.
    for (const auto& row : orvane::RegistrationTable())
        server.AddFactory(anyMaker(server, orvane::ClassInfoOf(row)));

    ASSERT_NE(server.FindFactory(CLASS_System), nullptr);
    // Both TfrmSystem and TfrmZeb2System are registered under this CLSID, and the lookup gives the
    // later of them.
    EXPECT_EQ(server.FindFactory(CLASS_System)->ClassName(), QStringLiteral("TfrmZeb2System"));
    EXPECT_EQ(server.FindFactory(CLASS_SignParams)->ClassName(), QStringLiteral("TZebSignPropForm"));
    // 136 rows less the two hidden ones leave 134. The type library arrives at the same number:
    // 136 coclasses less StdOrvaneForm and FSRList.
    EXPECT_EQ(server.ServedFactories().size(), 134u) << "two rows are hidden by later ones";

    ComPtr<IClassFactory> cf;
    EXPECT_EQ(server.GetClassObject(CLASS_StdOrvaneForm, IClassFactory::kIID, cf.PutVoid()), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(server.GetClassObject(CLASS_FSRList, IClassFactory::kIID, cf.PutVoid()), CLASS_E_CLASSNOTAVAILABLE);
    // The same call with a served class succeeds, so the two refusals above concern those classes
    // and not the way of asking.
    ASSERT_EQ(server.GetClassObject(CLASS_System, IClassFactory::kIID, cf.PutVoid()), S_OK);

    // In-process: the ProgID and the CLSID text of Err name one class.
    server.RegisterClassObjects();
    EXPECT_TRUE(Zucomobj::ResolveComObj(QStringLiteral("Orvane.Err")) == CLASS_Err);
    EXPECT_TRUE(Zucomobj::ResolveComObj(GUIDToString(CLASS_Err)) == CLASS_Err);
    EXPECT_EQ(createdClass(QStringLiteral("Orvane.Err")), QStringLiteral("Tfrm_Err"));
    // Err's CLSID written in lower case, while GUIDToString gives upper case: parsing the text
    // must not depend on case.
    EXPECT_EQ(createdClass(QStringLiteral("{20cff384-315e-48e9-ab1f-0f25adaffc47}")), QStringLiteral("Tfrm_Err"));
    EXPECT_EQ(createdClass(QStringLiteral("Orvane.System")), QStringLiteral("TfrmZeb2System"));
    // Classes that are not served fail while the name is being resolved, with an exception and not
    // with a null object.
    EXPECT_THROW(Zucomobj::ResolveComObj(QStringLiteral("Orvane.StdOrvaneForm")), EOleSysError);
    EXPECT_THROW(Zucomobj::ResolveComObj(QStringLiteral("Orvane.FSRList")), EOleSysError);
    // The objects created above are gone, so unloading is allowed, although cf still holds the
    // System factory and the class objects are still registered. Neither of these counts as a live
    // object.
    EXPECT_EQ(server.CanUnloadNow(), S_OK);
    // The server is a local variable, so its entries have to leave the process's table before it
    // is destroyed.
    server.RevokeClassObjects();
}

// The expected result is worked out from the makers in the table, so the test keeps its meaning
// when a row gains one.
TEST(ComServing, LibraryServerServesOnlyBuiltRows)
{
    // Today no row of the table is built: the server has no factory, and its classes
    // are unavailable rather than crashing.
    orvane::RegisterInProcessServer();
    for (const auto& row : orvane::RegistrationTable()) {
        const GUID clsid = orvane::ClassInfoOf(row).ClassID;
        ComPtr<IClassFactory> cf;
        bool built = false;
        // Looks at all rows of the coclass, not just the current one. If TfrmZeb2System had a
        // maker and TfrmSystem had none, the CLSID of both rows would still be served. std::string
        // makes this a comparison of text and not of pointers.
        for (const auto& other : orvane::RegistrationTable())
            built = built || (other.maker && std::string(other.coClassName) == row.coClassName);
        const HRESULT hr = orvane::ComServer().GetClassObject(clsid, IClassFactory::kIID, cf.PutVoid());
        EXPECT_EQ(hr == S_OK, built) << row.className;
        // Needed beside the line above: some other error code for a class that is not built would
        // satisfy the first check and fail this one.
        EXPECT_EQ(hr == CLASS_E_CLASSNOTAVAILABLE, !built) << row.className;
    }
    EXPECT_EQ(orvane::ComServer().CanUnloadNow(), S_OK);
    // The class table belongs to the process, so entries left in it would be seen by tests that
    // run later.
    orvane::RevokeInProcessServer();
}

} // namespace

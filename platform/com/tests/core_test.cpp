// The COM core: binary layout, objects under one count, the server's count, errors
// across the boundary, BSTR and VARIANT.
#include "platform/com/bstr.h"
#include "platform/com/comobj.h"
#include "platform/com/variant.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

using namespace com;

namespace {

// Checks the COM layer as its callers meet it: structure offsets and vtable slots, GUID texts, one
// count behind several interfaces, factories and unloading, exceptions turned into results and
// back, and who owns a BSTR or VARIANT. TFooBar is the object used throughout: its constructor and
// destructor keep g_alive, which shows leaks, and its flag makes Foo and Bar throw inside
// SafeCall. Error information is state shared between calls, left by SafeCall and taken by
// OleCheck or GetErrorInfo, so the order of steps in the error test matters.
struct IFoo : IUnknown {
    static constexpr GUID kIID = MakeGUID("1e9f5c7a-0000-4000-8000-000000000001");
    using Base = IUnknown;
    virtual HRESULT Foo(int32_t* out) = 0;

protected:
    ~IFoo() = default;
};

struct IBar : IUnknown {
    static constexpr GUID kIID = MakeGUID("1e9f5c7a-0000-4000-8000-000000000002");
    using Base = IUnknown;
    virtual HRESULT Bar(BSTR* out) = 0;

protected:
    ~IBar() = default;
};

// IBaz extends IFoo: asking for IFoo through IBaz's chain must work too.
struct IBaz : IFoo {
    static constexpr GUID kIID = MakeGUID("1e9f5c7a-0000-4000-8000-000000000003");
    using Base = IFoo;
    virtual HRESULT Baz() = 0;

protected:
    ~IBaz() = default;
};

// The number of TFooBar objects alive. It is shared by the whole file, so a test that reads it
// sets it to zero first.
int g_alive = 0;

// The coclass name, not the class name, goes into the ProgID: server "Test" with coclass "Same"
// gives "Test.Same". Names must be Latin-1.
TComClassInfo classInfo(const char* cls, const char* coclass, const GUID& clsid)
{
    TComClassInfo i;
    i.ClassName = QString::fromLatin1(cls);
    i.CoClassName = QString::fromLatin1(coclass);
    i.ClassID = clsid;
    return i;
}

// IFoo is not listed, as it is reached through IBaz's Base. The two listed interfaces bring two
// IUnknown bases, so a direct cast to IUnknown is ambiguous and the tests go through IFoo first.
class TFooBar : public TComObject<IBaz, IBar> {
public:
    explicit TFooBar(bool fail = false) : fail_(fail) { ++g_alive; }
    ~TFooBar() override { --g_alive; }
    // SafeCall keeps the exception from crossing the interface: the caller gets E_UNEXPECTED and
    // the text is left as error information. The lambda returns nothing, which counts as S_OK. On
    // failure *out is not written.
    HRESULT Foo(int32_t* out) override
    {
        return SafeCall([&] {
            if (fail_)
                throw vcl::Exception(QStringLiteral("Значение не задано"));
            *out = 42;
        });
    }
    // Unlike in Foo, the exception carries a code of its own, and that code becomes the result. On
    // success the caller owns the new BSTR and must free it.
    HRESULT Bar(BSTR* out) override
    {
        return SafeCall([&] {
            if (fail_)
                throw EOleSysError(QStringLiteral("нет доступа"), E_ACCESSDENIED);
            *out = BstrFromQString(QStringLiteral("бар"));
        });
    }
    HRESULT Baz() override { return S_OK; }

private:
    bool fail_;
};

TEST(ComLayout, StandardBinaryLayout)
{
    EXPECT_EQ(sizeof(GUID), 16u);
    EXPECT_EQ(offsetof(GUID, Data2), 4u);
    EXPECT_EQ(offsetof(GUID, Data4), 8u);
    // 24 bytes is the size with 8-byte pointers, so this holds for 64-bit builds.
    EXPECT_EQ(sizeof(VARIANT), 24u);
    EXPECT_EQ(offsetof(VARIANT, bstrVal), 8u);
    EXPECT_EQ(offsetof(DISPPARAMS, cArgs), 2 * sizeof(void*));
    // Two bytes on every platform, which is why the BSTR texts here are char16_t: wchar_t is four
    // bytes on Linux.
    EXPECT_EQ(sizeof(OLECHAR), 2u);

    // A C client calls through the vtable by slot: QueryInterface 0, AddRef 1,
    // Release 2, then the interface's own methods in declaration order.
    ComPtr<IFoo> foo(new TFooBar);
    // The first word of the object is its vtable pointer. The interfaces' destructors are not
    // virtual; a virtual one would take slots of its own and shift the methods declared after it.
    void** vtbl = *reinterpret_cast<void***>(foo.Get());
    using QI = HRESULT (*)(void*, const GUID*, void**);
    using Ref = ULONG (*)(void*);
    using FooFn = HRESULT (*)(void*, int32_t*);
    // The object pointer is passed as a plain first argument. foo holds one reference, so AddRef
    // answers 2 and Release goes back to 1.
    EXPECT_EQ(reinterpret_cast<Ref>(vtbl[1])(foo.Get()), 2u);
    EXPECT_EQ(reinterpret_cast<Ref>(vtbl[2])(foo.Get()), 1u);
    int32_t v = 0;
    EXPECT_EQ(reinterpret_cast<FooFn>(vtbl[3])(foo.Get(), &v), S_OK);
    EXPECT_EQ(v, 42);
    void* bar = nullptr;
    EXPECT_EQ(reinterpret_cast<QI>(vtbl[0])(foo.Get(), &IBar::kIID, &bar), S_OK);
    ASSERT_NE(bar, nullptr);
    // QueryInterface gave the test a reference that no ComPtr holds, so it is released by hand.
    static_cast<IUnknown*>(bar)->Release();
}

TEST(ComGuid, TextFormRoundTripAndMalformedTexts)
{
    constexpr GUID g = MakeGUID("eb47f09e-2ef5-4658-a14f-e63e57d4f0c8");
    // The text form is upper case with braces, whatever the case of the source.
    EXPECT_EQ(GUIDToString(g), QStringLiteral("{EB47F09E-2EF5-4658-A14F-E63E57D4F0C8}"));
    // Accepted forms: both braces or none, either letter case, spaces around the text.
    const char* good[] = {"{eb47f09e-2ef5-4658-a14f-e63e57d4f0c8}", "eb47f09e-2ef5-4658-a14f-e63e57d4f0c8",
        " {EB47F09E-2EF5-4658-A14F-E63E57D4F0C8} "};
    for (const char* t : good) {
        GUID r{};
        EXPECT_TRUE(TryStringToGUID(QString::fromLatin1(t), r)) << t;
        EXPECT_EQ(r, g) << t;
    }
    // Most of these break a single rule: a brace on one side only, a letter that is not a hex
    // digit, a last group one digit short. The one with a trailing dash has the right length and
    // the right number of dashes, so checking only those would let it pass.
    const char* bad[] = {"", "{}", "Orvane.Err", "{eb47f09e-2ef5-4658-a14f-e63e57d4f0c8",
        "eb47f09e-2ef5-4658-a14f-e63e57d4f0c8}", "eb47f09e2ef5-4658-a14f-e63e57d4f0c8-",
        "eb47f09g-2ef5-4658-a14f-e63e57d4f0c8", "eb47f09e-2ef5-4658-a14f-e63e57d4f0c"};
    for (const char* t : bad) {
        GUID r{};
        EXPECT_FALSE(TryStringToGUID(QString::fromLatin1(t), r)) << t;
    }
    EXPECT_THROW(StringToGUID(QStringLiteral("x")), EOleSysError);
}

TEST(ComObject, InterfacesShareOneCountAndIdentity)
{
    // The inner block makes the last ComPtr release the object before the final check.
    g_alive = 0;
    {
        ComPtr<IFoo> foo(new TFooBar);
        EXPECT_EQ(g_alive, 1);
        ComPtr<IBar> bar = foo.As<IBar>();
        // Asked through IBar, the second base, so the query has to cross to the other branch of
        // the object.
        ComPtr<IBaz> baz = bar.As<IBaz>();
        ASSERT_TRUE(bar);
        ASSERT_TRUE(baz);
        // Pointers to different interfaces of one object may differ. Only the pointers answered
        // for IUnknown can be compared to tell whether two are the same object.
        EXPECT_EQ(foo.As<IUnknown>().Get(), bar.As<IUnknown>().Get());
        EXPECT_EQ(baz.As<IUnknown>().Get(), bar.As<IUnknown>().Get());
        EXPECT_FALSE(foo.As<IDispatch>());
        // Not null at first, so the check below proves that a failed query clears the output.
        void* p = reinterpret_cast<void*>(1);
        EXPECT_EQ(foo->QueryInterface(IDispatch::kIID, &p), E_NOINTERFACE);
        EXPECT_EQ(p, nullptr);
        EXPECT_EQ(foo->QueryInterface(IFoo::kIID, nullptr), E_POINTER);
        foo.Reset();
        bar.Reset();
        EXPECT_EQ(g_alive, 1); // baz still holds it
    }
    EXPECT_EQ(g_alive, 0);
}

TEST(ComServer, CountsObjectsLocksAndRefusesAggregation)
{
    TComServer server(QStringLiteral("Test"));
    const GUID clsid = MakeGUID("1e9f5c7a-0000-4000-8000-0000000000c1");
    // The maker is run for each CreateInstance. The cast to IFoo picks one of the object's two
    // IUnknown bases.
    server.AddFactory(
        classInfo("TFooBar", "FooBar", clsid), [] { return ComPtr<IUnknown>(static_cast<IFoo*>(new TFooBar)); });
    EXPECT_EQ(server.CanUnloadNow(), S_OK);

    ComPtr<IClassFactory> cf;
    ASSERT_EQ(server.GetClassObject(clsid, IClassFactory::kIID, cf.PutVoid()), S_OK);
    EXPECT_EQ(server.CanUnloadNow(), S_OK) << "a class object alone does not hold the server";

    ComPtr<IBar> bar;
    ASSERT_EQ(cf->CreateInstance(nullptr, IBar::kIID, bar.PutVoid()), S_OK);
    EXPECT_EQ(server.ObjectCount(), 1);
    EXPECT_EQ(server.CanUnloadNow(), S_FALSE);
    ComPtr<IBar> second;
    ASSERT_EQ(cf->CreateInstance(nullptr, IBar::kIID, second.PutVoid()), S_OK);
    EXPECT_NE(second.Get(), bar.Get()) << "every CreateInstance makes a new object";
    bar.Reset();
    second.Reset();
    EXPECT_EQ(server.CanUnloadNow(), S_OK);

    // Since a class object does not count, a client that wants the server to stay without objects
    // must lock it. Each LockServer(1) needs its LockServer(0).
    cf->LockServer(1);
    EXPECT_EQ(server.CanUnloadNow(), S_FALSE);
    cf->LockServer(0);
    EXPECT_EQ(server.CanUnloadNow(), S_OK);

    // Any non-null outer object asks for aggregation. This one also stays alive during the
    // ObjectCount check, which shows that a live TFooBar is not enough to be counted.
    ComPtr<IUnknown> outer(static_cast<IFoo*>(new TFooBar));
    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(cf->CreateInstance(outer.Get(), IUnknown::kIID, &p), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(server.ObjectCount(), 0) << "an object made outside a factory is not the server's";

    // A failed QueryInterface after creation leaves nothing alive.
    ComPtr<IDispatch> disp;
    EXPECT_EQ(cf->CreateInstance(nullptr, IDispatch::kIID, disp.PutVoid()), E_NOINTERFACE);
    EXPECT_EQ(server.ObjectCount(), 0);

    EXPECT_EQ(
        server.GetClassObject(MakeGUID("1e9f5c7a-0000-4000-8000-0000000000c2"), IClassFactory::kIID, cf.PutVoid()),
        CLASS_E_CLASSNOTAVAILABLE);
}

TEST(ComServer, NewestFactoryOfAClassIsServed)
{
    TComServer server(QStringLiteral("Test"));
    const GUID clsid = MakeGUID("1e9f5c7a-0000-4000-8000-0000000000c3");
    // An empty maker will do here, as no object is created.
    auto* first = server.AddFactory(classInfo("TFirst", "Same", clsid), {});
    auto* second = server.AddFactory(classInfo("TSecond", "Same", clsid), {});
    EXPECT_EQ(server.FindFactory(clsid), second);
    // The ProgID is looked up without regard to case.
    EXPECT_EQ(server.FindFactoryByProgID(QStringLiteral("test.same")), second);
    // Both registrations stay in the full list; the served list has one entry for each class id.
    EXPECT_EQ(server.Factories().size(), 2u);
    ASSERT_EQ(server.ServedFactories().size(), 1u);
    EXPECT_EQ(server.ServedFactories()[0], second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->ProgID(), QStringLiteral("Test.Same"));
}

TEST(ComErrors, ExceptionsBecomeResultsAndComeBackAsExceptions)
{
    ComPtr<IFoo> foo(static_cast<IFoo*>(new TFooBar(true)));
    int32_t v = 0;
    // The text does not travel with the result. It waits as error information until OleCheck finds
    // it and throws it as EOleException.
    const HRESULT hr = foo->Foo(&v);
    EXPECT_EQ(hr, E_UNEXPECTED);
    try {
        OleCheck(hr);
        FAIL() << "no exception";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Значение не задано"));
        EXPECT_EQ(e.ErrorCode(), E_UNEXPECTED);
    }

    // An OLE error keeps its code.
    BSTR b = nullptr;
    ComPtr<IBar> bar = foo.As<IBar>();
    const HRESULT hr2 = bar->Bar(&b);
    EXPECT_EQ(hr2, E_ACCESSDENIED);
    try {
        OleCheck(hr2);
        FAIL() << "no exception";
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("нет доступа"));
        EXPECT_EQ(e.ErrorCode(), E_ACCESSDENIED);
    }

    // Without error information the system text of the code is the message, and a
    // message left by an earlier failure is not picked up by a later one.
    SetErrorInfo(QStringLiteral("старое сообщение"));
    int32_t ok = 0;
    // Nothing else runs between SetErrorInfo and OleCheck, so it is this successful call that must
    // drop the planted message.
    EXPECT_EQ(ComPtr<IFoo>(static_cast<IFoo*>(new TFooBar))->Foo(&ok), S_OK);
    try {
        // The class of the exception tells the two cases apart: EOleException when a message was
        // waiting, otherwise EOleSysError with the system text.
        OleCheck(REGDB_E_CLASSNOTREG);
        FAIL() << "no exception";
    } catch (const EOleException&) {
        FAIL() << "stale error information";
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Класс не зарегистрирован"));
    }
    // S_FALSE is a success code; only negative results throw.
    EXPECT_NO_THROW(OleCheck(S_FALSE));

    // Standard exceptions and unknown ones are E_UNEXPECTED too, never a crash.
    EXPECT_EQ(SafeCall([] { throw std::runtime_error("boom"); }), E_UNEXPECTED);
    QString msg;
    EXPECT_TRUE(GetErrorInfo(&msg));
    EXPECT_EQ(msg, QStringLiteral("boom"));
    EXPECT_FALSE(GetErrorInfo(&msg)) << "taking the error information clears it";
    EXPECT_EQ(SafeCall([] { throw 7; }), E_UNEXPECTED);
    // Passing S_FALSE on would tell the caller that a call which threw had succeeded, so the code
    // is replaced. Returned normally, as in the next check, it goes through unchanged.
    EXPECT_EQ(SafeCall([] { throw EOleSysError(QStringLiteral("x"), S_FALSE); }), E_UNEXPECTED);
    EXPECT_EQ(SafeCall([]() -> HRESULT { return S_FALSE; }), S_FALSE);
    // The throws above may leave a message behind; it is cleared so that no later test finds it.
    ClearErrorInfo();
}

TEST(ComBstr, LengthPrefixTerminatorAndConversions)
{
    const char16_t text[] = u"Системные";
    BSTR b = SysAllocString(text);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SysStringLen(b), 9u);
    uint32_t prefix = 0;
    // The length lies in the four bytes before the pointer the caller holds. memcpy reads it
    // without breaking the aliasing rules.
    std::memcpy(&prefix, reinterpret_cast<char*>(b) - 4, 4);
    EXPECT_EQ(prefix, 18u) << "the prefix counts bytes";
    // Nine letters give 18 bytes; the terminator after them is not part of the length.
    EXPECT_EQ(b[9], 0);
    SysFreeString(b);

    // Embedded zeros survive; a null source gives zeroed units.
    const char16_t withZero[] = {u'a', 0, u'b'};
    // The length is given, so the copy must not stop at the zero: scanning for a terminator would
    // find one unit and not three.
    b = SysAllocStringLen(withZero, 3);
    EXPECT_EQ(BstrToQString(b), QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b"));
    SysFreeString(b);
    b = SysAllocStringLen(nullptr, 2);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(SysStringLen(b), 2u);
    SysFreeString(b);

    // A null BSTR is an empty string: its length is 0 and freeing it does nothing.
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(BstrToQString(nullptr), QString());
    SysFreeString(nullptr);
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    // 0x7fffffff units are 0xfffffffe bytes, which would still fit; two more for the terminator
    // make 0x100000000, past 32 bits. An unchecked 32-bit sum would wrap round to a tiny
    // allocation.
    EXPECT_EQ(SysAllocStringLen(nullptr, 0x7fffffffu), nullptr) << "a byte length beyond 32 bits is refused";

    WideString w(QStringLiteral("значение"));
    // The copy has its own BSTR; with a shared one both destructors would free the same memory.
    WideString copy = w;
    EXPECT_NE(copy.Get(), w.Get());
    EXPECT_EQ(copy.ToQString(), QStringLiteral("значение"));
    *w.Put() = BstrFromQString(QStringLiteral("новое"));
    EXPECT_EQ(QString(w), QStringLiteral("новое"));
}

TEST(ComVariant, OwnershipAndConversions)
{
    g_alive = 0;
    {
        OleVariant v(QStringLiteral("12"));
        OleVariant copy = v;
        EXPECT_NE(copy.Raw().bstrVal, v.Raw().bstrVal) << "a copy owns its own text";
        EXPECT_EQ(copy.ToInt(), 12);
        // The object now has one reference, from obj, and the copy adds a second. Emptying obj
        // leaves it alive; overwriting objCopy destroys it.
        OleVariant obj(static_cast<IUnknown*>(static_cast<IFoo*>(new TFooBar)));
        OleVariant objCopy = obj;
        obj = OleVariant();
        EXPECT_EQ(g_alive, 1);
        objCopy = OleVariant(5);
        EXPECT_EQ(g_alive, 0) << "clearing releases the interface";
    }

    // One value with what each of the three conversions must make of it.
    struct Case {
        OleVariant v;
        QString text;
        int64_t number;
        bool flag;
    };
    // Empty and Null read alike: no text, 0 and false. True is the number -1, the value of
    // VARIANT_TRUE, and not 1. The text "0" is false although it is not empty.
    const Case cases[] = {
        {OleVariant(), QString(), 0, false},
        {OleVariant::Null(), QString(), 0, false},
        {OleVariant(int32_t(-7)), QStringLiteral("-7"), -7, true},
        {OleVariant(int64_t(1) << 40), QStringLiteral("1099511627776"), int64_t(1) << 40, true},
        {OleVariant(true), QStringLiteral("True"), -1, true},
        {OleVariant(false), QStringLiteral("False"), 0, false},
        {OleVariant(QStringLiteral("0")), QStringLiteral("0"), 0, false},
        {OleVariant(QStringLiteral("1")), QStringLiteral("1"), 1, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.ToString(), c.text) << c.text.toStdString();
        EXPECT_EQ(c.v.ToInt64(), c.number) << c.text.toStdString();
        EXPECT_EQ(c.v.ToBool(), c.flag) << c.text.toStdString();
    }
    EXPECT_THROW(OleVariant(QStringLiteral("abc")).ToInt(), EVariantError);
    EXPECT_THROW(OleVariant(QStringLiteral("abc")).ToBool(), EVariantError);
    // The value that ToInt64 reads in the table above does not fit 32 bits; ToInt throws and does
    // not cut it down.
    EXPECT_THROW(OleVariant(int64_t(1) << 40).ToInt(), EVariantError);

    // By reference: the variant reads and writes the caller's storage.
    WideString text(QStringLiteral("до"));
    // Ref() leaves the current text in place for the variant to read. The variant only points at
    // text, which must outlive it.
    OleVariant ref = OleVariant::ByRef(text.Ref());
    EXPECT_EQ(ref.ToString(), QStringLiteral("до"));
    VARIANT_BOOL flag = VARIANT_TRUE;
    EXPECT_TRUE(OleVariant::ByRef(&flag).ToBool());
    // Read as a signed 16-bit value: treated as unsigned it would come out as 65534.
    int16_t key = -2;
    EXPECT_EQ(OleVariant::ByRefSmallint(&key).ToInt(), -2);
    OleVariant small;
    // The copy follows the reference, so the result is a plain VT_I2 without the by-reference flag
    // and no longer depends on key.
    EXPECT_EQ(VariantCopyInd(small.Ptr(), &OleVariant::ByRefSmallint(&key).Raw()), S_OK);
    EXPECT_EQ(small.Type(), VT_I2);
    OleVariant resolved;
    EXPECT_EQ(VariantCopyInd(resolved.Ptr(), &ref.Raw()), S_OK);
    EXPECT_EQ(resolved.Type(), VT_BSTR);
    // The text is duplicated on the way, so resolved and text each free their own.
    EXPECT_NE(resolved.Raw().bstrVal, text.Get());
}

} // namespace

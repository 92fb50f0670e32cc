// Late binding over a dispatch table: calls by name, by-reference out arguments,
// properties, and the errors a late-bound caller sees.
#include "platform/com/dispatch.h"

#include <gtest/gtest.h>

using namespace com;

namespace {

// Calls an object as a late-bound client does: DispCall, DispGet and DispPut find a member by name
// and pass variants, while the last test also calls Invoke with argument blocks built by hand.
// TPage's table ties names and ids to handlers, which read arguments by declared position from a
// TDispCall and put the result back there. Invoke reports a failure as a result code, the helpers
// as an exception.
struct IPage : IDispatch {
    static constexpr GUID kIID = MakeGUID("1e9f5c7a-0000-4000-8000-0000000000d1");
    using Base = IDispatch;
};

// A page-like object: Validate(out msg) answers a flag; IsCancel reads; Caption reads
// and writes; Fail raises.
class TPage : public TDispatchObject<TPage, IPage> {
public:
    bool valid = true;
    QString caption = QStringLiteral("Страница");

    static const TDispatchTable<TPage>& DispatchTable()
    {
        // Built on the first call and shared by all pages. The handlers therefore capture nothing
        // and get the page as an argument.
        static const TDispatchTable<TPage> table = [] {
            TDispatchTable<TPage> t;
            // A method's row gives its name, id, argument count and handler. Caption has the same
            // id, -518, in a Get and a Put row, so the kind of call chooses between them.
            t.Method(QStringLiteral("Validate"), 217, 1,
                 [](TPage& p, TDispCall& c) {
                     // Written in both cases: were it skipped for a valid page, the caller would
                     // keep the text of an earlier failure.
                     c.SetRefString(0, p.valid ? QString() : QStringLiteral("Не заполнено поле «Код»"));
                     c.SetResult(p.valid);
                 })
                .Get(QStringLiteral("IsCancel"), 218, [](TPage&, TDispCall& c) { c.SetResult(true); })
                .Get(QStringLiteral("Caption"), -518, [](TPage& p, TDispCall& c) { c.SetResult(p.caption); })
                .Put(QStringLiteral("Caption"), -518, [](TPage& p, TDispCall& c) { p.caption = c.ArgString(0); })
                .Method(
                    QStringLiteral("Add"), 300, 2, [](TPage&, TDispCall& c) { c.SetResult(c.ArgInt(0) + c.ArgInt(1)); })
                .Method(QStringLiteral("Fail"), 301, 0,
                    [](TPage&, TDispCall&) { throw vcl::Exception(QStringLiteral("Ошибка сервера")); });
            return t;
        }();
        return table;
    }
};

TEST(ComDispatch, CallsByNameWithByReferenceText)
{
    ComPtr<IDispatch> disp(new TPage);
    WideString msg(QStringLiteral("старое"));
    // The lower-case name must find Validate as well. msg starts with a text so that emptying it
    // can be seen.
    OleVariant ok = DispCall(disp.Get(), QStringLiteral("validate"), {OleVariant::ByRef(msg.Ref())});
    EXPECT_TRUE(ok.ToBool());
    EXPECT_EQ(msg.ToQString(), QString()) << "the callee empties the message";

    // Valid because the object was made as a TPage above; it changes the state behind the
    // interface.
    static_cast<TPage*>(disp.Get())->valid = false;
    ok = DispCall(disp.Get(), QStringLiteral("Validate"), {OleVariant::ByRef(msg.Ref())});
    EXPECT_EQ(ok.Type(), VT_BOOL);
    EXPECT_FALSE(ok.ToBool());
    EXPECT_EQ(msg.ToQString(), QStringLiteral("Не заполнено поле «Код»"));

    // A by-reference variant works as well.
    OleVariant holder;
    // holder is empty beforehand, so the handler's text also has to set the variant's type.
    DispCall(disp.Get(), QStringLiteral("Validate"), {OleVariant::ByRef(holder.Ptr())});
    EXPECT_EQ(holder.ToString(), QStringLiteral("Не заполнено поле «Код»"));

    EXPECT_TRUE(DispGet(disp.Get(), QStringLiteral("IsCancel")).ToBool());
    // 2 + 40 = 42: the text "40" is converted when the handler reads it as a number.
    EXPECT_EQ(
        DispCall(disp.Get(), QStringLiteral("Add"), {OleVariant(2), OleVariant(QStringLiteral("40"))}).ToInt(), 42)
        << "arguments arrive in declared order; texts read as numbers";
}

TEST(ComDispatch, PropertiesReadAndWrite)
{
    ComPtr<IDispatch> disp(new TPage);
    EXPECT_EQ(DispGet(disp.Get(), QStringLiteral("Caption")).ToString(), QStringLiteral("Страница"));
    DispPut(disp.Get(), QStringLiteral("Caption"), OleVariant(QStringLiteral("Новая")));
    EXPECT_EQ(DispGet(disp.Get(), QStringLiteral("Caption")).ToString(), QStringLiteral("Новая"));
}

TEST(ComDispatch, ErrorsALateBoundCallerSees)
{
    ComPtr<IDispatch> disp(new TPage);
    try {
        // The name has no id, so there is no member to invoke and the error is about the name.
        DispCall(disp.Get(), QStringLiteral("NoSuchMember"));
        FAIL();
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.ErrorCode(), DISP_E_UNKNOWNNAME);
    }
    try {
        // The handler's exception passes through Invoke as a result with its message, and the
        // helper raises it again on this side.
        DispCall(disp.Get(), QStringLiteral("Fail"));
        FAIL();
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Ошибка сервера"));
        EXPECT_EQ(e.ErrorCode(), E_UNEXPECTED);
    }
    // Add declares two arguments, and one is refused.
    EXPECT_THROW(DispCall(disp.Get(), QStringLiteral("Add"), {OleVariant(1)}), EOleSysError);
    // Validate needs a by-reference text: a plain value is a type mismatch, not a crash.
    try {
        DispCall(disp.Get(), QStringLiteral("Validate"), {OleVariant(QStringLiteral("x"))});
        FAIL();
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.ErrorCode(), DISP_E_TYPEMISMATCH);
    }

    // Raw Invoke: member not found, property put of a read-only property, puArgErr.
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    OleVariant result;
    EXPECT_EQ(
        disp->Invoke(999, GUID_NULL, 0, DISPATCH_METHOD, &none, result.Put(), nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
    OleVariant v(true);
    // A plain copy of the structure: v still owns the value, so arg must not be cleared.
    VARIANT arg = v.Raw();
    // A property put marks the new value as a named argument with this id, hence the count of one
    // named argument below.
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS one{&arg, &put, 1, 1};
    // IsCancel, id 218, has a Get row only. The id is known, but not for a put.
    EXPECT_EQ(
        disp->Invoke(218, GUID_NULL, 0, DISPATCH_PROPERTYPUT, &one, nullptr, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
    VARIANT args[2];
    OleVariant a(QStringLiteral("x")), b(1);
    // DISPPARAMS holds arguments in reverse. Add reads its first from args[1], the number 1, and
    // fails on its second, the text "x" in args[0].
    args[0] = a.Raw(); // last argument
    args[1] = b.Raw();
    DISPPARAMS two{args, nullptr, 2, 0};
    // Starts at 99, so the 0 checked below must have been written by the call.
    UINT argErr = 99;
    EXPECT_EQ(
        disp->Invoke(300, GUID_NULL, 0, DISPATCH_METHOD, &two, result.Put(), nullptr, &argErr), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argErr, 0u) << "the second declared argument is DISPPARAMS position 0";

    // Zero means that the object offers no type information; callers have only the names and ids.
    UINT count = 7;
    EXPECT_EQ(disp->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
}

} // namespace

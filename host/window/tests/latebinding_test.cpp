// Late binding of the two dual page interfaces, against the type library: every member
// of IOrvane and of IStdOrvaneForm is known by its name with the type library's dispid
// through that interface's own IDispatch, and Invoke by that dispid gives what the
// vtable call gives and reaches the form's real state.
#include "host/tlb/orvane_tlb.h"
#include "host/window/tests/test_pages.h"

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/vcl/graphics.h"

#include <gtest/gtest.h>

using namespace orvtest;

namespace {

// Matches the name exactly and throws when it is missing, so a misspelt name ends the test at
// once. The reference returned points into the type library's own list and relies on that library
// outliving the call.
const com::TInterfaceInfo& InterfaceOf(const QString& name)
{
    for (const auto& i : Orvane_TLB::TypeLibrary().interfaces)
        if (i.name == name)
            return i;
    throw std::logic_error("no such interface in the type library");
}

// One page control held through three interfaces. Members are initialised in the order they are
// declared, so `unknown` has to stay first: the other two are queried from it.
struct Page {
    com::ComPtr<com::IUnknown> unknown = CreatePage<TPageB>();
    com::ComPtr<IOrvane> orvane = unknown.As<IOrvane>();
    com::ComPtr<IStdOrvaneForm> form = unknown.As<IStdOrvaneForm>();
    // The cast is unchecked and holds because the control was created for TPageB. The pointer is
    // not owning, so it must not be used after this struct is gone.
    TPageB* page() const { return static_cast<TPageB*>(unknown.As<IStdOrvanePage>()->PageForm()); }
};

// Copies the name because GetIDsOfNames takes a pointer to writable text. The check is an EXPECT
// since an ASSERT cannot be used in a function that returns a value; after a failed lookup the id
// normally stays DISPID_UNKNOWN, so the caller's comparison fails too.
com::DISPID IdOf(com::IDispatch* disp, const QString& name)
{
    std::u16string text = name.toStdU16String();
    com::LPOLESTR names[] = {text.data()};
    com::DISPID id = com::DISPID_UNKNOWN;
    EXPECT_EQ(disp->GetIDsOfNames(com::GUID_NULL, names, 1, 0, &id), com::S_OK) << name.toStdString();
    return id;
}

TEST(LateBinding, EveryMemberIsKnownByNameWithTheTypeLibrarysDispid)
{
    Page p;
    const std::pair<QString, com::IDispatch*> interfaces[]
        = {{QStringLiteral("IOrvane"), p.orvane.Get()}, {QStringLiteral("IStdOrvaneForm"), p.form.Get()}};
    for (const auto& [name, disp] : interfaces) {
        const com::TInterfaceInfo& info = InterfaceOf(name);
        // With no members the loop below would pass without having compared anything.
        ASSERT_FALSE(info.members.empty());
        for (const com::TMemberInfo& m : info.members) {
            EXPECT_EQ(IdOf(disp, m.name), m.dispid) << name.toStdString() << "." << m.name.toStdString();
            EXPECT_EQ(IdOf(disp, m.name.toLower()), m.dispid) << "names are found whatever their letter case";
        }
    }
    // The page control's IDispatch is that of its default interface.
    com::ComPtr<com::IDispatch> def = p.unknown.As<com::IDispatch>();
    EXPECT_EQ(IdOf(def.Get(), QStringLiteral("IsCancel")), 218);
    // Validate differs between the two: 202 on IOrvane, 217 on the default interface.
    EXPECT_EQ(IdOf(p.orvane.Get(), QStringLiteral("Validate")), 202);
    EXPECT_EQ(IdOf(p.form.Get(), QStringLiteral("Validate")), 217);
}

TEST(LateBinding, OrvaneInvokeGivesWhatTheVtableGives)
{
    Page p;
    p.page()->SetConstraints({320, 240, 0, 0});
    com::IDispatch* d = p.orvane.Get();

    int32_t packed = 0;
    ASSERT_EQ(p.orvane->Get_ControlConstraints(&packed), com::S_OK);
    // For 320 by 240 the packed value is 240 * 65536 + 320 = 15728960. It is kept for the two
    // Invoke checks of dispid 201 in this test.
    EXPECT_EQ(packed, int32_t((240u << 16) | 320u)) << "minimum width in the low half, height in the high half";
    EXPECT_EQ(com::DispInvoke(d, 201, com::DISPATCH_PROPERTYGET).ToInt(), packed);

    com::WideString names;
    ASSERT_EQ(p.orvane->GetPropNamesStr(names.Put()), com::S_OK);
    // The vtable call hands its text back through an out parameter, while Invoke gives the same
    // text as the call's result.
    EXPECT_EQ(com::DispInvoke(d, 2, com::DISPATCH_METHOD).ToString(), names.ToQString());

    com::DispInvoke(d, 4, com::DISPATCH_METHOD, {com::OleVariant(QStringLiteral("b.text=из вызова по имени\r\n"))});
    EXPECT_EQ(p.page()->edtText->Text(), QStringLiteral("из вызова по имени"));
    com::WideString props;
    ASSERT_EQ(p.orvane->GetPropsStr(props.Put()), com::S_OK);
    EXPECT_EQ(com::DispInvoke(d, 3, com::DISPATCH_METHOD).ToString(), props.ToQString());

    // Writing and reading share dispid 10, and the flag alone picks the direction. The form is
    // asked directly in between, so a put and a get that merely agreed with each other would not
    // pass.
    com::DispInvoke(d, 10, com::DISPATCH_PROPERTYPUT, {com::OleVariant(true)});
    EXPECT_TRUE(p.page()->HideProp());
    EXPECT_TRUE(com::DispInvoke(d, 10, com::DISPATCH_PROPERTYGET).ToBool());

    // Validate by name: the message comes back by reference, the flag as the result,
    // on both interfaces.
    p.page()->edtText->SetText(QStringLiteral("bad"));
    // The casts give both pointers one type, which the braced list needs. Validate is then called
    // by name because its dispid differs, 202 on the first interface and 217 on the second.
    for (com::IDispatch* disp :
        {static_cast<com::IDispatch*>(p.orvane.Get()), static_cast<com::IDispatch*>(p.form.Get())}) {
        // The callee writes into this string through the reference, so it has to outlive the call.
        // A new one for each interface keeps the first message from satisfying the second check.
        com::WideString msg;
        const bool ok = com::DispCall(disp, QStringLiteral("Validate"), {com::OleVariant::ByRef(msg.Ref())}).ToBool();
        EXPECT_FALSE(ok);
        EXPECT_EQ(msg.ToQString(), QStringLiteral("Значение B недопустимо"));
    }
    // Invoke of 201 on IOrvane is the constraints, not the form's visibility.
    EXPECT_EQ(com::DispInvoke(d, 201, com::DISPATCH_PROPERTYGET | com::DISPATCH_METHOD).ToInt(), packed);
}

// Each property of the default interface: a value written through the vtable reads
// back the same through Invoke, and a value put through Invoke is the form's own.
TEST(LateBinding, StdOrvaneFormPropertiesReadAndWriteTheFormsRealState)
{
    Page p;
    TPageB* form = p.page();
    com::IDispatch* d = p.form.Get();
    // `real` is a function rather than a stored value because it is called twice, before and after
    // the put, and must give the form's state at that moment.
    struct Case {
        const char* name;
        com::DISPID id;
        com::OleVariant value;
        std::function<com::OleVariant()> real; // the form's own state
    };
    // Caption, Color and Enabled have negative ids, from the range Automation reserves for
    // standard properties. The cases share one form and nothing is put back, so the caption
    // written here is still there for the vtable check after the loop.
    const Case cases[] = {
        {"AutoScroll", 202, com::OleVariant(true), [&] { return com::OleVariant(form->AutoScroll()); }},
        {"AutoSize", 203, com::OleVariant(true), [&] { return com::OleVariant(form->AutoSize()); }},
        {"AxBorderStyle", 204, com::OleVariant(int32_t(2)),
            [&] { return com::OleVariant(int32_t(form->AxBorderStyle())); }},
        {"Caption", -518, com::OleVariant(QStringLiteral("Страница Б")),
            [&] { return com::OleVariant(form->Caption()); }},
        {"Color", -501, com::OleVariant(int32_t(0x00336699)), [&] { return com::OleVariant(int32_t(form->Color())); }},
        {"KeyPreview", 205, com::OleVariant(false), [&] { return com::OleVariant(form->KeyPreview()); }},
        {"PixelsPerInch", 206, com::OleVariant(int32_t(144)),
            [&] { return com::OleVariant(int32_t(form->PixelsPerInch())); }},
        {"PrintScale", 207, com::OleVariant(int32_t(2)), [&] { return com::OleVariant(int32_t(form->PrintScale())); }},
        {"Scaled", 208, com::OleVariant(false), [&] { return com::OleVariant(form->Scaled()); }},
        {"DropTarget", 210, com::OleVariant(true), [&] { return com::OleVariant(form->DropTarget()); }},
        {"HelpFile", 211, com::OleVariant(QStringLiteral("pages.hlp")),
            [&] { return com::OleVariant(form->HelpFile()); }},
        {"ScreenSnap", 212, com::OleVariant(true), [&] { return com::OleVariant(form->ScreenSnap()); }},
        {"SnapBuffer", 213, com::OleVariant(int32_t(7)), [&] { return com::OleVariant(int32_t(form->SnapBuffer())); }},
        {"DoubleBuffered", 214, com::OleVariant(true), [&] { return com::OleVariant(form->DoubleBuffered()); }},
        {"Enabled", -514, com::OleVariant(false), [&] { return com::OleVariant(form->Enabled()); }},
        {"Visible", 201, com::OleVariant(false), [&] { return com::OleVariant(form->Visible()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const com::OleVariant before = com::DispInvoke(d, c.id, com::DISPATCH_PROPERTYGET);
        // Both sides are compared as text, which lets one expression serve the boolean, integer
        // and string properties.
        EXPECT_EQ(before.ToString(), c.real().ToString()) << "reads the form's state";
        com::DispInvoke(d, c.id, com::DISPATCH_PROPERTYPUT, {c.value});
        EXPECT_EQ(c.real().ToString(), c.value.ToString()) << "writes the form's state";
        EXPECT_EQ(com::DispGet(d, QString::fromLatin1(c.name)).ToString(), c.value.ToString()) << "by name too";
    }
    // The vtable reads what Invoke wrote.
    com::WideString caption;
    ASSERT_EQ(p.form->Get_Caption(caption.Put()), com::S_OK);
    EXPECT_EQ(caption.ToQString(), QStringLiteral("Страница Б"));
    com::VARIANT_BOOL cancel = com::VARIANT_FALSE;
    ASSERT_EQ(p.form->Get_IsCancel(&cancel), com::S_OK);
    // A VARIANT_BOOL is true as -1, not 1, so it is compared with VARIANT_FALSE to get an ordinary
    // bool.
    EXPECT_EQ(com::DispGet(d, QStringLiteral("IsCancel")).ToBool(), cancel != com::VARIANT_FALSE);
    EXPECT_FALSE(com::DispGet(d, QStringLiteral("AlignDisabled")).ToBool());
    EXPECT_EQ(com::DispGet(d, QStringLiteral("VisibleDockClientCount")).ToInt(), 0);
    // Read-only members refuse a put; a border style outside the enumeration is refused.
    EXPECT_THROW(com::DispPut(d, QStringLiteral("IsCancel"), com::OleVariant(false)), vcl::Exception);
    EXPECT_THROW(com::DispPut(d, QStringLiteral("AxBorderStyle"), com::OleVariant(int32_t(9))), vcl::Exception);
}

TEST(LateBinding, FontIsTheFormsOwnFont)
{
    Page p;
    TPageB* form = p.page();
    form->Font().SetName(QStringLiteral("DejaVu Sans"));
    form->Font().SetSize(10);
    // Taken while the name is still "DejaVu Sans". Were this a snapshot, putting it back at the
    // end would restore that name over the later one.
    com::OleVariant font = com::DispGet(p.form.Get(), QStringLiteral("Font"));
    com::ComPtr<com::IDispatch> fd = font.ToDispatch();
    ASSERT_TRUE(fd);
    EXPECT_EQ(com::DispGet(fd.Get(), QStringLiteral("Name")).ToString(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(com::DispGet(fd.Get(), QStringLiteral("Size")).ToInt(), 10);
    // Nothing is put back to the form after this, so the bold bit can only appear in its style if
    // `fd` works on the form's own font.
    com::DispPut(fd.Get(), QStringLiteral("Bold"), com::OleVariant(true));
    EXPECT_TRUE(form->Font().Style() & vcl::fsBold);
    // Putting a font copies it into the form's.
    form->Font().SetName(QStringLiteral("Другой"));
    com::DispPut(p.form.Get(), QStringLiteral("Font"), font);
    EXPECT_EQ(form->Font().Name(), QStringLiteral("Другой"))
        << "the font object is the form's own, so it reads back itself";
}

} // namespace

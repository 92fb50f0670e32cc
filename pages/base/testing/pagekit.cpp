/*
 * Drives settings pages in tests against a scripted server and reports differences as test
 * failures. RunCase works on a form directly: it loads Props text, compares control states written
 * as text, then compares what the form saves. CheckPageContract goes through IOrvane instead and
 * makes a fresh page for each load, so one load cannot colour the next. CheckPageIdentity compares
 * a page's reported and actual class with the expected names. Expected states and values are
 * "name=value" lines, split by LineName and LineValue.
 */
#include "pages/base/testing/pagekit.h"

#include "platform/client/clientobject.h"
#include "platform/client/refdata.h"
#include "platform/client/refedit.h"
#include "platform/client/sys_dm.h"
#include "platform/com/bstr.h"
#include "platform/rtl/classes.h"
#include "platform/runtime/zuutils.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace Pagetesting {

// ----- the server -----

TScriptedServer::TScriptedServer() : transport_([this](const QString& request) { return Reply(request); }) { }

// Each request is recorded first, whatever the answer. The first entry of replies whose key occurs
// in the request wins, so an entry that matches a SYSPARAM request takes precedence over params.
// Other requests get an empty REFERENCE.
QString TScriptedServer::Reply(const QString& request)
{
    requests << request;
    for (const auto& [key, reply] : replies)
        if (request.contains(key))
            return reply;
    if (!request.contains(QLatin1String("SYSPARAM")))
        return QStringLiteral("<REFERENCE/>");
    QString rows;
    int id = 0;
    // IDs run 1, 2, 3 in the order of params. Name and value are escaped, so an ampersand or angle
    // bracket stays text, and they go in with one arg call, so a "%3" inside a name is not taken
    // for the value's place.
    for (const auto& [name, value] : params)
        rows += QStringLiteral("<SYSPARAM ID=\"%1\" VERSION=\"1\" NAME=\"%2\" SYSUSER_ID=\"-99999\">"
                               "<PARAM_VALUE>%3</PARAM_VALUE></SYSPARAM>")
                    .arg(++id)
                    .arg(name.toHtmlEscaped(), value.toHtmlEscaped());
    return QStringLiteral("<REFERENCE>%1</REFERENCE>").arg(rows);
}

void TScriptedServer::Restart() const
{
    Sys_dm::SysDM().Reset();
    Refdata::Invalidate();
    // The callbacks run last, so whatever they read again is read after both resets.
    for (const auto& f : onRestart)
        f();
}

// ----- the notation -----

QString ControlState(const vcl::TComponent* owner, const QString& name)
{
    auto* c = vcl::RequireComponent<vcl::TComponent>(owner, name);
    auto box = [](bool checked, bool enabled) {
        return QString(checked ? QStringLiteral("[x]") : QStringLiteral("[ ]"))
            + (enabled ? QString() : QStringLiteral(", disabled"));
    };
    // The first cast that fits decides the notation, so a class must be tried before any base it
    // derives from; the general TCustomEdit therefore stays last. A ticked but disabled box reads
    // "[x], disabled"; the other kinds do not show whether they are enabled.
    if (auto* b = dynamic_cast<vcl::TCheckBox*>(c))
        return box(b->Checked(), b->Enabled());
    if (auto* rb = dynamic_cast<vcl::TRadioButton*>(c))
        return box(rb->Checked(), rb->Enabled());
    if (auto* label = dynamic_cast<vcl::TLabel*>(c))
        return label->Caption();
    if (auto* cb = dynamic_cast<vcl::TComboBox*>(c))
        return cb->ItemIndex() < 0 ? QString() : cb->Items()[cb->ItemIndex()];
    if (auto* rg = dynamic_cast<vcl::TRadioGroup*>(c))
        return rg->ItemIndex() < 0 ? QString() : rg->Items()[rg->ItemIndex()];
    if (auto* num = dynamic_cast<Zunumedit::TZuNumEdit*>(c))
        return num->GetAsString();
    if (auto* ref = dynamic_cast<TReferenceEdit*>(c)) {
        const QVariant v = ref->Value();
        return v.isNull() ? QString() : v.toString();
    }
    if (auto* spin = dynamic_cast<vcl::TSpinEdit*>(c))
        return QString::number(spin->Value());
    // Items A, B and C with A and C ticked read "A,C"; with nothing ticked the state is empty.
    if (auto* list = dynamic_cast<vcl::TCheckListBox*>(c)) {
        QStringList ticked;
        for (int i = 0; i < list->Items().Count(); ++i)
            if (list->Checked(i))
                ticked << list->Items()[i];
        return ticked.join(QLatin1Char(','));
    }
    if (auto* edit = dynamic_cast<vcl::TCustomEdit*>(c))
        return edit->Text();
    // A control without a notation raises, so it cannot pass for one whose state is empty; RunCase
    // turns this into a failure of that line.
    throw vcl::Exception(QStringLiteral("Компонент \"%1\": нет записи его состояния").arg(name));
}

// "KEY=a=b" splits at the first sign into KEY and "a=b". A line without the sign is all name, with
// an empty value.
QString LineName(const QString& line) { return line.section(QLatin1Char('='), 0, 0); }
QString LineValue(const QString& line) { return line.section(QLatin1Char('='), 1); }

// ----- the runner -----

void RunCase(TStdOrvaneForm& page, const QStringList& stored, const QStringList& states, const QStringList& saved)
{
    Zuutils::TStringValueList props;
    props.SetStrings(stored);
    page.SetPropsStr(props.Text());
    for (const QString& line : states) {
        QString state;
        try {
            state = ControlState(&page, LineName(line));
        } catch (const vcl::Exception& e) {
            // One unreadable control fails its own line, and the remaining states and saved values
            // are still checked.
            ADD_FAILURE() << e.Message().toStdString();
            continue;
        }
        EXPECT_EQ(state.toStdString(), LineValue(line).toStdString()) << LineName(line).toStdString();
    }
    Zuutils::TStringValueList out;
    out.SetText(page.GetPropsStr());
    QStringList names;
    for (int i = 0; i < out.Count(); ++i)
        names << out.Names(i);
    // Joining the names makes order, omissions and extra names all count. The saved lines below
    // may then cover just the values a case cares about.
    EXPECT_EQ(names.join(QLatin1Char(',')).toStdString(), page.Keys().SavedNames().join(QLatin1Char(',')).toStdString())
        << "the saved names and their order";
    for (const QString& line : saved) {
        // Checked apart from the value, so a name that is missing is not mistaken for one saved
        // empty.
        if (!out.HasName(LineName(line))) {
            ADD_FAILURE() << "not saved: " << LineName(line).toStdString();
            continue;
        }
        EXPECT_EQ(out.GetValue(LineName(line)).toStdString(), LineValue(line).toStdString())
            << LineName(line).toStdString();
    }
}

// ----- the page contract -----

namespace {

// A page as the window makes it: created by class and initialised with a client object.
struct TFresh {
    // Members are destroyed in reverse order, so the page is released while the client object is
    // still held.
    com::ComPtr<IClientObject> obj;
    com::ComPtr<IOrvane> page;
    TFresh(const std::function<com::ComPtr<IOrvane>()>& create, bool init)
    {
        auto* client = new TClientObject;
        obj = com::ComPtr<IClientObject>(client->Intf());
        page = create();
        if (init)
            Orvaneintf::Init(page.Get(), obj.Get());
    }
    QString Names() { return Orvaneintf::GetPropNamesStr(page.Get()); }
    QString Props() { return Orvaneintf::GetPropsStr(page.Get()); }
};

QString Garbage(const QStringList& names, const QString& value)
{
    vcl::TStringList l;
    for (const auto& n : names)
        l.Add(n + QLatin1Char('=') + value);
    return l.Text();
}

} // namespace

void CheckPageContract(const std::function<com::ComPtr<IOrvane>()>& create, bool init)
{
    // Saving right after loading an empty Props text gives the page's defaults: every
    // name it reports, and the same text on every fresh page.
    TFresh a(create, init);
    const QString names = a.Names();
    Orvaneintf::SetPropsStr(a.page.Get(), QString());
    const QString defaults = a.Props();
    vcl::TStringList nameList, saved;
    nameList.SetText(names);
    saved.SetText(defaults);
    // One direction only: a page may save names beyond those it reports.
    for (int i = 0; i < nameList.Count(); ++i)
        EXPECT_GE(saved.IndexOfName(nameList[i]), 0) << nameList[i].toStdString() << " is not saved";
    EXPECT_EQ(a.Names(), names) << "names depend on loaded values";
    // A second page must give the same defaults while the first is still alive, which shows up
    // state shared between pages.
    TFresh b(create, init);
    Orvaneintf::SetPropsStr(b.page.Get(), QString());
    EXPECT_EQ(b.Props(), defaults);

    // Load, save, load, save gives the same text twice.
    TFresh c(create, init);
    Orvaneintf::SetPropsStr(c.page.Get(), defaults);
    // This text is not compared with defaults: a page may settle its text on the first round trip,
    // but must reproduce it from then on.
    const QString once = c.Props();
    TFresh d(create, init);
    Orvaneintf::SetPropsStr(d.page.Get(), once);
    EXPECT_EQ(d.Props(), once);
    EXPECT_EQ(d.Names(), names);

    // Garbage never crashes and never stops the window's load.
    const QString huge(1 << 20, QLatin1Char('9'));
    // The last value is 1 << 20 = 1048576 nines, so failure messages cut it to 40 characters.
    for (const QString& g :
        {QStringLiteral("abc"), QStringLiteral("<a><b"), QStringLiteral("-1"), QStringLiteral("99999999999999999999"),
            QStringLiteral("&#13;&#10;x"), QStringLiteral("<root><x A=\"1\"/></root>"), huge}) {
        TFresh e(create, init);
        // A failed HRESULT counts too, since the wrapper raises it as an exception. Validate's
        // answer below is ignored: the page may refuse garbage, but not fail on it.
        EXPECT_NO_THROW(Orvaneintf::SetPropsStr(e.page.Get(), Garbage(nameList.ToStringList(), g)))
            << g.left(40).toStdString();
        EXPECT_NO_THROW(e.Props()) << g.left(40).toStdString();
        EXPECT_EQ(e.Names(), names) << g.left(40).toStdString();
        QString msg;
        EXPECT_NO_THROW(Orvaneintf::Validate(e.page.Get(), msg)) << g.left(40).toStdString();
    }
}

namespace {

// The class of a page object as its source names it, without namespaces.
QString ClassOf(const TStdOrvaneForm& page)
{
    // typeid on a reference to a polymorphic object names its actual class, not TStdOrvaneForm.
    // The demangled buffer comes from malloc, hence std::free.
    const char* mangled = typeid(page).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    const QString full = QString::fromLatin1(status == 0 && name ? name.get() : mangled);
    // For "Foo_Form::TFoo" the last "::" is at 8, mid(9) leaves ":TFoo", and removing the colon
    // gives "TFoo". Without a namespace the index is -1 and the whole name stays.
    return full.mid(full.lastIndexOf(QLatin1String("::")) + 1).remove(QLatin1Char(':'));
}

} // namespace

void CheckPageIdentity(IOrvane* page, const QString& unitName, const QString& className)
{
    ComPtr<IStdOrvanePage> form = com::ComPtr<IOrvane>(page).As<IStdOrvanePage>();
    // A failed ASSERT leaves this function, so the null form is not dereferenced below.
    ASSERT_TRUE(form) << "not a page of this library";
    const TStdOrvaneForm& p = *form->PageForm();
    EXPECT_FALSE(unitName.isEmpty()) << "the page's row names no unit";
    EXPECT_FALSE(className.isEmpty()) << "the page's row names no class";
    EXPECT_EQ(p.PageUnitName().toStdString(), unitName.toStdString());
    EXPECT_EQ(p.PageClassName().toStdString(), className.toStdString());
    // PageClassName is what the page says of itself; this line checks the object's real class.
    EXPECT_EQ(ClassOf(p).toStdString(), className.toStdString()) << "the row serves another page class";
}

} // namespace Pagetesting

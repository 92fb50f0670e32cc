#pragma once
// Pages of the window's tests: A owns a flag, a text and a name it shares with B; B
// refuses the text "bad"; Hidden asks not to be shown. TestPages serves them as
// "Test.PageA", "Test.PageB" and "Test.Hidden" beside the library's own classes.
#include "host/server/registration.h"
#include "pages/base/StdOrvane_Form.h"
#include "pages/base/keybind.h"

#include "platform/vcl/layout.h"

namespace orvtest {

using namespace vcl;
using namespace StdOrvane_Form;

inline QString Q(const char* s) { return QString::fromUtf8(s); }

class TPageA : public TStdOrvaneForm {
public:
    explicit TPageA(TComponent* o) : TStdOrvaneForm(o)
    {
        TLayout lay(this);
        cbxFlag = lay.Add<TCheckBox>("cbxFlag", Q("Флаг"));
        edtText = lay.Add<TEdit>("edtText");
        edtShared = lay.Add<TEdit>("edtShared");
        Keys().Flag("a.flag", BindChecked(cbxFlag));
        Keys().Text("a.text", BindText(edtText));
        Keys().Text("shared", BindText(edtShared));
        SetCaption(Q("Страница А"));
        TSizeConstraints c;
        c.MinWidth = minSize.first;
        c.MinHeight = minSize.second;
        SetConstraints(c);
    }
    static inline std::pair<int, int> minSize{};
    TCheckBox* cbxFlag;
    TEdit* edtText;
    TEdit* edtShared;
};

class TPageB : public TStdOrvaneForm {
public:
    explicit TPageB(TComponent* o) : TStdOrvaneForm(o)
    {
        edtText = TLayout(this).Add<TEdit>("edtB");
        Keys().Text("b.text", BindText(edtText));
        Keys().Text("shared", BindText(edtShared));
    }
    bool DoValidate(QString& msg) override
    {
        if (edtText->Text() == "bad") {
            msg = Q("Значение B недопустимо");
            return false;
        }
        return true;
    }
    TEdit* edtText;
    TEdit* edtShared = TLayout(this).Add<TEdit>("edtSharedB");
};

class THidden : public TStdOrvaneForm {
public:
    explicit THidden(TComponent* o) : TStdOrvaneForm(o) { SetHideProp(true); }
};

// The test pages served by a server of their own, next to the library's.
struct TestPages {
    com::TComServer server{QStringLiteral("Test")};
    TestPages()
    {
        auto add = [this](const char* cls, const char* guid, auto maker) {
            com::TComClassInfo info;
            info.ClassName = cls;
            info.CoClassName = QString::fromLatin1(cls).mid(1);
            info.UnitName = info.CoClassName + QStringLiteral("_Form");
            info.ClassID = com::StringToGUID(guid);
            server.AddFactory(maker(server, info));
        };
        add("TPageA", "{0b2c8a10-1111-4a5b-9c01-000000000001}", &MakePageFactory<TPageA>);
        add("TPageB", "{0b2c8a10-1111-4a5b-9c01-000000000002}", &MakePageFactory<TPageB>);
        add("THidden", "{0b2c8a10-1111-4a5b-9c01-000000000003}", &MakePageFactory<THidden>);
        server.RegisterClassObjects();
        orvane::RegisterInProcessServer();
    }
    ~TestPages()
    {
        orvane::RevokeInProcessServer();
        server.RevokeClassObjects();
    }
};

} // namespace orvtest

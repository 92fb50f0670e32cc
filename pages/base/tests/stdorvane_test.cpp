/*
 * Exercises the base class of parameter pages from the outside, as a host window would, and from
 * inside through a few small pages. Values travel as lines of name=value text through the page
 * interface, are spread over the controls by the bindings registered in the constructor, and are
 * collected from them on a save. Edits go out as events to the client object given to Init.
 * Keyboard moves that leave the page become messages to a site window, which the Site fixture
 * records. The error page, the empty page and the history request are checked as well.
 */
#include "pages/base/EmptyParams_Form.h"
#include "pages/base/Err_Form.h"
#include "pages/base/StdOrvane_Form.h"
#include "pages/base/keybind.h"
#include "pages/base/orvanecall.h"

#include "platform/client/clientobject.h"
#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/kernel/servintf.h"
#include "platform/runtime/controls/zuolectrls.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/layout.h"
#include "platform/vcl/stdctrls.h"

#include "tests/support/test_support.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace vcl;
using namespace StdOrvane_Form;

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// A small table-driven page: two boxes (one enabling the other), a level combo and a
// text, in two group boxes whose controls both number from 0.
class TTestPage : public TStdOrvaneForm {
public:
    // The controls have to exist before the bindings take them. The order of the Keys calls is
    // also the order of the names and of the saved lines.
    explicit TTestPage(TComponent* owner) : TStdOrvaneForm(owner)
    {
        TLayout lay(this);
        TLayout g1 = lay.Group("gbxFirst", Q("Первая"));
        cbxMaster = g1.Add<TCheckBox>("cbxMaster", Q("Главный"));
        cbxSlave = g1.Add<TCheckBox>("cbxSlave", Q("Зависимый"));
        TLayout g2 = lay.Group("gbxSecond", Q("Вторая"));
        cmbLevel = g2.Add<TComboBox>("cmbLevel");
        cmbLevel->SetStyle(TComboBoxStyle::csDropDownList);
        // Three items give the indexes 0 to 2, so the stored level 9 used below has no item.
        cmbLevel->Items().SetText(Q("Нет\nПредупреждающий\nЖесткий"));
        edtText = g2.Add<TEdit>("edtText");
        // Assigned before a load can happen, since loading sets the box from code and that must
        // switch the dependent one too.
        cbxMaster->OnClick = [this](TObject*) {
            ++masterClicks;
            cbxSlave->SetEnabled(cbxMaster->Checked());
        };
        // With Unless0 a missing value reads as 1, while the plain flag below reads as 0.
        Keys().Flag("t.master", BindChecked(cbxMaster), TFlagRead::Unless0);
        Keys().Flag("t.slave", BindChecked(cbxSlave));
        Keys().Index("t.level", BindItemIndex(cmbLevel), 1);
        Keys().Text("t.text", BindText(edtText));
    }

    // Three ways out: a refusal with a message, an exception, and plain approval, where msg is
    // left untouched.
    bool DoValidate(QString& msg) override
    {
        if (edtText->Text() == "bad") {
            msg = Q("Недопустимое значение");
            return false;
        }
        if (edtText->Text() == "raise")
            throw Exception(Q("Ошибка проверки"));
        return true;
    }
    void InternalInit(IClientObject* obj) override { initWith = obj; }
    int MeasureTextHeight() const override { return textHeight; }

    // Static, so that a test can set it before the page is created.
    static inline int textHeight = 16;
    TCheckBox* cbxMaster;
    TCheckBox* cbxSlave;
    TComboBox* cmbLevel;
    TEdit* edtText;
    int masterClicks = 0;
    IClientObject* initWith = nullptr;
};

// A client object that records what reaches it.
class TRecordingObject : public TClientObject {
public:
    struct Event {
        IClientObject* sender;
        uint32_t number;
        int32_t param;
    };
    std::vector<Event> events;

protected:
    void DoNotifyEvent(IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled) override
    {
        events.push_back({sender, eventNo, params.ToInt()});
    }
};

// Four views of one page object, initialised from top to bottom with unknown first. form is a
// plain pointer and may be used only as long as the interface references are held.
struct Page {
    com::ComPtr<com::IUnknown> unknown = CreatePage<TTestPage>();
    com::ComPtr<IOrvane> orvane = unknown.As<IOrvane>();
    com::ComPtr<IStdOrvaneForm> std = unknown.As<IStdOrvaneForm>();
    TTestPage* form = static_cast<TTestPage*>(unknown.As<IStdOrvanePage>()->PageForm());

    QString Names() { return Orvaneintf::GetPropNamesStr(orvane.Get()); }
    QString Props() { return Orvaneintf::GetPropsStr(orvane.Get()); }
    void SetProps(const QString& text) { Orvaneintf::SetPropsStr(orvane.Get(), text); }
};

TEST(PageBase, ValuesThroughThePageInterface)
{
    Page p;
    ASSERT_TRUE(p.orvane);
    ASSERT_TRUE(p.std);
    EXPECT_EQ(p.Names(), Q("t.master\r\nt.slave\r\nt.level\r\nt.text\r\n"));

    // Names are compared without regard to case, and a line is split at its first equals sign, so
    // x=y stays whole. A disabled box still keeps and saves its stored state, as t.slave=1 shows.
    struct {
        const char* stored;
        const char* saved;
        bool slaveEnabled;
    } cases[] = {
        {"", "t.master=1\r\nt.slave=0\r\nt.level=1\r\nt.text=\r\n", true},
        {"t.master=0\r\nt.slave=1\r\nt.level=2\r\nt.text=abc\r\n",
            "t.master=0\r\nt.slave=1\r\nt.level=2\r\nt.text=abc\r\n", false},
        // A level the combo cannot show is saved back as stored.
        {"t.level=9\r\nt.text=x=y\r\n", "t.master=1\r\nt.slave=0\r\nt.level=9\r\nt.text=x=y\r\n", true},
        {"T.MASTER=0\r\n", "t.master=0\r\nt.slave=0\r\nt.level=1\r\nt.text=\r\n", false},
    };
    // One page serves all cases, so a value missing from a load must fall back to its default:
    // after t.slave=1 in the second case the third expects 0 again.
    for (const auto& c : cases) {
        p.SetProps(Q(c.stored));
        EXPECT_EQ(p.Props(), Q(c.saved)) << c.stored;
        EXPECT_EQ(p.form->cbxSlave->Enabled(), c.slaveEnabled) << c.stored;
        // Load, save, load, save: the same text.
        const QString once = p.Props();
        p.SetProps(once);
        EXPECT_EQ(p.Props(), once) << c.stored;
    }
    EXPECT_GT(p.form->masterClicks, 0); // setting a box from code ran its click handler
}

// The design's face of every page: the button-face colour; the controls keep the
// application's font.
TEST(PageBase, DesignedColour)
{
    Page p;
    EXPECT_EQ(p.form->Color(), vcl::clBtnFace);
    EXPECT_EQ(p.form->cbxMaster->Handle()->font(), QApplication::font(p.form->cbxMaster->Handle()));
}

TEST(PageBase, EditsReachTheClientObjectAsEvent9AfterInit)
{
    Page p;
    p.form->cbxSlave->SetChecked(true); // before Init: nothing to tell
    auto* obj = new TRecordingObject;
    com::ComPtr<IClientObject> keep(obj->Intf());
    com::OleCheck(p.orvane->Init(obj->Intf()));
    EXPECT_EQ(p.form->initWith, obj->Intf());
    EXPECT_EQ(p.form->GetClientObject().Get(), obj->Intf());
    // Neither the edit made before Init nor Init itself may leave an event.
    EXPECT_TRUE(obj->events.empty());
    p.form->edtText->SetText("changed");
    p.form->cmbLevel->SetItemIndex(2);
    // Fatal, since events[0] is read next; how many events the two edits give is not fixed.
    ASSERT_GE(obj->events.size(), 1u);
    EXPECT_EQ(obj->events[0].sender, obj->Intf());
    EXPECT_EQ(obj->events[0].number, 9u);
    // The parameter is the address of the edited control as a TControl, cut to 32 bits. The cast
    // comes first because a base pointer can differ from the pointer to the derived object.
    EXPECT_EQ(obj->events[0].param, int32_t(reinterpret_cast<intptr_t>(static_cast<TControl*>(p.form->edtText))));
}

TEST(PageBase, ValidateAndIsCancelByName)
{
    Page p;
    com::ComPtr<com::IDispatch> disp = p.unknown.As<com::IDispatch>();
    ASSERT_TRUE(disp);
    struct {
        const char* text;
        bool valid;
        const char* message;
        const char* error;
    } cases[] = {{"good", true, "", nullptr}, {"bad", false, "Недопустимое значение", nullptr},
        {"raise", false, "", "Ошибка проверки"}};
    for (const auto& c : cases) {
        p.form->edtText->SetText(Q(c.text));
        // Filled beforehand, so that an empty message after a good value proves that Validate
        // cleared it.
        com::WideString msg(Q("stale"));
        if (c.error) {
            try {
                com::DispCall(disp.Get(), "Validate", {com::OleVariant::ByRef(msg.Ref())});
                ADD_FAILURE() << c.text;
            } catch (const com::EOleException& e) {
                EXPECT_EQ(e.Message(), Q(c.error));
            }
        } else {
            const com::OleVariant r = com::DispCall(disp.Get(), "Validate", {com::OleVariant::ByRef(msg.Ref())});
            EXPECT_EQ(r.ToBool(), c.valid) << c.text;
            EXPECT_EQ(msg.ToQString(), Q(c.message)) << c.text;
        }
        // The vtable call answers the same.
        com::WideString m2;
        com::VARIANT_BOOL ok = com::VARIANT_FALSE;
        // Here the exception of DoValidate arrives as a failed HRESULT instead of being thrown,
        // and ok is looked at only on success.
        const com::HRESULT hr = p.orvane->Validate(m2.Put(), &ok);
        EXPECT_EQ(com::SUCCEEDED(hr), c.error == nullptr) << c.text;
        if (!c.error) {
            EXPECT_EQ(ok != com::VARIANT_FALSE, c.valid) << c.text;
        }
    }
    EXPECT_TRUE(com::DispGet(disp.Get(), "IsCancel").ToBool());
    // Starts as true, so that false can only come from the call.
    com::VARIANT_BOOL hide = com::VARIANT_TRUE;
    com::OleCheck(p.orvane->Get_HideProp(&hide));
    EXPECT_EQ(hide, com::VARIANT_FALSE);
    com::OleCheck(p.orvane->Set_HideProp(com::VARIANT_TRUE));
    EXPECT_TRUE(p.form->HideProp());
}

// A container for a page whose site window is a panel that records the page messages.
struct Site {
    TPanel panel{nullptr};
    Zuolectrls::TMOleControl host{nullptr};
    std::vector<UINT> messages;
    explicit Site(const com::ComPtr<com::IUnknown>& page)
    {
        for (UINT m : {WM_PAGE_NEXT, WM_PAGE_PREV, WM_PAGE_CLOSE})
            panel.SetMessageHandler(m, [this](TMessage& msg) { messages.push_back(msg.Msg); });
        host.SetControl(page);
        host.SetSiteWindow(panel.Handle());
    }
    // Runs before the members go, so the host lets go of the page while the site window and the
    // message list still exist.
    ~Site() { host.DestroyControl(); }
};

TEST(PageBase, TabLeavesThePageAtItsEndsByAbsoluteOrderAndEnterBySiblingOrder)
{
    Page p;
    Site site(p.unknown);
    p.form->Show();
    TTestPage& f = *p.form;

    // Tab follows the order across both boxes, Enter the number within the parent. From cbxSlave,
    // number 1 in the first box, Tab moves on to cmbLevel, but for Enter cmbLevel numbers 0 again,
    // so the page is left. Shift with Tab and Ctrl with Enter go backwards.
    struct {
        TWinControl* focused;
        Word key;
        TShiftState shift;
        TWinControl* focusAfter; // null: the page sent a message
        UINT message;
    } cases[] = {
        {f.cbxMaster, VK_TAB, {}, f.cbxSlave, 0},
        {f.cbxSlave, VK_TAB, {}, f.cmbLevel, 0}, // into the second box
        {f.edtText, VK_TAB, {}, nullptr, WM_PAGE_NEXT}, // the last control
        {f.cbxMaster, VK_TAB, ssShift, nullptr, WM_PAGE_PREV},
        {f.cmbLevel, VK_TAB, ssShift, f.cbxSlave, 0},
        {f.cbxSlave, VK_RETURN, {}, nullptr, WM_PAGE_NEXT}, // the second box's first control numbers 0
        {f.cbxMaster, VK_RETURN, {}, f.cbxSlave, 0},
        {f.edtText, VK_RETURN, ssCtrl, f.cmbLevel, 0},
        {f.cmbLevel, VK_RETURN, ssCtrl, nullptr, WM_PAGE_PREV},
    };
    for (const auto& c : cases) {
        site.messages.clear();
        c.focused->SetFocus();
        // If the focus did not take, the key below would start from the wrong control.
        ASSERT_EQ(f.ActiveControl(), c.focused);
        Word key = c.key;
        if (c.key == VK_TAB)
            EXPECT_TRUE(f.CMDialogKey(key, c.shift));
        else
            f.OnKeyDown(&f, key, c.shift);
        if (c.focusAfter) {
            EXPECT_EQ(f.ActiveControl(), c.focusAfter) << c.focused->Name().toStdString();
            EXPECT_TRUE(site.messages.empty()) << c.focused->Name().toStdString();
        } else {
            // When a message is sent the focus stays put; moving on is left to the host.
            EXPECT_EQ(f.ActiveControl(), c.focused) << c.focused->Name().toStdString();
            EXPECT_EQ(site.messages, std::vector<UINT>{c.message}) << c.focused->Name().toStdString();
        }
    }
    // Ctrl+Tab and Alt+Tab are the class library's.
    site.messages.clear();
    f.edtText->SetFocus();
    f.CMDialogKey(VK_TAB, ssCtrl);
    EXPECT_TRUE(site.messages.empty());

    // Esc closes the window through the site.
    site.messages.clear();
    f.act_Close->Execute();
    EXPECT_EQ(site.messages, std::vector<UINT>{WM_PAGE_CLOSE});

    // SetFirst and SetLast.
    com::OleCheck(p.orvane->SetLast());
    EXPECT_EQ(f.ActiveControl(), f.edtText);
    com::OleCheck(p.orvane->SetFirst());
    EXPECT_EQ(f.ActiveControl(), f.cbxMaster);
}

TEST(PageBase, APageWithoutASiteRefusesToSendAndSetLastOnOneControl)
{
    Page p;
    p.form->Show();
    p.form->edtText->SetFocus();
    // The last control has to hand over to the host, and without one the send raises.
    EXPECT_THROW(p.form->CMDialogKey(VK_TAB, {}), Exception);

    class TOne : public TStdOrvaneForm {
    public:
        explicit TOne(TComponent* o) : TStdOrvaneForm(o) { edit = TLayout(this).Add<TEdit>("edtOnly"); }
        TEdit* edit;
    };
    auto unknown = CreatePage<TOne>();
    auto* one = static_cast<TOne*>(unknown.As<IStdOrvanePage>()->PageForm());
    one->Show();
    one->SetLast();
    EXPECT_EQ(one->ActiveControl(), one->edit);
    // The same page is given its site only now; being first and last at once, its one control
    // sends a message in both directions.
    Site site(unknown);
    one->CMDialogKey(VK_TAB, {});
    one->CMDialogKey(VK_TAB, ssShift);
    EXPECT_EQ(site.messages, (std::vector<UINT>{WM_PAGE_NEXT, WM_PAGE_PREV}));
}

TEST(PageBase, RescalesFromTheDesignTextHeight)
{
    // The size grows with the text height over the design's 16: 488 * 20 / 16 = 610 and 400 * 20 /
    // 16 = 500.
    struct {
        int textHeight, width, height;
    } cases[] = {{16, 488, 400}, {20, 610, 500}};
    for (const auto& c : cases) {
        TTestPage::textHeight = c.textHeight;
        Page p;
        EXPECT_EQ(p.form->Width(), c.width) << c.textHeight;
        EXPECT_EQ(p.form->Height(), c.height) << c.textHeight;
    }
    // The height is shared by every TTestPage, so later tests need the old value back.
    TTestPage::textHeight = 16;
}

TEST(FallbackPages, ErrorPageNamesTheComNameOnce)
{
    // The first text, without its line end, is put in place of %s. It is used as a whole and not
    // formatted again, so 100%s=x appears as it is; an empty text leaves %s visible.
    struct {
        const char* first;
        const char* shown;
    } cases[] = {
        {"Orvane.NoSuchPage\r\n",
            "Ошибка при создании объекта параметров с идентификатором Orvane.NoSuchPage, возможно "
            "данный класс не зарегистрирован"},
        {"", "Ошибка при создании объекта параметров с идентификатором %s, возможно данный класс не зарегистрирован"},
        {"100%s=x\r\n",
            "Ошибка при создании объекта параметров с идентификатором 100%s=x, возможно данный класс не "
            "зарегистрирован"},
    };
    for (const auto& c : cases) {
        auto unknown = CreatePage<Tfrm_Err>();
        auto orvane = unknown.As<IOrvane>();
        auto* err = static_cast<Tfrm_Err*>(unknown.As<IStdOrvanePage>()->PageForm());
        Orvaneintf::SetPropsStr(orvane.Get(), Q(c.first));
        EXPECT_EQ(err->Label1->Caption(), Q(c.shown));
        // Later loads change nothing, and the page owns no name.
        err->SetPropsStr("Other\r\n");
        EXPECT_EQ(err->Label1->Caption(), Q(c.shown));
        EXPECT_EQ(err->GetPropNamesStr(), QString());
        EXPECT_EQ(err->GetPropsStr(), QString());
    }
    auto empty = CreatePage<TEmptyParamsForm>();
    auto* e = static_cast<TEmptyParamsForm*>(empty.As<IStdOrvanePage>()->PageForm());
    EXPECT_EQ(e->Panel1->Caption(), Q("НЕТ ПАРАМЕТРОВ"));
    QString msg = "x";
    EXPECT_TRUE(e->Validate(msg));
    EXPECT_TRUE(msg.isEmpty());
    EXPECT_EQ(e->GetPropNamesStr(), QString());
}

TEST(PageBase, HistoryRequest)
{
    // Names are joined with commas, and one with a space is put in quotes first; those quotes are
    // then escaped because the list sits inside an attribute.
    EXPECT_EQ(HistoryRequestText({"a.b", "with space"}),
        Q("<REFERENCE action=\"read_history\" ref_name=\"SYSPARAM\" VALUES=\"a.b,&quot;with space&quot;\"/>"));
    // A quote in a name is doubled inside its quoted item and escaped in the attribute.
    EXPECT_EQ(HistoryRequestText({"a.b", "with space", "q\"uote"}),
        Q("<REFERENCE action=\"read_history\" ref_name=\"SYSPARAM\" "
          "VALUES=\"a.b,&quot;with space&quot;,&quot;q&quot;&quot;uote&quot;\"/>"));
}

// Ctrl+F6 inside a page asks whether there is a history to show before it asks the
// page for its names: a client object without a name shows nothing and asks nothing.
class TCountingPage : public TStdOrvaneForm {
public:
    using TStdOrvaneForm::TStdOrvaneForm;
    int namesAsked = 0;
    using TStdOrvaneForm::actHistoryModifyExecute;

protected:
    void GetPropNames(TStrings& names) override
    {
        ++namesAsked;
        names.Add(Q("c.one"));
    }
    void GetProps(Zuutils::TStringValueList&) override { }
    void SetProps(Zuutils::TStringValueList&) override { }
};

TEST(PageBase, HistoryIsCheckedBeforeTheNamesAreAsked)
{
    QStringList requests;
    // While in scope it receives the requests and answers them with an empty reference. It writes
    // to requests, which is declared first and so outlives it.
    Servintf::ScopedTransport transport([&](const QString& r) {
        requests << r;
        return QStringLiteral("<REFERENCE/>");
    });
    for (const char* name : {"", "SYSPARAM"}) {
        SCOPED_TRACE(name);
        requests.clear();
        com::ComPtr<com::IUnknown> unknown = CreatePage<TCountingPage>();
        auto* page = static_cast<TCountingPage*>(unknown.As<IStdOrvanePage>()->PageForm());
        auto* obj = new TClientObject;
        com::ComPtr<IClientObject> keep(obj->Intf());
        obj->SetName(Q(name));
        page->Init(obj->Intf());
        page->actHistoryModify->Execute();
        const bool shows = *name != 0;
        EXPECT_EQ(page->namesAsked, shows ? 1 : 0);
        ASSERT_EQ(requests.size(), shows ? 1 : 0);
        if (shows) {
            EXPECT_TRUE(requests.first().contains(Q("VALUES=\"c.one\""))) << requests.first().toStdString();
        }
        // topLevelWidgets returns a list of its own, so closing windows does not disturb the loop.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close(); // the history window frees itself
    }
    // Lets the events left by the closed windows run before the test ends.
    orvtest::FlushPostedEvents();
}

} // namespace

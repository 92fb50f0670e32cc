#include "platform/client/stdcustomform.h"

#include "platform/client/formparams.h"
#include "platform/rtl/sysutils.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <typeinfo>

TStdCustomForm::TStdCustomForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner)
{
    FActionList = new vcl::TActionList(this);
    FCloseAction = new vcl::TAction(this);
    FCloseAction->SetName(QStringLiteral("CloseAction"));
    FCloseAction->SetActionList(FActionList);
    FCloseAction->SetCaption(QStringLiteral("Отмена"));
    FCloseAction->SetShortCut(vcl::TextToShortCut(QStringLiteral("Esc")));
    FCloseAction->OnExecute = [this](vcl::TObject* sender) { CloseActionExecute(sender); };
    OnClose = [this](vcl::TObject* sender, vcl::TCloseAction& action) { FormClose(sender, action); };
}

// The client object forgets the window in ~TClientWindow.
TStdCustomForm::~TStdCustomForm() = default;

void TStdCustomForm::Init(IClientObject* obj, const QString& params)
{
    FObj = obj;
    FParams = params;
    RestoreFormParams();
}

void TStdCustomForm::NotifyEvent(IClientObject*, uint32_t, const com::OleVariant&, bool&) { }

QString TStdCustomForm::FormParamsKey() const
{
    if (!Name().isEmpty())
        return Name();
    return QString::fromLatin1(typeid(*this).name());
}

void TStdCustomForm::GetFormParams(vcl::TStrings& lines)
{
    const QWidget* w = Handle();
    if (!w)
        return;
    const bool maximized = w->isMaximized();
    const QRect r = maximized ? w->normalGeometry() : w->geometry();
    lines.Add(QStringLiteral("Left=%1").arg(r.left()));
    lines.Add(QStringLiteral("Top=%1").arg(r.top()));
    lines.Add(QStringLiteral("Width=%1").arg(r.width()));
    lines.Add(QStringLiteral("Height=%1").arg(r.height()));
    lines.Add(QStringLiteral("WindowState=%1").arg(maximized ? 2 : 0));
}

void TStdCustomForm::SetFormParams(const vcl::TStrings& lines)
{
    QWidget* w = Handle();
    if (!w)
        return;
    const int width = vcl::StrToIntDef(lines.Values(QStringLiteral("Width")), 0);
    const int height = vcl::StrToIntDef(lines.Values(QStringLiteral("Height")), 0);
    bool okLeft = false, okTop = false;
    const int left = lines.Values(QStringLiteral("Left")).toInt(&okLeft);
    const int top = lines.Values(QStringLiteral("Top")).toInt(&okTop);
    // A remembered size that no screen can show is not restored.
    const bool sized = width > 0 && height > 0 && width <= 20000 && height <= 20000;
    if (sized)
        w->resize(width, height);
    if (okLeft && okTop) {
        const QScreen* screen = QGuiApplication::screenAt(QPoint(left + 20, top + 20));
        // The lines hold the client area's place (GetFormParams): placed the same way,
        // so a window does not walk down by its title bar at every opening.
        if (screen) {
            w->setGeometry(QRect(QPoint(left, top), sized ? QSize(width, height) : w->size()));
            SetPosition(vcl::TPosition::poDesigned); // the remembered place wins over centring
        }
    }
    if (vcl::StrToIntDef(lines.Values(QStringLiteral("WindowState")), 0) == 2)
        w->setWindowState(w->windowState() | Qt::WindowMaximized);
}

void TStdCustomForm::SaveFormParams()
{
    vcl::TStringList lines;
    GetFormParams(lines);
    Formparams::Save(FormParamsKey(), lines.ToStringList());
}

void TStdCustomForm::RestoreFormParams()
{
    vcl::TStringList lines(Formparams::Load(FormParamsKey()));
    SetFormParams(lines);
}

void TStdCustomForm::FormClose(vcl::TObject*, vcl::TCloseAction& Action)
{
    SaveFormParams();
    // A window that its client object owns goes when the object lets it go; a modal
    // window only ends its loop.
    if (!Modal() && !ClientObject())
        Action = vcl::TCloseAction::caFree;
}

void TStdCustomForm::CloseActionExecute(vcl::TObject*)
{
    if (Modal())
        SetModalResult(vcl::mrCancel);
    Close();
}

void TStdCustomForm::ClientShow() { Show(); }

void TStdCustomForm::ClientNotifyEvent(
    IClientObject* sender, uint32_t eventNo, const com::OleVariant& params, bool& handled)
{
    NotifyEvent(sender, eventNo, params, handled);
}

void TStdCustomForm::ReleaseWindow()
{
    if (FReleased)
        return;
    FReleased = true;
    Release();
}

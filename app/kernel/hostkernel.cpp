/*
 * Opens client objects and documents by name. A name is looked up in a catalogue, either in memory
 * or asked of the server and cached, and the ProgID found there goes to the creator function,
 * which makes the object. Create then names it, ties it to the application and the parent and
 * initialises it; the two COM methods are thin shells over Create that differ in whether a
 * document is demanded. The kernel is reached through the process's application slot, which
 * InstallKernel fills and UninstallKernel empties.
 */
#include "app/kernel/hostkernel.h"

#include "platform/client/clientobject.h"
#include "platform/client/dataobjectchangelog.h"
#include "platform/client/refdata.h"
#include "platform/client/reflist.h"
#include "platform/client/sys_dm.h"
#include "platform/com/create.h"
#include "platform/kernel/nerror.h"
#include "platform/kernel/servintf.h"
#include "platform/xml/dom.h"

using com::HRESULT;
using com::SafeCall;

namespace Hostkernel {

// Keys are upper case here and in Find, which is what makes the lookup ignore letter case. Adding
// "sysuser" after "SYSUSER" replaces the earlier entry.
void TMemoryCatalogue::Add(const TCatalogueEntry& entry) { entries_.insert(entry.ObjectName.toUpper(), entry); }

std::optional<TCatalogueEntry> TMemoryCatalogue::Find(const QString& objectName)
{
    const auto it = entries_.constFind(objectName.toUpper());
    if (it == entries_.constEnd())
        return std::nullopt;
    return *it;
}

QString TServerCatalogue::RequestFor(const QString& objectName)
{
    xml::Document doc;
    xml::Element e = doc.createElement(QStringLiteral("OBJECT"));
    e.setAttribute(QStringLiteral("action"), QStringLiteral("get"));
    e.setAttribute(QStringLiteral("NAME"), objectName);
    return e.xml();
}

// Text that is not XML, or that has no PROGID on its root or first child, gives nothing instead of
// an exception. The server's refusals are not handled here; they are raised by ExecXML before the
// reply gets this far.
std::optional<TCatalogueEntry> TServerCatalogue::ReadReply(const QString& objectName, const QString& reply)
{
    xml::Document doc;
    if (!doc.loadXML(reply))
        return std::nullopt;
    xml::Element root = doc.documentElement();
    // The entry is the root itself or its first child.
    xml::Element e = root.hasAttribute(QStringLiteral("PROGID")) ? root : root.firstChildElement();
    if (e.isNull() || e.getAttribute(QStringLiteral("PROGID")).isEmpty())
        return std::nullopt;
    TCatalogueEntry entry;
    // A reply without a NAME is taken to be about the name that was asked for, in the caller's
    // spelling.
    entry.ObjectName = e.hasAttribute(QStringLiteral("NAME")) ? e.getAttribute(QStringLiteral("NAME")) : objectName;
    entry.ProgID = e.getAttribute(QStringLiteral("PROGID"));
    entry.Params = e.getAttribute(QStringLiteral("PARAMS"));
    entry.Caption = e.getAttribute(QStringLiteral("CAPTION"));
    return entry;
}

std::optional<TCatalogueEntry> TServerCatalogue::Find(const QString& objectName)
{
    const QString key = objectName.toUpper();
    const auto it = cache_.constFind(key);
    if (it != cache_.constEnd())
        return *it;
    // A name the server does not know comes back as its refusal, which names the
    // object; it is not remembered, so a name added later is found.
    const std::optional<TCatalogueEntry> entry = ReadReply(objectName, Servintf::ExecXML(RequestFor(objectName)));
    if (entry)
        cache_.insert(key, entry);
    return entry;
}

THostKernel::THostKernel(std::shared_ptr<TObjectCatalogue> catalogue) : catalogue_(std::move(catalogue))
{
    // The ProgID is resolved when an object is made, not now, so classes may be registered after
    // the kernel exists. SetCreator replaces this step as a whole.
    creator_ = [](const QString& progId) { return com::CreateComObject(Zucomobj::ResolveComObj(progId)); };
}

// The order is resolve, create, name, attach to the parent, initialise, so that Init already finds
// the application, the parent and the name in place. A plain object has three sources, tried in
// turn: the catalogue, the change journal, the server's references. A document has the catalogue
// alone, which is why a failing lookup is passed on at once for it and held back for a plain
// object.
com::ComPtr<IClientObject> THostKernel::Create(
    const QString& objectName, IClientObject* parent, const QString& childName, const QString& params, bool document)
{
    std::optional<TCatalogueEntry> entry;
    com::ComPtr<IClientObject> obj;
    try {
        entry = catalogue_->Find(objectName);
    } catch (const vcl::Exception&) {
        // A list of a server reference needs no entry of its own (below).
        if (document)
            throw;
    }
    if (entry) {
        const com::ComPtr<com::IUnknown> unknown = creator_(entry->ProgID);
        obj = unknown.As<IClientObject>();
        if (!obj)
            throw Nerror::ENError(QStringLiteral("Класс \"%1\" объекта \"%2\" не является клиентским объектом")
                                      .arg(entry->ProgID, objectName));
        // Checked before the object is attached, so a class that is no document leaves no child
        // behind in the parent.
        if (document && !obj.As<IDocumentObject>())
            throw Nerror::ENError(
                QStringLiteral("Класс \"%1\" объекта \"%2\" не является документом").arg(entry->ProgID, objectName));
    } else if (!document && objectName.compare(TDataObjectChangeLog::ObjectName(), Qt::CaseInsensitive) == 0) {
        // The change journal is the framework's own object.
        obj = com::ComPtr<IClientObject>((new TDataObjectChangeLog())->Intf());
        // The two branches without a catalogue entry fill in an empty one, because the Init call
        // below reads entry->Params.
        entry = TCatalogueEntry{objectName, QString(), QString(), QString()};
    } else if (!document && IsReference(objectName)) {
        obj = com::ComPtr<IClientObject>((new TRefListObject(objectName.toUpper()))->Intf());
        entry = TCatalogueEntry{objectName, QString(), QString(), QString()};
    } else {
        throw Nerror::ENError(QStringLiteral("Объект \"%1\" не зарегистрирован в каталоге объектов").arg(objectName));
    }

    const QString name = childName.isEmpty() ? objectName : childName;
    Hostintf::SetName(obj.Get(), name);
    // An object for which FromIntf answers null gets neither application nor parent here; it is
    // still named, filed and initialised through its interface.
    if (TCustomClientObject* core = TCustomClientObject::FromIntf(obj.Get())) {
        core->SetApplication(this);
        core->SetParentObject(parent);
    }
    if (parent) {
        Hostintf::SetChild(parent, name, obj.Get());
        Hostintf::AddNotifySink(obj.Get(), parent);
    }
    try {
        // The caller's text replaces the default as a whole, the two are not merged:
        // "MULTISELECT=1" over a default of "FOR_PAYORDERS=1" leaves just "MULTISELECT=1".
        Hostintf::Init(obj.Get(), params.isEmpty() ? entry->Params : params);
    } catch (...) {
        // The child was filed before Init ran, so a failed Init has to clear its place, or the
        // parent would go on holding a half-initialised object under that name.
        if (parent)
            Hostintf::SetChild(parent, name, nullptr);
        throw;
    }
    // The window's Init may have used its own name; the object answers to the one it
    // was opened by.
    Hostintf::SetName(obj.Get(), name);
    return obj;
}

void THostKernel::SetCurrentBudget(int64_t id) { Sys_dm::SysDM().SetCurrentBudgetID(id); }

// Finds out by asking for the rows: success means the reference exists. A vcl::Exception of
// whatever cause counts as no, and Create then reports the name as not registered.
bool THostKernel::IsReference(const QString& objectName)
{
    try {
        Refdata::List(objectName.toUpper());
        return true;
    } catch (const vcl::Exception&) {
        return false;
    }
}

HRESULT THostKernel::CreateDocumentObject(
    com::BSTR objectName, IClientObject* parent, com::BSTR childName, com::BSTR params, IClientObject** result)
{
    if (!result)
        return com::E_POINTER;
    *result = nullptr;
    // SafeCall turns an exception of Create into a failure code, since none may cross a COM call.
    // Detach gives the reference to the caller, who must release it; on failure the result stays
    // null, as set above.
    return SafeCall([&] {
        *result = Create(
            com::BstrToQString(objectName), parent, com::BstrToQString(childName), com::BstrToQString(params), true)
                      .Detach();
    });
}

HRESULT THostKernel::CreateClientObject(
    com::BSTR objectName, IClientObject* parent, com::BSTR childName, com::BSTR params, IClientObject** result)
{
    if (!result)
        return com::E_POINTER;
    *result = nullptr;
    // The false at the end is what admits the change journal and the reference lists.
    return SafeCall([&] {
        *result = Create(
            com::BstrToQString(objectName), parent, com::BstrToQString(childName), com::BstrToQString(params), false)
                      .Detach();
    });
}

HRESULT THostKernel::CurrentBudgetID(int64_t* value)
{
    if (!value)
        return com::E_POINTER;
    *value = Sys_dm::SysDM().CurrentBudgetID();
    return com::S_OK;
}

HRESULT THostKernel::GetTypeInfoCount(com::UINT* pctinfo)
{
    if (!pctinfo)
        return com::E_POINTER;
    *pctinfo = 0;
    return com::S_OK;
}

HRESULT THostKernel::GetTypeInfo(com::UINT, com::LCID, com::ITypeInfo** ppTInfo)
{
    if (ppTInfo)
        *ppTInfo = nullptr;
    return com::E_NOTIMPL;
}

HRESULT THostKernel::GetIDsOfNames(com::REFIID, com::LPOLESTR*, com::UINT, com::LCID, com::DISPID*)
{
    // Refusing each name here means that a late-bound caller gets no dispatch id to call Invoke
    // with.
    return com::DISP_E_UNKNOWNNAME;
}

HRESULT THostKernel::Invoke(
    com::DISPID, com::REFIID, com::LCID, com::WORD, com::DISPPARAMS*, com::VARIANT*, com::EXCEPINFO*, com::UINT*)
{
    return com::DISP_E_MEMBERNOTFOUND;
}

com::ComPtr<THostKernel> InstallKernel(std::shared_ptr<TObjectCatalogue> catalogue)
{
    com::ComPtr<THostKernel> kernel(new THostKernel(std::move(catalogue)));
    Hostintf::SetApplication(kernel.Get());
    return kernel;
}

void UninstallKernel() { Hostintf::SetApplication(nullptr); }

} // namespace Hostkernel

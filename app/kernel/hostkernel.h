#pragma once
// The host kernel: the object catalogue that turns an object name into the ProgID of
// its class and a default parameter text, and the creation of client objects and
// documents by object name (ILocalKernel).
#include "platform/client/hostintf.h"
#include "platform/com/comobj.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace Hostkernel {

struct TCatalogueEntry {
    QString ObjectName;
    QString ProgID;
    QString Params; // the default parameter text
    QString Caption;
};

// Where the kernel finds object names.
class TObjectCatalogue {
public:
    virtual ~TObjectCatalogue() = default;
    // The entry of an object name (letter case ignored), or nothing.
    virtual std::optional<TCatalogueEntry> Find(const QString& objectName) = 0;
};

// A catalogue held in memory: tests, and names a host adds of its own.
class TMemoryCatalogue : public TObjectCatalogue {
public:
    void Add(const TCatalogueEntry& entry);
    std::optional<TCatalogueEntry> Find(const QString& objectName) override;

private:
    QHash<QString, TCatalogueEntry> entries_;
};

// The catalogue the server keeps: <OBJECT action="get" NAME="..."/> answered by
// <OBJECT NAME PROGID PARAMS CAPTION/>; asked once per name and remembered. A name the
// server does not know raises its refusal.
class TServerCatalogue : public TObjectCatalogue {
public:
    std::optional<TCatalogueEntry> Find(const QString& objectName) override;
    void Invalidate() { cache_.clear(); }

    // The request that asks for one name, and the reading of its reply.
    static QString RequestFor(const QString& objectName);
    static std::optional<TCatalogueEntry> ReadReply(const QString& objectName, const QString& reply);

private:
    QHash<QString, std::optional<TCatalogueEntry>> cache_;
};

// Makes an object of a class named by ProgID (default: the COM class creation).
using TObjectCreator = std::function<com::ComPtr<com::IUnknown>(const QString& progId)>;

class THostKernel : public com::TComObject<ILocalKernel> {
public:
    explicit THostKernel(std::shared_ptr<TObjectCatalogue> catalogue = std::make_shared<TServerCatalogue>());

    // ILocalKernel
    com::HRESULT CreateDocumentObject(com::BSTR objectName, IClientObject* parent, com::BSTR childName,
        com::BSTR params, IClientObject** result) override;
    com::HRESULT CreateClientObject(com::BSTR objectName, IClientObject* parent, com::BSTR childName, com::BSTR params,
        IClientObject** result) override;
    com::HRESULT CurrentBudgetID(int64_t* value) override;

    // IDispatch: not served late-bound.
    com::HRESULT GetTypeInfoCount(com::UINT* pctinfo) override;
    com::HRESULT GetTypeInfo(com::UINT, com::LCID, com::ITypeInfo** ppTInfo) override;
    com::HRESULT GetIDsOfNames(com::REFIID, com::LPOLESTR*, com::UINT, com::LCID, com::DISPID*) override;
    com::HRESULT Invoke(com::DISPID, com::REFIID, com::LCID, com::WORD, com::DISPPARAMS*, com::VARIANT*,
        com::EXCEPINFO*, com::UINT*) override;

    // C++ side. Creates the object of an object name: resolves it through the
    // catalogue, creates the class, names it (the child name, else the object name),
    // files it as that child of the parent, registers the parent as its notification
    // sink and initialises it with params (the catalogue's text when params is empty).
    // A document must answer IDocumentObject. Raises ENError naming an unknown object.
    com::ComPtr<IClientObject> Create(const QString& objectName, IClientObject* parent, const QString& childName,
        const QString& params, bool document);

    // A name the catalogue does not know: "DATAOBJECTCHANGELOG" opens the change journal
    // (TDataObjectChangeLog); a name the server has a reference of opens that
    // reference's list (TRefListObject).
    static bool IsReference(const QString& objectName);

    // The current budget is the system data module's (Sys_dm::SysDM).
    void SetCurrentBudget(int64_t id);
    void SetCreator(TObjectCreator creator) { creator_ = std::move(creator); }
    TObjectCatalogue& Catalogue() { return *catalogue_; }

private:
    std::shared_ptr<TObjectCatalogue> catalogue_;
    TObjectCreator creator_;
};

// Creates the kernel and makes it the process's application (Hostintf::Application).
com::ComPtr<THostKernel> InstallKernel(
    std::shared_ptr<TObjectCatalogue> catalogue = std::make_shared<TServerCatalogue>());
// Takes it out again (at the host's exit).
void UninstallKernel();

} // namespace Hostkernel

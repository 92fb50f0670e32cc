#pragma once
// A host kernel stand-in for tests of list frames and the pages built on them: it opens
// documents by object name from the makers a test registers, wires each one up the way
// the host does (name, kernel, parent object, child entry, event sink, initialisation)
// and remembers the parameters of the last one it opened. A client object it opens by
// name is the list window of the reference of that name (TRefListObject), as the host
// opens it for a name the server has a reference of.
#include "platform/client/hostintf.h"
#include "platform/client/stddocument.h"
#include "platform/com/comobj.h"

#include <QString>
#include <functional>
#include <map>

namespace Clienttesting {

class TTestKernel : public com::TComObject<ILocalKernel> {
public:
    using TMaker = std::function<TStdDocument*()>;
    // Object name -> a new document of that object; any other name is refused.
    std::map<QString, TMaker> makers;
    // The parameters of the last document or list opened (a list is the child of its
    // name under its parent: Hostintf::GetChild).
    QString lastParams;

    com::HRESULT CreateDocumentObject(com::BSTR objectName, IClientObject* parent, com::BSTR childName,
        com::BSTR params, IClientObject** result) override;
    com::HRESULT CreateClientObject(com::BSTR, IClientObject*, com::BSTR, com::BSTR, IClientObject**) override;
    com::HRESULT CurrentBudgetID(int64_t* v) override;
    com::HRESULT GetTypeInfoCount(com::UINT*) override;
    com::HRESULT GetTypeInfo(com::UINT, com::LCID, com::ITypeInfo**) override;
    com::HRESULT GetIDsOfNames(com::REFIID, com::LPOLESTR*, com::UINT, com::LCID, com::DISPID*) override;
    com::HRESULT Invoke(com::DISPID, com::REFIID, com::LCID, com::WORD, com::DISPPARAMS*, com::VARIANT*,
        com::EXCEPINFO*, com::UINT*) override;
};

} // namespace Clienttesting

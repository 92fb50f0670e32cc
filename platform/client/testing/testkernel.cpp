/*
 * Opens the documents and lists a test asks for by name and answers the rest of the kernel
 * interface with fixed results. Both create calls run inside com::SafeCall and hold the new object
 * by a counted reference from the start. The object gets its name, kernel and parent before
 * InitObject runs, so its initialisation can already rely on them.
 */
#include "platform/client/testing/testkernel.h"

#include "platform/client/reflist.h"
#include "platform/com/bstr.h"
#include "platform/com/comerror.h"
#include "platform/kernel/nerror.h"

namespace Clienttesting {

using com::ComPtr;

com::HRESULT TTestKernel::CreateDocumentObject(
    com::BSTR objectName, IClientObject* parent, com::BSTR childName, com::BSTR params, IClientObject** result)
{
    return com::SafeCall([&] {
        const QString name = com::BstrToQString(objectName);
        // The name must match a registered one exactly, letter case included.
        const auto it = makers.find(name);
        if (it == makers.end())
            throw Nerror::ENError(QStringLiteral("Объект \"%1\" не зарегистрирован").arg(name));
        TStdDocument* doc = it->second();
        // Held at once: if a later step throws, this reference is given back on the way out.
        const ComPtr<IClientObject> obj(doc->Intf());
        const QString child = com::BstrToQString(childName);
        doc->SetName(child.isEmpty() ? name : child);
        doc->SetApplication(this);
        doc->SetParentObject(parent);
        Hostintf::SetChild(parent, doc->Name(), obj.Get());
        doc->AddSink(parent);
        // Kept before the initialisation, so a test can read the parameters even when InitObject
        // throws.
        lastParams = com::BstrToQString(params);
        doc->InitObject(lastParams);
        *result = ComPtr<IClientObject>(obj).Detach();
    });
}

com::HRESULT TTestKernel::CreateClientObject(
    com::BSTR objectName, IClientObject* parent, com::BSTR childName, com::BSTR params, IClientObject** result)
{
    return com::SafeCall([&] {
        const QString name = com::BstrToQString(objectName);
        // Only the reference name is put in capitals: "user_ref" opens the reference "USER_REF",
        // but the object is still named "user_ref" when no child name is given.
        auto* list = new TRefListObject(name.toUpper());
        const ComPtr<IClientObject> obj(list->Intf());
        const QString child = com::BstrToQString(childName);
        list->SetName(child.isEmpty() ? name : child);
        list->SetApplication(this);
        list->SetParentObject(parent);
        // A list may be opened without a parent; it is then nobody's child and gets no sink.
        if (parent) {
            Hostintf::SetChild(parent, list->Name(), obj.Get());
            list->AddSink(parent);
        }
        lastParams = com::BstrToQString(params);
        list->InitObject(lastParams);
        // The window's initialisation may name the object after itself.
        list->SetName(child.isEmpty() ? name : child);
        *result = ComPtr<IClientObject>(obj).Detach();
    });
}

// Answers budget 0 as a success, so callers do not take their error path.
com::HRESULT TTestKernel::CurrentBudgetID(int64_t* v)
{
    *v = 0;
    return com::S_OK;
}

com::HRESULT TTestKernel::GetTypeInfoCount(com::UINT*) { return com::E_NOTIMPL; }

com::HRESULT TTestKernel::GetTypeInfo(com::UINT, com::LCID, com::ITypeInfo**) { return com::E_NOTIMPL; }

com::HRESULT TTestKernel::GetIDsOfNames(com::REFIID, com::LPOLESTR*, com::UINT, com::LCID, com::DISPID*)
{
    return com::E_NOTIMPL;
}

com::HRESULT TTestKernel::Invoke(
    com::DISPID, com::REFIID, com::LCID, com::WORD, com::DISPPARAMS*, com::VARIANT*, com::EXCEPINFO*, com::UINT*)
{
    return com::E_NOTIMPL;
}

} // namespace Clienttesting

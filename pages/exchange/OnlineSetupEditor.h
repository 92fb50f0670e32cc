#pragma once
// The row editor of one budget's online exchange setup: the list frame of the window
// opens it (by the edition's object name) for a new or the current row and hands it
// the row as a "SETUP" element; OK checks the row and hands the element back. It
// sends nothing: the values reach the server when the window is applied. Ctrl+F10
// opens the change journal of the row's system parameters.
//
// Each control is one binding (the row attribute, how the control reads it, what it
// writes): the element is read in binding order and written in that order.
#include "pages/exchange/OnlineSetup_Editions.h"
#include "platform/client/refedit.h"
#include "platform/client/stddocument.h"

#include <functional>
#include <vector>

#include "platform/vcl/layout.h"

namespace vcl {
class TCheckBox;
class TComboBox;
class TGroupBox;
class TLabel;
} // namespace vcl

class TOnlineSetupCustomEditorForm : public TStdObjectForm {
public:
    TOnlineSetupCustomEditorForm(vcl::TComponent* AOwner, const Onlinesetup::TEdition& edition);
    ~TOnlineSetupCustomEditorForm() override;

    const Onlinesetup::TEdition& Edition() const { return FEdition; }

    // The framework's part, then every binding reads its attribute (absent: the empty
    // text).
    void XMLToForm(const xml::Element& element) override;
    // The framework's part, then every binding writes its attribute.
    void FormToXML(xml::Element& element) override;
    // The save step only checks the row.
    void Save() override;
    // The framework's check, then the budget is required.
    void Validate() override;
    // "SYSPARAM" and the ids of the row's parameters (GetSysParamIdList).
    void GetServerDataObjectInfo(TServerDataObjectInfo& info) override;
    // The ids of "<key>.<budget>" for the edition's journal keys, in order, joined by
    // ";" (a parameter the server does not hold gives -1).
    QString GetSysParamIdList();

    // An attribute read as a whole number; def when empty or not a number.
    static int ReadInt(const QString& text, int def);
    static QString Flag01(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

    vcl::TLabel* Label1 = nullptr;
    TReferenceEdit* refBudget = nullptr;
    vcl::TGroupBox* gbClasses = nullptr;
    vcl::TComboBox* edtOnlineMode = nullptr;

protected:
    struct TBinding {
        QString Field;
        std::function<void(const QString& value, bool present)> Read;
        std::function<QString()> Write;
    };
    // Bindings of the subclass's controls, in attribute order.
    void Bind(const QString& field, std::function<void(const QString&, bool)> read, std::function<QString()> write);
    // The common ones.
    void BindBudget();
    void BindMode();
    // A check box of the classes group bound to its attribute: ticked when the
    // attribute read as a whole number is not 0; writes "1" or "0".
    vcl::TCheckBox* AddClassBox(vcl::TLayout& group, const QString& name, const QString& caption, const QString& field);
    vcl::TCheckBox* ClassBox(const QString& field) const;
    // Lays out the budget edit with its label.
    void BuildBudget(vcl::TLayout& lay);
    // Lays out the classes group with its mode combo; answers the group's layout.
    vcl::TLayout BuildClasses(vcl::TLayout& lay);
    // The budget chosen, as text (empty for none).
    QString BudgetText() const;
    void BindFlag(const QString& field, vcl::TCheckBox* box);

private:
    const Onlinesetup::TEdition& FEdition;
    std::vector<TBinding> FBindings;
    std::vector<std::pair<QString, vcl::TCheckBox*>> FClassBoxes;
};

// The document of an editor window: it creates the window at its initialisation and
// calls the window's Init with the edition's class name.
template <class TWindow> class TOnlineSetupDocT : public TStdDocument {
protected:
    void InternalInit() override
    {
        TStdDocument::InternalInit();
        auto* form = new TWindow(nullptr);
        SetForm(form);
        form->Init(form->Edition().EditorClassName, Intf(), Params());
    }
};

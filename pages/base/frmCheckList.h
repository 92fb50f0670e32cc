#pragma once
// Tfr_CheckList: a list of yes/no settings shown as one check list, each line bound to
// one system parameter stored as a flag ("1" checked, "0" not).
//
//     void GetPropNames(vcl::TStrings& names) override
//     {
//         fr_Options->addCheckBox("Подписывать документы", "ufk.sign", names);
//         ...
//     }
//     void GetProps(Zuutils::TStringValueList& v) override { fr_Options->getPropValues(v); }
//     void SetProps(Zuutils::TStringValueList& v) override { fr_Options->setPropValues(v); }
//
// The frame never keeps the names list it is handed: each call that reports a name is
// given the list for that call only.
#include "platform/client/stdframe.h"
#include "platform/runtime/zuutils.h"
#include "platform/vcl/stdctrls.h"

#include <memory>
#include <vector>

// The parameter name of one line.
class TPropKeeper {
public:
    explicit TPropKeeper(QString name) : fPropName(std::move(name)) { }
    const QString& PropName() const { return fPropName; }

private:
    QString fPropName;
};

class Tfr_CheckList : public TStdFrame {
public:
    explicit Tfr_CheckList(vcl::TComponent* AOwner);
    ~Tfr_CheckList() override;

    // Adds a line for the caption unless one has it already (exact text), then reports
    // the name in `names` (when given): a page may call it from every GetPropNames.
    void addCheckBox(const QString& caption, const QString& propName, vcl::TStrings* names = nullptr);
    void addCheckBox(const QString& caption, const QString& propName, vcl::TStrings& names)
    {
        addCheckBox(caption, propName, &names);
    }
    // Every line's name: "1" checked, "0" not.
    void getPropValues(Zuutils::TStringValueList& values) const;
    // Every line: checked exactly when its name's value is "1".
    void setPropValues(const vcl::TStrings& values);
    // The first line of that name, -1 when none.
    int findPropIndex(const QString& propName) const;
    QString getPropName(int index) const;
    bool getItemChecked(int index) const;
    void setItemChecked(int index, bool checked);
    bool getItemEnabled(int index) const;
    void setItemEnabled(int index, bool enabled);
    // The selected line, -1 when none.
    int ItemSelected() const;
    int Count() const { return CLB->Count(); }
    // Frees the lines' keepers (the lines stay, without names).
    void destroyItems();

    vcl::TCheckListBox* CLB = nullptr;

private:
    void CheckIndex(int index) const;
    std::vector<std::unique_ptr<TPropKeeper>> FKeepers;
};

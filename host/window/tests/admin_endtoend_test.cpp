// The administration pages inside the window over the embedded demo store: the catalogue
// entries open the extended System page and the extended signature page; a new mail
// password survives Apply and a new opening, and the mail test asks the server; the
// organisations exempted from signature checks are added from the organisation window,
// given classes in the class window, filtered, and survive Apply and a new opening.
#include "host/window/tests/demo_store.h"
#include "host/window/tests/test_host.h"
#include "pages/admin/Zeb2System_Form.h"
#include "pages/admin/ZebSignProp_Form.h"

#include "platform/client/client_utils.h"
#include "platform/client/refchooser.h"
#include "platform/client/reflist.h"

#include <gtest/gtest.h>

using namespace orvtest;

namespace {

QStringList OrgRows(const ZebSignProp_Form::TZebSignPropForm& p)
{
    QStringList rows;
    for (int r = 0; r < p.strOrg.GetRecordCount(); ++r)
        rows << p.strOrg.GetFieldText(r, QStringLiteral("ID")) + QLatin1Char(':')
                + p.strOrg.GetFieldText(r, QStringLiteral("DOCCLASS_IDS"));
    return rows;
}

TEST(AdminEndToEnd, TheMailPasswordSurvivesApplyAndTheMailTestAsksTheServer)
{
    TDemoStore demo;
    Host first;
    first.Open();
    ASSERT_NE(first.window, nullptr);
    auto* page = first.PageOf<Zeb2System_Form::TfrmZeb2System>("TfrmZeb2System");
    ASSERT_NE(page, nullptr) << "the catalogue's \"Администрирование/Система\" opens the extended page";
    EXPECT_EQ(page->edtMailPOP3Password->Text(), QStringLiteral("demo-pop3"))
        << "the stored password is shown unmasked, as stars";
    first.Select(page);
    page->edtMailPOP3Password->SetText(QStringLiteral("n3w-pass"));
    first.ApplyAndClose();

    Host again;
    again.Open();
    auto* reopened = again.PageOf<Zeb2System_Form::TfrmZeb2System>("TfrmZeb2System");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->edtMailPOP3Password->Text(), QStringLiteral("n3w-pass"));
    orvtest::dialogs().Clear();
    reopened->btnTestClick(reopened->btnTest);
    ASSERT_EQ(orvtest::dialogs().Count(), 1) << orvtest::dialogs().Texts().join('|').toStdString();
    EXPECT_EQ(orvtest::dialogs().Last().Caption, QStringLiteral("Проверка настройки электронной почты"));
    EXPECT_EQ(orvtest::dialogs().Last().Text,
        QStringLiteral("Отправка тестового электронного сообщения - Ok    \n"
                       "Вход на сервер входящей электронной почты - Ok    "));
    EXPECT_FALSE(orvtest::dialogs().Last().Text.contains(QStringLiteral("n3w-pass")));
    again.Close();
}

TEST(AdminEndToEnd, ExemptedOrganisationsAreChosenFilteredAndKept)
{
    TDemoStore demo;
    Host first;
    first.Open();
    ASSERT_NE(first.window, nullptr);
    using ZebSignProp_Form::TZebSignPropForm;
    auto* page = first.PageOf<TZebSignPropForm>("TZebSignPropForm");
    ASSERT_NE(page, nullptr) << "the catalogue's \"Администрирование/Электронная подпись\" opens the extended page";
    first.Select(page);
    EXPECT_EQ(OrgRows(*page), (QStringList{"1:11,13", "2:"}));
    page->cdsOrg.First();
    EXPECT_FALSE(page->cdsOrg.FieldByName(QStringLiteral("OrgCaption")).AsString().isEmpty());

    // The organisation window offers the organisations not listed yet.
    page->fr_OrgList->NewAction->Execute();
    {
        const auto child = Hostintf::GetChild(first.obj.Get(), QStringLiteral("ORG_Insert"));
        auto* list = dynamic_cast<TRefListObject*>(TCustomClientObject::FromIntf(child.Get()));
        ASSERT_NE(list, nullptr) << orvtest::dialogs().Texts().join('|').toStdString();
        TRefListForm* orgs = list->ListForm();
        QStringList offered;
        for (int i = 0; i < orgs->ShownCount(); ++i)
            offered << orgs->ShownKey(i);
        EXPECT_FALSE(offered.contains(QStringLiteral("1")));
        EXPECT_FALSE(offered.contains(QStringLiteral("2")));
        ASSERT_TRUE(offered.contains(QStringLiteral("3")));
        orgs->ChooseKey(QStringLiteral("3"));
        orgs->Confirm();
    }
    EXPECT_EQ(OrgRows(*page), (QStringList{"1:11,13", "2:", "3:"}));
    EXPECT_TRUE(first.window->IsModified());

    // The classes of the new row, from the 59 the class window offers.
    page->cdsOrg.Last();
    int offeredClasses = 0;
    orvtest::dialogs().AnswerWith([&](vcl::TDialogRequest& r) {
        auto* chooser = dynamic_cast<TRefChooserForm*>(r.Form);
        EXPECT_NE(chooser, nullptr);
        if (!chooser)
            return int(vcl::mrCancel);
        offeredClasses = chooser->ShownCount();
        chooser->ChooseKey(QStringLiteral("13"));
        chooser->ChooseKey(QStringLiteral("75"));
        chooser->Confirm();
        return int(chooser->ModalResult());
    });
    page->fr_OrgList->EditAction->Execute();
    EXPECT_EQ(offeredClasses, 59);
    EXPECT_EQ(OrgRows(*page), (QStringList{"1:11,13", "2:", "3:13,75"}));

    page->edtDocClassFilter->SetValue(QStringLiteral("13"));
    EXPECT_EQ(page->cdsOrg.RecordCount(), 2) << "rows 1 and 3 hold class 13; row 2 has none";
    first.ApplyAndClose();

    Host again;
    again.Open();
    auto* reopened = again.PageOf<TZebSignPropForm>("TZebSignPropForm");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(OrgRows(*reopened), (QStringList{"1:11,13", "2:", "3:13,75"}));
    EXPECT_EQ(reopened->cdsOrg.RecordCount(), 3) << "a new opening shows every row";
    again.Close();
    // The organisation window went with the window that opened it.
    FlushPostedEvents();
}

} // namespace

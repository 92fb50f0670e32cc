// The signature page of this edition: the exemptions by system and by organisation,
// the organisation window, the class choice of a row and the class filter.
#include "pages/admin/ZebSignProp_Form.h"

#include "pages/admin/tests/admin_cases.h"
#include "pages/base/testing/pagekit.h"
#include "platform/client/refchooser.h"
#include "platform/client/refdata.h"
#include "platform/client/reflist.h"
#include "platform/client/std_dm.h"
#include "platform/kernel/data/ndbgrid.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ZebSignProp_Form;

namespace {

const QString kOrgs = QStringLiteral("sign.orgs.ignore");

QString Stored(const QString& rows)
{
    return QStringLiteral("<ORGS_IGNORE>") + rows + QStringLiteral("</ORGS_IGNORE>");
}

QString Row(const char* id, const char* classes)
{
    return QStringLiteral("<ORG_IGNORE ID=\"%1\" DOCCLASS_IDS=\"%2\"/>").arg(QLatin1String(id), QLatin1String(classes));
}

// A server with organisations and document classes; the client caches start empty.
struct TSignServer : Pagetesting::TScriptedServer {
    TSignServer()
    {
        replies = {
            {QStringLiteral("ref_name=\"ORG\""),
                QStringLiteral("<REFERENCE><ORG ID=\"1\" CAPTION=\"Финансовое управление\"/>"
                               "<ORG ID=\"2\" CAPTION=\"Казначейство\"/><ORG ID=\"3\" CAPTION=\"Школа № 1\"/>"
                               "<ORG ID=\"101\" CAPTION=\"Больница\"/></REFERENCE>")},
            {QStringLiteral("ref_name=\"DOCUMENTCLASS\""),
                QStringLiteral("<REFERENCE><DOCUMENTCLASS ID=\"11\" CAPTION=\"Заявка на оплату расходов\"/>"
                               "<DOCUMENTCLASS ID=\"13\" CAPTION=\"Платежное поручение\"/>"
                               "<DOCUMENTCLASS ID=\"75\" CAPTION=\"Уведомление об уточнении\"/></REFERENCE>")},
            {QStringLiteral("ref_name=\"SIGNTYPE\""),
                QStringLiteral("<REFERENCE><SIGNTYPE ID=\"2\" NAME=\"Усиленная неквалифицированная ЭП\"/>"
                               "<SIGNTYPE ID=\"3\" NAME=\"Усиленная квалифицированная ЭП\"/></REFERENCE>")},
        };
        Reset();
    }
    ~TSignServer() { Reset(); }
    static void Reset()
    {
        Refdata::Invalidate();
        Std_dm::StdDM().Reset();
    }
};

// The ids of the rows the list shows, top to bottom.
QStringList ShownIds(TZebSignPropForm& p)
{
    QStringList ids;
    for (int i = 0; i < p.cdsOrg.RecordCount(); ++i)
        ids << p.strOrg.GetFieldText(p.cdsOrg.StoreRowAt(i), QStringLiteral("ID"));
    return ids;
}

QStringList Lines(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
}

QString Saved(Pagetesting::TPageHost<TZebSignPropForm>& host, const QString& name)
{
    for (const QString& line : Lines(host.Props()))
        if (Pagetesting::LineName(line) == name)
            return Pagetesting::LineValue(line);
    return QStringLiteral("<absent>");
}

using Admintesting::TCase;

TEST(ZebSignPropPage, StoredShownSaved)
{
    const std::vector<TCase> cases = {
        {"an empty server", {},
            {"rgrSignRulesIgnore_Sys=Проверять ЭП для ЭД всех систем", "edtDefSignType=2", "chbNotify=[ ]",
                "edtDayCount=14", "rbSignExportPath=[x]", "chkSignImportVerify=[x]", "chkSignImportCheckCAActive=[x]"},
            {"sign.rules.ignore=0", "sign.orgs.ignore=<ORGS_IGNORE/>", "crypto.cert.defaultSignType=2",
                "crypto.cert.notifyPeriod=0", "sign.export.type=0"}},
        {"the last system rule", {"sign.rules.ignore=2"},
            {"rgrSignRulesIgnore_Sys=Проверять ЭП только для ЭД, созданных в веб-клиенте"}, {"sign.rules.ignore=2"}},
        {"a rule above 2 is the last", {"sign.rules.ignore=7"},
            {"rgrSignRulesIgnore_Sys=Проверять ЭП только для ЭД, созданных в веб-клиенте"}, {"sign.rules.ignore=2"}},
        {"a negative rule is none", {"sign.rules.ignore=-3"}, {"rgrSignRulesIgnore_Sys="}, {"sign.rules.ignore=-1"}},
        {"a rule not a number", {"sign.rules.ignore=abc"}, {"rgrSignRulesIgnore_Sys=Проверять ЭП для ЭД всех систем"},
            {"sign.rules.ignore=0"}},
        {"organisation 101 with 11 and 13", {"sign.orgs.ignore=" + Stored(Row("101", "11,13"))}, {},
            {"sign.orgs.ignore=" + Stored(Row("101", "11,13"))}},
        {"an organisation without classes", {"sign.orgs.ignore=" + Stored(Row("2", ""))}, {},
            {"sign.orgs.ignore=" + Stored(Row("2", ""))}},
    };
    Admintesting::RunCases<TZebSignPropForm>(cases);
}

// Each page operation runs the parent's first: every case of the parent holds.
TEST(ZebSignPropPage, ParentCasesHold) { Admintesting::RunCases<TZebSignPropForm>(Admintesting::SignPropCases()); }

TEST(ZebSignPropPage, NamesTabsAndTheFrame)
{
    Pagetesting::TPageHost<TZebSignPropForm> host;
    TZebSignPropForm& p = *host.page;
    const QStringList names = Lines(host.Names());
    ASSERT_EQ(names.size(), 24);
    EXPECT_EQ(names.first(), QStringLiteral("crypto.cert.defaultSignType"));
    EXPECT_EQ(names[21], QStringLiteral("sign.import.check.ca_active"));
    EXPECT_EQ(names.mid(22), (QStringList{QStringLiteral("sign.rules.ignore"), kOrgs}));

    QStringList tabs;
    for (int i = 0; i < p.pcSign->PageCount(); ++i)
        tabs << p.pcSign->Pages(i)->Name() + QLatin1Char(':') + p.pcSign->Pages(i)->Caption();
    EXPECT_EQ(tabs,
        (QStringList{
            "tsECP:Общие", "tsECPControl:Контроль ЭП", "tbUsage:Применение правил ЭП", "tsECPImport:Импорт ЭП"}));
    EXPECT_EQ(p.pcSign->ActivePage(), p.tsECP);
    EXPECT_EQ(p.pcSign->Widget()->tabText(2), QStringLiteral("Применение правил ЭП"));

    EXPECT_TRUE(p.fr_OrgList->OverReference());
    EXPECT_EQ(p.fr_OrgList->ObjectName(), QStringLiteral("ORG"));
    EXPECT_EQ(p.fr_OrgList->Params(), QStringLiteral("MULTISELECT=1"));
    EXPECT_FALSE(p.fr_OrgList->ActionVisible(TListAction::laCopy));
    EXPECT_FALSE(p.fr_OrgList->ActionEnabled(TListAction::laCopy));
    EXPECT_EQ(p.fr_OrgList->FilterPanel(), p.panOrgListFilter);
    EXPECT_FALSE(p.refDocClass->Visible());
    EXPECT_EQ(p.refDocClass->RefParams().IdList().size(), 59);
    EXPECT_TRUE(p.refDocClass->RefParams().MultiSelectNullable());
    EXPECT_EQ(
        p.cdsOrg.FieldByName(QStringLiteral("OrgCaption")).DisplayLabel, QStringLiteral("Наименование организации"));
}

// Each load shows the stored list alone; the caption comes from the organisations.
TEST(ZebSignPropPage, EachLoadReplacesTheRows)
{
    TSignServer server;
    Pagetesting::TPageHost<TZebSignPropForm> host;
    TZebSignPropForm& p = *host.page;
    const QString stored = Stored(Row("1", "11,13") + Row("2", ""));
    host.SetProps(kOrgs + QLatin1Char('=') + stored);
    host.SetProps(kOrgs + QLatin1Char('=') + stored);
    EXPECT_EQ(ShownIds(p), (QStringList{"1", "2"}));
    EXPECT_EQ(Saved(host, kOrgs), stored);
    p.cdsOrg.First();
    EXPECT_EQ(p.cdsOrg.FieldByName(QStringLiteral("OrgCaption")).AsString(), QStringLiteral("Финансовое управление"));
    host.SetProps(QString());
    EXPECT_TRUE(ShownIds(p).isEmpty());
}

// A stored list that does not read shows empty, is said once and is kept while the
// list is left alone; once the user adds a row, the list saved is the one shown.
TEST(ZebSignPropPage, AnUnreadableListIsKeptUntilChanged)
{
    TSignServer server;
    Pagetesting::TPageHost<TZebSignPropForm> host;
    TZebSignPropForm& p = *host.page;
    const QString broken = QStringLiteral("<ORGS_IGNORE><ORG_IGNORE ID=\"5\"");
    host.SetProps(kOrgs + QLatin1Char('=') + broken);
    EXPECT_TRUE(ShownIds(p).isEmpty());
    const QStringList reports = p.TakeAfterLoadReports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(kOrgs));
    EXPECT_EQ(Saved(host, kOrgs), broken);
    EXPECT_EQ(Saved(host, kOrgs), broken);

    p.fr_OrgList->NewAction->Execute();
    auto* list = static_cast<TRefListObject*>(
        TCustomClientObject::FromIntf(Hostintf::GetChild(host.windowObj.Get(), QStringLiteral("ORG_Insert")).Get()));
    ASSERT_NE(list, nullptr);
    list->ListForm()->ChooseKey(QStringLiteral("3"));
    list->ListForm()->Confirm();
    EXPECT_EQ(Saved(host, kOrgs), Stored(Row("3", "")));
}

// The organisation window offers the organisations not listed yet; a confirmed choice
// adds a row per organisation without classes and marks the page modified.
TEST(ZebSignPropPage, AddingOrganisations)
{
    struct Case {
        const char* title;
        QString stored;
        QString params;
    };
    const Case cases[] = {
        {"three listed", Stored(Row("1", "11") + Row("2", "") + Row("101", "13")),
            QStringLiteral("MULTISELECT=1,\"LIST_EXCEPT=1,2,101\"")},
        {"none listed", QString(), QStringLiteral("MULTISELECT=1,\"LIST_EXCEPT=\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TSignServer server;
        Pagetesting::TPageHost<TZebSignPropForm> host;
        TZebSignPropForm& p = *host.page;
        host.SetProps(kOrgs + QLatin1Char('=') + c.stored);
        p.fr_OrgList->NewAction->Execute();
        ASSERT_EQ(orvtest::dialogs().Count(), 0) << orvtest::dialogs().Last().Text.toStdString();
        EXPECT_EQ(host.kernel->lastParams, c.params);
        // The next window offers the same: the frame keeps the parameter text it was given.
        EXPECT_EQ(p.fr_OrgList->Params(), c.params);
        EXPECT_FALSE(server.requests.filter(QStringLiteral("LIST_EXCEPT=")).isEmpty());
    }

    TSignServer server;
    Pagetesting::TPageHost<TZebSignPropForm> host;
    TZebSignPropForm& p = *host.page;
    host.SetProps(kOrgs + QLatin1Char('=') + Stored(Row("1", "11")));
    const int modifiedBefore = host.window->modified;
    p.fr_OrgList->NewAction->Execute();
    const auto child = Hostintf::GetChild(host.windowObj.Get(), QStringLiteral("ORG_Insert"));
    auto* list = static_cast<TRefListObject*>(TCustomClientObject::FromIntf(child.Get()));
    ASSERT_NE(list, nullptr);
    TRefListForm* window = list->ListForm();
    ASSERT_EQ(window->ShownCount(), 3) << "organisation 1 is listed already";
    window->ChooseKey(QStringLiteral("2"));
    window->ChooseKey(QStringLiteral("3"));
    window->Confirm();
    EXPECT_EQ(ShownIds(p), (QStringList{"1", "2", "3"}));
    EXPECT_GT(host.window->modified, modifiedBefore);
    EXPECT_EQ(Saved(host, kOrgs), Stored(Row("1", "11") + Row("2", "") + Row("3", "")));

    // Another event of that window, or a confirmation of another window, adds nothing.
    Hostintf::NotifyEvent(host.windowObj.Get(), child.Get(), evModified);
    EXPECT_EQ(ShownIds(p).size(), 3);
}

// The class window of the current row: preset with its classes, limited to the 59
// classes, an empty choice allowed; a confirmed choice is written and marks the page
// modified, a cancelled one changes nothing.
TEST(ZebSignPropPage, ChoosingTheClassesOfARow)
{
    TSignServer server;
    Pagetesting::TPageHost<TZebSignPropForm> host;
    TZebSignPropForm& p = *host.page;
    host.SetProps(kOrgs + QLatin1Char('=') + Stored(Row("101", "11") + Row("2", "")));
    p.cdsOrg.First();

    QStringList preset;
    auto answer = [&](QStringList keys, bool ok) {
        orvtest::dialogs().AnswerWith([=, &preset](vcl::TDialogRequest& r) {
            auto* chooser = dynamic_cast<TRefChooserForm*>(r.Form);
            EXPECT_NE(chooser, nullptr);
            if (!chooser)
                return int(vcl::mrCancel);
            preset.clear();
            for (const TRefRow& row : chooser->Chosen())
                preset << QString::number(row.ID);
            for (const TRefRow& row : chooser->Chosen())
                chooser->ChooseKey(QString::number(row.ID), false);
            for (const QString& k : keys)
                chooser->ChooseKey(k);
            if (!ok)
                return int(vcl::mrCancel);
            chooser->Confirm();
            return chooser->ModalResult() == vcl::mrOk ? int(vcl::mrOk) : int(vcl::mrCancel);
        });
    };

    int modified = host.window->modified;
    answer({"11", "13"}, true);
    p.fr_OrgList->EditAction->Execute();
    EXPECT_EQ(preset, QStringList{"11"});
    EXPECT_EQ(Saved(host, kOrgs), Stored(Row("101", "11,13") + Row("2", "")));
    EXPECT_GT(host.window->modified, modified) << "a class choice enables Apply";
    EXPECT_FALSE(server.requests.filter(QStringLiteral("ID_LIST=\"3,10,11,12,13,")).isEmpty());

    modified = host.window->modified;
    answer({"75"}, false);
    p.fr_OrgList->EditAction->Execute();
    EXPECT_EQ(Saved(host, kOrgs), Stored(Row("101", "11,13") + Row("2", "")));
    EXPECT_EQ(host.window->modified, modified) << "neither opening nor cancelling is an edit";

    answer({}, true);
    p.fr_OrgList->EditAction->Execute();
    EXPECT_EQ(Saved(host, kOrgs), Stored(Row("101", "") + Row("2", "")));
    EXPECT_EQ(orvtest::dialogs().Count(), 3) << "no error box";
}

// A filter of classes 11 and 13 shows the rows holding one of them, hides the rows
// without classes, is no edit and leaves the saved list whole.
TEST(ZebSignPropPage, TheClassFilter)
{
    TSignServer server;
    Pagetesting::TPageHost<TZebSignPropForm> host;
    TZebSignPropForm& p = *host.page;
    const QString stored = Stored(Row("101", "11,13") + Row("2", "75") + Row("3", "") + Row("1", "13"));
    host.SetProps(kOrgs + QLatin1Char('=') + stored);
    const int modified = host.window->modified;
    p.edtDocClassFilter->SetValue(QStringLiteral("11,13"));
    EXPECT_EQ(ShownIds(p), (QStringList{"101", "1"}));
    EXPECT_EQ(host.window->modified, modified);
    EXPECT_EQ(Saved(host, kOrgs), stored);
    p.edtDocClassFilter->SetValue(QStringLiteral("75"));
    EXPECT_EQ(ShownIds(p), QStringList{"2"});
    p.edtDocClassFilter->Clear();
    EXPECT_EQ(ShownIds(p).size(), 4);

    struct Rule {
        const char* classes;
        std::vector<int64_t> filter;
        bool passes;
    };
    const Rule rules[] = {
        {"11,13", {13}, true},
        {"", {11}, false},
        {"75", {11, 13}, false},
        {"12001, 13", {13}, true},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(r.classes);
        EXPECT_EQ(ClassesPassFilter(QString::fromLatin1(r.classes), r.filter), r.passes);
    }
    EXPECT_THROW(ClassesPassFilter(QStringLiteral("11,x"), {13}), vcl::EConvertError);
}

TEST(ZebSignPropPage, Contract)
{
    Pagetesting::CheckPageContract([] { return StdOrvane_Form::CreatePage<TZebSignPropForm>().As<IOrvane>(); });
}

} // namespace

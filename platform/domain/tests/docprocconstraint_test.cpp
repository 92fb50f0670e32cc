// The document-processing option list: tree order of names, the financing-type
// sub-options and how absent keys read.
#include "platform/domain/docprocconstraint.h"

#include "platform/rtl/classes.h"
#include "platform/runtime/controls/zucontrols.h"
#include "platform/runtime/zuutils.h"

#include "scriptedrefs.h"

#include <gtest/gtest.h>

using namespace Docprocconstraint;

namespace {

// The server is declared first, so it is in place before the list is built and outlives it. The
// list is a pointer because it is created only after the reference rows are set.
struct Options {
    Domaintesting::TScriptedRefs server;
    Zutreeview::TZuTreeView tree{nullptr};
    std::unique_ptr<TDocProcConstraintList> list;
    Options()
    {
        // The financing types become the sub-options: these two rows give the keys ending in
        // "fintype.1" and "fintype.4", with texts of the form "4 - Субсидии".
        server.refs["FINSOURCE"] = {R"(ID="1" CODE="1" CAPTION="Бюджет")", R"(ID="4" CODE="4" CAPTION="Субсидии")"};
        list = std::make_unique<TDocProcConstraintList>(
            &tree, std::vector<TDocProcConstraintRec>{{"a.skip", "A"}, {"b.auto", "B"}, {"c.check", "C"}});
        // The children of "b.auto" are added before the child of "a.skip", yet the names list
        // "a.sub" first. The order is therefore that of the tree and not that of the calls.
        list->AddFinTypeSubNodes("b.auto");
        list->AddCommonSubNode("a.skip", {"a.sub", "A sub"});
        // An unknown parent does not lose the option: it becomes a root node after the others.
        list->AddCommonSubNode("nowhere", {"z.last", "Z"});
        list->AddFinTypeSubNodes("nowhere"); // no such option: nothing
    }
    QString Saved()
    {
        Zuutils::TStringValueList out;
        list->SaveToList(out);
        return out.Text();
    }
};

} // namespace

TEST(DocProcConstraintList, NamesAndSaveFollowTheTreeOrder)
{
    Options o;
    const QStringList names
        = {"a.skip", "a.sub", "b.auto", "b.auto.fintype.1", "b.auto.fintype.4", "c.check", "z.last"};
    EXPECT_EQ(o.list->Names(), names);
    vcl::TStringList added;
    o.list->AddNamesToList(added);
    EXPECT_EQ(added.ToStringList(), names);
    EXPECT_EQ(o.list->NodeOf("a.sub")->Parent(), o.list->NodeOf("a.skip"));
    EXPECT_EQ(o.list->NodeOf("z.last")->Parent(), nullptr);
    EXPECT_EQ(o.list->NodeOf("b.auto.fintype.4")->Text(), QStringLiteral("4 - Субсидии"));
    EXPECT_EQ(TDocProcConstraintList::RowOf(o.list->NodeOf("c.check"))->Caption, QStringLiteral("C"));
}

TEST(DocProcConstraintList, StoredKeysTickBy1AndAbsentOnesByTheTexts)
{
    // A stored key ticks only when its value is exactly "1"; the texts play no part, so "c.check"
    // with "2" stays off even under the empty text. An absent key ticks when it contains one of
    // the texts: with "z." and "sub", "z.last" and "a.sub" tick, while "b.auto.fintype.1" contains
    // neither and stays off.
    const struct {
        QStringList texts;
        const char* saved;
    } cases[] = {
        // stored: a.skip "1", b.auto "0", c.check "2" (not "1"); the rest absent
        {{},
            "a.skip=1\r\na.sub=0\r\nb.auto=0\r\nb.auto.fintype.1=0\r\nb.auto.fintype.4=0\r\nc.check=0\r\nz.last=0\r\n"},
        {{"fintype."},
            "a.skip=1\r\na.sub=0\r\nb.auto=0\r\nb.auto.fintype.1=1\r\nb.auto.fintype.4=1\r\nc.check=0\r\nz.last=0\r\n"},
        {{"z.", "sub"},
            "a.skip=1\r\na.sub=1\r\nb.auto=0\r\nb.auto.fintype.1=0\r\nb.auto.fintype.4=0\r\nc.check=0\r\nz.last=1\r\n"},
        // An empty text is in every key: every absent option ticks.
        {{""},
            "a.skip=1\r\na.sub=1\r\nb.auto=0\r\nb.auto.fintype.1=1\r\nb.auto.fintype.4=1\r\nc.check=0\r\nz.last=1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts.join("|").toStdString());
        // Each case builds its own list, so no tick is carried over from the case before.
        Options o;
        Zuutils::TStringValueList v;
        v.SetValue("a.skip", "1");
        v.SetValue("b.auto", "0");
        v.SetValue("c.check", "2");
        o.list->LoadFromList(v, c.texts);
        EXPECT_EQ(o.Saved(), QString::fromUtf8(c.saved));
    }
}

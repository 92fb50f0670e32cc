/*
 * Answers the pages' requests with fixed XML, so that page tests run without a real server.
 * Replies are pairs of a request fragment and an answer; the constructor fills them and restarts,
 * and a restart hook resets the two domain modules. The day and carry answers are added by
 * ScriptDates, which builds them from operDay and carryResult at the moment of the call. It must
 * therefore be called again after either field changes.
 */
#pragma once
// The scripted server the budget execution page tests share: estimate kinds, code
// types, budgets, financing types, the operating day and the reserving-carry answer.
#include "pages/base/testing/pagekit.h"
#include "platform/domain/expense_dm.h"
#include "platform/domain/zeb2std_dm.h"
#include <algorithm>

namespace Executiontesting {

struct TExecutionServer : Pagetesting::TScriptedServer {
    QString carryResult = QStringLiteral("0");
    QString operDay = QStringLiteral("28.12.2026");
    TExecutionServer()
    {
        // Registered before Restart() below, so that the first restart already has the hook.
        onRestart.push_back([] {
            Expense_dm::ResetExpenseDM();
            Zeb2std_dm::ResetZEB2StdDM();
        });
        SetReplies();
        Restart();
    }
    // Restarts once more so that module state does not pass to the next test.
    ~TExecutionServer() { Restart(); }
    void SetReplies()
    {
        // Assigns the whole list, so calling this after ScriptDates drops the day and carry
        // answers.
        replies = {
            {"ref_name=\"ESTKIND\"",
                "<REFERENCE><ESTKIND ID=\"1\" VERSION=\"1\" CAPTION=\"Получатель\"/>"
                "<ESTKIND ID=\"2\" VERSION=\"1\" CAPTION=\"Распорядитель\"/></REFERENCE>"},
            {"ref_name=\"CODETYPE\"",
                "<REFERENCE><CODETYPE ID=\"1\" NAME=\"KFSR\" CAPTION=\"Раздел, подраздел\" MASK=\"0000\"/>"
                "<CODETYPE ID=\"3\" NAME=\"KVR\" CAPTION=\"Вид расходов\" MASK=\"000\"/></REFERENCE>"},
            {"ref_name=\"BUDGET\"",
                "<REFERENCE><BUDGET ID=\"1\" CAPTION=\"Бюджет\" FINYEAR=\"2026\" ONE_YEAR=\"0\"/>"
                "<BUDGET ID=\"3\" CAPTION=\"Поселение\" FINYEAR=\"2026\" ONE_YEAR=\"1\"/></REFERENCE>"},
            {"ref_name=\"FINSOURCE\"",
                "<REFERENCE><FINSOURCE ID=\"1\" CODE=\"1\" CAPTION=\"Бюджет\"/>"
                "<FINSOURCE ID=\"4\" CODE=\"4\" CAPTION=\"Субсидии\"/></REFERENCE>"},
        };
    }
};

// Installs the day and carry answers (they change per case).
inline void ScriptDates(TExecutionServer& s)
{
    // Earlier answers go first, so repeated calls keep one pair of each kind.
    s.replies.erase(std::remove_if(s.replies.begin(), s.replies.end(),
                        [](const auto& r) { return r.first == "<PUBLIC" || r.first == "<LIMDOC"; }),
        s.replies.end());
    s.replies.insert(s.replies.begin(), {"<PUBLIC", QStringLiteral("<PUBLIC CURDATE=\"%1\"/>").arg(s.operDay)});
    // A null carryResult leaves the attribute out; an empty but not null one would give result="".
    s.replies.insert(s.replies.begin(),
        {"<LIMDOC",
            s.carryResult.isNull() ? QStringLiteral("<LIMDOC/>")
                                   : QStringLiteral("<LIMDOC result=\"%1\"/>").arg(s.carryResult)});
}

} // namespace Executiontesting

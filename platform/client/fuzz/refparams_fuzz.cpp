// Parameter texts of reference edits and reference replies from the server: whatever
// arrives, reading never crashes, and what is read is consistent.
#include "platform/client/refdata.h"
#include "platform/client/refparams.h"
#include "platform/kernel/servintf.h"
#include "platform/rtl/sysutils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));

    const TRefParams params(text);
    for (const auto& [name, value] : params.Items()) {
        // Every item can be asked for by its name; lists never hold empty pieces.
        if (!params.Has(name))
            std::abort();
        for (const QString& piece : params.List(name))
            if (piece.isEmpty() || piece != piece.trimmed())
                std::abort();
    }
    (void)params.MultiSelect();
    (void)Refdata::ListRequest(QStringLiteral("ORGACCOUNT"), params);

    try {
        for (const TRefRow& row : Refdata::ReadRows(text))
            if (row.Has(QStringLiteral("ID")) && row.ID != vcl::StrToInt64Def(row.Field(QStringLiteral("ID")), 0))
                std::abort();
    } catch (const vcl::Exception&) {
        // An error reply or a text that is not XML: refused with a message.
    }

    // A reply read straight from its text gives the rows its document gives.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TRefRows fast;
    if (Refdata::ReadListReply(bytes, fast)) {
        TRefRows rows;
        try {
            rows = Refdata::ReadRows(Servintf::ParseResultUtf8(QByteArrayView(bytes.data(), qsizetype(bytes.size()))));
        } catch (const vcl::Exception&) {
            std::abort();
        }
        if (rows.size() != fast.size())
            std::abort();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].ID != fast[i].ID || rows[i].Fields != fast[i].Fields)
                std::abort();
    } else if (!fast.empty()) {
        std::abort();
    }
    return 0;
}

#include "platform/runtime/zuutils.h"

namespace Zuutils {

namespace {
// A value at least this long gets room on both sides of its line, for TakeText to
// write the other lines of the text into.
constexpr qsizetype kLongValue = 32 * 1024;
constexpr qsizetype kLineRoom = 8 * 1024;
const QLatin1String kLineBreak("\r\n");
} // namespace

void TStringValueList::SetValue(const QString& name, const QString& value)
{
    QString line;
    if (value.size() >= kLongValue) {
        line.reserve(kLineRoom + name.size() + 1 + value.size() + kLineRoom);
        line.resize(kLineRoom);
        line.append(name).append(NameValueSeparator).append(value);
        // The room before the line stays the string's own, free.
        line.remove(0, kLineRoom);
    } else {
        line = name + NameValueSeparator + value;
    }
    const int i = IndexOfName(name);
    if (i >= 0)
        Put(i, line);
    else
        Add(line);
}

QString TStringValueList::TakeText()
{
    const auto whole = [this] {
        const QString text = Text();
        Clear();
        return text;
    };
    size_t longest = 0;
    for (size_t i = 1; i < items_.size(); ++i)
        if (items_[i].text.size() > items_[longest].text.size())
            longest = i;
    qsizetype before = 0;
    qsizetype after = 0;
    for (size_t i = 0; i < items_.size(); ++i)
        (i < longest ? before : after) += items_[i].text.size() + kLineBreak.size();
    if (items_.empty() || items_[longest].text.size() < kLongValue)
        return whole();
    after -= items_[longest].text.size();
    // The line is written around where it is only when its string is this list's
    // alone and has the room; otherwise the text is made as Text() makes it.
    const auto& d = items_[longest].text.data_ptr();
    if (d.isShared() || d.freeSpaceAtBegin() < before || d.freeSpaceAtEnd() < after)
        return whole();
    QString text = std::move(items_[longest].text);
    QString head;
    head.reserve(before);
    for (size_t i = 0; i < longest; ++i)
        head.append(items_[i].text).append(kLineBreak);
    text.prepend(head);
    text.append(kLineBreak);
    for (size_t i = longest + 1; i < items_.size(); ++i)
        text.append(items_[i].text).append(kLineBreak);
    Clear();
    return text;
}

} // namespace Zuutils

#include "pages/base/descriptionmenu.h"

#include "platform/xml/dom.h"

#include <gtest/gtest.h>

using namespace StdOrvane_Form;

namespace {

TEST(DescriptionMenu, RequestText)
{
    EXPECT_EQ(DescriptionRequestText(24, "gendescrule.43", "0"),
              QString::fromUtf8("<DOCUMENT action=\"get_description\" class=\"24\" SPAWN_PAYORDER=\"gendescrule.43\" "
                                "FOR_PAYORDERS=\"0\" />"));
    EXPECT_EQ(DescriptionRequestText(-1, "", ""),
              QString::fromUtf8("<DOCUMENT action=\"get_description\" class=\"-1\" SPAWN_PAYORDER=\"\" FOR_PAYORDERS=\"\" />"));
    // A quote or "<" in the texts can no longer break the request.
    const QString text = DescriptionRequestText(12, "a\" x=\"<b>", "1&2");
    xml::Document d;
    ASSERT_TRUE(d.loadXML(text)) << text.toStdString();
    const xml::Element e = d.documentElement();
    EXPECT_EQ(e.attributes().size(), 4u);
    EXPECT_EQ(e.getAttribute("SPAWN_PAYORDER"), "a\" x=\"<b>");
    EXPECT_EQ(e.getAttribute("FOR_PAYORDERS"), "1&2");
}

} // namespace

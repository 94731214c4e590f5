/*
 * Compares escaped script strings and outline titles with their exact expected text, including
 * control bytes, line separators and markup characters.
 */
#include "job/TextEscaping.h"

#include <gtest/gtest.h>

using namespace folivex::job;

TEST(TextEscapingTest, ScriptStringsHoldTheTextExactly) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"plain text", "plain text"},
        {"back\\slash", "back\\\\slash"},
        {"\"double\" 'single'", "\\x22double\\x22 'single'"},
        {"</script><!--", "\\x3C/script\\x3E\\x3C!--"},
        {"line\nend\r\ttab\x7F", "line\\x0Aend\\x0D\\x09tab\\x7F"},
        {"sep\xE2\x80\xA8par\xE2\x80\xA9", "sep\\u2028par\\u2029"},
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
    };
    for (const auto& c : cases) EXPECT_EQ(escapeScriptString(c.text), c.escaped) << c.text;
    // The length is given because a plain C string would end at the zero byte: 3 + 1 + 4 = 8.
    EXPECT_EQ(escapeScriptString(std::string("nul\0byte", 8)), "nul\\x00byte");
}

TEST(TextEscapingTest, OutlineTitles) {
    EXPECT_EQ(escapeOutlineTitle("\"x\" <y> & z"), "&quot;x&quot; &lt;y&gt; & z");
    // Escaping twice must change nothing, which holds because `&` is left alone.
    EXPECT_EQ(escapeOutlineTitle(escapeOutlineTitle("\"<>\"")), escapeOutlineTitle("\"<>\""));
}

#include "baker/markup/markup.h"

#include "baker/markup/expression.h"
#include "baker/workshop.h"

namespace {

TEST(ExpressionTest, Values) {
    const std::string seven = "7";
    const std::pair<const char*, const char*> cases[] = {
        {"{1 + 2 * n}px", "15px"},
        {"{10 - 4 - 3} {(10 - 4) / -4}", "3 -1.5"},
        {"{n // 2} {-n // 2} {-n % 3}", "3 -4 2"},
        {"{n >= 7 and n != 7.0 ? 'a' : n < 8 or 0 ? 'b' : 'c'}", "b"},
        {"{'left' == 'right'} {!''}", "0 1"},
        {"{sin(30)} {cos(90)} {mix(10, 20, 0.25)} {0x24 + 0}", "0.5 0 12.5 36"},
        {"{pad(n, 3)} {pick(1, 'a', 'b')} {word(2, 'x y z')}", "007 b z"},
        {"{{n}}", "{n}"},
    };
    for (const auto& [text, expected] : cases) {
        const auto result =
            baker::Interpolate(text, [&](std::string_view name) { return name == "n" ? &seven : nullptr; });
        EXPECT_EQ(result.error, "") << text;
        EXPECT_EQ(result.value, expected) << text;
    }
}

TEST(ExpressionTest, Mistakes) {
    for (const char* text :
         {"{}", "{1 +}", "{1 2}", "{(1}", "{1", "{'a}", "{n}", "{'a' + 1}", "{1 / 0}", "{min(1)}", "{pick(1, 5)}"}) {
        EXPECT_NE(baker::Interpolate(text, [](std::string_view) { return nullptr; }).error, "") << text;
    }
}

class MarkupTest : public WorkshopTest {
protected:
    /// The "v" of each resulting element, or else the first error.
    std::string Expand(const std::string& body) {
        Author("a/main.xml", "<root>\n" + body + "</root>");
        const baker::Content content(settings.contentFolder);
        baker::Job job(content, "a/main.xml");
        const auto root = baker::LoadMarkup(job, job.Name());
        if (!root) return job.Errors().at(0);

        std::string values;
        for (const baker::Element& child : root->children) values += child.Get("v") + ";";
        return values;
    }
};

TEST_F(MarkupTest, Expands) {
    Author(
        "kit/row.xml",
        "<kit><let gap='10'/><template name='Row' i='?' y='{i * gap}'><e v='{name}{y}'/><children/></template></kit>");
    const std::pair<const char*, const char*> cases[] = {
        {"<for i='1..2'><for j='{i}..2'><e v='{i}{j}'/></for></for><for i='1..0'><e/></for>", "11;12;22;"},
        {"<for s='a, b' t='1,2 | 3' i='5..'><e v='{s}{t}{i}'/></for>", "a1,25;b36;"},
        {"<for i='0..1'><if test='i'><e v='y'/></if><else><e v='n'/></else></for>", "n;y;"},
        {"<let a='1'/><for i='0..0'><let a='2'/></for><e v='{a}'/>", "1;"},
        {"<include file='../kit/row.xml'/><Row name='r' i='3'/><Row i='3' y='4'/>", "r30;4;"},
        // What a caller passes in sees the caller's variables, even through a second template.
        {"<include file='/kit/row.xml'/><template name='Outer' i='1'><Row i='{i}'><children/></Row></template>"
         "<let i='9'/><Outer><e v='{i}'/></Outer>",
         "10;9;"},
    };
    for (const auto& [body, expected] : cases) EXPECT_EQ(Expand(body), expected) << body;
}

TEST_F(MarkupTest, MistakesNameTheirFileAndLine) {
    Author("a/bad.xml", "<kit>\n\n<e v='{oops}'/></kit>");
    const std::pair<const char*, const char*> cases[] = {
        {"<e v=1/>", "main.xml:2: bad XML"},
        {"\n<include file='none.xml'/>", "main.xml:3: cannot read a/none.xml"},
        {"<include file='bad.xml'/>", "bad.xml:3: unknown variable"},
        {"<include file='main.xml'/>", "main.xml:1: nested too deeply"},
        {"<for a='1, 2' b='1'/>", "main.xml:2: the lists"},
        {"<for a='0..'/>", "main.xml:2: this <for> has no end"},
        {"<else/>", "main.xml:2: <else> must"},
        {"<template name='T' x='?'/>\n<T/>", "main.xml:3: <T> needs \"x\""},
        {"<template name='T'/>\n<T y='1'/>", "main.xml:3: <T> has no \"y\""},
    };
    for (const auto& [body, expected] : cases)
        EXPECT_THAT(Expand(body), testing::StartsWith(std::string("content/a/") + expected));
}

}  // namespace

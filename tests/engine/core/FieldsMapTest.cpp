/*
 * Writes records holding maps to JSON and reads them back, then feeds in broken JSON. Each
 * struct's Describe lists its fields once for both directions, and reading collects its errors in
 * the caller's vector together with the path to the bad value.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace {

struct Entry {
    int level = 1;
    static void Describe(engine::Fields<Entry>& f) { f.Add("level", &Entry::level); }
};

struct Holder {
    std::map<std::string, Entry> byName;
    std::map<int, int> byNumber;
    static void Describe(engine::Fields<Holder>& f) {
        f.Add("byName", &Holder::byName).Add("byNumber", &Holder::byNumber);
    }
};

}  // namespace

TEST(FieldsMap, RoundTripsStringAndIntegerKeys) {
    Holder h;
    h.byName["Knight"].level = 4;
    h.byNumber = {{-1, 2}, {12, 3}};
    auto j = engine::WriteRecord(h);
    // JSON object keys are strings, so the integer key 12 is written as "12" and has to be parsed
    // on the way back.
    EXPECT_EQ(j["byNumber"]["12"], 3);

    Holder back;
    std::vector<engine::ContentError> errors;
    engine::ReadContext ctx("test.json", errors, nullptr);
    engine::ReadRecord(j, back, ctx);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(back.byName.at("Knight").level, 4);
    EXPECT_EQ(back.byNumber, h.byNumber);
}

TEST(FieldsMap, BadKeysAndValuesAreReportedWithTheirPath) {
    struct Case {
        const char* json;
        const char* pointer;
    };
    // Each text holds one mistake: a key that isn't an integer, a wrong value type, a wrong type
    // inside a nested record, and an array in place of a map.
    for (const Case& c : {Case{R"({"byNumber": {"x1": 2}})", "/byNumber/x1"},
                          Case{R"({"byNumber": {"3": "a"}})", "/byNumber/3"},
                          Case{R"({"byName": {"A": {"level": true}}})", "/byName/A/level"},
                          Case{R"({"byName": [1]})", "/byName"}}) {
        Holder h;
        std::vector<engine::ContentError> errors;
        engine::ReadContext ctx("test.json", errors, nullptr);
        engine::ReadRecord(engine::Json::parse(c.json), h, ctx);
        // Asserted, because the next line reads the first error.
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_EQ(errors[0].pointer, c.pointer) << c.json;
    }
}

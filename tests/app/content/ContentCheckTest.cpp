/*
 * Checks that merging lists of content errors leaves one entry per text, in order of first
 * appearance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/content/ContentCheck.h"

TEST(ContentCheck, AppendUniqueKeepsTheFirstOfEachTextInOrder) {
    // The repeated a.json entry is already in the target list: it must go too, not only repeats
    // arriving from the second list.
    std::vector<engine::ContentError> errors = {
        {"a.json", "/x", "bad"}, {"b.json", "", "bad"}, {"a.json", "/x", "bad"}};
    std::vector<engine::ContentError> more;
    // Many repeats of few texts: the work must not grow with their square.
    for (int i = 0; i < 20000; ++i)
        more.push_back({"c.json", "/list/" + std::to_string(i % 3), "expected an integer"});
    // Already present in the first list, so it must keep its early place and not appear again
    // after c.json.
    more.push_back({"b.json", "", "bad"});
    app::AppendUnique(errors, more);
    std::vector<std::string> texts;
    for (const auto& e : errors) texts.push_back(e.Text());
    EXPECT_EQ(texts, (std::vector<std::string>{"content/a.json: /x: bad", "content/b.json: /: bad",
                                               "content/c.json: /list/0: expected an integer",
                                               "content/c.json: /list/1: expected an integer",
                                               "content/c.json: /list/2: expected an integer"}));
}

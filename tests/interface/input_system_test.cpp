/*
 * Short scripts press and release two keys in Allegro's key array, step an input_system through
 * polls, updates and checks, and compare the indices it reports with an expected string. The key
 * array is global, so the fixture clears it before and after each case, while the watcher is built
 * anew with the fixture and carries no hold over.
 */
#include <gtest/gtest.h>
#include <allegro.h>

#include <cctype>
#include <cstring>
#include <sstream>
#include <string>

#include "interface/input_system.h"

namespace {

// A script drives two watched keys, A (registered first) and B, through Allegro's key array:
//   A+ / A- / B+ / B-  the key goes down / up;
//   p  poll;  u  update;  t  a logic tick (poll, then update);  tN  N logic ticks;
//   c  check_for_button, whose result is recorded ("-" for none).
struct key_case {
    const char* name;
    const char* script;
    // One entry per c step, separated by single spaces; the whole string must match exactly.
    const char* reports;
};

const key_case key_cases[] = {
    {"poll alone reports nothing", "A+ p c", "-"},
    {"first report at the first check after the update", "A+ t c c", "0 -"},
    {"second report waits for ten updates", "A+ t c t9 c t c", "0 - 0"},
    {"then a report every two updates", "A+ t c t10 c t c t c t2 c t5 c", "0 0 - 0 0 0"},
    {"a late check gives one report, not a burst", "A+ t c t30 c c t30 c c", "0 0 - 0 -"},
    {"down at one update and up at the next is never reported", "A+ t A- t c", "-"},
    {"down at a poll and up before the update still counts", "A+ p A- u c", "0"},
    {"up at every poll between two updates is a release", "A+ t c t9 A- p p u t c", "0 -"},
    {"a new hold reports at once and waits ten again", "A+ t c t3 A- t A+ t c t9 c t c", "0 0 - 0"},
    {"two keys together: the first registered, then the other", "A+ B+ t c c c", "0 1 -"},
    {"a key registered later gets its report once the earlier is quiet", "A+ t c B+ t c c",
     "0 1 -"},
    {"an earlier key repeating starves a later one", "A+ t c t10 c B+ t2 c t2 c t2 c", "0 0 0 0 0"},
};

// Found by argument-dependent lookup, so it has to stay in the namespace of key_case.
void PrintTo(const key_case& c, std::ostream* out) {
    *out << c.name;
}

class input_system_keys : public testing::TestWithParam<key_case> {
  protected:
    void SetUp() override {
        // The key array is volatile, which memset does not accept, hence the cast.
        std::memset(const_cast<char*>(key), 0, KEY_MAX);
        // The order of these two calls fixes the expected indices: KEY_UP reports as 0, KEY_DOWN
        // as 1.
        watcher.add_button(KEY_UP);
        watcher.add_button(KEY_DOWN);
    }
    void TearDown() override { std::memset(const_cast<char*>(key), 0, KEY_MAX); }

    std::string run(const std::string& script) {
        std::istringstream steps(script);
        std::string step, reports;
        while (steps >> step) {
            if (step[0] == 'A' || step[0] == 'B') {
                // The comparison stores 1 for '+' and 0 for anything else.
                key[step[0] == 'A' ? KEY_UP : KEY_DOWN] = step[1] == '+';
            } else if (step == "p") {
                watcher.poll();
            } else if (step == "u") {
                watcher.update();
            } else if (step[0] == 't') {
                // "t10" gives 10 and a bare "t" gives 1; a suffix that does not start with a
                // number makes stoi throw, which fails the test.
                const int ticks = step.size() > 1 ? std::stoi(step.substr(1)) : 1;
                for (int i = 0; i < ticks; ++i) {
                    watcher.poll();
                    watcher.update();
                }
            } else if (step == "c") {
                const int index = watcher.check_for_button();
                reports += (reports.empty() ? "" : " ") +
                           (index < 0 ? std::string("-") : std::to_string(index));
            } else {
                // Not an ASSERT, since those return without a value and this function returns a
                // string; the remaining steps still run.
                ADD_FAILURE() << "unknown step " << step;
            }
        }
        return reports;
    }

    input_system watcher;
};

TEST_P(input_system_keys, reports_in_order) {
    EXPECT_EQ(run(GetParam().script), GetParam().reports) << GetParam().script;
}

INSTANTIATE_TEST_SUITE_P(table, input_system_keys, testing::ValuesIn(key_cases),
                         [](const testing::TestParamInfo<key_case>& param_info) {
                             std::string name = param_info.param.name;
                             for (char& ch : name) {
                                 // Test names may hold only letters, digits and underscores, so
                                 // "report, not" becomes "report__not". Case names must still
                                 // differ after this. The cast keeps isalnum defined for negative
                                 // chars.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

TEST(input_system, without_buttons_reports_none) {
    input_system watcher;
    watcher.poll();
    watcher.update();
    // The scripts print any negative index as "-"; here the value itself is pinned to -1.
    EXPECT_EQ(watcher.check_for_button(), -1);
}

}  // namespace

/*
 * Gives a test a temporary folder and clears it away on destruction. When no folder can be made,
 * root stays empty, which the destructor takes as nothing to remove. A folder recorded by enter()
 * is made current again before the removal, so the process is not left in a deleted one.
 */
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

std::string test_folder_name() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        test ? std::string(test->test_suite_name()) + "." + test->name() : "outside_a_test";
    // The slash in a name like "suite.test/0" would make a subfolder, so it becomes
    // "suite.test_0".
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') {
            c = '_';
        }
    }
    // Well within the longest name a folder may have, with room for what goes around it.
    return name.substr(0, 160);
}

test_folder::test_folder() {
    // The name tells whose folder it is; the random end keeps two runs of one test apart.
    const std::string pattern =
        (fs::temp_directory_path() / ("heftman-" + test_folder_name() + "-XXXXXX")).string();
    // mkdtemp writes the final name over the X's, so it needs a writable copy that ends in a null.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        ADD_FAILURE() << "cannot make a folder like " << pattern;
        return;
    }
    root = buffer.data();
}

test_folder::~test_folder() {
    // The overloads that take an error code do not throw on a failed clean-up, which matters in a
    // destructor.
    std::error_code ignored;
    if (!previous.empty()) {
        fs::current_path(previous, ignored);
    }
    if (root.empty()) {
        return;
    }
    if (testing::Test::HasFailure()) {
        std::fprintf(stderr, "test_folder: kept %s for inspection\n", root.c_str());
    } else {
        fs::remove_all(root, ignored);
    }
}

std::string test_folder::file(const std::string& name) const {
    return (root / name).string();
}

void test_folder::enter() {
    // Call this once: a second call would record root as the folder to go back to.
    previous = fs::current_path();
    fs::current_path(root);
}

std::vector<std::string> files_under(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.push_back(fs::relative(entry.path(), folder).string());
    }
    // Directory iteration has no fixed order, so sorting makes lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

/*
 * Makes the usage text, the help lines and the parsing from one table, in table order. Parsing
 * adds to the caller's containers, which should start empty, and stops at the first fault, leaving
 * in them what it had read by then.
 */
#include "level_tool/command_options.h"

#include <algorithm>
#include <cstring>
#include <utility>

command_options::command_options(const char* operands, std::vector<option> options)
    : operand_names(operands), table(std::move(options)) {}

std::string command_options::synopsis() const {
    std::string text = operand_names;
    // Two passes, wanted options first: a required "-o FILE" and an optional "--seed N" give "-o
    // FILE [--seed N]", whichever the table lists first.
    for (const bool wanted : {true, false}) {
        for (const option& o : table) {
            if (o.required != wanted) {
                continue;
            }
            const std::string shown = std::string(o.name) + " " + o.value;
            text += (text.empty() ? "" : " ") + (wanted ? shown : "[" + shown + "]");
        }
    }
    return text;
}

std::string command_options::option_lines() const {
    std::size_t width = 0;
    for (const option& o : table) {
        // The 1 is the space between name and value: "--seed N" takes 6 + 1 + 1 = 8.
        width = std::max(width, std::strlen(o.name) + 1 + std::strlen(o.value));
    }
    std::string text;
    for (const option& o : table) {
        std::string shown = std::string(o.name) + " " + o.value;
        shown.resize(width, ' ');
        text += "  " + shown + "  " + o.meaning + "\n";
    }
    return text;
}

bool command_options::parse(int argc, char** argv, std::vector<std::string>& operands,
                            std::map<std::string, std::string>& values, std::string& why) const {
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--") {
            operands.insert(operands.end(), argv + i + 1, argv + argc);
            break;
        }
        // An empty argument is an operand too, while "-5" is looked up as an option.
        if (argument.size() < 2 || argument[0] != '-') {
            operands.push_back(argument);
            continue;
        }
        const auto known = std::find_if(table.begin(), table.end(),
                                        [&](const option& o) { return argument == o.name; });
        if (known == table.end()) {
            why = "no option " + argument;
            if (table.empty()) {
                why += "; it takes none";
            } else {
                why += "; it takes ";
                // Three names read "a, b and c", two "a and b".
                for (std::size_t n = 0; n < table.size(); ++n) {
                    why += std::string(n == 0                  ? ""
                                       : n + 1 == table.size() ? " and "
                                                               : ", ") +
                           table[n].name;
                }
            }
            return false;
        }
        if (values.count(argument) != 0) {
            why = argument + " is given twice";
            return false;
        }
        if (i + 1 == argc) {
            why = argument + " wants its value (" + known->value + ") after it";
            return false;
        }
        // Taken whatever it looks like, so a value may be "-5" or even "--"; the increment keeps
        // it from being read again as an argument.
        values[argument] = argv[++i];
    }
    // Only now are all arguments read, so a wanted option may stand anywhere before "--".
    for (const option& o : table) {
        if (o.required && values.count(o.name) == 0) {
            why = std::string(o.name) + " is missing";
            return false;
        }
    }
    return true;
}

#pragma once
// What a command of the level tool takes: the operands its usage names and the table of its
// options. The command's parser reads the table, and its usage and --help are made of it, so
// that an option the command takes is always one its help lists.

#include <map>
#include <string>
#include <vector>

class command_options {
  public:
    // One option: its name, what follows it in the usage ("N", "FILE"), whether the command
    // wants it every time, and what it does, in a few words.
    struct option {
        const char* name;
        const char* value;
        bool required;
        const char* meaning;
    };

    // `operands`: the arguments that are no options, as the usage shows them ("FILE...").
    command_options(const char* operands, std::vector<option> options);

    // The arguments as the usage line shows them: the operands, the options the command wants,
    // then the others in brackets.
    std::string synopsis() const;
    // The help after the usage line: each option with its value and what it does, a line each.
    std::string option_lines() const;

    // The arguments sorted into operands, in order, and the options' values. False, with `why`,
    // for an option the table does not hold, one without its value or given twice, and a
    // wanted one that is missing. A lone "-" is an operand, and so is every argument after "--".
    bool parse(int argc, char** argv, std::vector<std::string>& operands,
               std::map<std::string, std::string>& values, std::string& why) const;

  private:
    const char* operand_names;
    std::vector<option> table;
};

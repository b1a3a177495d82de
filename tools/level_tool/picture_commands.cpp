#include "level_tool/picture_commands.h"

#include <optional>
#include <string>
#include <vector>

#include "level/level2.h"
#include "level_tool/level_comments.h"
#include "level_tool/level_file.h"
#include "level_tool/text_picture.h"
#include "platform/whole_file.h"

namespace {

// One file named alone and, when given, "-o OUTPUT", in either order.
struct file_and_output {
    std::string file;
    std::optional<std::string> output;
};

std::optional<file_and_output> file_and_output_of(int argc, char** argv) {
    std::optional<std::string> file;
    std::optional<std::string> output;
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "-o" && i + 1 < argc && !output) {
            output = argv[++i];
        } else if (argument != "-o" && !file) {
            file = argument;
        } else {
            return std::nullopt;
        }
    }
    if (!file) {
        return std::nullopt;
    }
    return file_and_output{*file, output};
}

// As generate says it: "heftman-level COMMAND: PATH: reason".
bool written(const char* command, const std::string& path, const std::string& contents,
             std::ostream& err) {
    std::string why;
    if (!whole_file::write(path, contents, why)) {
        err << "heftman-level " << command << ": " << why << '\n';
        return false;
    }
    return true;
}

}  // namespace

int import_command(int argc, char** argv, std::ostream&, std::ostream& err) {
    const std::optional<file_and_output> args = file_and_output_of(argc, argv);
    if (!args || !args->output) {
        return -1;
    }
    if (!level_file::readable(args->file, err)) {
        return 2;
    }
    std::string fault;
    const std::optional<text_picture> picture = text_picture::load(args->file, fault);
    if (!picture) {
        err << fault << '\n';
        return 2;
    }
    // The picture goes into the file too, so that the level can be seen where it is kept.
    level_comments comments;
    comments.idea = picture->idea;
    const std::vector<std::string> lines =
        comments.lines("Made by heftman-level import from " + args->file + ".", picture->plan);
    return written("import", *args->output, picture->plan.file_text(lines), err) ? 0 : 2;
}

int export_command(int argc, char** argv, std::ostream& out, std::ostream& err) {
    const std::optional<file_and_output> args = file_and_output_of(argc, argv);
    if (!args) {
        return -1;
    }
    if (!level_file::readable(args->file, err)) {
        return 2;
    }
    level_file file(args->file);
    if (!file.loaded_or_reported(err)) {
        return 1;
    }
    const std::string fault = text_picture::not_drawable(file.level());
    if (!fault.empty()) {
        err << args->file << ": no picture shows this level: " << fault << '\n';
        return 1;
    }
    const std::string text =
        text_picture::text(level_comments::of_file(args->file).idea, file.level());
    if (!args->output) {
        out << text;
        return 0;
    }
    return written("export", *args->output, text, err) ? 0 : 2;
}

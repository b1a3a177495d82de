#include "level_tool/picture_commands.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "level/level2.h"
#include "level_format/game_data.h"
#include "level_format/level_comments.h"
#include "level_format/level_file.h"
#include "level_format/text_picture.h"
#include "platform/plain_file.h"
#include "platform/whole_file.h"

namespace {

// One file named alone and, when given, "-o OUTPUT", in either order.
struct file_and_output {
    std::string file;
    std::optional<std::string> output;
};

std::optional<file_and_output> file_and_output_of(int argc, char** argv,
                                                  const command_options& table) {
    std::vector<std::string> files;
    std::map<std::string, std::string> options;
    std::string why;
    if (!table.parse(argc, argv, files, options, why) || files.size() != 1) {
        return std::nullopt;
    }
    file_and_output args{files.front(), std::nullopt};
    if (options.count("-o")) {
        args.output = options["-o"];
    }
    return args;
}

// A level file of more bytes than this is read by neither the game nor the tool.
bool readable_size(long long bytes) {
    return bytes <= plain_file::size_limit;
}

// Why the level of a picture of `cells` cells is not written.
std::string too_large(long long cells) {
    return "a picture of " + std::to_string(cells) + " cells, more than a level file can hold (" +
           std::to_string(plain_file::size_limit >> 20) + " MiB)";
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

const command_options import_options("PICTURE.txt",
                                     {{"-o", "FILE.map", true, "the level file to write"}});
const command_options export_options("FILE.map",
                                     {{"-o", "PICTURE.txt", false,
                                       "the picture's file (standard output without it)"}});

int import_command(int argc, char** argv, std::ostream&, std::ostream& err) {
    const std::optional<file_and_output> args = file_and_output_of(argc, argv, import_options);
    if (!args) {
        return -1;
    }
    std::string text;
    std::string fault;
    if (!plain_file::read(args->file, text, fault)) {
        err << "heftman-level: " << fault << '\n';
        return 2;
    }
    // The level file holds the picture's cells twice, as digits and as the picture: one past
    // what the readers take is refused before the work, which would take minutes and gigabytes.
    const text_picture::extent extent = text_picture::extent_of(text);
    if (!readable_size(2 * extent.cells + 5 * extent.rows)) {
        err << args->file << ": " << too_large(extent.cells) << '\n';
        return 2;
    }
    const std::optional<text_picture> picture =
        text_picture::read(args->file, std::move(text), fault);
    if (!picture) {
        err << fault << '\n';
        return 2;
    }
    // The picture goes into the file too, so that the level can be seen where it is kept.
    level_comments comments;
    comments.idea = picture->idea;
    const std::vector<std::string> lines =
        comments.lines("Made by heftman-level import from " + args->file + ".", picture->plan);
    const std::string level = picture->plan.file_text(lines);
    if (!readable_size(static_cast<long long>(level.size()))) {
        err << args->file << ": "
            << too_large(static_cast<long long>(picture->plan.width()) * picture->plan.height())
            << '\n';
        return 2;
    }
    return written("import", *args->output, level, err) ? 0 : 2;
}

int export_command(int argc, char** argv, std::ostream& out, std::ostream& err) {
    const std::optional<file_and_output> args = file_and_output_of(argc, argv, export_options);
    if (!args) {
        return -1;
    }
    std::string data;
    if (!level_file::readable(args->file, err) ||
        !game_data::find(args->file, game_data::need::pictures, data, err, "heftman-level: ")) {
        return 2;
    }
    level_file file(args->file, data);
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

/*
 * Divides the window into an upper band, a lower band and the board between them, and draws the
 * bands' text. lay_out() must run before draw(), which uses the wrapped lines, row height and
 * areas stored there; a change of window size or text needs a new layout. Given row counts fix the
 * bands' heights whatever the text, while a negative count lets the wrapped lines decide.
 */
#include "level_editor/text_bands.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "level_editor/overlay_space.h"

namespace {

// The bands' edge from the window's edge and from the board, in rows.
constexpr float margin = 0.3f;

// `lines`, each cut at its last blank before `across` characters, the rest going on indented,
// in text_bands::rows_a_line rows at most; then no more than `rows` rows (any number when
// negative), the last of them saying how many lines were left out.
std::vector<text_bands::line> wrapped(const std::vector<text_bands::line>& lines,
                                      std::size_t across, int rows) {
    std::vector<text_bands::line> result;
    for (const text_bands::line& whole : lines) {
        std::string rest = whole.text;
        int taken = 0;
        while (rest.size() > across && taken + 1 < text_bands::rows_a_line) {
            // The blank may sit at index `across` itself, which still leaves a row of exactly that
            // length. With no blank, or only one within the first three characters, the row is cut
            // hard at `across`.
            std::size_t cut = rest.rfind(' ', across);
            cut = cut == std::string::npos || cut <= 2 ? across : cut;
            result.push_back({rest.substr(0, cut), whole.colour});
            rest = "  " + rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
            ++taken;
        }
        // Subtracting 3 relies on `across` being larger than that; lay_out() never passes less
        // than 20.
        if (rest.size() > across) {
            rest = rest.substr(0, across - 3) + "...";
        }
        result.push_back({rest, whole.colour});
    }
    if (rows == 0) {
        result.clear();
    } else if (rows > 0 && result.size() > static_cast<std::size_t>(rows)) {
        // The count is of wrapped rows: nine of them in a band of six keep five, and the sixth
        // says "(4 more lines)".
        const std::size_t kept = static_cast<std::size_t>(rows) - 1;
        const std::string more = "(" + std::to_string(result.size() - kept) + " more lines)";
        // Read before the resize, which removes this row; the counting line takes its colour.
        const int colour = result[kept].colour;
        result.resize(kept);
        result.push_back({more, colour});
    }
    return result;
}

}  // namespace

void text_bands::lay_out(int width, int height, const std::vector<line>& top, int top_rows,
                         const std::vector<line>& bottom, int bottom_rows, int free_rows) {
    // The one character taken off leaves room for the half-character indent that draw() gives each
    // line.
    const std::size_t across = static_cast<std::size_t>(
        std::max(20.0f, static_cast<float>(width) / overlay_space::char_width(height) - 1.0f));
    top_lines = wrapped(top, across, top_rows);
    bottom_lines = wrapped(bottom, across, bottom_rows);
    window_height = height;
    row = overlay_space::row_height(height);
    const auto band = [&](std::size_t rows) {
        // Six rows of 18 pixels with a margin at both ends make 6.6 * 18 = 118.8, rounded up to
        // 119; a band without rows gets no margins either.
        return rows == 0 ? 0 : static_cast<int>(std::ceil(row * (rows + 2 * margin)));
    };
    const auto rows_of = [](int rows, std::size_t lines) {
        return rows >= 0 ? static_cast<std::size_t>(rows) : lines;
    };
    bottom_row_count = rows_of(bottom_rows, bottom_lines.size());
    const int top_height = band(rows_of(top_rows, top_lines.size()));
    const int bottom_height = band(bottom_row_count + static_cast<std::size_t>(free_rows));
    top_area = {0, height - top_height, width, top_height};
    bottom_area = {0, 0, width, bottom_height};
    // The board keeps a height of at least one pixel even when the bands fill the window.
    board_area = {0, bottom_height, width, std::max(1, height - top_height - bottom_height)};
    // Starts above the lower margin and the text rows, so what the caller draws there does not
    // meet the keys.
    kept_area = {0, static_cast<int>(row * (margin + bottom_row_count)), width,
                 static_cast<int>(row * free_rows)};
}

void text_bands::draw(const overlay_space& space, better_font& face) const {
    const float left = overlay_space::char_width(window_height) * 0.5f;
    for (const screen_area* area : {&top_area, &bottom_area}) {
        if (area->height > 0) {
            space.fill(0.0f, static_cast<float>(area->y), static_cast<float>(area->width),
                       static_cast<float>(area->height), 0.08f, 0.08f, 0.12f, 1.0f);
        }
    }
    // From the top of the window down, and from the bottom of the window up.
    float y = static_cast<float>(window_height) - row * (margin + 1.0f);
    for (const line& l : top_lines) {
        space.print(face, l.text, left, y + row * 0.15f, l.colour);
        y -= row;
    }
    // With two rows the first line sits 1.3 rows above the window's edge and the second 0.3; if
    // there are fewer lines than rows, the lowest rows stay blank.
    y = row * (margin + static_cast<float>(bottom_row_count) - 1.0f);
    for (const line& l : bottom_lines) {
        space.print(face, l.text, left, y + row * 0.15f, l.colour);
        y -= row;
    }
}

#pragma once
// Reading what the game shows in a 640 x 480 window at the top left of the screen (no window
// manager): where the overlay's rows, the menu's words and the level's cells land, and whether
// the menu, the help screen or a level is up. Text is at depth 60, where one unit is
// 240 / (60 tan 22.5°) = 9.66 pixels and a text row (2.5 units) 24 pixels; the level is at
// depth 20, where a cell of 2 units is 58 pixels.

#include "support/screen_picture.h"

struct screen_rect {
    int x0, y0, x1, y1;
};

// Overlay row `row`, counted from the top.
screen_rect overlay_row(int row);
// Menu item `item` (0 Play, 1 Help, 2 Quit): the words start 2.24 units left of the middle,
// the first row 3.75 units above it.
screen_rect menu_item_box(int item);
// The middle of the cell `right` cells right of and `down` cells below the one in the middle of
// the window, where the camera at rest keeps the figure.
screen_rect cell_box(int right, int down);
// Pixels of `r` with some channel above the threshold of screen_picture::lit.
int lit(const screen_picture& screen, const screen_rect& r);

// The menu's selected item: the menu's three words in the middle with nothing beside them, the
// selected one drawn at least half as bright again as each of the others; -1 when no menu is
// shown so.
int selected_item(const screen_picture& screen);
// The title and the version line at the top left.
bool title_shown(const screen_picture& screen);
// The help screen: seven rows of text, two blank, "Press enter...", and nothing else.
bool help_shown(const screen_picture& screen);
// Play fills the window below the overlay with cubes, where the menu and the help screen show a
// few words.
bool level_shown(const screen_picture& screen);

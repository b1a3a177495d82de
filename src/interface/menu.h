#pragma once
// The start menu: a column of words in the middle of the screen, the selected one bright; reports
// the chosen item's number on Enter and -1 on Escape.

#include <memory>
#include <string>
#include <vector>

#include "interface/better_font.h"
#include "interface/menu_item.h"

class menu {
  public:
    // No items, the first selected, with a font of its own.
    menu();
    // Frees its font (which logs "Font desconstuctor").
    ~menu();
    menu(const menu&) = delete;
    menu& operator=(const menu&) = delete;

    // Append an item with the word `message`.
    void add_text(std::string message);
    // React to a key index (key_index.h): up_key and down_key move the selection (wrapping);
    // returns the selected item's 1-based number for enter_key, -1 for esc_key, else 0.
    int update(int pressed);
    // Dim every item one step and light the selected one; always 0.
    int update();
    // Print the items centred; leaves depth test on, blending off.
    void draw();

    int get_selected() const { return selected; }
    const std::vector<menu_item>& get_items() const { return items; }

  private:
    std::unique_ptr<better_font> font;
    std::vector<menu_item> items;
    int selected = 0;
    int item_count = 0;
};

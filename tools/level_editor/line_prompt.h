#pragma once
// A line of text typed in the editor's status band: the level's idea, or the name of a file to
// save it as. Printable keys go in at the caret; Left, Right, Home, End, Backspace and Del edit;
// Enter takes the line and Esc lets it go.

#include <cstddef>
#include <string>

class line_prompt {
  public:
    enum class outcome { typing, taken, dropped };

    // Begin with `text`, the caret at its end, after the words `label`.
    void open(std::string label, std::string text);
    bool is_open() const { return open_now; }
    // One key: Allegro's scancode and the character it typed (0 for none).
    outcome key(int scancode, int character);
    // The line as typed.
    const std::string& text() const { return typed; }
    // The label and the line with a mark at the caret, for the status band.
    std::string shown() const;

  private:
    // Longer than any idea or path a person types.
    static constexpr std::size_t longest = 400;

    bool open_now = false;
    std::string label;
    std::string typed;
    std::size_t caret = 0;
};

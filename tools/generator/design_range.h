#pragma once
// The range of each design trait over the eleven shipped levels: the yardstick that every
// generated level is held to. Fewest moves and lifts are not held: they follow the set's curve,
// which climbs past the shipped levels.

#include <string>
#include <vector>

#include "generator/level_traits.h"

class design_range {
  public:
    // One trait held to the range: its name as rate prints it, and the bounds, both included.
    struct bound {
        const char* name;
        double (*of)(const level_traits& t);
        double low;
        double high;
        bool yes_no = false;  // 1 for yes, 0 for no
        // Held on every change the generator weighs, not only on the level it ends with: a
        // trait of the placing alone, which no trimming mends.
        bool placing = false;
    };

    // Every trait held, in the order rate prints them.
    static const std::vector<bound>& bounds();
    // "TRAIT VALUE, outside LOW to HIGH" (or "TRAIT no, not yes") for each trait of a solved
    // level outside its bound; none when every one is inside.
    static std::vector<std::string> outside(const level_traits& t);
    // The same for a level of `width` x `height` cells asked for: its width and height may
    // stretch the bounds of their traits as far as that size, which the generator's options
    // allow past the shipped levels' sizes.
    static std::vector<std::string> outside(const level_traits& t, int width, int height);
    // The same for the traits of the placing only.
    static std::vector<std::string> misplaced(const level_traits& t);

  private:
    static std::vector<std::string> lines_outside(const std::vector<bound>& held,
                                                  const level_traits& t);
};

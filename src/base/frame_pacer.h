#pragma once
// The frame limit: how many frames a loop may draw, counted in logic ticks so that no wall clock
// enters the game, and the sleep between ticks that replaces the spin when a limit is set.

// With no limit (0) a frame is always due and the loops spin as they always have.
class frame_pacer {
  public:
    // The highest limit: far past any screen, and low enough that the count of frames due
    // cannot overflow.
    static constexpr int most = 1000;

    // At most `limit` frames a second; 0 or less means no limit, and more than `most` is `most`.
    explicit frame_pacer(int limit);

    bool limited() const { return limit > 0; }
    // A logic step has run: a sixtieth of a second of frames becomes due.
    void count_logic_tick();
    // Whether the loop may draw a frame now.
    bool frame_due() const;
    // A frame has been drawn.
    void count_frame();

  private:
    // Frames are counted in sixtieths of a frame: a logic tick adds `limit` of them, a frame
    // costs 60. The budget is capped so that ticks worked off after a stall bring no burst.
    int limit;
    int budget;
};

// Sleep until the timer thread brings a logic or an input tick; at once if one is pending.
void sleep_until_tick();
// The same for a logic tick alone, for a wait that leaves the input ticks to pile up.
void sleep_until_logic_tick();

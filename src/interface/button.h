#pragma once
// One watched key: turns Allegro's raw key state into presses with keyboard-style auto-repeat
// (a first report at once, a second after a longer hold, then fast repeats).

class button {
  public:
    button(int key_code, int first_delay, int repeat_delay);

    // Note the key as down if Allegro's key array says so; always 0.
    int poll();
    // One logic step of the hold state; always 0.
    int update();
    // 1 when a report is due now (and consume it), else 0.
    int check_pressed();

    int get_key_code() const { return key_code; }
    int get_hold_count() const { return hold_count; }

  private:
    int key_code;
    int hold_count = -1;
    int first_delay;
    int repeat_delay;
    bool repeating = false;
    bool reported = false;
    bool held = false;
    bool pressed_now = false;
};

/*
 * Runs a program as a child process in a scratch folder, on a virtual X server, and watches it
 * from outside. Before a start the test fills the work folder; launch() then sets up the
 * environment and forks. From there on the log, the output files and the recorded message boxes
 * are read afresh from disk at each call, while keys, clicks and screenshots go through
 * short-lived X clients. running() is the one place that reaps the program and fills `end`, and
 * the waits are built on it.
 */
#include "support/game_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/close_request.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds poll_interval{10};

// A duration as xdotool's sleep takes it: seconds with a fraction.
std::string seconds_text(std::chrono::milliseconds time) {
    // xdotool counts in seconds, so 100 ms becomes "0.100".
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", time.count() / 1000.0);
    return text;
}

// The stand-in for xmessage: append the argument count and the arguments, each ended by a NUL,
// and close the "box" at once, or with `held` leave it open until the run ends. NUL cannot occur
// in an argument, so every record parses back.
std::string recorder_script(const std::string& record_file, bool held) {
    // printf repeats its format for each argument, so one call writes the whole record. With
    // `held`, exec puts sleep in the shell's place; it stays in the game's process group, where
    // the destructor's kill reaches it.
    return "#!/bin/sh\nprintf '%s\\0' \"$#\" \"$@\" >> '" + record_file + "'\n" +
           (held ? "exec sleep 600\n" : "");
}

// The current environment with `name` set to `value`, or removed when `value` is null.
std::vector<std::string> environment_with(
    const std::vector<std::pair<std::string, const char*>>& changes) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        bool changed = false;
        for (const auto& change : changes) {
            // The "=" belongs to the match: a change of PATH must not drop a variable such as
            // PATH_EXTRA. Position 0 keeps a match inside some value from counting.
            changed = changed || text.rfind(change.first + "=", 0) == 0;
        }
        if (!changed) {
            env.push_back(text);
        }
    }
    for (const auto& change : changes) {
        if (change.second) {
            env.push_back(change.first + "=" + change.second);
        }
    }
    return env;
}

// The null-ended array that the exec calls expect. The pointers lead into `strings`, which must
// outlive the array and stay unchanged.
std::vector<char*> c_strings(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// A last line without its line break is returned too, so a line the game is still writing can show
// up cut short.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

// Without a scratch folder nothing is created. Otherwise the recorder is in place from the start,
// so a message box is recorded even when the test never asks for it.
game_run::game_run() : root(folder.path().string()) {
    if (root.empty()) {
        return;
    }
    work_dir = root + "/work";
    fs::create_directories(work_dir);
    fs::create_directories(root + "/bin");
    write_recorder(false);
}

// Rewrites the script, so it takes effect for boxes opened after this call; call it before
// start().
void game_run::hold_message_boxes() {
    write_recorder(true);
}

void game_run::write_recorder(bool held) {
    const std::string recorder = root + "/bin/xmessage";
    std::ofstream(recorder) << recorder_script(root + "/messages", held);
    // The stream above is a temporary, closed by now. A new file has no execute permission, and
    // without it the game could not run the script.
    fs::permissions(recorder, fs::perms::owner_all);
}

// The server is borrowed, not owned: it must outlive this run, and launch() then starts none of
// its own.
game_run::game_run(xvfb_server& shared) : game_run() {
    server = &shared;
}

game_run::~game_run() {
    if (pid > 0) {
        // The program leads its own process group, so this also ends anything it started,
        // such as a message box still open after the program has ended.
        kill(-pid, SIGKILL);
        // Once `end` is set the program has been reaped and there is nothing left to wait for;
        // otherwise wait here, so that no zombie stays behind.
        if (!end) {
            waitpid(pid, nullptr, 0);
        }
    }
}

// Replaces a file of the same name, so a test that wants its own config.cfg calls copy_all_data()
// first and this afterwards.
void game_run::write_file(const std::string& name, const std::string& content) {
    const fs::path path = fs::path(work_dir) / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Takes a file or a whole folder, and `name` may itself hold folders. A missing source fails the
// test but does not stop it.
void game_run::copy_data(const std::string& name) {
    const fs::path source = fs::path(HEFTMAN_SOURCE_DIR) / "data" / name;
    if (!fs::exists(source)) {
        ADD_FAILURE() << "no " << source;
        return;
    }
    const fs::path target = fs::path(work_dir) / name;
    fs::create_directories(target.parent_path());
    fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void game_run::copy_all_data() {
    // ./play runs the game in data/ and leaves its log.txt there, which is no file the game reads.
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(HEFTMAN_SOURCE_DIR) / "data")) {
        if (entry.path().filename() != "log.txt") {
            copy_data(entry.path().filename().string());
        }
    }
}

void game_run::start(bool with_display) {
    launch(HEFTMAN_BINARY, with_display, {});
}

void game_run::start_program(const std::string& program, const variables& environment,
                             const std::vector<std::string>& arguments, bool with_display) {
    launch(program, with_display, environment, arguments);
}

void game_run::launch(const std::string& program, bool with_display, const variables& environment,
                      const std::vector<std::string>& arguments) {
    // A server is started only for a run that needs one, and is kept for later launches of the
    // same object.
    if (with_display && !server) {
        own_server = std::make_unique<xvfb_server>();
        server = own_server.get();
    }
    if (with_display && !server->running()) {
        ADD_FAILURE() << "no X server for the game";
        return;
    }
    // The bin folder comes first, so a search for xmessage finds the recorder before any real one.
    const std::string path = root + "/bin:" + (std::getenv("PATH") ? std::getenv("PATH") : "");
    variables changes = {{"PATH", path.c_str()},
                         {"DISPLAY", with_display ? server->display().c_str() : nullptr},
                         {"WAYLAND_DISPLAY", nullptr}};
    changes.insert(changes.end(), environment.begin(), environment.end());
    // Environment and arguments are laid out before the fork, so the child only has to make plain
    // system calls before it becomes the program.
    std::vector<std::string> env = environment_with(changes);
    std::vector<char*> envp = c_strings(env);
    // A log copied along with data/ would answer waits before the game has written a line. In a
    // folder made read-only the test has put the log elsewhere, and it stays.
    std::error_code kept;
    fs::remove(fs::path(work_dir) / "log.txt", kept);
    const std::string out_file = root + "/stdout";
    const std::string err_file = root + "/stderr";
    std::vector<std::string> command{program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = c_strings(command);

    pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || chdir(work_dir.c_str()) != 0) {
            // _exit, not exit: the child is a copy of the test process and must not run its exit
            // handlers or flush its buffers a second time. The test sees this as an ordinary
            // ending with status 127.
            _exit(127);
        }
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    if (pid < 0) {
        ADD_FAILURE() << "cannot start " << program;
        return;
    }
    // The child makes the same call. Whichever runs first, the group exists before the destructor
    // signals it through -pid.
    setpgid(pid, pid);
}

bool game_run::running() {
    // A reaped process cannot be waited for again: waitpid would fail, and the comparison below
    // would take that for a running program.
    if (pid <= 0 || end) {
        return false;
    }
    int status = 0;
    // WNOHANG returns 0 while the program runs and its pid once, when it has ended.
    if (waitpid(pid, &status, WNOHANG) != pid) {
        return true;
    }
    end = WIFSIGNALED(status) ? ending{true, WTERMSIG(status)} : ending{false, WEXITSTATUS(status)};
    return false;
}

bool game_run::wait_until(const std::function<bool()>& condition, duration timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) {
            return true;
        }
        if (!running()) {
            // The program may have met the condition between the check above and its end, for
            // instance with its last log line, so look once more.
            return condition();
        }
        std::this_thread::sleep_for(poll_interval);
    }
    // This last look also means that a timeout of 0 still checks the condition once.
    return condition();
}

// The whole line must match. A line logged before the call counts too, so waiting for a second
// "Level Loaded" needs log_count().
bool game_run::wait_for_log_line(const std::string& text, duration timeout) {
    return wait_until([&] { return log_count(text) > 0; }, timeout);
}

std::vector<std::string> game_run::log_lines() const {
    return split_lines(read_file(work_dir + "/log.txt"));
}

int game_run::log_count(const std::string& text) const {
    return count_lines(log_lines(), text);
}

int count_lines(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

std::vector<std::string> game_run::messages() const {
    const std::string records = read_file(root + "/messages");
    std::vector<std::string> fields;
    // Only fields closed by their NUL are taken; a tail still being written is left out.
    for (size_t from = 0, nul; (nul = records.find('\0', from)) != std::string::npos;
         from = nul + 1) {
        fields.push_back(records.substr(from, nul - from));
    }
    std::vector<std::string> texts;
    for (size_t i = 0; i < fields.size();) {
        // A record is a count and that many arguments: the fields "2", "-center", "Hi" give count
        // 2, text fields[0 + 2] = "Hi", and the next record at 3. A count of 0 or one reaching
        // past the fields ends the parsing, as no complete text follows.
        const size_t count = std::strtoul(fields[i].c_str(), nullptr, 10);
        if (count == 0 || i + count >= fields.size()) {
            break;
        }
        // The text is the last argument; Allegro ends it with a line break of its own.
        std::string text = fields[i + count];
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        texts.push_back(text);
        i += count + 1;
    }
    return texts;
}

std::string game_run::output() const {
    return read_file(root + "/stdout");
}

std::string game_run::errors() const {
    return read_file(root + "/stderr");
}

// A press can go unseen, so Esc is repeated, with up to two seconds for the program to end after
// each. A failed key press is not reported; it just uses up an attempt.
std::optional<game_run::ending> game_run::escape_until_exit(duration hold, int attempts) {
    for (int attempt = 0; attempt < attempts && running(); ++attempt) {
        key("Escape", hold);
        wait_until([&] { return !running(); }, std::chrono::milliseconds(2000));
    }
    return wait_for_exit();
}

// The key may be pressed again although an earlier press worked but showed late, so choose a
// `wait` longer than the effect takes. Gives up at once when the key cannot be sent.
bool game_run::press_until(const std::string& keysym, duration hold,
                           const std::function<bool()>& effect, int attempts, duration wait) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (!key(keysym, hold)) {
            return false;
        }
        if (wait_until(effect, wait)) {
            return true;
        }
    }
    return false;
}

std::optional<game_run::ending> game_run::wait_for_exit(duration timeout) {
    // The condition never holds, so the wait stops when running() finds the program ended or the
    // time is up. Empty means no end was seen; with a timeout of 0 only an end noticed earlier is
    // returned.
    wait_until([] { return false; }, timeout);
    return end;
}

unsigned long game_run::window(duration timeout) {
    // The id is looked up once and then kept, even after the window has gone.
    if (window_id != 0) {
        return window_id;
    }
    wait_until(
        [&] {
            std::string found;
            if (run_x_client({"xdotool", "search", "--onlyvisible", "--classname", "allegro"},
                             &found) == 0) {
                // xdotool prints one id to a line; strtoul stops at the first line break and so
                // takes the first window.
                window_id = std::strtoul(found.c_str(), nullptr, 10);
            }
            return window_id != 0;
        },
        timeout);
    return window_id;
}

bool game_run::key(const std::string& keysym, duration hold) {
    const unsigned long id = window();
    if (id == 0) {
        return false;
    }
    // One xdotool call does the whole press, so the hold is timed by its own sleep and not
    // stretched by starting a second process. Focus is set first because no window manager does
    // it.
    return run_x_client({"xdotool", "windowfocus", std::to_string(id), "keydown", keysym, "sleep",
                         seconds_text(hold), "keyup", keysym}) == 0;
}

bool game_run::key_sequence(const std::vector<std::string>& keysyms, duration hold, duration gap) {
    const unsigned long id = window();
    if (id == 0) {
        return false;
    }
    std::vector<std::string> args = {"xdotool", "windowfocus", std::to_string(id)};
    for (const std::string& keysym : keysyms) {
        args.insert(args.end(), {"keydown", keysym, "sleep", seconds_text(hold), "keyup", keysym,
                                 "sleep", seconds_text(gap)});
    }
    // The client sleeps through the whole sequence, so its limit must grow with it: 5 keys of 100
    // ms with gaps of 200 ms take 1500 ms, and the limit is 11500 ms.
    const duration takes = (hold + gap) * static_cast<int>(keysyms.size());
    return run_x_client(args, nullptr, takes + duration{10000}) == 0;
}

bool game_run::click(int x, int y, int button) {
    const unsigned long id = window();
    // With --window the coordinates count from the window's top left corner, not the screen's.
    return id != 0 &&
           run_x_client({"xdotool", "mousemove", "--window", std::to_string(id), std::to_string(x),
                         std::to_string(y), "mousedown", std::to_string(button), "sleep", "0.1",
                         "mouseup", std::to_string(button)}) == 0;
}

// The button stays down after this returns, until release(), so a test can look at the game or
// move on in between.
bool game_run::press(int x, int y, int button) {
    const unsigned long id = window();
    return id != 0 &&
           run_x_client({"xdotool", "mousemove", "--window", std::to_string(id), std::to_string(x),
                         std::to_string(y), "mousedown", std::to_string(button)}) == 0;
}

bool game_run::release(int button) {
    return window() != 0 && run_x_client({"xdotool", "mouseup", std::to_string(button)}) == 0;
}

bool game_run::close_window() {
    const unsigned long id = window();
    // An id is found only through a server, so checking it first also keeps `server` from being
    // null here.
    return id != 0 && send_close_request(server->display(), id);
}

bool game_run::send_signal(int signal_number) {
    // running() comes first, so no signal goes to a pid already reaped, which the system may have
    // given to another process. Only the program itself gets the signal, not its group.
    return running() && kill(pid, signal_number) == 0;
}

bool game_run::screenshot(const std::string& path) {
    return run_x_client({"import", "-window", "root", path}) == 0;
}

int game_run::run_x_client(std::vector<std::string> args, std::string* out, duration timeout) {
    if (!server || !server->running()) {
        return -1;
    }
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) {
        return -1;
    }
    std::vector<std::string> env = environment_with({{"DISPLAY", server->display().c_str()}});
    std::vector<char*> envp = c_strings(env);
    std::vector<char*> argv = c_strings(args);
    const pid_t client = fork();
    if (client == 0) {
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(pipe_fds[1], 1);
        dup2(devnull, 2);
        close(pipe_fds[0]);
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // The parent must close its writing end, or the read loop below would never see the end of the
    // output.
    close(pipe_fds[1]);
    int status = -1;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (client > 0 && waitpid(client, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            // After SIGKILL the client is still reaped, and the status is set back to -1 so that
            // the caller sees a failure.
            kill(client, SIGKILL);
            waitpid(client, nullptr, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(poll_interval);
    }
    // The clients we run print a few lines at most, well within what a pipe holds.
    char buffer[4096];
    for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) {
        if (out) {
            out->append(buffer, n);
        }
    }
    close(pipe_fds[0]);
    // -1 stands for a client that could not be forked, was killed or ended by a signal; 127 for
    // one that could not be executed. Callers compare with 0, so both count as failures.
    return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string game_run::read_file(const std::string& name) const {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

screen_picture game_run::picture() {
    // Each call overwrites the same file in the work folder. When no screenshot could be taken the
    // picture is made from an empty path.
    const std::string path = work_dir + "/screen.ppm";
    return screen_picture(screenshot(path) ? path : "");
}

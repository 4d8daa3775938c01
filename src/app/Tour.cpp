/*
 * Reads a script line by line and turns its commands into calls on the HeadlessDriver. readLine
 * bounds the raw text, parse drops the comment and splits the words, and TourRunner::run picks a
 * handler by command name and argument count. Failures go to problem(), which counts and reports
 * them without stopping the loop, and runTour adds that count to its result at the end.
 */
#include "app/Tour.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <system_error>
#include <vector>

namespace brisalm::app {

namespace {

// A parsed line; `number` counts from 1 and includes blank and comment lines, so it matches the
// script in an editor.
struct Line {
    int number;
    std::string command;
    std::vector<std::string> args;
};

constexpr double dayMs = 24 * 60 * 60 * 1000.0;

// A finite number written out whole (no "inf", "nan" or trailing characters).
std::optional<double> number(const std::string& text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts "inf" and "nan", hence the isfinite test; for "12px" it succeeds but
    // stops at the "p", which the comparison with the end catches.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A span of virtual time from none to a day: every wait ends, and the clock never goes back.
std::optional<double> duration(const std::string& text) {
    auto ms = number(text);
    return ms && *ms >= 0 && *ms <= dayMs ? ms : std::nullopt;
}

// A whole number of frame ticks worth at most a day at the stage's frame rate.
std::optional<int> tickCount(const std::string& text, double frameRate) {
    auto n = number(text);
    // At 30 frames a second the cap is 86400 * 30 = 2592000; "1e3" passes as 1000 and "2.5" fails
    // the floor test. The range is checked before the cast because converting a double that int
    // cannot hold is undefined.
    if (!n || *n < 0 || *n != std::floor(*n) || *n > std::floor(dayMs / 1000 * frameRate)) {
        return std::nullopt;
    }
    return static_cast<int>(*n);
}

// Whether `file` may be written as a screenshot: absent, or a regular file (a FIFO would block the
// writer for ever, a directory cannot be written).
bool writableAsFile(const std::filesystem::path& file) {
    std::error_code error;
    // status follows symbolic links, so a link to a FIFO is refused like the FIFO itself.
    auto status = std::filesystem::status(file, error);
    return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
}

class TourRunner {
public:
    TourRunner(HeadlessDriver& driver, std::ostream& out, std::ostream& err, std::filesystem::path shots)
        : m_driver(driver), m_out(out), m_err(err), m_shots(std::move(shots)) {}

    void run(const Line& line) {
        m_line = &line;
        const auto& c = line.command;
        const auto& a = line.args;
        // Matched without an argument count, because pointer() accepts one or two and words its
        // own message. For the other commands a wrong count falls through to the last branch.
        if (c == "tap" || c == "press" || c == "release") {
            pointer(c);
        } else if (c == "move" && a.size() == 2) {
            // No else here: point() has already reported the bad argument.
            if (auto p = point(0)) {
                m_driver.move(*p);
            }
        } else if (c == "key" && a.size() == 1) {
            key(a[0]);
        } else if (c == "tick" && a.size() == 1) {
            tick(a[0]);
        } else if (c == "wait" && a.size() == 1) {
            wait(a[0]);
        } else if (c == "await" && a.size() == 1) {
            await(a[0]);
        } else if (c == "activate" && a.empty()) {
            m_driver.activate();
        } else if (c == "deactivate" && a.empty()) {
            m_driver.deactivate();
        } else if (c == "shot" && a.size() == 1) {
            // A relative name is joined to m_shots; an absolute one replaces it, as path's
            // operator/ does.
            shot(m_shots / a[0]);
        } else if (c == "dump" && a.empty()) {
            m_out << m_driver.dump() << '\n';
        } else if (c == "dump" && a.size() == 1) {
            m_out << m_driver.dump(a[0]) << '\n';
        } else {
            problem("unknown command or bad arguments: " + c);
        }
    }

    // A line that is not run at all.
    void reject(const Line& line, const std::string& why) {
        m_line = &line;
        problem(why);
    }

    int problems() const { return m_problems; }

private:
    void problem(const std::string& what) {
        ++m_problems;
        m_err << "tour line " << m_line->number << ": " << what << '\n';
    }

    void tick(const std::string& count) {
        if (auto n = tickCount(count, m_driver.stage().settings().frameRate)) {
            m_driver.tick(*n);
        } else {
            problem("tick takes a whole number of frames, at most a day's worth: " + count);
        }
    }

    void wait(const std::string& ms) {
        if (auto span = duration(ms)) {
            m_driver.advance(*span);
        } else {
            problem("wait takes milliseconds from 0 to a day: " + ms);
        }
    }

    // Real time, unlike wait: the network's reports come when they come.
    void await(const std::string& ms) {
        if (auto span = duration(ms)) {
            m_driver.await(*span);
        } else {
            problem("await takes milliseconds from 0 to a day: " + ms);
        }
    }

    void shot(const std::filesystem::path& file) {
        // The order matters: the driver must not open a file that could block it.
        if (!writableAsFile(file) || !m_driver.screenshot(file)) {
            problem("cannot write " + file.string());
        }
    }

    // Reads args[from] and args[from + 1] unchecked, so callers make sure that both exist.
    std::optional<Point> point(std::size_t from) {
        auto x = number(m_line->args[from]), y = number(m_line->args[from + 1]);
        if (!x || !y) {
            problem("not a point");
            return std::nullopt;
        }
        return Point{*x, *y};
    }

    void pointer(const std::string& c) {
        std::optional<Point> at;
        if (m_line->args.size() == 2) {
            at = point(0);
        } else if (m_line->args.size() == 1) {
            // A single argument is taken as a name even when it looks like a number: "tap 5" looks
            // for an object named 5.
            if (auto object = m_driver.find(m_line->args[0])) {
                at = HeadlessDriver::centreOf(*object);
            } else {
                problem("no object named " + m_line->args[0]);
            }
        } else {
            problem(c + " takes NAME or X Y");
        }
        // Each path that leaves `at` empty has already reported its problem.
        if (!at) {
            return;
        }
        if (c == "tap") {
            m_driver.tap(*at);
        } else if (c == "press") {
            m_driver.press(*at);
        } else {
            m_driver.release(*at);
        }
    }

    void key(const std::string& code) {
        if (code == "back") {
            m_driver.key(Key::Back);
        } else if (code == "menu") {
            m_driver.key(Key::Menu);
        } else if (code.size() == 1) {
            // The cast keeps a byte above 0x7F from turning negative where char is signed. Only
            // one byte fits, so a multibyte UTF-8 character is an unknown key.
            m_driver.key(Key::Character, static_cast<unsigned char>(code[0]));
        } else {
            problem("unknown key " + code);
        }
    }

    HeadlessDriver& m_driver;
    std::ostream& m_out;
    std::ostream& m_err;
    std::filesystem::path m_shots;
    // Borrowed from the caller and valid only during run() or reject(), which set it before
    // anything reads it.
    const Line* m_line = nullptr;
    int m_problems = 0;
};

enum class LineRead { Line, TooLong, End };

// One line without its newline, of at most maxTourLine characters; a longer one is not kept.
LineRead readLine(std::istream& in, std::string& text) {
    text.clear();
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        if (c == '\n') {
            return LineRead::Line;
        }
        // Tested after the newline, so exactly maxTourLine characters plus a newline still pass.
        // On TooLong the rest of the line stays in the stream, so reading on would take it for a
        // new line.
        if (text.size() == maxTourLine) {
            return LineRead::TooLong;
        }
        text.push_back(static_cast<char>(c));
    }
    // A last line without a newline still counts; a newline at the very end adds no empty line.
    return text.empty() ? LineRead::End : LineRead::Line;
}

std::optional<Line> parse(const std::string& text, int number) {
    // A "#" cuts the line even inside a word: "tap a#b" becomes "tap a". Without one, find gives
    // npos and the whole text is kept.
    std::string content = text.substr(0, text.find('#'));
    std::istringstream words(content);
    Line line{number, {}, {}};
    if (!(words >> line.command)) {
        return std::nullopt;
    }
    for (std::string word; words >> word;) {
        line.args.push_back(word);
    }
    return line;
}

} // namespace

TourResult runTour(HeadlessDriver& driver, std::istream& in, std::ostream& out, std::ostream& err,
                   const std::filesystem::path& shotsFolder) {
    TourRunner runner(driver, out, err, shotsFolder);
    TourResult result;
    std::string text;
    for (LineRead read; (read = readLine(in, text)) != LineRead::End;) {
        // Counted before parsing, so that skipped lines keep the numbering right.
        ++result.lines;
        if (read == LineRead::TooLong) {
            runner.reject({result.lines, {}, {}},
                          "longer than " + std::to_string(maxTourLine) + " characters; the tour stops here");
            break;
        }
        if (auto line = parse(text, result.lines)) {
            runner.run(*line);
        }
    }
    // readLine returns End for a read error as well as for a normal end; only bad() tells them
    // apart.
    if (in.bad()) {
        err << "tour: cannot read past line " << result.lines << '\n';
        ++result.problems;
    }
    result.problems += runner.problems();
    return result;
}

} // namespace brisalm::app

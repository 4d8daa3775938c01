#include "app/Tour.h"

#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

namespace brisalm::app {

namespace {

struct Line {
    int number;
    std::string command;
    std::vector<std::string> args;
};

std::optional<double> number(const std::string& text) {
    std::istringstream in(text);
    double value = 0;
    if (in >> value && in.eof()) {
        return value;
    }
    return std::nullopt;
}

class TourRunner {
public:
    TourRunner(HeadlessDriver& driver, std::ostream& out, std::ostream& err, std::filesystem::path shots)
        : m_driver(driver), m_out(out), m_err(err), m_shots(std::move(shots)) {}

    void run(const Line& line) {
        m_line = &line;
        const auto& c = line.command;
        const auto& a = line.args;
        if (c == "tap" || c == "press" || c == "release") {
            pointer(c);
        } else if (c == "move" && a.size() == 2) {
            if (auto p = point(0)) {
                m_driver.move(*p);
            }
        } else if (c == "key" && a.size() == 1) {
            key(a[0]);
        } else if (c == "tick" && a.size() == 1 && number(a[0])) {
            m_driver.tick(static_cast<int>(*number(a[0])));
        } else if (c == "wait" && a.size() == 1 && number(a[0])) {
            m_driver.advance(*number(a[0]));
        } else if (c == "await" && a.size() == 1 && number(a[0])) {
            m_driver.await(*number(a[0]));
        } else if (c == "activate" && a.empty()) {
            m_driver.activate();
        } else if (c == "deactivate" && a.empty()) {
            m_driver.deactivate();
        } else if (c == "shot" && a.size() == 1) {
            if (!m_driver.screenshot(m_shots / a[0])) {
                problem("cannot write " + (m_shots / a[0]).string());
            }
        } else if (c == "dump" && a.empty()) {
            m_out << m_driver.dump() << '\n';
        } else if (c == "dump" && a.size() == 1) {
            m_out << m_driver.dump(a[0]) << '\n';
        } else {
            problem("unknown command or bad arguments: " + c);
        }
    }

    int problems() const { return m_problems; }

private:
    void problem(const std::string& what) {
        ++m_problems;
        m_err << "tour line " << m_line->number << ": " << what << '\n';
    }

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
            if (auto object = m_driver.find(m_line->args[0])) {
                at = HeadlessDriver::centreOf(*object);
            } else {
                problem("no object named " + m_line->args[0]);
            }
        } else {
            problem(c + " takes NAME or X Y");
        }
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
            m_driver.key(Key::Character, static_cast<unsigned char>(code[0]));
        } else {
            problem("unknown key " + code);
        }
    }

    HeadlessDriver& m_driver;
    std::ostream& m_out;
    std::ostream& m_err;
    std::filesystem::path m_shots;
    const Line* m_line = nullptr;
    int m_problems = 0;
};

std::optional<Line> parse(const std::string& text, int number) {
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
    while (std::getline(in, text)) {
        ++result.lines;
        if (auto line = parse(text, result.lines)) {
            runner.run(*line);
        }
    }
    result.problems = runner.problems();
    return result;
}

} // namespace brisalm::app

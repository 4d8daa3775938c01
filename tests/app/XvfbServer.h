// A private X server (Xvfb) for a test, on a display number it picks itself, ended with the test.
#pragma once

#include "ChildProcess.h"

#include <memory>
#include <string>

namespace brisalm::test {

class XvfbServer {
public:
    // Starts Xvfb with one screen of `width` × `height` at 24 bits and waits until it takes
    // clients. `display()` is empty when Xvfb is not installed or did not start.
    XvfbServer(int width, int height);

    // ":N", for DISPLAY.
    const std::string& display() const { return m_display; }

private:
    std::unique_ptr<ChildProcess> m_server;
    std::string m_display;
};

} // namespace brisalm::test

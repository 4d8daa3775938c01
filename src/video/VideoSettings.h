// The video items' build-time settings, which the hosts may override per run: the content
// server's base address (the https scheme and host, with no path and no closing slash) and the
// plain-HTTP address that the network monitor probes.
#pragma once

#include <string>

namespace brisalm::video {

struct VideoSettings {
    std::string contentServerBase;
    std::string probeAddress;
};

// The values the build was configured with.
VideoSettings buildVideoSettings();

} // namespace brisalm::video

// VideoItem: the control through which a character page or the About screen offers its video,
// one class for all 101 placements, made with its media stem ("001" to "100", or "AboutUs").
//
// Frames: 1, where the item is made and plays on; 2, whose action is the set-up and where the item
// rests while Ready, Probing, Downloading or Offline (it holds `btn1`, `loading`, `status1`, `vv`
// and `ww`); 3, labelled "ss", the showing frame, which holds the host clip `mc1`.
//
// A tap on `btn1` disarms it, shows the spinner, stops all sound and starts the item's network
// monitor with a new status handler attached. The first report decides: a stored copy at the
// first, or else the second, lookup location that passes the integrity check is shown; otherwise
// with the network available the video is downloaded with its percentage in `status1` and written
// to storage; otherwise the warning `ww` plays. The status handler and a download hold the item,
// so work started by an item whose screen has been left runs to its end on the dropped item.
// Every attempt ends: a stored copy shown, a download stored, or, with no network or a download
// that failed (transport, status, cap, digest, write), the warning played with the button armed
// again, so that the next tap runs the whole road anew. Only a body that passes the integrity
// check is written.
#pragma once

#include "runtime/display/Button.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Loader.h"
#include "runtime/display/TextField.h"
#include "runtime/io/FileStream.h"
#include "runtime/net/Network.h"
#include "runtime/net/NetworkMonitor.h"
#include "video/StoredVideo.h"
#include "video/VideoSettings.h"

#include <optional>
#include <string>

namespace brisalm::video {

// Offline: the last attempt ended without a video (no network, or the download failed); the
// warning plays and the button is armed, so a tap probes again as from Ready.
enum class VideoState { Ready, Probing, Downloading, Showing, Offline };
// What showStoredVideo did with a lookup file that tested present.
enum class StoredCopy { Shown, PassedOver, Unreadable };

std::string_view stateName(VideoState state);

class VideoItem : public Clip {
public:
    // `settings` give the content server and the probe address.
    static std::shared_ptr<VideoItem> create(std::string stem, VideoSettings settings);
    ~VideoItem() override;

    const std::string& stem() const { return m_stem; }
    // None before the set-up has run.
    std::optional<VideoState> state() const { return m_state; }

    // The tap on `btn1` while it is armed.
    void clickM1(PointerEvent&);
    // A progress report of the item's download: bytes received and bytes announced (0: none).
    void onProgress(double received, double announced);
    // The completion of the item's download, run by the handler made for that download. Only a
    // body that passes the integrity check is written as the stored video file; once it is, the
    // item is marked stored and ready again when the percentage text reads "100%" (or when no
    // length was announced). A body that fails the check or cannot be written ends the attempt.
    void complete_handler1(const io::Bytes& body);
    // Reads `lookupFile` whole, checks it against the item's expected digest and, when it passes,
    // starts loading it and goes to "ss" (Shown). A file that fails the check is PassedOver; one
    // that cannot be read whole is Unreadable, and nothing else happens. The status handler goes
    // on past both alike.
    StoredCopy showStoredVideo(const std::string& lookupFile);

    bool armed() const;
    const std::shared_ptr<Loader>& myloader1() const { return m_myloader1; }
    const std::optional<int>& count() const { return m_count; }
    const std::shared_ptr<const io::Bytes>& byteBuffer() const { return m_byteBuffer; }
    const LookupFiles& lookupFiles() const { return m_lookupFiles; }
    const std::shared_ptr<net::NetworkMonitor>& monitor() const { return m_monitor; }

    std::shared_ptr<Button> btn1() const { return child<Button>("btn1"); }
    std::shared_ptr<Clip> loading() const { return child<Clip>("loading"); }
    std::shared_ptr<Clip> mc1() const { return child<Clip>("mc1"); }
    std::shared_ptr<TextField> status1() const { return child<TextField>("status1"); }
    std::shared_ptr<Clip> vv() const { return child<Clip>("vv"); }
    std::shared_ptr<Clip> ww() const { return child<Clip>("ww"); }

protected:
    VideoItem(std::string stem, VideoSettings settings);

private:
    class StatusHandler;
    class CompleteHandler;

    void setUp();
    void showingFrameAction();
    // The branches of the first report after a tap, run by that tap's status handler.
    void handleStatusReport();
    void startDownload();
    // An attempt that ends without a video (no network, a failed download): one line on stderr,
    // spinner and percentage hidden, the warning played, the button armed for the next tap.
    void endAttempt(std::string_view cause);
    bool passesIntegrityCheck(const io::Bytes& bytes) const;

    void arm();
    void disarm();
    void setSpinnerVisible(bool visible);
    void markStored(bool stored);
    bool lookupExists(const std::string& file) const;

    std::string m_stem;
    VideoSettings m_settings;
    net::Network m_network;
    std::optional<VideoState> m_state;
    // Whether the current download's last progress report announced a length.
    bool m_lengthAnnounced = true;
    // Made by the set-up.
    std::shared_ptr<Loader> m_myloader1;
    std::optional<io::FileStream> m_readStream;
    std::shared_ptr<const io::Bytes> m_byteBuffer;
    std::optional<LoadSettings> m_loadSettings;
    std::shared_ptr<net::NetworkMonitor> m_monitor;
    std::optional<int> m_count;
    LookupFiles m_lookupFiles;
    std::shared_ptr<const io::DeviceFs> m_device;
};

} // namespace brisalm::video

#include "video/VideoItem.h"

#include "runtime/media/Mixer.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/NetworkMonitor.h"
#include "runtime/net/Sha256.h"
#include "runtime/stage/Stage.h"
#include "video/Percentage.h"
#include "video/VideoDigests.h"

#include <iostream>

namespace brisalm::video {

namespace {

constexpr int setUpFrame = 2;
constexpr int showingFrame = 3;
constexpr const char* showingLabel = "ss";
constexpr const char* storedAtCompletion = "100%";
constexpr const char* downloadPath = "/Tavenor/";

} // namespace

std::string_view stateName(VideoState state) {
    switch (state) {
    case VideoState::Ready:
        return "Ready";
    case VideoState::Probing:
        return "Probing";
    case VideoState::Downloading:
        return "Downloading";
    case VideoState::Showing:
        return "Showing";
    case VideoState::Offline:
        break;
    }
    return "Offline";
}

// The status handler: made anew by every tap and attached to the item's monitor until it has
// handled one report. The monitor holds it strongly, and it holds the item, so a report that
// comes after the item's screen has been left is handled on the dropped item.
class VideoItem::StatusHandler {
public:
    explicit StatusHandler(std::shared_ptr<VideoItem> item) : m_item(std::move(item)) {}

    void netConnectivity1(net::StatusEvent&) {
        auto item = m_item; // the detach below lets go of this handler
        item->handleStatusReport();
        item->m_monitor->unlisten(EventType::Status, this, &StatusHandler::netConnectivity1);
        item->m_monitor->stop();
    }

private:
    std::shared_ptr<VideoItem> m_item;
};

// complete_handler1: made for one download and bound to the item that started it.
class VideoItem::CompleteHandler {
public:
    explicit CompleteHandler(std::shared_ptr<VideoItem> item) : m_item(std::move(item)) {}
    void operator()(io::Bytes&& body) const { m_item->complete_handler1(body); }

private:
    std::shared_ptr<VideoItem> m_item;
};

std::shared_ptr<VideoItem> VideoItem::create(std::string stem, VideoSettings settings) {
    return std::shared_ptr<VideoItem>(new VideoItem(std::move(stem), std::move(settings)));
}

VideoItem::VideoItem(std::string stem, VideoSettings settings)
    : m_stem(std::move(stem)), m_settings(std::move(settings)) {
    addFrameScript(setUpFrame, [this] { setUp(); });
    addFrameScript(showingFrame, [this] { showingFrameAction(); });
}

VideoItem::~VideoItem() = default;

void VideoItem::setUp() {
    auto stage = this->stage();
    if (!stage) {
        return; // the set-up needs the stage's services; an item off the stage never ticks to here
    }
    stop();
    m_myloader1 = Loader::create();
    m_device = stage->device();
    m_readStream.emplace(m_device);
    m_byteBuffer = std::make_shared<const io::Bytes>();
    m_loadSettings = LoadSettings{}; // bound to the app's own classes once code import is allowed
    m_network = stage->network();
    m_monitor = net::NetworkMonitor::create(m_network.loop, m_settings.probeAddress);
    setSpinnerVisible(false);
    m_count = 0;
    m_lookupFiles = makeLookupFiles(m_stem);
    removeLeftoverWrites(m_device, m_stem);
    markStored(lookupExists(m_lookupFiles.first) || lookupExists(m_lookupFiles.second));
    arm();
    m_state = VideoState::Ready;
}

bool VideoItem::lookupExists(const std::string& file) const {
    return m_device->exists(file);
}

bool VideoItem::armed() const {
    auto button = btn1();
    return button && button->hasListener(EventType::Tap, this, &VideoItem::clickM1);
}

void VideoItem::arm() {
    if (auto button = btn1()) {
        button->listen(EventType::Tap, self<VideoItem>(), &VideoItem::clickM1);
    }
}

void VideoItem::disarm() {
    if (auto button = btn1()) {
        button->unlisten(EventType::Tap, this, &VideoItem::clickM1);
    }
}

void VideoItem::setSpinnerVisible(bool visible) {
    if (auto spinner = loading()) {
        spinner->setVisible(visible);
    }
}

void VideoItem::markStored(bool stored) {
    if (auto display = vv()) {
        display->gotoAndStop(stored ? 2 : 1);
    }
}

void VideoItem::clickM1(PointerEvent&) {
    disarm();
    setSpinnerVisible(true);
    if (auto stage = this->stage()) {
        stage->mixer().stopAll();
    }
    auto handler = std::make_shared<StatusHandler>(self<VideoItem>());
    m_monitor->listen(EventType::Status, handler, &StatusHandler::netConnectivity1, {.hold = Hold::Strong});
    m_monitor->start();
    m_state = VideoState::Probing;
}

void VideoItem::handleStatusReport() {
    for (const std::string* file : {&m_lookupFiles.first, &m_lookupFiles.second}) {
        if (!lookupExists(*file)) {
            continue;
        }
        // A copy that cannot be read whole is passed over like one that fails the check.
        if (showStoredVideo(*file) == StoredCopy::Shown) {
            return;
        }
    }
    if (m_monitor->available()) {
        startDownload();
        return;
    }
    endAttempt("no network");
}

void VideoItem::endAttempt(std::string_view cause) {
    std::cerr << "brisalm: video " << m_stem << ": " << cause << '\n';
    setSpinnerVisible(false);
    if (auto field = status1()) {
        field->setVisible(false);
    }
    if (auto warning = ww()) {
        warning->gotoAndPlay(2);
    }
    arm();
    m_state = VideoState::Offline;
}

bool VideoItem::passesIntegrityCheck(const io::Bytes& bytes) const {
    auto expected = videoDigest(m_stem);
    return expected && net::sha256(bytes) == *expected;
}

StoredCopy VideoItem::showStoredVideo(const std::string& lookupFile) {
    auto read = m_readStream->readWhole(lookupFile);
    if (!read.ok()) {
        return StoredCopy::Unreadable;
    }
    m_byteBuffer = std::make_shared<const io::Bytes>(std::move(read).bytes());
    if (!passesIntegrityCheck(*m_byteBuffer)) {
        return StoredCopy::PassedOver;
    }
    m_loadSettings->codeImport = CodeImport::Allowed;
    m_myloader1->loadBytes(m_byteBuffer, *m_loadSettings);
    m_count = 1;
    m_state = VideoState::Showing;
    gotoAndStop(showingLabel);
    return StoredCopy::Shown;
}

void VideoItem::showingFrameAction() {
    stop();
    if (m_count == 1) {
        if (auto host = mc1()) {
            host->add(m_myloader1);
        }
        m_count = 0;
    }
}

void VideoItem::startDownload() {
    // A new client and a new completion handler for every download; the loop holds the request
    // and both handlers, and through them the item, until the request has ended.
    net::HttpClient client(m_network.loop, m_network.http);
    auto me = self<VideoItem>();
    client.get(
        m_settings.contentServerBase + downloadPath + videoFileName(m_stem),
        {.progress = [me](std::uint64_t received,
                          std::uint64_t announced) { me->onProgress(double(received), double(announced)); },
         .complete = CompleteHandler(me),
         .failed = [me](const std::string& cause) { me->endAttempt("download failed: " + cause); }});
    m_state = VideoState::Downloading;
}

void VideoItem::onProgress(double received, double announced) {
    m_lengthAnnounced = announced > 0;
    if (auto field = status1()) {
        field->setText(percentageText(received, announced));
    }
}

void VideoItem::complete_handler1(const io::Bytes& body) {
    if (!passesIntegrityCheck(body)) {
        endAttempt("download failed: the body does not match its digest");
        return;
    }
    if (auto failure = writeDownloadedBody(m_device, m_stem, body)) {
        endAttempt("download failed: cannot write " + writeLocation(*m_device, m_stem) + ": " +
                   std::string(io::describe(*failure)));
        return;
    }
    // With no length announced the percentage never reads "100%"; a body that passed and was
    // written is stored all the same.
    auto field = status1();
    if (!m_lengthAnnounced || (field && field->text() == storedAtCompletion)) {
        markStored(true);
        setSpinnerVisible(false);
        if (field) {
            field->setVisible(false);
        }
        arm();
        m_state = VideoState::Ready;
    }
}

} // namespace brisalm::video

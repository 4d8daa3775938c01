// Stage: the root of the shown display tree, with pointer input routing and frame ticks.
//
// Frame ticks come from the scheduler at the frame rate. Each tick: first every playing clip on
// the stage advances one frame, in display order (a parent before its children, back to front);
// a clip that comes into being during this pass first advances at the next tick. Then Tick
// listeners of objects on the stage run, whether their clip plays or rests. The stage keeps its
// lists of playing clips and tick listeners until the shape of a tree changes (treeRevision), so
// a tick costs what plays and listens, not the size of the tree. A tick that finds neither does
// nothing: a host may sleep through such ticks (nextWork, skipIdleTicks).
//
// Pointer input (one finger): a press goes to the innermost visible interactive object under the
// pointer, honouring masks, or to the stage itself; a release goes to the object under the pointer
// then; a tap follows the release at once, in the same input step, only when press and release
// fell on the same object, still on the stage. All three bubble up to the stage. The press target
// is held weakly. The stage keeps the pointer's position for per-tick readers.
//
// The stage holds the runtime's services for the objects on it: the scheduler (not owned; it
// outlives the stage), the mixer, the application, the device's storage, what loaders need and
// the network (the run's transfer loop, shared with every client made from it, and the HTTPS
// settings).
#pragma once

#include "runtime/display/Container.h"
#include "runtime/net/Network.h"
#include "runtime/stage/Scheduler.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace brisalm {

class Application;
class Button;
class Clip;
namespace media {
class Mixer;
}
namespace anim {
class ClassRegistry;
}
namespace io {
class DeviceFs;
}

struct StageSettings {
    double width = 480;
    double height = 800;
    double frameRate = 30;
};

class Stage : public Container {
public:
    static std::shared_ptr<Stage> create(Scheduler& scheduler, StageSettings settings = {});
    ~Stage() override;

    const StageSettings& settings() const { return m_settings; }
    Scheduler& scheduler() { return m_scheduler; }
    media::Mixer& mixer() { return *m_mixer; }
    // The mixer keeps its time on the stage's scheduler (Mixer::keepTimeOn).
    void setMixer(std::shared_ptr<media::Mixer> mixer);
    Application& application() { return *m_application; }
    const std::shared_ptr<anim::ClassRegistry>& registry() const { return m_registry; }
    void setRegistry(std::shared_ptr<anim::ClassRegistry> registry) { m_registry = std::move(registry); }
    // The folder of the app's installed files, against which loaders resolve relative paths.
    const std::filesystem::path& packageFolder() const { return m_packageFolder; }
    void setPackageFolder(std::filesystem::path folder) { m_packageFolder = std::move(folder); }
    // The device's storage; one with no storage until the host sets it.
    const std::shared_ptr<const io::DeviceFs>& device() const { return m_device; }
    void setDevice(std::shared_ptr<const io::DeviceFs> device) { m_device = std::move(device); }
    // Never without a loop: the stage makes its own until a host sets the run's.
    const net::Network& network() const { return m_network; }
    void setNetwork(net::Network network);

    // One frame tick, as the scheduler runs it.
    void tick();
    unsigned long tickCount() const { return m_tickCount; }
    // Whether a frame tick would do anything: a clip on the stage plays through more than one
    // frame, or an object on the stage listens for ticks.
    bool ticksHaveWork();
    // When a host's loop must next run the scheduler: its next due time, the frame ticks left
    // out while they have no work. Empty when nothing is due at all.
    std::optional<double> nextWork();
    // While ticks have no work, passes over those due before `time` without running them, keeping
    // their phase: when work comes, the next tick is due when it would have been had every tick
    // run. For a host that slept through them.
    void skipIdleTicks(double time);

    void press(Point p);
    void move(Point p);
    void release(Point p);
    Point pointer() const { return m_pointer; }
    // The object a press at `p` would go to: never null (the stage itself when nothing else).
    std::shared_ptr<DisplayObject> targetAt(Point p);

protected:
    Stage(Scheduler& scheduler, StageSettings settings);
    bool isStageRoot() const override { return true; }

private:
    void updatePressedButton(Point p);
    void refreshTickLists();
    void collectTickWork(DisplayObject& object);

    Scheduler& m_scheduler;
    StageSettings m_settings;
    std::shared_ptr<media::Mixer> m_mixer;
    std::shared_ptr<Application> m_application;
    std::shared_ptr<anim::ClassRegistry> m_registry;
    std::filesystem::path m_packageFolder;
    std::shared_ptr<const io::DeviceFs> m_device;
    net::Network m_network;
    TaskId m_tickTask = 0;
    unsigned long m_tickCount = 0;
    Point m_pointer;
    std::weak_ptr<DisplayObject> m_pressTarget;
    std::weak_ptr<Button> m_pressedButton;
    // The playing clips and the objects with tick listeners on this stage, in display order, as
    // of tree revision m_tickListsRevision.
    std::vector<std::weak_ptr<Clip>> m_playingClips;
    std::vector<std::weak_ptr<DisplayObject>> m_tickListeners;
    std::optional<unsigned long> m_tickListsRevision;
};

} // namespace brisalm

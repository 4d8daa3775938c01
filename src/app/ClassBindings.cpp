#include "app/ClassBindings.h"

#include "shell/ContactPanel.h"
#include "shell/EndOfPlayClip.h"
#include "shell/ExitDialog.h"
#include "shell/RootTimeline.h"
#include "shell/SideMenu.h"
#include "shell/SoundToggle.h"

namespace brisalm::app {

std::shared_ptr<anim::ClassRegistry> makeClassRegistry() {
    using anim::ClassParam;
    auto registry = std::make_shared<anim::ClassRegistry>();
    registry->add("RootTimeline", [](const ClassParam&) { return shell::RootTimeline::create(); });
    registry->add("IntroClip", [](const ClassParam& endFrame) {
        return shell::EndOfPlayClip::create(static_cast<int>(anim::paramNumber(endFrame, 94)),
                                            shell::EndMove::ToLabel, "main");
    });
    registry->add("ExitDialog", [](const ClassParam&) { return shell::ExitDialog::create(); });
    registry->add("SideMenu", [](const ClassParam&) { return shell::SideMenu::create(); });
    registry->add("ContactPanel", [](const ClassParam&) { return shell::ContactPanel::create(); });
    registry->add("SoundToggle", [](const ClassParam&) { return shell::SoundToggle::create(); });
    return registry;
}

} // namespace brisalm::app

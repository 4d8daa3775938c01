/*
 * Builds the table that maps class names to factories, through which symbols in an animation file
 * become app objects. Each factory takes the symbol's one parameter and returns what its class's
 * create() gives; some ignore the parameter, others turn it into an int or a media stem.
 * HostSession puts the finished registry on the stage before a root is started, and the symbol
 * library takes it from there.
 */
#include "app/ClassBindings.h"

#include "index/CharacterEntry.h"
#include "index/SignClip.h"
#include "pages/Pane.h"
#include "pages/PaneToggle.h"
#include "scroll/IOSScrollArea.h"
#include "scroll/ListHolder.h"
#include "shell/ContactPanel.h"
#include "shell/EndOfPlayClip.h"
#include "shell/ExitDialog.h"
#include "shell/RootTimeline.h"
#include "shell/SideMenu.h"
#include "shell/SoundToggle.h"
#include "video/VideoItem.h"

namespace brisalm::app {

// The settings arrive by reference, possibly to the default argument's temporary, so the VideoItem
// factory captures its own copy: the registry keeps that factory after this call has returned.
std::shared_ptr<anim::ClassRegistry> makeClassRegistry(const video::VideoSettings& video) {
    using anim::ClassParam;
    auto registry = std::make_shared<anim::ClassRegistry>();
    registry->add("RootTimeline", [](const ClassParam&) { return shell::RootTimeline::create(); });
    // Shares EndOfPlayClip with the two picture clips below, with another end frame and another
    // move; only here does the end frame come from the parameter.
    registry->add("IntroClip", [](const ClassParam& endFrame) {
        return shell::EndOfPlayClip::create(static_cast<int>(anim::paramNumber(endFrame, 94)),
                                            shell::EndMove::ToLabel, "main");
    });
    registry->add("ExitDialog", [](const ClassParam&) { return shell::ExitDialog::create(); });
    registry->add("SideMenu", [](const ClassParam&) { return shell::SideMenu::create(); });
    registry->add("ContactPanel", [](const ClassParam&) { return shell::ContactPanel::create(); });
    registry->add("SoundToggle", [](const ClassParam&) { return shell::SoundToggle::create(); });
    registry->add("CharacterEntry", [](const ClassParam& n) {
        return index::CharacterEntry::create(static_cast<int>(anim::paramNumber(n)));
    });
    registry->add("SignClip", [](const ClassParam& endFrame) {
        return index::SignClip::create(static_cast<int>(anim::paramNumber(endFrame)));
    });
    registry->add("IOSScrollArea", [](const ClassParam&) { return scroll::IOSScrollArea::create(); });
    registry->add("ListHolder", [](const ClassParam&) { return scroll::ListHolder::create(); });
    registry->add("ImagePane", [](const ClassParam& n) {
        return pages::ImagePane::create(static_cast<int>(anim::paramNumber(n)));
    });
    registry->add("TextPane", [](const ClassParam& n) {
        return pages::TextPane::create(static_cast<int>(anim::paramNumber(n)));
    });
    registry->add("PaneToggle", [](const ClassParam&) { return pages::PaneToggle::create(); });
    // The scripted clips of the picture files.
    registry->add("PictureAdvanceClip", [](const ClassParam&) {
        // The end frame is fixed, so a parameter given in the animation file has no effect here.
        return shell::EndOfPlayClip::create(120, shell::EndMove::ToNextFrame);
    });
    registry->add("PictureResetClip", [](const ClassParam&) {
        return shell::EndOfPlayClip::create(10, shell::EndMove::ToFirstFrame);
    });
    // The media stem: "AboutUs", or a character number written with three digits.
    registry->add("VideoItem", [video](const ClassParam& stem) {
        // get_if gives null unless the parameter holds a string. A string is the stem as it
        // stands, so "7" stays "7", while the number 7 goes through mediaStem.
        const auto* text = std::get_if<std::string>(&stem);
        return video::VideoItem::create(
            text ? *text : pages::mediaStem(static_cast<int>(anim::paramNumber(stem))), video);
    });
    return registry;
}

} // namespace brisalm::app

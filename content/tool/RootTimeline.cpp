/*
 * Assembles the main file: a single root clip whose frames are the screens, labelled by name and
 * filled by one helper for each screen or group of screens. The helpers share the widget kit,
 * which adds symbols to the document, and the root, which collects the placements. The root is
 * added to the document only after the last placement, and the document is then produced with it
 * as the root symbol.
 */
#include "tool/RootTimeline.h"

#include "shell/LetterTable.h"
#include "tool/CharacterPages.h"
#include "tool/Chrome.h"
#include "tool/DocumentBuilder.h"
#include "tool/ExitDialog.h"
#include "tool/Geometry.h"
#include "tool/InfoScreens.h"
#include "tool/IntroScreen.h"
#include "tool/Layers.h"
#include "tool/LetterPages.h"
#include "tool/LetterScreen.h"
#include "tool/MainScreen.h"
#include "tool/ScreenMap.h"
#include "tool/SideMenu.h"
#include "tool/VideoItem.h"
#include "tool/Widgets.h"

#include <string>

namespace brisalm::content {

namespace {

void addLabels(ClipBuilder& root) {
    root.label("main", screens::main);
    root.label("abc", screens::letters);
    // Letters take consecutive frames from the first letter page on, so the order of the letter
    // table decides which frame a label names.
    int frame = screens::firstLetterPage;
    for (const shell::Letter& letter : shell::letterTable) {
        root.label(std::string(letter.label), frame++);
    }
    root.label("AboutUs", screens::about);
    root.label("ContactUs", screens::contact);
    // Characters are numbered from 1, and the count itself is the last number.
    for (int character = 1; character <= screens::characterCount; ++character) {
        root.label(screens::characterLabel(character), screens::characterPage(character));
    }
}

// The two switches that cover every screen after the intro: the menu, and above it the dialog
// that any key opens.
void placeOverlays(Widgets& kit, ClipBuilder& root) {
    root.place(
        {.symbol = sideMenu(kit), .name = "Cmenu", .depth = layers::sideMenu, .span = screens::afterIntro});
    // Both overlays share one span, so their own depths keep them apart.
    root.place({.symbol = exitDialog(kit),
                .name = "messageExit",
                .depth = layers::exitDialog,
                .span = screens::afterIntro});
}

} // namespace

Json buildMainFile(const CharacterTable& characters) {
    DocumentBuilder document({geometry::stageWidth, geometry::stageHeight, geometry::frameRate});
    // The kit works on this document, so symbols made through it and those added directly end up
    // in the same file.
    Widgets kit(document);
    ClipBuilder root(screens::rootFrames);
    root.className("RootTimeline");
    addLabels(root);

    placeIntroScreen(kit, root);
    placeChrome(kit, root);
    placeMainScreen(kit, root);
    placeLetterScreen(kit, root);
    placeLetterPages(kit, root, characters);
    placeAboutScreen(kit, root);
    placeContactScreen(kit, root);
    placeBeforeFirstPage(kit, root);
    placeCharacterPages(kit, root, characters);
    placeVideoItems(kit, root);
    placeOverlays(kit, root);

    document.add(rootSymbol, root);
    return document.document(rootSymbol);
}

} // namespace brisalm::content

/*
 * Goes from the object to its stage, application and opener, passing the address on unchanged.
 */
#include "shell/OpenLink.h"

#include "runtime/platform/Application.h"
#include "runtime/stage/Stage.h"

namespace brisalm::shell {

void openLink(const DisplayObject& from, const char* address) {
    if (auto stage = from.stage()) {
        stage->application().opener().open(address);
    }
}

} // namespace brisalm::shell

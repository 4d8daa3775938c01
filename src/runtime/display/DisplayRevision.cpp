#include "runtime/display/DisplayRevision.h"

namespace brisalm {

namespace {
unsigned long revision = 0;
}

unsigned long displayRevision() {
    return revision;
}

void noteDisplayChange() {
    ++revision;
}

} // namespace brisalm

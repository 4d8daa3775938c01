/*
 * Holds four independent process-wide counters as plain variables, with no locking.
 */
#include "runtime/display/DisplayRevision.h"

namespace brisalm {

namespace {
unsigned long revision = 0;
unsigned long treeChanges = 0;
unsigned long changeClock = 0;
unsigned long damagePass = 0;
} // namespace

unsigned long displayRevision() {
    return revision;
}

void noteDisplayChange() {
    ++revision;
}

unsigned long nextChangeStamp() {
    return ++changeClock;
}

unsigned long lastDamagePass() {
    return damagePass;
}

unsigned long beginDamagePass() {
    // The clock is not advanced: a pass begun at 7 leaves the next change stamped 8, so it
    // compares as newer.
    damagePass = changeClock;
    return damagePass;
}

unsigned long treeRevision() {
    return treeChanges;
}

void noteTreeChange() {
    ++treeChanges;
}

} // namespace brisalm

/*
 * Holds two independent counters, so a redraw-only change such as a new alpha leaves the tree's
 * count alone.
 */
#include "runtime/display/DisplayRevision.h"

namespace brisalm {

namespace {
unsigned long revision = 0;
unsigned long treeChanges = 0;
} // namespace

unsigned long displayRevision() {
    return revision;
}

void noteDisplayChange() {
    ++revision;
}

unsigned long treeRevision() {
    return treeChanges;
}

void noteTreeChange() {
    ++treeChanges;
}

} // namespace brisalm

// A count of changes to anything that is drawn: transforms, alpha, visibility, masks, children,
// vector drawing, text and button states. A host that has drawn the tree at one revision need
// not draw it again until the count moves, which is how an idle window costs nothing per tick.
// One count for the whole process; the runtime runs on one thread.
#pragma once

namespace brisalm {

unsigned long displayRevision();
void noteDisplayChange();

// A count of changes to the shape of display trees: children added, removed or reordered, clips
// set playing or stopped, tick listeners registered or forgotten. The stage keeps its lists of
// playing clips and tick listeners until the count moves.
unsigned long treeRevision();
void noteTreeChange();

// Sets `field` to `value`, counting a change only when the value differs.
template <class T> void setDrawn(T& field, const T& value) {
    if (!(field == value)) {
        field = value;
        noteDisplayChange();
    }
}

} // namespace brisalm

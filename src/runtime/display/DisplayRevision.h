// A count of changes to anything that is drawn: transforms, alpha, visibility, masks, children,
// vector drawing, text and button states. A host that has drawn the tree at one revision need
// not draw it again until the count moves, which is how an idle window costs nothing per tick.
// A change that the stage cannot show (off the stage, or under an invisible ancestor, with no mask
// of a visible object within reach) leaves the count where it is. One count for the whole process; the
// runtime runs on one thread.
#pragma once

namespace brisalm {

unsigned long displayRevision();
void noteDisplayChange();

// Every change to a display object, seen or not, takes a new stamp from this clock and leaves it
// on the objects it marks (see DisplayObject::noteDrawnChange); a damage pass that began at stamp
// s passes over whatever carries no stamp above s.
unsigned long nextChangeStamp();
// The clock at the start of the latest damage pass of any renderer; begins a new one.
unsigned long lastDamagePass();
unsigned long beginDamagePass();

// A count of changes to the shape of display trees: children added, removed or reordered, clips
// set playing or stopped, tick listeners registered or forgotten. The stage keeps its lists of
// playing clips and tick listeners until the count moves.
unsigned long treeRevision();
void noteTreeChange();

} // namespace brisalm

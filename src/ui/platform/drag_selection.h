// Keeps a drag out working on X11 after a file manager has sent the program a bad timestamp.
// pcmanfm asks for drag data with a timestamp far ahead of the X server's clock; Qt takes it as
// its latest time, so every later drag asks the server for the drag selection with that time,
// the server refuses, and the target, getting no data, cancels the drag. Called once the drag
// has started, this hands the selection to Qt's own owner window when Qt failed to take it.
#pragma once

// Does nothing off X11 (offscreen, Wayland) and when Qt owns the selection already.
void ReclaimDragSelection();

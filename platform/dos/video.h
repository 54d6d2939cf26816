// The display page of the DOS backend, shared by the other parts of it.
#pragma once

namespace dos::video {

void load();             // takes the page from display memory at start-up
void show_changes();     // main flow: copies the cells that changed to display memory
void show_from_tick();   // the tick: the same, or leaves it to the main flow's next copy

}  // namespace dos::video

namespace dos::mouse {

bool pointer_visible();  // a driver is present and its pointer shows
void hide_for_exit();    // hides a pointer that still shows, so none stays behind

// Hides the driver's pointer for the lifetime of the object when it shows.
class PointerHidden {
 public:
  PointerHidden();
  ~PointerHidden();
  PointerHidden(const PointerHidden&) = delete;
  PointerHidden& operator=(const PointerHidden&) = delete;

 private:
  bool hid_;
};

}  // namespace dos::mouse

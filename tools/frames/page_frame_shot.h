#pragma once

// norvex_frames --page N [--edition E] [--look STYLE:MODE] [--lang ar|en] [--size WxH]
//               [--pref KEY=JSON ...] [--reading-bar] --out FILE.png
// norvex_frames --cover shamarly [--look ...] [--lang ...] [--size ...] --out FILE.png
// Starts the real program (the screen renderer's start-up, in a throw-away home folder), puts
// the edition's page view in an IlluminatedFrame with the page's frame information, with the
// page's reading bar under it when asked, and writes the picture. Prints
// "frame: <class drawing the frame> page: <n> banners: <k>". The edition's cover and its two
// opening pages (0, 1 and 2; 1, 2 and 3 in Shamarly) stand in the ornate frame instead, the
// page view as the opening pages' body, and print "frame: <class> page: <n> ornate:
// <classic|art|opening>". --cover shamarly shows the Shamarly title page, which needs no pack.

namespace norvex {

// Makes the application itself; exit status 0, or 2 for a bad option or a failed start-up.
int runPageFrameShot(int argc, char** argv);

}  // namespace norvex

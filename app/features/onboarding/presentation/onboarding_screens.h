#pragma once

// Puts the first-run step screens into the screen registry under their screen names. A step
// whose real screen is registered already keeps it; the others get the pending stand-in.

namespace norvex {

void registerOnboardingScreens();

}  // namespace norvex

#pragma once

// clsCtrlDiff_HTM::writeHTML, the list of pending difference entries, is written here; it is
// declared with the page class (clsCtrlDiff_HTM.h).
#include "clsCtrlDiff_HTM.h"

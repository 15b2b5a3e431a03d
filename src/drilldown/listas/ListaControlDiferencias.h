#pragma once

// clsCtrlDiff_HTM::writeHTML, the list of pending difference entries, and the account level
// helpers of the class are written here; they are declared with the page class
// (clsCtrlDiff_HTM.h).
#include "clsCtrlDiff_HTM.h"

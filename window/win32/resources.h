#pragma once
// The resources of the Windows program (app/vantrel.rc.in) that the window
// loads from the program file. Plain defines: the resource compiler reads
// this file too.

#define VANTREL_IDI_WINDOW 1  // the window icon, also the program file's icon
#define VANTREL_IDC_HAND 2    // the pointer over the banner

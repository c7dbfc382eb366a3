#pragma once
// Hands the main frame (CMainFrame, which shows the splash window as it is created) and
// the view (CMavixView) of the main window's library to theApp, and makes the dive edit
// dialog the logbook's editor. Defined beside the executable, which links both libraries.

void UseMavixMainWindow();

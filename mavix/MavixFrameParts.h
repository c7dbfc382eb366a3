#pragma once
// Hands the main frame (CMainFrame, which shows the splash window as it is created) and
// the view (CMavixView) of the main window's library to theApp. Defined beside the
// executable, which links both libraries.

void UseMavixMainWindow();

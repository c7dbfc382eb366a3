#pragma once
// The frame's handlers of the dive tools: fill, search and replace, the dive clipboard,
// the selection and advanced search, the quick-search dialog, the table view and the
// spreadsheet export.

class CMainFrame;

void InstallToolCommands(CMainFrame& frame);

#pragma once
// The frame's handlers of the partner and site lists, the monthly behaviour and the
// dive-count forecast.

class CMainFrame;

void InstallStatsListCommands(CMainFrame& frame);

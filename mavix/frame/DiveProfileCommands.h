#pragma once
// The frame's handlers of the commands that make or cut profiles: the Citizen and Mares
// imports, the manual dive dialog, and merging and splitting dives.

class CMainFrame;

void InstallDiveProfileCommands(CMainFrame& frame);

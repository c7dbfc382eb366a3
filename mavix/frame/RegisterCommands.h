#pragma once
// The frame's handlers of the five registers: the certificates (F1) and the trips beside
// the logbook, and the inventory (F10), the address book (F11) and the training record,
// whose files the settings name and a file dialog asks for when there is none.

class CMainFrame;

void InstallRegisterCommands(CMainFrame& frame);

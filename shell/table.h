// Entering the table and leaving it (the camera flights as waits), the seat
// info boxes of the trick play, and the opponent previews of the settings
// pages.
#pragma once

#include <string>

// The flight from the main menu to the table; leaves the game in
// gsGameStart, or as it was after a stop (the table dialogs then stay
// hidden).
void EnterTable();
// The flight back to the main menu; the settings pages are reloaded from
// options.dat unless a stop ended the flight.
void LeaveGame();
// The three seat boxes with each seat's trumps and points during the trick
// play.
void UpdateSeatInfoBoxes();
// The caption of seat s's box: "T:" trumps " P:" points, and for a defender
// "/" and the points of both defenders' tricks.
std::string SeatInfoCaption(int seat);

// The head a preview paint box shows, by its name: 1 "Vorschau1", 2
// "Vorschau2", 3 "Vorschau3" and the network page's "NVorschau"; 0 for any
// other.
int PreviewHead(const std::string& paintBoxName);

// Every entry point of this file and of the menu scene, into the shell's,
// the events' and the engine's call tables.
void InstallTableCalls();

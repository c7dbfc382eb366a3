#pragma once
// SIRULWIN's pictures, drawn by code: the splash picture (SirulWin.BMP, 480 x 332), the
// pictures of the breath and SCR groups, and the glyphs of the tool bar's buttons.

#include <QImage>

#include <string_view>

QImage SplashPicture();
QImage BreathPicture();  // 56 x 56
QImage ScrPicture();     // 48 x 48
// "ReadBtn", "WriteBtn", "WakeUpBtn" or "PrintBtn", 16 x 16; empty for another name.
QImage SpeedGlyph(std::string_view button);

#pragma once
// The pictures of the simulation windows, drawn by code: the factor legend, the three
// backgrounds of the consumption dial and the state signs of the computer display.

#include <QImage>

#include <string_view>

// Under the three factor bars: micro-bubbles, cold, workload.
QImage FactorLegendPicture();
// The dial's backgrounds: 0 without consumption data (no scale), 1 litres a minute, 2 cubic
// feet a minute at the positions of the litres.
QImage AirDialPicture(int kind);
// The signs of the computer display by image name: "NostopImg", "DecoStopImg", "CNSImg",
// "AscImg", "mImg", "ftImg".
QImage DisplaySignPicture(std::string_view name);
